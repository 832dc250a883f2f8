// Line breaks outside tables and environments that the tables do not know:
// neither may lose what stands after them.
#include "foundation/AsciiClasses.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/latex/CMlLatex.h"
#include "MathMLConvert/tree/CMlMatrix.h"
#include "MathMLConvert/tree/CMlMultiLine.h"
#include "platform/core/Limits.h"

namespace {

constexpr std::string_view kNewline = "\\newline";
constexpr std::string_view kBegin = "\\begin";
constexpr std::string_view kEnd = "\\end";
constexpr std::string_view kLeftCommand = "\\left";
constexpr std::string_view kRightCommand = "\\right";

// The length of the command name at `at` (a backslash and letters, or a
// backslash and one other character).
std::size_t CommandLength(const std::string& text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && vorne::IsAsciiLetter(text[end])) ++end;
  if (end == at + 1 && end < text.size()) ++end;
  return end - at;
}

// Skips the optional space after "\\" ("\\[2pt]").
std::size_t AfterLineBreakOption(const std::string& text, std::size_t at) {
  std::size_t i = at;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i >= text.size() || text[i] != '[') return at;
  const std::size_t close = text.find(']', i);
  return close == std::string::npos ? at : close + 1;
}

bool HasCellSeparator(const std::string& text) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      i += CommandLength(text, i) - 1;
      continue;
    }
    if (text[i] == '{') ++depth;
    if (text[i] == '}') --depth;
    if (text[i] == '&' && depth == 0) return true;
  }
  return false;
}

}  // namespace

bool CMlLatex::HasLineBreakCommand(const std::string& text) {
  for (std::size_t at = text.find('\\'); at != std::string::npos; at = text.find('\\', at + 1)) {
    if (at + 1 >= text.size()) break;
    const char next = text[at + 1];
    if (next == '\\') return true;
    // Only a command starting with the name's first letter is compared whole.
    if (next == kNewline[1] && text.compare(at, kNewline.size(), kNewline) == 0) return true;
  }
  return false;
}

namespace {

// Walks the line breaks of a content that stand outside groups,
// environments and fences, telling `atBreak` where each line ends and where
// the next one starts (after the break and its spacing option), until it
// returns false. The start of the line after the last break walked is returned.
template <class AtBreak>
std::size_t WalkContentLineBreaks(const std::string& text, AtBreak atBreak) {
  int groups = 0, environments = 0, fences = 0;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{') ++groups;
    if (c == '}') --groups;
    if (c != '\\') continue;
    const std::size_t length = CommandLength(text, i);
    const std::string_view name(text.data() + i, length);
    if (name == kBegin) ++environments;
    if (name == kEnd) --environments;
    if (name == kLeftCommand) ++fences;
    if (name == kRightCommand) --fences;
    const bool outside = groups == 0 && environments == 0 && fences == 0;
    if (outside && (name == "\\\\" || name == kNewline)) {
      const std::size_t lineEnd = i;
      lineStart = AfterLineBreakOption(text, i + length);
      if (!atBreak(lineEnd, lineStart)) return lineStart;
      i = lineStart - 1;
      continue;
    }
    i += length - 1;  // an escaped brace is no group
  }
  return lineStart;
}

}  // namespace

std::vector<std::string> CMlLatex::GetContentLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t lineStart = 0;
  const std::size_t lastStart = WalkContentLineBreaks(text, [&](std::size_t lineEnd, std::size_t nextStart) {
    lines.push_back(text.substr(lineStart, lineEnd - lineStart));
    lineStart = nextStart;
    return true;
  });
  lines.push_back(text.substr(lastStart));
  // A break at the very end starts no line.
  if (lines.size() > 1 && RemoveBlank(lines.back()).empty()) lines.pop_back();
  return lines;
}

bool CMlLatex::HasSeveralContentLines(const std::string& text) {
  // Two breaks make three lines, of which a blank last one leaves two; one
  // break makes two only when something but blanks follows it.
  int breaks = 0;
  std::size_t lastStart = WalkContentLineBreaks(text, [&breaks](std::size_t, std::size_t) { return ++breaks < 2; });
  if (breaks >= 2) return true;
  if (breaks == 0) return false;
  SkipBlank(text, lastStart);
  return lastStart < text.size();
}

bool CMlLatex::ReadLines(const std::vector<std::string>& lines, const CMlAttribute& attribute, CMlTemplate* container,
                         int level, bool wholeEquation) {
  if (lines.size() > vorne::limits::kMaxFormulaTableCells) {
    SetLimitError(kMlErrorIllegalLatex, "CMlLatex::ReadLines: the text has more than " +
                                            std::to_string(vorne::limits::kMaxFormulaTableCells) + " lines");
    return false;
  }
  const int count = static_cast<int>(lines.size());
  if (wholeEquation) {
    auto* node = new CMlMultiLine(kAlignCentre, kVerticalDefault, count);
    AppendNode(node, container);
    for (int i = 0; i < count; ++i)
      if (!ReadArgument(lines[i], attribute, static_cast<CMlTemplate*>(node->m_lineBoxes[i]), level)) return false;
    return true;
  }
  // Inside an equation the lines stack as a one-column table.
  auto* matrix = Append(new CMlMatrix(count, 1, kVerticalDefault, kAlignCentre), container, attribute);
  for (int i = 0; i < count; ++i)
    if (!ReadArgument(lines[i], attribute, matrix->GetElementBox(i, 0), level)) return false;
  return true;
}

bool CMlLatex::ReadEnvironment(const st_latexconvertcommand& token, const CMlAttribute& attribute,
                               CMlTemplate* container, int level, bool wholeEquation) {
  std::string body = token.arguments.empty() ? std::string() : token.arguments.front();
  // The environments of lines the table names: each sets its columns as the
  // table says ("alignedat" and "alignat" take the number of column pairs
  // first).
  const std::string_view letters = LatexLinesColumns(token.name);
  if (token.name.find("alignat") != std::string::npos || token.name.find("alignedat") != std::string::npos) {
    std::size_t position = 0;
    GetInside(2, body, position);  // the number of column pairs
    body.erase(0, position);
  }
  const bool table = HasCellSeparator(body) || HasSeveralContentLines(body);
  if (!letters.empty() && !table) return ReadContent(body, attribute, container, level, false, wholeEquation);
  if (!letters.empty()) {
    st_latexconvertcommand lines = token;
    lines.kind = letters.size() >= 2 ? kLatexAlignEnv : kLatexGathered;
    lines.arguments = {body};
    return ReadGather(lines, attribute, container, level, wholeEquation);
  }
  if (token.name == "\\begin{rcases}") {
    st_latexconvertcommand cases = token;
    cases.kind = kLatexMatrixEnv;
    return ReadMatrix(cases, attribute, container, level);
  }
  WarnLatexCommandIgnored(token.name);
  if (HasCellSeparator(body) || HasSeveralContentLines(body)) {
    // Cells and lines keep their places as in a gathered environment.
    st_latexconvertcommand gathered = token;
    gathered.kind = kLatexGathered;
    return ReadGather(gathered, attribute, container, level, wholeEquation);
  }
  return ReadContent(body, attribute, container, level, false, wholeEquation);
}
