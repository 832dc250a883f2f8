#pragma once
// One LaTeX token and the constant tables that give the LaTeX reader its
// command vocabulary: math delimiters, size commands, commands with their
// option and argument counts, paired commands and environments, colour names
// and dimension units.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a token is. 0 and 25 are never made.
// clang-format off
enum LatexTokenKind : int {
  kLatexGroup = 1,
  kLatexFraction = 2,
  kLatexFBox = 3,
  kLatexSqrt = 4,
  kLatexCubeRoot = 5,
  kLatexFourthRoot = 6,
  kLatexUnderOver = 7,
  kLatexUnderOverArrow = 8,
  kLatexAccent = 9,
  kLatexSubscript = 10,
  kLatexSuperscript = 11,
  kLatexOAlign = 12,
  kLatexStackrel = 13,
  kLatexFunctionName = 14,
  kLatexModulo = 15,
  kLatexNegativeSpace = 16,
  kLatexSpace = 17,
  kLatexHSpace = 18,
  kLatexFencePair = 19,
  kLatexArray = 20,
  kLatexVerbatim = 21,
  kLatexBuildrel = 22,
  kLatexSymbol = 23,
  kLatexCharacter = 24,
  kLatexMBox = 26,
  kLatexNestedMath = 27,
  kLatexFontFace = 28,
  kLatexColor = 29,
  kLatexPhantom = 30,
  kLatexMathClass = 31,
  kLatexCrCr = 32,
  kLatexKern = 33,
  kLatexComment = 34,
  kLatexOoalign = 35,
  kLatexHBox = 36,
  kLatexHBoxTo = 37,
  kLatexRlap = 38,
  kLatexRaise = 39,
  kLatexLower = 40,
  kLatexRaiseBox = 41,
  kLatexMakeBox = 42,
  kLatexSmash = 43,
  kLatexRule = 44,
  kLatexFBoxSep = 45,
  kLatexLabel = 46,
  kLatexDisplayStyle = 47,
  kLatexGathered = 48,
  kLatexAlignEnv = 49,
  kLatexMatrixEnv = 50,
  kLatexLongArrow = 51,
  kLatexUnderOverSet = 52,
  kLatexTextMode = 53,
  kLatexOver = 54,
  kLatexCrList = 55,
  kLatexEnvironment = 56,  // an environment the tables do not know
  kLatexOperatorName = 57,  // a function name spelt out ("\\operatorname{sgn}")
};
// clang-format on

// A symbol token's id not looked up yet (a symbol id is -1 or more).
inline constexpr int kLatexSymbolIdUnread = -2;

struct st_latexconvertcommand {
  int kind = 0;
  std::string name;     // command as matched, the character, or a group's inner text
  std::string closing;  // closing text of a paired command or environment
  std::vector<std::string> options;
  std::vector<std::string> arguments;
  // The text the token was cut from, as written: a view into the text that
  // was cut into tokens, read only while that text is.
  std::string_view source;
  // The id of the symbol a symbol token names, where the tokenizer found it
  // in the symbol table already: whoever renames the token resets it.
  int symbolId = kLatexSymbolIdUnread;

  // Back to a token of no kind, keeping what its strings and lists had room
  // for: the tokenizer clears one token before every element it reads.
  void Clear() {
    kind = 0;
    name.clear();
    closing.clear();
    options.clear();
    arguments.clear();
    source = {};
    symbolId = kLatexSymbolIdUnread;
  }

  // The id of the symbol the token's name names, or -1.
  int SymbolId() const;

  // Argument `i`, empty when the command was given fewer; read in place.
  const std::string& Argument(std::size_t i) const {
    static const std::string kNoArgument;
    return i < arguments.size() ? arguments[i] : kNoArgument;
  }
};

struct st_latexmathcommand {
  const char* opening;
  const char* closing;
  int mathKind;
};
struct st_latexsizecommand {
  const char* name;
  int options;
  int arguments;
  int kind;
};
using st_latexlinercommand = st_latexsizecommand;
struct st_latexenclosecommand {
  const char* opening;
  const char* closing;
  int kind;
};
struct st_latexcolor {
  std::uint32_t rgb;
  // A view, so that a name is compared by its length first, never measured.
  std::string_view name;
};

extern const std::array<st_latexmathcommand, 8> _stLatexMathCommand;
extern const std::array<st_latexsizecommand, 8> _stLatexSizeCommand;
extern const std::array<st_latexlinercommand, 149> _stLatexLinerCommand;
extern const std::array<st_latexenclosecommand, 21> _stLatexEncloseCommand;
extern const std::array<st_latexcolor, 16> _astLatexColor;
// Units a dimension may end in, in the order tried.
extern const std::array<const char*, 8> kLatexDimensionUnits;

// The spacing class each math class command gives the element after it.
struct st_latexmathclass {
  const char* name;
  int spacingClass;
};
extern const std::array<st_latexmathclass, 7> kLatexMathClasses;
// The spacing class of a math class command, kMlSpacingClassUnset for any
// other name.
int LatexMathClassOf(const std::string& name);
// The math class command that gives an atom `spacingClass`, or null for a
// class no command gives.
const char* LatexMathClassCommand(int spacingClass);

// How an environment of lines sets the columns its "&" cut: one letter a
// column, "r" flush right, "l" flush left, "c" centred, the letters taken
// again from the first for further columns.
struct st_latexlinescolumns {
  std::string_view opening;
  std::string_view columns;
};
extern const std::array<st_latexlinescolumns, 17> kLatexLinesColumns;
// The column letters of an environment of lines: its row's, or empty for
// an environment not in the table.
std::string_view LatexLinesColumns(std::string_view opening);

// Whether `name` stands at the position as a whole command: a name ending in
// a letter must not run on into further letters ("\lower" is not the start of
// "\lowercase").
bool LatexNameAt(const std::string& text, std::size_t position, const char* name);
