// Symbols by code; one without a MathML spelling becomes "?" with a warning.
#include <string>
#include <utility>

#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathml/EntityLeaf.h"
#include "MathMLConvert/mathml/TokenKinds.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlSymbol.h"

bool CMlSymbol::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                               const st_export_param& param) {
  std::string numeric = CMlEntities::GetSymbolEntity(m_iSymbolId, kEntityStyleNumeric);
  const std::uint32_t code = vorne::mathml::NumericEntityCodePoint(numeric);
  // Numeric references (the default) are the spelling written too: looked up once.
  std::string entity = param.entityStyle == kEntityStyleNumeric
                           ? std::move(numeric)
                           : CMlEntities::GetSymbolEntity(m_iSymbolId, param.entityStyle);
  vorne::mathml::WriteEntityLeaf(
      *this, std::move(entity), code, kMlWarnSymbolToQuestion,
      [this] { return CMlEntities::GetSymbolNameForMessage(m_iSymbolId); }, m_iStrutKind,
      CMlEntities::IsLowerGreek(m_iSymbolId), content, document, parent, param);
  return true;
}
