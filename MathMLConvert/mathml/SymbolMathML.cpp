// Symbols by code; one without a MathML spelling becomes "?" with a warning.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathml/EntityLeaf.h"
#include "MathMLConvert/mathml/TokenKinds.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlSymbol.h"

bool CMlSymbol::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                               const st_export_param& param) {
  const std::uint32_t code =
      vorne::mathml::NumericEntityCodePoint(CMlEntities::GetSymbolEntity(m_iSymbolId, kEntityStyleNumeric));
  vorne::mathml::WriteEntityLeaf(
      *this, CMlEntities::GetSymbolEntity(m_iSymbolId, param.entityStyle), code, kMlWarnSymbolToQuestion,
      [this] { return CMlEntities::GetSymbolNameForMessage(m_iSymbolId); }, m_iStrutKind,
      CMlEntities::IsLowerGreek(m_iSymbolId), content, document, parent, param);
  return true;
}
