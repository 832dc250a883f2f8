#include "MathMLConvert/tables/EntitySpelling.h"

#include <charconv>

#include "MathMLConvert/tables/CMlEntities.h"

namespace vorne::convert_tables {

std::string_view NumericEntityIn(uint32_t codePoint, char (&room)[kNumericEntityRoom]) {
  if (codePoint == 0) return kNoText;
  room[0] = '#';
  room[1] = 'x';
  const auto [end, error] = std::to_chars(room + 2, room + kNumericEntityRoom, codePoint, 16);
  (void)error;  // eight hex digits always fit
  return std::string_view(room, static_cast<std::size_t>(end - room));
}

std::string NumericEntity(uint32_t codePoint) {
  char room[kNumericEntityRoom];
  return std::string(NumericEntityIn(codePoint, room));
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
