// Symbols by code; one without a MathML spelling becomes "?" with a warning.
#include <charconv>
#include <cstdint>
#include <string>
#include <utility>

#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathml/EntityLeaf.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlSymbol.h"

namespace {

// NumericEntity's spelling ("#x" and the code point's lower-case hex digits,
// "?" for no character), put together on the stack: a symbol is written
// in nearly every equation.
std::string NumericSymbolEntity(std::uint32_t code) {
  if (code == 0) return "?";
  char text[16] = {'#', 'x'};
  const auto [end, error] = std::to_chars(text + 2, text + sizeof text, code, 16);
  (void)error;  // eight hex digits always fit
  return std::string(text, end);
}

}  // namespace

bool CMlSymbol::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                               const st_export_param& param) {
  // 0 for a symbol without a character, whose numeric spelling is "?".
  const std::uint32_t code = CMlEntities::GetSymbolCodePoint(m_iSymbolId);
  // Numeric references (the default) are spelled from the code point
  // itself, without a second look-up of the row.
  std::string entity = param.entityStyle == kEntityStyleNumeric
                           ? NumericSymbolEntity(code)
                           : CMlEntities::GetSymbolEntity(m_iSymbolId, param.entityStyle);
  vorne::mathml::WriteEntityLeaf(
      *this, std::move(entity), code, kMlWarnSymbolToQuestion,
      [this] { return CMlEntities::GetSymbolNameForMessage(m_iSymbolId); }, m_iStrutKind,
      CMlEntities::IsLowerGreek(m_iSymbolId), content, document, parent, param);
  return true;
}
