#include "MathMLConvert/tree/CMlSymbol.h"

int CMlSymbol::m_iMaxSymbolId = CMlSymbol::kDefaultMaxSymbolId;
std::uint32_t CMlSymbol::m_uiErrorColor = CMlSymbol::kDefaultErrorColor;
