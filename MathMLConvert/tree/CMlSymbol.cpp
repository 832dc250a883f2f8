#include "MathMLConvert/tree/CMlSymbol.h"

thread_local int CMlSymbol::m_iMaxSymbolId = CMlSymbol::kDefaultMaxSymbolId;
thread_local std::uint32_t CMlSymbol::m_uiErrorColor = CMlSymbol::kDefaultErrorColor;
