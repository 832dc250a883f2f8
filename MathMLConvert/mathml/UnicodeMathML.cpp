// Unicode characters without a symbol code, by the character map; one the
// map lacks is written as a character reference, so it survives any reader.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathml/EntityLeaf.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tables/EntitySpelling.h"
#include "MathMLConvert/tree/CMlUnicode.h"

bool CMlUnicode::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                                const st_export_param& param) {
  std::string entity = CMlEntities::GetMathMLEntityFromUnicode(m_uiCode, param.entityStyle);
  if (entity == "?") entity = vorne::convert_tables::NumericEntity(m_uiCode);
  vorne::mathml::WriteEntityLeaf(
      *this, entity, m_uiCode, kMlWarnUnicodeToQuestion,
      [this] { return CMlEntities::GetCharacterNameForMessage(m_uiCode); }, m_iStrutKind, false, content, document,
      parent, param);
  return true;
}
