#pragma once
// Steps shared by the AsciiMath and query-text writers.
#include <string>
#include <vector>

class CMlBase;
class CMlTemplate;

// Where the AsciiMath text of an export is put between delimiters.
// clang-format off
enum AsciiMathDelimiter : int {
  kAsciiMathDelimiterNone = 0,
  kAsciiMathDelimiterBackquotes = 1,
  kAsciiMathDelimiterAmathPair = 2,  // "amath " ... " endamath"
  kAsciiMathDelimiterAmathOpen = 3,  // "amath " before the text only
};
// clang-format on

namespace vorne::asciimath {

// The empty group: scripts stand on it where their base is left out, and it
// holds the place of an empty part.
inline constexpr const char* kEmptyGroupText = "{::}";

// Records that a construct was left out of the text; detail names it.
void WarnNotConverted(const std::string& detail);

// Whether a leaf or a construct is phantom content, unseen room AsciiMath
// has no form for: it is left out, with a warning, rather than written as
// text readers would show.
bool LeftOutAsPhantom(const CMlBase& node);

// An ASCII letter anywhere in the text; bytes from 0x80 up are no letters.
bool HasLetter(const std::string& text);
inline bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A text holding a letter with a blank on each side, so that names and
// letters never run into their neighbours; other texts unchanged.
std::string SetOffLetters(const std::string& text);

// Whether two characters written side by side need a blank between them so
// that AsciiMath readers do not join them into one name: two letters ("in",
// "nu"), two signs ("<=", "->", "//"), or an o before a sign ("o+", "o.").
bool NeedsBlankBetween(char before, char after);

// Texts written one after another, a blank put between two that would join.
void AppendApart(std::string& text, const std::string& next);

// The base a script stands on: a base of several elements ("abc", "12",
// "x+1") is grouped in the invisible brackets "{:" ":}", as a script takes
// the one element before it; a single element stays bare. With `runInRow`,
// a base that is one run of characters written element by element stays
// bare too: the run stands in the row and the scripts belong to its last
// element ("mc" of E=mc^2), as readers of the MathML export take it.
std::string ScriptBase(const CMlTemplate& box, const std::string& text, bool runInRow = false);

// A bracket standing alone as an operand, quoted: bare it would pair with
// another bracket and take what lies between along.
std::string LoneBracketQuoted(const std::string& text);

// A box's text with every bracket that closes nothing, or is never closed,
// written so that it stands for itself: a lone bracket character quoted, a
// lone named bracket ("langle") as its own character. Readers pair any
// closing bracket with the last open one, so an unpaired "(" in a script
// would otherwise take the rest of the equation into the script. Quoted
// texts are skipped. Bars pair among themselves within their bracket level;
// an odd one out is quoted too, as readers take a lone bar for the relation
// "divides". With `barsOnly`, only bars.
std::string WithUnpairedBracketsQuoted(const std::string& text, bool barsOnly = false);

// The text with every comma outside its brackets grouped on its own: in a
// row of a table such a comma would start another cell.
std::string CommasGrouped(const std::string& text);

// Lines stacked as a column without brackets, "{:(a),(b):}", written so
// that the reader here gets their alignment (a MultiLineAlignment) back; a
// line holding a comma outside its brackets is grouped, as the comma would
// start a second cell.
std::string ColumnOfLines(const std::vector<std::string>& lines, int alignment);

// Whether a character run reads as one element: a single character, or a
// word both AsciiMath readers take as one upright word.
bool IsBareWord(const std::string& text);

// The detail of a stretchy decoration that has no form of its own: its
// class by shape kind ("under variable", "over variable", "under-over
// variable").
std::string DecorationClassDetail(int shape);

// Details of the constructs neither text can express; empty where the
// construct vanishes without a warning.
std::string StrikeDetail(int shape);
std::string WideDetail(int symbol);
std::string HorizontalBraceDetail(int templateNumber, int shape);

}  // namespace vorne::asciimath
