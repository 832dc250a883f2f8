#include "MathMLConvert/tables/EntitySpelling.h"

#include <charconv>

#include "MathMLConvert/tables/CMlEntities.h"

namespace vorne::convert_tables {

std::string NumericEntity(uint32_t codePoint) {
  if (codePoint == 0) return "?";
  // Put together on the stack and made a string once: a symbol is written
  // in nearly every equation.
  char text[16] = {'#', 'x'};
  const auto [end, error] = std::to_chars(text + 2, text + sizeof text, codePoint, 16);
  (void)error;  // eight hex digits always fit
  return std::string(text, end);
}

std::string SpellEntity(int entityStyle, int entityKind, const char* entityName, uint32_t codePoint) {
  const bool numeric = entityStyle == kEntityStyleNumeric || (entityStyle == kEntityStyleByKind && entityKind != 1);
  if (numeric) return NumericEntity(codePoint);
  return entityName;
}

std::string LatexWithinPackages(const char* latex, uint32_t packageBits, uint32_t allowedPackages,
                                uint32_t& rowPackages) {
  rowPackages = packageBits;
  if (packageBits == 0 || (packageBits & allowedPackages) != 0) return latex;
  return kNoText;
}

}  // namespace vorne::convert_tables
