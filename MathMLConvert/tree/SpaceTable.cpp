// The editor's space kinds: their widths, their LaTeX forms and the versions
// that know them. The order of rows decides which kind a lookup finds first.
#include <array>
#include <string_view>

#include "MathMLConvert/core/NumberText.h"
#include "MathMLConvert/tree/CMlSpace.h"

namespace {

constexpr int kNeverOnWindows = 65535;

struct SpaceRow {
  int kind;
  std::string_view width;
  std::string_view latex;
  std::string_view wikiLatex;
  int asciiMathCount;  // blanks the AsciiMath and spoken-math writers emit
  int windowsFrom;
  int macFrom;
};

constexpr std::array<SpaceRow, 30> kSpaceRows = {{
    {0, "0", " ", "", 0, 200, 440},
    {1, "1pt", "\\hspace{1pt}", "", 0, 200, 440},
    {2, "0.17em", "\\hspace{0.17em}", "\\,", 0, 200, 440},
    {3, "0.33em", "\\hspace{0.33em}", "\\;", 0, 200, 440},
    {4, "0.5em", "\\hspace{0.5em}", "\\,\\,\\,", 1, 200, 440},
    {5, "0.33em", "\\hspace{0.33em}", "\\;", 1, 200, 440},
    {6, "1em", "\\hspace{1em}", "\\quad", 1, 200, 440},
    {7, "0.125em", "\\hspace{0.125em}", "\\,", 0, 200, 440},
    {8, "0.25em", "\\hspace{0.25em}", "\\;", 0, 200, 440},
    {9, "0.125em", "\\,", "\\,", 0, 200, 440},
    {10, "0.17em", "\\:", "\\,", 0, 200, 440},
    {11, "0.25em", "\\>", "\\;", 0, 200, 440},
    {12, "0.33em", "\\;", "\\;", 0, 200, 440},
    {13, "0.5em", "\\quad", "\\quad", 1, 200, 440},
    {14, "1em", "\\qquad", "\\qquad", 1, 200, 440},
    {15, "2pt", "\\hspace{2pt}", "\\,", 0, kNeverOnWindows, 440},
    {16, "3pt", "\\hspace{3pt}", "\\,", 0, kNeverOnWindows, 440},
    {17, "4pt", "\\hspace{4pt}", "\\;", 1, kNeverOnWindows, 440},
    {18, "0.25mm", "\\hspace{0.25mm}", "", 0, kNeverOnWindows, 440},
    {19, "0.5mm", "\\hspace{0.5mm}", "", 0, kNeverOnWindows, 440},
    {20, "0.75mm", "\\hspace{0.75mm}", "\\,", 0, kNeverOnWindows, 440},
    {21, "1.0mm", "\\hspace{1.0mm}", "\\,", 0, kNeverOnWindows, 440},
    {22, "1.25mm", "\\hspace{1.25mm}", "\\;", 1, kNeverOnWindows, 440},
    {23, "0.5pt", "\\hspace{0.5pt}", "", 0, kNeverOnWindows, 440},
    {24, "0.125mm", "\\hspace{0.125mm}", "", 0, kNeverOnWindows, 440},
    {25, "0.06em", "\\hspace{0.06em}", "", 0, kNeverOnWindows, 440},
    {26, "0.06em", "\\hspace{0.06em}", "", 0, kNeverOnWindows, 440},
    {27, " ", " ", " ", 0, kNeverOnWindows, 440},
    {28, "0.5em", "\\quad", "\\quad", 1, 200, 440},
    {29, "0.25em", "\\hspace{0.25em}", "\\;", 0, 200, 440},
}};

struct SpaceSizeRow {
  int kind;
  double largest;
  int windowsFrom;
  int macFrom;
};

constexpr std::array<SpaceSizeRow, 7> kEmSizeRows = {{
    {25, 0.06, kNeverOnWindows, 440},
    {7, 0.125, 200, 440},
    {2, 0.17, 200, 440},
    {8, 0.25, 200, 440},
    {3, 0.33, 200, 440},
    {4, 0.5, 200, 440},
    {6, 1.0, 200, 440},
}};

constexpr std::array<SpaceSizeRow, 5> kPointSizeRows = {{
    {23, 0.5, kNeverOnWindows, 440},
    {1, 1.0, 200, 440},
    {15, 2.0, kNeverOnWindows, 440},
    {16, 3.0, kNeverOnWindows, 440},
    {17, 4.0, kNeverOnWindows, 440},
}};

const SpaceRow* FindKind(int kind) {
  for (const SpaceRow& row : kSpaceRows)
    if (row.kind == kind) return &row;
  return nullptr;
}

// Platform 0 reads the Windows column, 1 the Mac column; nothing else is known.
template <class Row>
bool KnownAt(const Row& row, int platform, int version) {
  if (platform == 0) return row.windowsFrom <= version;
  if (platform == 1) return row.macFrom <= version;
  return false;
}

template <class Column>
int FindByText(std::string_view text, int platform, int version, Column column) {
  for (const SpaceRow& row : kSpaceRows)
    if (column(row) == text && KnownAt(row, platform, version)) return row.kind;
  return -1;
}

}  // namespace

std::string CMlSpace::GetSpaceWidth(int kind) {
  const SpaceRow* row = FindKind(kind);
  return row ? std::string(row->width) : std::string();
}

std::string CMlSpace::GetLatexSpace(int kind) {
  const SpaceRow* row = FindKind(kind);
  return row ? std::string(row->latex) : std::string();
}

std::string CMlSpace::GetWikiSpace(int kind) {
  const SpaceRow* row = FindKind(kind);
  return row ? std::string(row->wikiLatex) : std::string();
}

int CMlSpace::GetAsciiMathSpaceCount(int kind) {
  const SpaceRow* row = FindKind(kind);
  return row ? row->asciiMathCount : 0;
}

int CMlSpace::GetEqSpace(const std::string& width, int platform, int version) {
  return FindByText(width, platform, version, [](const SpaceRow& row) { return row.width; });
}

int CMlSpace::GetEqSpaceByLatex(const std::string& latex, int platform, int version) {
  // A tie and a control space are the medium space of the editor.
  const std::string_view key = (latex == "~" || latex == "\\ ") ? std::string_view("\\;") : latex;
  return FindByText(key, platform, version, [](const SpaceRow& row) { return row.latex; });
}

int CMlSpace::GetEqSpaceBySize(const std::string& size, const std::string& unit, int platform, int version) {
  const double value = ParseLeadingDouble(size);
  auto pick = [&](const auto& rows) {
    for (const SpaceSizeRow& row : rows)
      if (row.largest >= value && KnownAt(row, platform, version)) return row.kind;
    return -1;
  };
  if (unit == "em") return pick(kEmSizeRows);
  if (unit == "pt") return pick(kPointSizeRows);
  return -1;
}
