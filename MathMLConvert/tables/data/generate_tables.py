#!/usr/bin/env python3
"""Turns the dictionary tables in this folder into one C++ source file.

Usage: generate_tables.py <data folder> <output .cpp>

Each .tsv file holds one table, one row per line, fields separated by tabs,
in the order the lookups scan them: row order is data (first, last, preferred
and longest matches depend on it), so rows are emitted exactly as they stand.
Lines starting with '#' are comments. Fields are taken verbatim (a trailing
blank is part of the text); "-" in a MathType column means "no form" (255).
Text capacities are checked here so that the C++ side can rely on them.
"""
import os
import sys


def read_rows(folder, name, columns):
    rows = []
    path = os.path.join(folder, name)
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != columns:
                sys.exit(f"{path}:{number}: expected {columns} fields, found {len(fields)}")
            rows.append((f"{path}:{number}", fields))
    return rows


def text(where, value, capacity):
    data = value.encode("ascii")
    if len(data) >= capacity:
        sys.exit(f"{where}: '{value}' does not fit {capacity - 1} characters")
    escaped = value.replace("\\", "\\\\").replace('"', '\\"')
    return f'"{escaped}"'


def hex_code(where, value):
    try:
        return int(value, 16)
    except ValueError:
        sys.exit(f"{where}: bad hexadecimal code '{value}'")


def number(where, value):
    try:
        return int(value, 0)
    except ValueError:
        sys.exit(f"{where}: bad number '{value}'")


def byte_or_none(where, value, base):
    if value == "-":
        return 255
    result = int(value, base)
    if not 0 <= result <= 254:
        sys.exit(f"{where}: byte out of range '{value}'")
    return result


def symbol_rows(folder):
    lines = []
    for where, f in read_rows(folder, "symbols.tsv", 15):
        (ident, name, code, preferred, kind, mathml, latex, packages,
         face, position, face2, code2, asciimath, spoken, wolfram) = f
        face1 = byte_or_none(where, face, 10)
        pos1 = byte_or_none(where, position, 16) if face1 != 255 else 255
        face2v = byte_or_none(where, face2, 10)
        char2 = 0 if face2v == 255 else hex_code(where, code2)
        lines.append(
            "    {%d, %s, 0x%X, %d, %d, %s, %s, 0x%X, %d, 0x%02X, %d, 0x%02X, 0x%02X, %s, %s, %s},"
            % (number(where, ident), text(where, name, 32), hex_code(where, code),
               number(where, preferred), number(where, kind), text(where, mathml, 20),
               text(where, latex, 32), number(where, packages), face1, pos1, face2v,
               char2 & 0xFF, char2 >> 8, text(where, asciimath, 20), text(where, spoken, 30),
               text(where, wolfram, 33)))
    return lines


def short_entity_rows(folder, file_name):
    lines = []
    for where, f in read_rows(folder, file_name, 5):
        ident, code, preferred, kind, mathml = f
        lines.append(
            '    {%d, "", 0x%X, %d, %d, %s, "?", 0, 255, 255, 255, 0, 0, "?", "?", "?"},'
            % (number(where, ident), hex_code(where, code), number(where, preferred),
               number(where, kind), text(where, mathml, 20)))
    return lines


MAP_KINDS = {
    "under_line": "kUnderLine", "over_line": "kOverLine", "wide_accent": "kWideAccent",
    "under_arrow": "kUnderArrow", "over_arrow": "kOverArrow", "long_arrow": "kLongArrow",
    "over_accent": "kOverAccent", "right_sup_accent": "kRightSuperscriptAccent",
    "left_sup_accent": "kLeftSuperscriptAccent", "braces_above": "kBracesAbove",
    "braces_below": "kBracesBelow",
}


def import_map_rows(folder):
    lines = []
    for where, f in read_rows(folder, "import_maps.tsv", 5):
        kind, result, key, windows, mac = f
        if kind not in MAP_KINDS:
            sys.exit(f"{where}: unknown map '{kind}'")
        lines.append("    {ImportMapKind::%s, {%d, 0x%X, %d, %d}},"
                     % (MAP_KINDS[kind], number(where, result), hex_code(where, key),
                        number(where, windows), number(where, mac)))
    return lines


def space_rows(folder):
    return ["    {0x%X, %d, %d, %d}," % (hex_code(w, f[0]), number(w, f[1]), number(w, f[2]), number(w, f[3]))
            for w, f in read_rows(folder, "import_spaces.tsv", 4)]


def integral_rows(folder):
    lines = []
    for where, f in read_rows(folder, "import_integrals.tsv", 9):
        kind, count, sign, code, windows, mac, latex, latex2, asciimath = f
        lines.append("    {%d, %d, %d, 0x%X, %d, %d, %s, %s, %s},"
                     % (number(where, kind), number(where, count), number(where, sign),
                        hex_code(where, code), number(where, windows), number(where, mac),
                        text(where, latex, 20), text(where, latex2, 20), text(where, asciimath, 20)))
    return lines


def big_operator_rows(folder):
    lines = []
    for where, f in read_rows(folder, "import_big_operators.tsv", 6):
        symbol, code, windows, mac, latex, asciimath = f
        lines.append("    {%d, 0x%X, %d, %d, %s, %s},"
                     % (number(where, symbol), hex_code(where, code), number(where, windows),
                        number(where, mac), text(where, latex, 20), text(where, asciimath, 20)))
    return lines


def character_rows(folder):
    lines = []
    for where, f in read_rows(folder, "character_map.tsv", 8):
        code, kind, mathml, latex, packages, windows, mac, asciimath = f
        value = hex_code(where, code)
        if value > 0xFFFF:
            sys.exit(f"{where}: character map codes are 16-bit")
        lines.append("    {0x%04X, %d, %s, %s, 0x%X, %d, %d, %s},"
                     % (value, number(where, kind), text(where, mathml, 20), text(where, latex, 32),
                        number(where, packages), number(where, windows), number(where, mac),
                        text(where, asciimath, 20)))
    return lines


def styled_letter_rows(folder):
    alphabets = {"double_struck": [], "script": [], "fraktur": []}
    for where, f in read_rows(folder, "styled_letters.tsv", 6):
        alphabet, letter, code, basic, mathml, kind = f
        if alphabet not in alphabets:
            sys.exit(f"{where}: unknown alphabet '{alphabet}'")
        rows = alphabets[alphabet]
        if letter != chr(ord("A") + len(rows)):
            sys.exit(f"{where}: letters must run A to Z in order")
        rows.append("    {0x%X, 0x%X, %s, %d},"
                    % (hex_code(where, code), hex_code(where, basic), text(where, mathml, 20),
                       number(where, kind)))
    for name, rows in alphabets.items():
        if len(rows) != 26:
            sys.exit(f"styled_letters.tsv: alphabet {name} has {len(rows)} letters")
    return alphabets


def table(lines, row_type, name):
    return [f"const {row_type} {name}[] = {{"] + lines + ["};",
            f"const std::span<const {row_type}> {name[1:].replace('Rows', '')}Table{{{name}}};", ""]


def main():
    folder, output = sys.argv[1], sys.argv[2]
    out = [
        "// Generated from MathMLConvert/tables/data by generate_tables.py; edit the .tsv files.",
        '#include "MathMLConvert/tables/EntityRows.h"',
        "",
        "namespace vorne::convert_tables {",
        "",
    ]
    out += table(symbol_rows(folder), "CMlEntityRow", "kSymbolRows")
    out += table(short_entity_rows(folder, "accent_entities.tsv"), "CMlEntityRow", "kAccentRows")
    out += table(short_entity_rows(folder, "stretchy_entities.tsv"), "CMlEntityRow", "kStretchyRows")
    out += table(short_entity_rows(folder, "other_symbol_entities.tsv"), "CMlEntityRow", "kOtherSymbolRows")
    out += table(import_map_rows(folder), "ImportMapEntry", "kImportMapRows")
    out += table(space_rows(folder), "ImportSpaceRow", "kImportSpaceRows")
    out += table(integral_rows(folder), "st_convertintegraldata", "kImportIntegralRows")
    out += table(big_operator_rows(folder), "st_convertsumdata", "kImportSumRows")
    out += table(character_rows(folder), "CharacterMapRow", "kCharacterRows")
    letters = styled_letter_rows(folder)
    out += table(letters["double_struck"], "StyledLetterRow", "kDoubleStruckRows")
    out += table(letters["script"], "StyledLetterRow", "kScriptRows")
    out += table(letters["fraktur"], "StyledLetterRow", "kFrakturRows")
    out += table(["    {0x%X, %s}," % (hex_code(w, f[0]), text(w, f[1], 4))
                  for w, f in read_rows(folder, "replaceable_characters.tsv", 2)],
                 "ReplaceableCharacterRow", "kReplaceableCharacterRows")
    out += table(["    {%d, %s}," % (number(w, f[0]), text(w, f[1], 4))
                  for w, f in read_rows(folder, "replaceable_symbols.tsv", 2)],
                 "ReplaceableSymbolRow", "kReplaceableSymbolRows")
    out += table(["    %s," % text(w, f[0], 32) for w, f in read_rows(folder, "function_names.tsv", 1)],
                 "char* const", "kFunctionNameRows")
    out += table(["    %s," % text(w, f[0], 32) for w, f in read_rows(folder, "wiki_unavailable.tsv", 1)],
                 "char* const", "kWikiUnavailableRows")
    out += ["}  // namespace vorne::convert_tables", ""]
    text_out = "\n".join(out)
    if os.path.exists(output) and open(output, encoding="utf-8").read() == text_out:
        return
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output, "w", encoding="utf-8") as f:
        f.write(text_out)


if __name__ == "__main__":
    main()
