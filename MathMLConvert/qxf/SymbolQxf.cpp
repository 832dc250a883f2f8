// Symbols by code; a symbol the target version does not know becomes a "?"
// in the error colour, never an unknown code.
#include "MathMLConvert/qxf/SymbolErrorColour.h"

#include "MathMLConvert/core/CMlPreference.h"
#include "MathMLConvert/tree/CMlSymbol.h"

void TakeSymbolErrorColour(CMlSymbol& symbol, const st_import_param& param) {
  if (symbol.m_iSymbolId <= CMlSymbol::m_iMaxSymbolId) return;
  CMlAttribute& attribute = symbol.GetAttribute();
  attribute.m_uiColor = CMlSymbol::m_uiErrorColor;
  if (CMlBase::m_pPreference)
    attribute.m_iColorIndex = CMlBase::m_pPreference->GetColorIndex(CMlSymbol::m_uiErrorColor, true, param.platform);
}

std::string CMlSymbol::GenerateQxf(const st_import_param& param) {
  if (m_iSymbolId > m_iMaxSymbolId) {
    TakeSymbolErrorColour(*this, param);
    return "\\C" + GenerateQxfAttribute(param, kMlAttrModeLeaf, true) + "(?)";
  }
  return "\\S" + GenerateQxfAttribute(param, kMlAttrModeLeaf, true) + "(" + std::to_string(m_iSymbolId) + ")";
}
