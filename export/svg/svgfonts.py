#!/usr/bin/python3
"""Writes the SVG font data files that an exported SVG embeds its fonts from.

  svgfonts.py FONTS_TSV FONT_DIR TABLE_CPP OUTDIR

One file per row of the data-file table (SvgFontTable.cpp): an SVG "font"
element whose glyphs are the outlines of the program font of that family and
style, each glyph's "unicode" value the character the text elements write for its
8-bit code. Families and styles the program has no font for take the nearest
program font, so every row of the table finds a real file.
"""
import os
import re
import sys
from xml.sax.saxutils import quoteattr

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.ttLib import TTFont

# Older family names and the program font that stands in for each.
STAND_INS = {
    'QXTimes': 'QXa Century', 'QXCenturyNew': 'QXa Century', 'QXCenturyOld': 'QXa Century',
    'QXTextBook': 'QXa Century', 'QXa TextBook': 'QXa Century',
    'QXCenturyOldGreek': 'QXa Greek', 'QXGreek': 'QXa Greek',
    'QXArrow': 'QXa Arrow', 'QXBinary': 'QXa Binary', 'QXExtra': 'QXa Extra', 'QXNegate': 'QXa Negate',
    'QXRelation': 'QXa Relation', 'QXVariableA': 'QXa VariableA', 'QXVariableB': 'QXa VariableB',
    'QXVariableC': 'QXa VariableC', 'QXVariableD': 'QXa VariableD', 'QXVariableF': 'QXa Variable2',
    'QXa VariableF': 'QXa Variable2',
}
STYLE_OF_SUFFIX = {'': 'Regular', '-bold': 'Bold', '-italic': 'Italic', '-bold-italic': 'Bold Italic'}


def read_fonts(path):
    fonts = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            family, style, _design, _level, _metrics, psname = line.rstrip('\n').split('\t')
            fonts[(family, style)] = psname
    return fonts


def read_table(path):
    with open(path, encoding='utf-8') as f:
        return re.findall(r'\{"([^"]+)", "([^"]+)"\}', f.read())


def split_key(key):
    for suffix in ('-bold-italic', '-bold', '-italic'):
        if key.endswith(suffix):
            return key[:-len(suffix)], STYLE_OF_SUFFIX[suffix]
    return key, 'Regular'


def program_font(fonts, family, style):
    family = family if any(f == family for f, _ in fonts) else STAND_INS.get(family, 'QXa Century')
    for wanted in (style, 'Regular', 'Italic', 'Bold'):
        if (family, wanted) in fonts:
            return family, wanted, fonts[(family, wanted)]
    raise SystemExit('no program font for %s' % family)


def path_of(glyphs, name):
    pen = SVGPathPen(glyphs)
    glyphs[name].draw(pen)
    return pen.getCommands()


def font_document(font_file, file_id, family, style):
    font = TTFont(font_file)
    full_name = font['name'].getDebugName(4) or family
    glyphs = font.getGlyphSet()
    hmtx = font['hmtx']
    head, hhea = font['head'], font['hhea']
    mac = next((t for t in font['cmap'].tables if t.platformID == 1 and t.platEncID == 0), None)
    codes = mac.cmap if mac else {}
    default_advance = hmtx['.notdef'][0]
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<font id=%s horiz-adv-x="%d">' % (quoteattr(file_id), default_advance),
             '  <font-face font-family=%s font-weight="%s" font-style="%s" units-per-em="%d" ascent="%d" descent="%d">'
             % (quoteattr(family), 'bold' if 'Bold' in style else 'normal', 'italic' if 'Italic' in style else 'normal',
                head.unitsPerEm, hhea.ascent, hhea.descent),
             # The installed font of the same name, for viewers that have it.
             '    <font-face-src><font-face-name name=%s/></font-face-src>' % quoteattr(full_name),
             '  </font-face>',
             '  <missing-glyph horiz-adv-x="%d" d=%s/>' % (default_advance, quoteattr(path_of(glyphs, '.notdef')))]
    for code in sorted(codes):
        name = codes[code]
        # The glyph is named by the character the text elements write for its code (the
        # program fonts carry each glyph under its code's own value), so that viewers that
        # read SVG fonts find it; a code XML cannot hold is named by the text "&#x" and its hex.
        unicode = quoteattr(chr(code)) if code >= 0x20 else '"&amp;#x%X;"' % code
        lines.append('  <glyph unicode=%s glyph-name=%s horiz-adv-x="%d" d=%s/>'
                     % (unicode, quoteattr(name), hmtx[name][0], quoteattr(path_of(glyphs, name))))
    lines.append('</font>')
    return '\n'.join(lines) + '\n'


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    fonts_tsv, font_dir, table_cpp, outdir = argv[1:]
    fonts = read_fonts(fonts_tsv)
    os.makedirs(outdir, exist_ok=True)
    written = set()
    for key, file_name in read_table(table_cpp):
        if file_name in written:
            continue
        wanted_family, wanted_style = split_key(key)
        _family, _style, psname = program_font(fonts, wanted_family, wanted_style)
        file_id = re.sub(r'[^A-Za-z0-9_-]', '_', os.path.splitext(file_name)[0])
        text = font_document(os.path.join(font_dir, psname + '.otf'), file_id, wanted_family, wanted_style)
        with open(os.path.join(outdir, file_name), 'w', encoding='utf-8') as f:
            f.write(text)
        written.add(file_name)
    with open(os.path.join(outdir, 'svgfonts.stamp'), 'w') as f:
        f.write('%d\n' % len(written))


if __name__ == '__main__':
    main(sys.argv)
