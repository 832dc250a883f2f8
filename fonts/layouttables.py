"""Reading the checked-in layout tables and writing generated text files."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SYMBOL_COUNT = 716


class Symbol:
    def __init__(self, fields):
        self.row = int(fields[0])
        self.number = int(fields[1])
        self.name = fields[2]
        self.slot = int(fields[3])
        self.spacing_class = int(fields[4])
        self.glyph = int(fields[5])
        self.code_point = 0 if fields[6] == '-' else int(fields[6][2:], 16)
        self.source = None if fields[7] == '-' else fields[7]


def read_tsv(path):
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if line and not line.startswith('#'):
                yield line.split('\t')


def read_symbols():
    symbols = [Symbol(f) for f in read_tsv(os.path.join(HERE, 'symbols.tsv'))]
    if len(symbols) != SYMBOL_COUNT:
        sys.exit('symbols.tsv: %d rows, expected %d' % (len(symbols), SYMBOL_COUNT))
    if [s.row for s in symbols] != list(range(SYMBOL_COUNT)):
        sys.exit('symbols.tsv: rows out of order')
    if sorted(s.number for s in symbols) != list(range(SYMBOL_COUNT)):
        sys.exit('symbols.tsv: symbol numbers are not a permutation of the rows')
    for s in symbols:
        if not (3 <= s.slot <= 15) or not (0 <= s.glyph <= 255):
            sys.exit('symbols.tsv: bad slot or glyph in row %d' % s.row)
    return symbols


def write_if_changed(path, text):
    try:
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    except OSError:
        pass
    tmp = path + '.tmp'
    with open(tmp, 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(tmp, path)


def c_string(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'
