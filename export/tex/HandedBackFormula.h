// Which reader takes a "$$" display formula that the LaTeX reader handed
// back: the plain TeX reader, which the program's own TeX is written for, or
// the LaTeX reader, for the display math most LaTeX on the web writes so.
#pragma once

#include <string>

#include "MathMLConvert/ConvertParams.h"

namespace vorne::tex {

enum class HandedBackReader {
  kPlainTex,  // read it with the plain TeX reader, as before
  kLatex,     // the LaTeX reader has read it: its equation text is given
};

// Decides for `formula` ("$$...$$" as handed back). The plain TeX reader
// keeps it when it reads it whole with control sequences it knows. Where it
// fails, or meets one it reads as letters, the formula is read as display
// LaTeX ("\[...\]"); that reading is taken unless it loses more commands
// than the TeX reading, and then the TeX reader keeps the formula with a
// warning naming each command it reads as letters. With kLatex, `qxf` holds
// the equation text and the warnings are the LaTeX reader's.
HandedBackReader ReadHandedBackFormula(const std::string& formula, const st_import_param& param, std::string& qxf);

}  // namespace vorne::tex
