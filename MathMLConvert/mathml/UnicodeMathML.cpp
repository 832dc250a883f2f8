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

void CMlUnicode::SetMathMLScriptFontSize(int& level, const double& size2, const std::string& unit2, const double& size3,
                                         const std::string& unit3) {
  // The editor draws a character with no formatting of its own at the size
  // of its place, a script's among them, as it draws a letter: it states
  // that size as a letter does, where a reader's script level (71 %) would
  // draw it larger than the letters beside it. Only the size is its own; its
  // colour is the one around it.
  if (level != 1 && !m_Attribute.m_bExist) {
    CMlAttribute placed;
    placed.m_bExist = true;
    if (const CMlAttribute* around = GetExistAttribute()) {
      placed.m_uiColor = around->m_uiColor;
      placed.m_iColorIndex = around->m_iColorIndex;
    }
    m_Attribute = placed;
  }
  CMlBase::SetMathMLScriptFontSize(level, size2, unit2, size3, unit3);
}
