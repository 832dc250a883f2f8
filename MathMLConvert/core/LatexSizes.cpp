// Point sizes and the LaTeX size commands, by the document's base size.
#include <array>
#include <cmath>
#include <cstring>

#include "MathMLConvert/core/CMlPreference.h"

// clang-format off
const std::array<const char*, 10> kLatexSizeCommands = {
    "\\tiny", "\\scriptsize", "\\footnotesize", "\\small", "\\normalsize",
    "\\large", "\\Large",     "\\LARGE",        "\\huge",  "\\Huge",
};
// clang-format on

namespace {

constexpr std::array<std::array<int, 10>, 3> kLatexPointSizes = {{
    {5, 7, 8, 9, 10, 12, 14, 17, 20, 25},    // base 10
    {6, 8, 9, 10, 11, 12, 14, 17, 20, 25},   // base 11
    {6, 8, 10, 11, 12, 14, 17, 20, 25, 25},  // base 12
}};

const std::array<int, 10>& RowOf(int baseSize) {
  if (baseSize == 10) return kLatexPointSizes[0];
  if (baseSize == 11) return kLatexPointSizes[1];
  return kLatexPointSizes[2];
}

double RoundedPoints(double points) { return std::floor(points + 0.5); }

bool IsAsciiLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

void CMlPreference::InitLatexFontSize() {
  double value = 0;
  std::string unit;
  if (!GetFontSize(0, value, unit)) {
    m_iLatexBaseSize = 11;
    return;
  }
  const double rounded = RoundedPoints(value);
  m_iLatexBaseSize = rounded <= 10 ? 10 : rounded > 11 ? 12 : 11;
}

// A size equal to an entry gives the next larger command.
std::string CMlPreference::GetLatexFontSize(double points) const {
  const auto& row = RowOf(m_iLatexBaseSize);
  const double n = RoundedPoints(points);
  std::size_t count = 0;
  while (count < row.size() && row[count] <= n) ++count;
  return kLatexSizeCommands[std::min(count, row.size() - 1)];
}

std::string CMlPreference::GetLatexFontSizeWiki(double points) const {
  const auto& row = RowOf(m_iLatexBaseSize);
  const double n = RoundedPoints(points);
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (row[i] <= n) continue;
    if (i <= 1) return "\\scriptscriptstyle";
    if (i <= 3) return "\\scriptstyle";
    return "";
  }
  return "";
}

unsigned CMlPreference::GetFontSizeFromLatex(const std::string& text, unsigned position, double& points) const {
  // Every size command is a backslash and a letter at least: a name whose
  // letter differs is passed over before the whole name is compared.
  if (std::size_t{position} + 1 >= text.size() || text[position] != '\\') return 0;
  // Most commands asked about are no size command by their letter alone
  // ("\frac", "\alpha"): they are told so by one look, not one per command.
  static const std::array<bool, 256> kSecondBytes = [] {
    std::array<bool, 256> seconds{};
    for (const char* command : kLatexSizeCommands) seconds[static_cast<unsigned char>(command[1])] = true;
    return seconds;
  }();
  if (!kSecondBytes[static_cast<unsigned char>(text[position + 1])]) return 0;
  const auto& row = RowOf(m_iLatexBaseSize);
  for (std::size_t i = 0; i < kLatexSizeCommands.size(); ++i) {
    const char* command = kLatexSizeCommands[i];
    if (command[1] != text[position + 1]) continue;
    const std::size_t length = std::strlen(command);
    if (text.compare(position, length, command) != 0) continue;
    const std::size_t after = position + length;
    if (after < text.size() && IsAsciiLetterOrDigit(text[after])) continue;
    points = row[i];
    return static_cast<unsigned>(length);
  }
  return 0;
}
