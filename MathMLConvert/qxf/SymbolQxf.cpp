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

void CMlSymbol::AppendQxf(std::string& out, const st_import_param& param) {
  if (m_iSymbolId > m_iMaxSymbolId) {
    TakeSymbolErrorColour(*this, param);
    out += "\\C";
    out += GenerateQxfAttribute(param, kMlAttrModeLeaf, true);
    out += "(?)";
    return;
  }
  out += "\\S";
  out += GenerateQxfAttribute(param, kMlAttrModeLeaf, true);
  out += '(';
  out += std::to_string(m_iSymbolId);
  out += ')';
}
