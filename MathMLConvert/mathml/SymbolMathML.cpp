// Symbols by code; one without a MathML spelling becomes "?" with a warning.
#include <cstdint>
#include <string>
#include <string_view>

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
  char room[vorne::convert_tables::kNumericEntityRoom];
  std::string named;
  std::string_view entity;
  if (param.entityStyle == kEntityStyleNumeric) {
    entity = vorne::convert_tables::NumericEntityIn(code, room);
  } else {
    named = CMlEntities::GetSymbolEntity(m_iSymbolId, param.entityStyle);
    entity = named;
  }
  vorne::mathml::WriteEntityLeaf(
      *this, entity, code, kMlWarnSymbolToQuestion,
      [this] { return CMlEntities::GetSymbolNameForMessage(m_iSymbolId); }, m_iStrutKind,
      CMlEntities::IsLowerGreek(m_iSymbolId), content, document, parent, param);
  return true;
}
