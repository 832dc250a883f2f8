// Symbols by code; one without a MathML spelling becomes "?" with a warning.
#include <cstdint>
#include <string>
#include <utility>

#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathml/EntityLeaf.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tables/EntitySpelling.h"
#include "MathMLConvert/tree/CMlSymbol.h"

bool CMlSymbol::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                               const st_export_param& param) {
  // 0 for a symbol without a character, whose numeric spelling is "?".
  const std::uint32_t code = CMlEntities::GetSymbolCodePoint(m_iSymbolId);
  // Numeric references (the default) are spelled from the code point
  // itself, without a second look-up of the row.
  std::string entity = param.entityStyle == kEntityStyleNumeric
                           ? vorne::convert_tables::NumericEntity(code)
                           : CMlEntities::GetSymbolEntity(m_iSymbolId, param.entityStyle);
  vorne::mathml::WriteEntityLeaf(
      *this, std::move(entity), code, kMlWarnSymbolToQuestion,
      [this] { return CMlEntities::GetSymbolNameForMessage(m_iSymbolId); }, m_iStrutKind,
      CMlEntities::IsLowerGreek(m_iSymbolId), content, document, parent, param);
  return true;
}
