// Unicode characters without a symbol code, by the character map.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathml/EntityLeaf.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlUnicode.h"

bool CMlUnicode::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                                const st_export_param& param) {
  vorne::mathml::WriteEntityLeaf(*this, CMlEntities::GetMathMLEntityFromUnicode(m_usCode, param.entityStyle), m_usCode,
                                 kMlWarnUnicodeToQuestion, m_usCode, m_iStrutKind, false, content, document, parent,
                                 param);
  return true;
}
