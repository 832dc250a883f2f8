// Symbols by code; one without a MathML spelling becomes "?" with a warning.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathml/EntityLeaf.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlSymbol.h"

bool CMlSymbol::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                               const st_export_param& param) {
  vorne::mathml::WriteEntityLeaf(*this, CMlEntities::GetSymbolEntity(m_iSymbolId, param.entityStyle),
                                 kMlWarnSymbolToQuestion, m_iSymbolId, m_iStrutKind, content, document, parent, param);
  return true;
}
