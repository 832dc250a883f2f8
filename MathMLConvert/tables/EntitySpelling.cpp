#include "MathMLConvert/tables/EntitySpelling.h"

#include <charconv>

#include "MathMLConvert/tables/CMlEntities.h"

namespace vorne::convert_tables {

std::string NumericEntity(uint32_t codePoint)
{
    if (codePoint == 0)
        return "?";
    char digits[16];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, codePoint, 16);
    (void)error;
    return "#x" + std::string(digits, end);
}

std::string SpellEntity(int entityStyle, int entityKind, const char* entityName, uint32_t codePoint)
{
    const bool numeric = entityStyle == kEntityStyleNumeric || (entityStyle == kEntityStyleByKind && entityKind != 1);
    if (numeric)
        return NumericEntity(codePoint);
    return entityName;
}

}  // namespace vorne::convert_tables
