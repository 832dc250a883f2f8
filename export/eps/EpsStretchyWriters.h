#pragma once
// The writers of the stretchy shapes, each drawing every item of a chain.
#include "export/eps/EpsContext.h"
#include "export/eps/EpsDrawingList.h"

#include <string>

namespace eps {

#define EPS_STRETCHY_WRITER(name) \
  void name(EpsContext& context, std::string& out, const EpsChain& chain, bool fakeBold)

// Shapes drawn with the line procedures.
EPS_STRETCHY_WRITER(epsf_save_variable_lbracket);
EPS_STRETCHY_WRITER(epsf_save_variable_rbracket);
EPS_STRETCHY_WRITER(epsf_save_variable_lfloor);
EPS_STRETCHY_WRITER(epsf_save_variable_rfloor);
EPS_STRETCHY_WRITER(epsf_save_variable_lceil);
EPS_STRETCHY_WRITER(epsf_save_variable_rceil);
EPS_STRETCHY_WRITER(epsf_save_variable_overbracket);
EPS_STRETCHY_WRITER(epsf_save_variable_underbracket);
EPS_STRETCHY_WRITER(epsf_save_variable_lbbracket);
EPS_STRETCHY_WRITER(epsf_save_variable_rbbracket);
EPS_STRETCHY_WRITER(epsf_save_variable_lopenbracket);
EPS_STRETCHY_WRITER(epsf_save_variable_ropenbracket);
EPS_STRETCHY_WRITER(epsf_save_variable_langle);
EPS_STRETCHY_WRITER(epsf_save_variable_rangle);
EPS_STRETCHY_WRITER(epsf_save_variable_slash);
EPS_STRETCHY_WRITER(epsf_save_variable_backslash);
EPS_STRETCHY_WRITER(epsf_save_variable_cross);
EPS_STRETCHY_WRITER(epsf_save_variable_line);
EPS_STRETCHY_WRITER(epsf_save_variable_vertical_double_line);
EPS_STRETCHY_WRITER(epsf_save_variable_horizontal_double_line);
EPS_STRETCHY_WRITER(epsf_save_variable_vertical_triple_line);
EPS_STRETCHY_WRITER(epsf_save_variable_horizontal_triple_line);
EPS_STRETCHY_WRITER(epsf_save_variable_angle_division);
EPS_STRETCHY_WRITER(epsf_save_variable_ulcorner);
EPS_STRETCHY_WRITER(epsf_save_variable_urcorner);
EPS_STRETCHY_WRITER(epsf_save_variable_llcorner);
EPS_STRETCHY_WRITER(epsf_save_variable_lrcorner);
EPS_STRETCHY_WRITER(epsf_save_variable_ullcorner);
EPS_STRETCHY_WRITER(epsf_save_variable_ulrcorner);
EPS_STRETCHY_WRITER(epsf_save_variable_undefined);

#undef EPS_STRETCHY_WRITER

// Whether the bracket family is drawn with lines: the stored value of the
// switch entry is exactly 1.
bool BracketsDrawnAsLines(CEqn& eqn);

}  // namespace eps
