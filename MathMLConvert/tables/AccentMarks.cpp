#include "MathMLConvert/tables/AccentMarks.h"

#include <cstdio>
#include <iterator>

#include "MathMLConvert/tables/CMlEntities.h"

namespace vorne::convert_tables {

namespace {

struct NamedMark {
  std::uint32_t code;
  const char* name;
  const char* latexCommand;  // the accent command over an argument, or null
  std::uint32_t latexPackages;
};

constexpr std::uint32_t kAmsPackages = 0x0001;  // the LaTeX writer's bit for amsmath

// The marks of MathType's embellishments, and the accents LaTeX draws with
// a command of its own among the combining marks.
// clang-format off
constexpr NamedMark kNamedMarks[] = {
    {0x2322, "frown", nullptr, 0},
    {0x2323, "smile", nullptr, 0},
    {0x20DB, "three dots", "\\dddot", kAmsPackages},
    {0x20DC, "four dots", "\\ddddot", kAmsPackages},
    {0x0323, "dot below", nullptr, 0},
    {0x0324, "two dots below", nullptr, 0},
    {0x20E8, "three dots below", nullptr, 0},
    {0x0330, "tilde below", nullptr, 0},
    {0x0331, "macron below", nullptr, 0},
    {0x032D, "circumflex below", nullptr, 0},
    {0x032E, "breve below", nullptr, 0},
};
// clang-format on

// Blocks of combining marks: diacritical marks, their extension and
// supplement, the marks for symbols, and the half marks.
struct MarkBlock {
  std::uint32_t first, last;
};
constexpr MarkBlock kMarkBlocks[] = {
    {0x0300, 0x036F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F}};

const NamedMark* FindNamedMark(std::uint32_t code) {
  for (const NamedMark& mark : kNamedMarks)
    if (mark.code == code) return &mark;
  return nullptr;
}

}  // namespace

bool IsAccentMark(std::uint32_t code) {
  if (FindNamedMark(code) != nullptr) return true;
  for (const MarkBlock& block : kMarkBlocks)
    if (code >= block.first && code <= block.last) return true;
  return false;
}

std::string AccentMarkNameForMessage(std::uint32_t code) {
  const NamedMark* mark = FindNamedMark(code);
  if (mark == nullptr) return CMlEntities::GetCharacterNameForMessage(code);
  char number[16];
  std::snprintf(number, sizeof number, " U+%04X", static_cast<unsigned>(code));
  return mark->name + std::string(number);
}

const char* AccentMarkLatexCommand(std::uint32_t code, std::uint32_t& packages) {
  const NamedMark* mark = FindNamedMark(code);
  packages = mark != nullptr ? mark->latexPackages : 0;
  return mark != nullptr ? mark->latexCommand : nullptr;
}

}  // namespace vorne::convert_tables
