#pragma once
// The PDF a copy leaves pending: the application renders the clipboard's
// 'PDF ' flavour from this EPS when it is suspended, and a later copy
// replaces it.
#include "model/CEqn.h"

#include <memory>
#include <optional>
#include <string>

// The EPS of the last copy, ending with its zero byte; none when nothing is pending.
extern std::optional<std::string> gEPSforPDF;
// The copy equation that goes with it.
extern std::unique_ptr<CEqn> gPdfEq;
