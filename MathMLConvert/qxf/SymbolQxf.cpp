// Symbols by code; a symbol the target version does not know becomes a "?"
// in the error colour, never an unknown code.
#include "MathMLConvert/core/CMlPreference.h"
#include "MathMLConvert/tree/CMlSymbol.h"

std::string CMlSymbol::GenerateQxf(const st_import_param& param) {
  if (m_iSymbolId > m_iMaxSymbolId) {
    m_Attribute.m_uiColor = m_uiErrorColor;
    if (m_pPreference) m_Attribute.m_iColorIndex = m_pPreference->GetColorIndex(m_uiErrorColor, true, param.platform);
    return "\\C" + GenerateQxfAttribute(param, kMlAttrModeLeaf, true) + "(?)";
  }
  return "\\S" + GenerateQxfAttribute(param, kMlAttrModeLeaf, true) + "(" + std::to_string(m_iSymbolId) + ")";
}
