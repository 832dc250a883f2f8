// Invisible content that keeps its room.
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlPhantom.h"

std::string CMlPhantom::GenerateLatex(const st_export_param_ltx& param) {
  return GenarateLatexAttribute("\\phantom{" + CMlTemplate::GenerateLatex(param) + "}", param);
}
