#pragma once
// A symbol the target does not know is written as a "?" in the error
// colour, which enters the settings.
#include "MathMLConvert/ConvertParams.h"

class CMlSymbol;

// Gives such a symbol its error colour; nothing for a known symbol.
void TakeSymbolErrorColour(CMlSymbol& symbol, const st_import_param& param);
