#!/usr/bin/python3
"""Checks that Ghostscript finds every generated font by its PostScript name and
shows its codes with the widths the font declares, as EPS output relies on.

  ghostscript_check.py FONTDIR
"""
import os
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont


def expected(path):
    font = TTFont(path, lazy=True)
    ps_name = font['name'].getDebugName(6)
    cmap = font['cmap'].getcmap(1, 0).cmap
    hmtx = font['hmtx'].metrics
    upem = font['head'].unitsPerEm
    # A few codes spread over the font: the first, the last and one between.
    codes = sorted(cmap)
    probe = [codes[0], codes[len(codes) // 2], codes[-1]]
    return ps_name, [(c, hmtx[cmap[c]][0] / upem) for c in probe]


def main(font_dir):
    files = sorted(f for f in os.listdir(font_dir) if f.endswith('.otf'))
    if not files:
        sys.exit('no fonts in ' + font_dir)
    program = []
    wanted = {}
    for name in files:
        ps_name, probes = expected(os.path.join(font_dir, name))
        wanted[ps_name] = probes
        program.append('/%s findfont dup /FontName get =only ( ) print 1000 scalefont setfont' % ps_name)
        for code, _ in probes:
            program.append('(\\%03o) stringwidth pop round cvi =only ( ) print' % code)
        program.append('() =')
    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(tmp, 'Fontmap'), 'w') as f:
            for name in files:
                ps_name = expected(os.path.join(font_dir, name))[0]
                f.write('/%s (%s) ;\n' % (ps_name, os.path.join(font_dir, name)))
        with open(os.path.join(tmp, 'check.ps'), 'w') as f:
            f.write('\n'.join(program) + '\n')
        run = subprocess.run(['gs', '-q', '-dNOSAFER', '-dBATCH', '-dNODISPLAY', '-I' + tmp,
                              os.path.join(tmp, 'check.ps')], capture_output=True, text=True, timeout=120)
    failures = []
    lines = [l.split() for l in run.stdout.splitlines() if l.strip()]
    seen = {}
    for words in lines:
        if words and words[0] in wanted:
            seen[words[0]] = words[1:]
    for ps_name, probes in wanted.items():
        got = seen.get(ps_name)
        if got is None:
            failures.append('%s: not found by name (substituted?)' % ps_name)
            continue
        widths = [round(w * 1000) for _, w in probes]
        if [int(x) for x in got] != widths:
            failures.append('%s: widths %s, expected %s' % (ps_name, got, widths))
    if run.returncode != 0 or failures:
        sys.stderr.write(run.stderr)
        sys.exit('\n'.join(failures) or 'ghostscript failed')
    print('%d fonts load in Ghostscript by their PostScript names' % len(wanted))


if __name__ == '__main__':
    main(sys.argv[1])
