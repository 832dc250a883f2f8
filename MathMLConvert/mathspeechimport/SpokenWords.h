#pragma once
// The spoken-math reader's word tables and its two ways of finding a word
// at the reading position. In every table the first row that matches wins.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "MathMLConvert/mathspeechimport/CMlMathSpeech.h"
#include "foundation/QxfFormatNumbers.h"

namespace vorne::spoken {

// Words of the script, limit and fraction constructs.
inline constexpr std::string_view kSub = "sub";
inline constexpr std::string_view kSuper = "super";
inline constexpr std::string_view kUnder = "under";
inline constexpr std::string_view kOver = "over";
inline constexpr std::string_view kEndSub = "end sub";
inline constexpr std::string_view kEndSubSuper = "end subsuper";
inline constexpr std::string_view kEndUnder = "end under";
inline constexpr std::string_view kEndUnderOver = "end underover";

// Words that end a construct when the writer's all-end-clause option is off.
inline constexpr std::string_view kShortEndClause = ",";
inline constexpr std::string_view kLineSeparator = "newline";

struct ModifierRow {
  std::string_view words;
  std::int32_t modifier;
};
// Modifier numbers: "squared" and "cubed" make a superscript, the others an
// accent on the element before them.
inline constexpr int kModifierSquared = 0;
inline constexpr int kModifierCubed = 1;
inline constexpr std::array<ModifierRow, 14> kModifiers = {{
    {"squared", 0},
    {"cubed", 1},
    {"over bar", 2},
    {"vector", 3},
    {"over tilde", 4},
    {"over dot", 5},
    {"over double dot", 6},
    {"over triple dot", 7},
    {"over hat", 8},
    {"over degree", 9},
    {"prime", 10},
    {"double prime", 11},
    {"triple prime", 12},
    {"degree", 13},
}};

struct AccentOfModifier {
  std::int32_t modifier;
  std::int32_t placement;
  std::int32_t accent;
};
inline constexpr std::array<AccentOfModifier, 12> kModifierAccents = {{
    {2, EQACCENT_UPPER, ACCENT_bar},
    {3, EQACCENT_UPPER, ACCENT_vec},
    {4, EQACCENT_UPPER, ACCENT_tilde},
    {5, EQACCENT_UPPER, ACCENT_dot},
    {6, EQACCENT_UPPER, ACCENT_ddot},
    {7, EQACCENT_UPPER, ACCENT_dddot},
    {8, EQACCENT_UPPER, ACCENT_hat},
    {9, EQACCENT_UPPER, ACCENT_degree},
    {10, EQACCENT_RIGHT, ACCENT_prime},
    {11, EQACCENT_RIGHT, ACCENT_doubleprime},
    {12, EQACCENT_RIGHT, ACCENT_tripleprime},
    {13, EQACCENT_RIGHT, ACCENT_degree},
}};

struct CommandRow {
  std::string_view words;
  MathSpeechElementKind kind;
};
// Construct words; "sub" after "subscript" and "subsuperscript", and so on,
// is safe because a row matches only as a whole word.
inline constexpr std::array<CommandRow, 20> kCommands = {{
    {"fraction", kSpokenFraction},
    {"vertical division", kSpokenVerticalDivision},
    {"superscript", kSpokenSuperscript},
    {"subscript", kSpokenSubscript},
    {"overscript", kSpokenOverscript},
    {"underscript", kSpokenUnderscript},
    {"subsuperscript", kSpokenSubSuperscript},
    {"underoverscript", kSpokenUnderOverscript},
    {"sub", kSpokenSub},
    {"super", kSpokenSuper},
    {"over", kSpokenOver},
    {"under", kSpokenUnder},
    {"squareroot", kSpokenSquareRoot},
    {"root index", kSpokenRootIndex},
    {"table", kSpokenTable},
    {"crossout", kSpokenCrossout},
    {"open", kSpokenOpen},
    {"cuberoot", kSpokenCubeRoot},
    {"quadroot", kSpokenQuadRoot},
    {"to the power of", kSpokenSuper},
}};

// Large operators, and two words read after the symbols.
inline constexpr std::array<CommandRow, 10> kLargeCommands = {{
    {"sum", kSpokenSum},
    {"integral", kSpokenIntegral},
    {"double integral", kSpokenDoubleIntegral},
    {"triple integral", kSpokenTripleIntegral},
    {"product", kSpokenProduct},
    {"coproduct", kSpokenCoproduct},
    {"intersection", kSpokenIntersection},
    {"union", kSpokenUnion},
    {"space", kSpokenSpace},
    {"slash", kSpokenSlash},
}};

struct AttributeRow {
  std::string_view words;
  std::int32_t face;   // kMlFaceUnset when the word sets a style instead
  std::int32_t style;  // -1 when the word sets a face
};
inline constexpr std::array<AttributeRow, 5> kAttributeWords = {{
    {"italic bold", kMlFaceBold | kMlFaceItalic, -1},
    {"bold italic", kMlFaceBold | kMlFaceItalic, -1},
    {"italic", kMlFaceItalic, -1},
    {"bold", kMlFaceBold, -1},
    {"german", kMlFaceUnset, EQSTYLE_FRAKTUR},
}};

struct FenceRow {
  std::string_view words;
  std::int32_t shape;  // stretchy kind
};
inline constexpr std::array<FenceRow, 13> kLeftFences = {{
    {"left parenthesis", EQVAR_lparen},
    {"left bracket", EQVAR_lbracket},
    {"left brace", EQVAR_lbrace},
    {"left anglebracket", EQVAR_langle},
    {"vertical line", EQVAR_vline},
    {"double vertical line", EQVAR_vertical_double_line},
    {"triple vertical line", EQVAR_vertical_triple_line},
    {"right bracket", EQVAR_rbracket},
    {"left barred bracket", EQVAR_lbbracket},
    {"left floor", EQVAR_lfloor},
    {"right floor", EQVAR_rfloor},
    {"left ceil", EQVAR_lceil},
    {"right ceil", EQVAR_rceil},
}};
inline constexpr std::array<FenceRow, 13> kRightFences = {{
    {"right parenthesis", EQVAR_rparen},
    {"right bracket", EQVAR_rbracket},
    {"right brace", EQVAR_rbrace},
    {"right anglebracket", EQVAR_rangle},
    {"vertical line", EQVAR_vline},
    {"double vertical line", EQVAR_vertical_double_line},
    {"triple vertical line", EQVAR_vertical_triple_line},
    {"left bracket", EQVAR_lbracket},
    {"right barred bracket", EQVAR_rbbracket},
    {"left floor", EQVAR_lfloor},
    {"right floor", EQVAR_rfloor},
    {"left ceil", EQVAR_lceil},
    {"right ceil", EQVAR_rceil},
}};

// Stretchy lines under a base (the under rows) and over it.
struct LineRow {
  std::string_view words;
  std::int32_t templateNumber;
  std::int32_t shape;
};
inline constexpr std::array<LineRow, 7> kUnderLines = {{
    {"bar", EQTEMP_under, EQVAR_hline},
    {"under curly bracket", EQTEMP_under, EQVAR_underbrace},
    {"under parenthesis", EQTEMP_under, EQVAR_underparen},
    {"under bracket", EQTEMP_under, EQVAR_underbracket},
    {"right arrow", EQTEMP_underarrow, EQVAR_rightarrow},
    {"left arrow", EQTEMP_underarrow, EQVAR_leftarrow},
    {"right left arrow", EQTEMP_underarrow, EQVAR_leftrightarrow},
}};
inline constexpr std::array<LineRow, 9> kOverLines = {{
    {"bar", EQTEMP_over, EQVAR_hline},
    {"over curly bracket", EQTEMP_over, EQVAR_overbrace},
    {"over parenthesis", EQTEMP_over, EQVAR_overparen},
    {"over bracket", EQTEMP_over, EQVAR_overbracket},
    {"tilda", EQTEMP_over, EQVAR_overtilde},
    {"hat", EQTEMP_over, EQVAR_overhat},
    {"right arrow", EQTEMP_overarrow, EQVAR_rightarrow},
    {"left arrow", EQTEMP_overarrow, EQVAR_leftarrow},
    {"right left arrow", EQTEMP_overarrow, EQVAR_leftrightarrow},
}};

// A blank as the reader skips it: the blank itself and control characters.
inline bool IsBlank(unsigned char c) { return c <= ' ' || c == 127; }

// The text holds word at pos, whatever follows.
inline bool BeginsWith(const std::string& text, std::size_t pos, std::string_view word) {
  return pos <= text.size() && text.size() - pos >= word.size() && text.compare(pos, word.size(), word) == 0;
}

// The text holds word at pos, followed by the end of the text or a blank.
inline bool MatchesAsWord(const std::string& text, std::size_t pos, std::string_view word) {
  if (!BeginsWith(text, pos, word)) return false;
  const std::size_t end = pos + word.size();
  return end == text.size() || IsBlank(static_cast<unsigned char>(text[end]));
}

// An end word of a construct's part: a whole word, or one the short end
// clause follows ("end fraction,"); the short end clause itself anywhere.
inline bool EndWordAt(const std::string& text, std::size_t pos, std::string_view word) {
  if (word == kShortEndClause) return BeginsWith(text, pos, word);
  if (MatchesAsWord(text, pos, word)) return true;
  return BeginsWith(text, pos, word) && text[pos + word.size()] == kShortEndClause[0];
}

}  // namespace vorne::spoken
