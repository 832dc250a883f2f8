// Lines, braces and wide accents over or under a base, arrows and harpoons
// over or under it, accents, relations set over long arrows and scripts set
// over or under a base.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/MultiByteText.h"
#include "MathMLConvert/latex/CMlLatex.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlAccent.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "MathMLConvert/tree/CMlLongArrow.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "MathMLConvert/tree/CMlUnderOver.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

// Stands in the template argument of CMlAccent in place of an EQTEMP code when the base is a
// single leaf. ReadAccentUpper alone chooses between the two.
constexpr int kAccentOnContent = -1;
constexpr int kAccentAbove = 2;

struct NamedShape {
  const char* name;
  int templ;
  int shape;
};

// clang-format off
constexpr NamedShape kUnderOverRows[] = {
    {"\\overline", EQTEMP_over, 23},    {"\\underline", EQTEMP_under, 23},
    {"\\overbrace", EQTEMP_over, 15},   {"\\underbrace", EQTEMP_under, 16},
    {"\\overbracket", EQTEMP_over, 17}, {"\\underbracket", EQTEMP_under, 18},
    {"\\overparen", EQTEMP_over, 19},   {"\\underparen", EQTEMP_under, 20},
    {"\\widetilde", EQTEMP_over, 41},   {"\\widehat", EQTEMP_over, 42},
};
// clang-format on

// clang-format off
constexpr NamedShape kArrowRows[] = {
    {"\\overrightarrow", EQTEMP_overarrow, 30},      {"\\overleftarrow", EQTEMP_overarrow, 29},
    {"\\overleftrightarrow", EQTEMP_overarrow, 31},  {"\\overrightharpoon", EQTEMP_overarrow, 53},
    {"\\overleftharpoon", EQTEMP_overarrow, 51},     {"\\underleftarrow", EQTEMP_underarrow, 29},
    {"\\underrightarrow", EQTEMP_underarrow, 30},    {"\\underleftrightarrow", EQTEMP_underarrow, 31},
};
// clang-format on

struct NamedId {
  const char* name;
  int id;
};
// clang-format off
constexpr NamedId kAccentRows[] = {
    {"\\bar", 2},   {"\\vec", 3},   {"\\tilde", 4},  {"\\dot", 8},    {"\\ddot", 9},   {"\\dddot", 10},
    {"\\check", 11}, {"\\hat", 12}, {"\\breve", 13}, {"\\acute", 14}, {"\\grave", 16},
};
// clang-format on
constexpr NamedId kLongArrowBases[] = {{"\\longrightarrow", 30}, {"\\longleftarrow", 29}, {"\\longleftrightarrow", 31}};
// These names are matched against the command itself, whereas kLongArrowBases is matched against
// the base argument of a stacking command. Both lists give the same id for the same arrow
// direction, so they must be changed together.
constexpr NamedId kExtensibleArrows[] = {
    {"\\xlongleftarrow", 29}, {"\\xlongrightarrow", 30}, {"\\xlongleftrightarrow", 31}};

// The array is taken by reference so that its length is deduced and a new row needs no count. The
// match is exact, and the pointer returned leads into a constant table, so it stays valid after
// the call.
template <class Row, std::size_t N>
const Row* Find(const Row (&rows)[N], const std::string& name) {
  for (const Row& row : rows)
    if (name == row.name) return &row;
  // Null tells the caller that the name is not in the table; each caller tests for it before using
  // the row.
  return nullptr;
}

bool IsLeafKind(int kind) { return kind == kLatexSymbol || kind == kLatexCharacter; }

// One symbol or one character: what an accent can sit on by itself. The
// accent's body ends where its argument ends, so anything longer takes the
// accent template.
bool IsOneLeaf(const std::vector<st_latexconvertcommand>& elements) {
  // The size test comes first, so front() is never called on an empty list.
  if (elements.size() != 1 || !IsLeafKind(elements.front().kind)) return false;
  const std::string& text = elements.front().name;
  // A symbol counts as one leaf whatever the length of its name. A character run counts only if
  // its first UTF-8 character fills it: "x" has length 1 and size 1, "xy" has length 1 but size 2,
  // and a two-byte letter has 2 and 2.
  return elements.front().kind == kLatexSymbol || (!text.empty() && Utf8CharacterLength(text, 0) == text.size());
}

}  // namespace

bool CMlLatex::ReadUnderOver(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                             int level) {
  // The row settles both template and shape, so one path serves lines, braces, brackets and wide
  // accents; a new command of this sort needs only a table row.
  const NamedShape* row = Find(kUnderOverRows, token.name);
  if (!row) {
    SetError(kMlErrorIllegalLatex, "CMlLatex::ReadUnderOver");
    return false;
  }
  const bool wide = token.name == "\\widetilde" || token.name == "\\widehat";
  // The version counts only when the platform is 1. The test stands before Append so that no node
  // is made for a target that does not take wide accents, and returning true lets the rest of the
  // formula go on after the warning.
  if (wide && (IsWindowsTarget() || (m_param.platform == 1 && m_param.version < qxf::kMacWideAccentsFrom))) {
    WarnLatexCommandIgnored(token.name);
    return true;
  }
  auto* node = Append(new CMlUnderOver(row->templ, row->shape), container, attribute);
  return ReadArgument(token.Argument(0), attribute, node->m_pContentBox, level);
}

// The counterpart of ReadUnderOver for arrows and harpoons, with its own table and no test of the
// target platform.
bool CMlLatex::ReadUnderOverArrow(const st_latexconvertcommand& token, const CMlAttribute& attribute,
                                  CMlTemplate* container, int level) {
  const NamedShape* row = Find(kArrowRows, token.name);
  if (!row) {
    SetError(kMlErrorIllegalLatex, "CMlLatex::ReadUnderOverArrow");
    return false;
  }
  auto* node = Append(new CMlUnderOver(row->templ, row->shape), container, attribute);
  return ReadArgument(token.Argument(0), attribute, node->m_pContentBox, level);
}

bool CMlLatex::ReadAccentUpper(const st_latexconvertcommand& token, const CMlAttribute& attribute,
                               CMlTemplate* container, int level) {
  const NamedId* row = Find(kAccentRows, token.name);
  if (!row) {
    SetError(kMlErrorIllegalLatex, "CMlLatex::ReadAccentUpper");
    return false;
  }
  // A single character or symbol first takes the accent itself; anything
  // else gets the accent template over it. One level of braces is looked into.
  const std::string& argument = token.Argument(0);
  // This parse only serves to choose the template. The content itself is read from the untouched
  // argument by ReadArgument at the end.
  std::vector<st_latexconvertcommand> elements = GetArrayOfCommands(argument);
  int templ = EQTEMP_upper_accent;
  if (IsOneLeaf(elements)) {
    templ = kAccentOnContent;
  } else if (elements.size() == 1 && elements.front().kind == kLatexGroup) {
    // For "{x}" the group's inside is one leaf, so the accent sits on the character. For "{{x}}"
    // the inside is again a group, and for "{xy}" it is more than one character, so both keep the
    // accent template.
    if (IsOneLeaf(GetArrayOfCommands(elements.front().name))) templ = kAccentOnContent;
  }
  auto* node = Append(new CMlAccent(kAccentAbove, row->id, templ), container, attribute);
  return ReadArgument(argument, attribute, node->m_pContentBox, level);
}

bool CMlLatex::ReadStackrel(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                            int level) {
  const std::string top = RemoveBlank(token.Argument(0));
  // The base comes from argument 1 for kLatexStackrel and from the first option for other kinds;
  // without an option it is empty, matches no arrow and ends in the script branch.
  std::string base = RemoveBlank(token.kind == kLatexStackrel ? token.Argument(1)
                                 : token.options.empty()      ? std::string()
                                                              : token.options[0]);
  // The braces are taken off only to compare the base with the arrow names. The script branch
  // reads this copy, which still has them.
  const std::string baseAsWritten = base;
  if (!base.empty() && base[0] == '{') {
    std::size_t position = 0;
    base = GetInside(2, base, position);
  }
  // With "{\longrightarrow}" as base, the stripped text matches id 30 and the node itself draws
  // the arrow. The base is therefore not read again; only the top goes into a box.
  if (const NamedId* arrow = Find(kLongArrowBases, base)) {
    auto* node = Append(new CMlLongArrow(EQTEMP_longarrow_over, arrow->id), container, attribute);
    return ReadArgument(top, attribute, node->m_pUpperBox, level);
  }
  // Any other relation keeps both parts: the top set over the base.
  auto* node = Append(new CMlScript(EQTEMP_over_script), container, attribute);
  return ReadArgument(baseAsWritten, attribute, node->m_pBaseBox, level) &&
         ReadArgument(top, attribute, node->m_pUpperBox, level);
}

// Any name but "\overset" is treated as the under form. The flag picks both the template and the
// box for argument 0, and the two must agree, or the script would land in a box its template does
// not use.
bool CMlLatex::ReadUnderOverSet(const st_latexconvertcommand& token, const CMlAttribute& attribute,
                                CMlTemplate* container, int level) {
  const bool over = token.name == "\\overset";
  const std::string base = RemoveBlank(token.Argument(1));
  if (const NamedId* arrow = Find(kLongArrowBases, base)) {
    auto* node = Append(new CMlLongArrow(over ? EQTEMP_longarrow_over : EQTEMP_longarrow_under, arrow->id), container,
                        attribute);
    return ReadArgument(token.Argument(0), attribute, over ? node->m_pUpperBox : node->m_pLowerBox, level);
  }
  auto* node = Append(new CMlScript(over ? EQTEMP_over_script : EQTEMP_under_script), container, attribute);
  // The base is read before the script, and a failure there leaves the script unread.
  if (!ReadArgument(base, attribute, node->m_pBaseBox, level)) return false;
  return ReadArgument(token.Argument(0), attribute, over ? node->m_pUpperBox : node->m_pLowerBox, level);
}

bool CMlLatex::ReadLongArrow(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                             int level) {
  const std::string lower = token.options.empty() ? std::string() : token.options[0];
  const std::string upper = token.Argument(0);
  const NamedId* arrow = Find(kExtensibleArrows, token.name);
  if (!arrow) {
    SetError(kMlErrorIllegalLatex, "CMlLatex::ReadLongArrow");
    return false;
  }
  // An empty option decides first, so without one the arrow is the over form even if the argument
  // is "{}". With "[a]{}" only the lower text is kept, and with "[a]{b}" both are. The comparison
  // expects the argument with its braces on.
  const int templ = lower.empty()   ? EQTEMP_longarrow_over
                    : upper == "{}" ? EQTEMP_longarrow_under
                                    : EQTEMP_longarrow_under_over;
  auto* node = Append(new CMlLongArrow(templ, arrow->id), container, attribute);
  // Each box is read only if the chosen template has it: the under form skips the upper box, and
  // the over form returns before the lower one.
  if (templ != EQTEMP_longarrow_under && !ReadArgument(upper, attribute, node->m_pUpperBox, level)) return false;
  if (templ == EQTEMP_longarrow_over) return true;
  return ReadArgument(lower, attribute, node->m_pLowerBox, level);
}

bool CMlLatex::ReadFence(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                         int level) {
  bool made = false;
  CMlFence* fence = nullptr;
  // The two options are the opening and closing delimiters. CreateFence makes nothing when both
  // are "." or when either is one it does not know; a single "." gives a one-sided fence.
  if (token.options.size() >= 2) fence = CreateFence(token.options[0], token.options[1], attribute, container, &made);
  if (made && fence) {
    // A sized pair ("\bigl(" ... "\bigr)") is a fence as tall as what it
    // holds, as "\left" makes: the size it asks for is lost, and said so.
    if (token.name != "\\left") WarnLatexCommandIgnored(token.name);
    return ReadContent(token.Argument(0), attribute, fence->m_pContentBox, level, true, false);
  }
  // Without a fence the enclosed text stays, unfenced. Invisible delimiters
  // on both sides are no loss; any other delimiter we cannot draw is.
  const bool bothInvisible = token.options.size() >= 2 && token.options[0] == "." && token.options[1] == ".";
  if (!bothInvisible) WarnLatexCommandIgnored(token.name);
  // The delimiters stay as the signs they are, at their own size.
  const auto delimiter = [&](std::size_t side) {
    // A side that is missing, empty or "." adds nothing yet returns true, since false would stop
    // the chain in the return statement below.
    if (token.options.size() <= side) return true;
    const std::string& text = token.options[side];
    if (text == "." || text.empty()) return true;
    // The backslash only escapes the brace, so "\{" is written as the character "{".
    if (text == "\\{" || text == "\\}") return CreateCharacter(text.substr(1), 0, attribute, container, level);
    if (text[0] == '\\') {
      // A command with a known symbol becomes that symbol; one without falls through and is
      // written as its own text.
      const int symbol = CMlEntities::GetSymbolIdByLatex(text);
      if (symbol != -1) return CreateSymbol(symbol, 0, attribute, container);
    }
    return CreateCharacter(text, 0, attribute, container, level);
  };
  // Nodes are appended in the order they are read, so this left-to-right chain puts the opening
  // sign, the content and the closing sign in their places. The first failure stops the rest.
  return delimiter(0) && ReadContent(token.Argument(0), attribute, container, level, true, false) && delimiter(1);
}
