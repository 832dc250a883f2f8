#pragma once
// The writers of the stretchy shapes, each drawing every item of a chain.
#include "export/eps/EpsContext.h"
#include "export/eps/EpsDrawingList.h"

#include <string>

namespace eps {

#define EPS_STRETCHY_WRITER(name) void name(EpsContext& context, std::string& out, const EpsChain& chain, bool fakeBold)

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

// Shapes drawn with font glyphs.
EPS_STRETCHY_WRITER(epsf_save_variable_lparen);
EPS_STRETCHY_WRITER(epsf_save_variable_rparen);
EPS_STRETCHY_WRITER(epsf_save_variable_lbrace);
EPS_STRETCHY_WRITER(epsf_save_variable_rbrace);
EPS_STRETCHY_WRITER(epsf_save_variable_overbrace);
EPS_STRETCHY_WRITER(epsf_save_variable_underbrace);
EPS_STRETCHY_WRITER(epsf_save_variable_overparen);
EPS_STRETCHY_WRITER(epsf_save_variable_underparen);
EPS_STRETCHY_WRITER(epsf_save_variable_overtilde);
EPS_STRETCHY_WRITER(epsf_save_variable_overhat);
EPS_STRETCHY_WRITER(epsf_save_variable_int);
EPS_STRETCHY_WRITER(epsf_save_variable_oint);
EPS_STRETCHY_WRITER(epsf_save_variable_oint_arrow);
EPS_STRETCHY_WRITER(epsf_save_variable_division);

// Radical signs.
EPS_STRETCHY_WRITER(epsf_save_variable_sqrt);
EPS_STRETCHY_WRITER(epsf_save_variable_rsqrt);

// Arrows and harpoons.
EPS_STRETCHY_WRITER(epsf_save_variable_uparrow);
EPS_STRETCHY_WRITER(epsf_save_variable_downarrow);
EPS_STRETCHY_WRITER(epsf_save_variable_updownarrow);
EPS_STRETCHY_WRITER(epsf_save_variable_leftarrow);
EPS_STRETCHY_WRITER(epsf_save_variable_rightarrow);
EPS_STRETCHY_WRITER(epsf_save_variable_leftrightarrow);
EPS_STRETCHY_WRITER(epsf_save_variable_sright_lleft_arrows);
EPS_STRETCHY_WRITER(epsf_save_variable_lright_sleft_arrows);
EPS_STRETCHY_WRITER(epsf_save_variable_lright_lleft_arrows);
EPS_STRETCHY_WRITER(epsf_save_variable_sright_lleft_harpoons);
EPS_STRETCHY_WRITER(epsf_save_variable_lright_sleft_harpoons);
EPS_STRETCHY_WRITER(epsf_save_variable_lright_lleft_harpoons);
EPS_STRETCHY_WRITER(epsf_save_variable_leftharpoon_up);
EPS_STRETCHY_WRITER(epsf_save_variable_leftharpoon_down);
EPS_STRETCHY_WRITER(epsf_save_variable_rightharpoon_up);
EPS_STRETCHY_WRITER(epsf_save_variable_rightharpoon_down);
EPS_STRETCHY_WRITER(epsf_save_variable_rup_arrow);
EPS_STRETCHY_WRITER(epsf_save_variable_rdown_arrow);
EPS_STRETCHY_WRITER(epsf_save_variable_lup_arrow);
EPS_STRETCHY_WRITER(epsf_save_variable_ldown_arrow);
EPS_STRETCHY_WRITER(epsf_save_variable_lrup_arrow);
EPS_STRETCHY_WRITER(epsf_save_variable_lrdown_arrow);

// Decorations written as path text.
EPS_STRETCHY_WRITER(epsf_save_variable_underbbracket);
EPS_STRETCHY_WRITER(epsf_save_variable_overbbracket);
EPS_STRETCHY_WRITER(epsf_save_variable_underopenbracket);
EPS_STRETCHY_WRITER(epsf_save_variable_overopenbracket);
EPS_STRETCHY_WRITER(epsf_save_variable_underangle);
EPS_STRETCHY_WRITER(epsf_save_variable_overangle);
EPS_STRETCHY_WRITER(epsf_save_variable_undertriangle);
EPS_STRETCHY_WRITER(epsf_save_variable_overtriangle);
EPS_STRETCHY_WRITER(epsf_save_variable_underarc);
EPS_STRETCHY_WRITER(epsf_save_variable_overarc);
EPS_STRETCHY_WRITER(epsf_save_variable_oval);
EPS_STRETCHY_WRITER(epsf_save_variable_rect);
EPS_STRETCHY_WRITER(epsf_save_variable_dotted_line);
EPS_STRETCHY_WRITER(epsf_save_variable_squaredotted_line);
EPS_STRETCHY_WRITER(epsf_save_variable_under_bracketline);
EPS_STRETCHY_WRITER(epsf_save_variable_over_bracketline);
EPS_STRETCHY_WRITER(epsf_save_variable_center_bracketline);
EPS_STRETCHY_WRITER(epsf_save_variable_center_bracketline_center);
EPS_STRETCHY_WRITER(epsf_save_variable_wave_line);
EPS_STRETCHY_WRITER(epsf_save_variable_diamond_line);

// Frames of framed boxes.
EPS_STRETCHY_WRITER(epsf_save_variable_frame);

#undef EPS_STRETCHY_WRITER

// One arrow or harpoon drawn into an item's rectangle, as vector accents use them.
void __epsf_save_variable_rightarrow(EpsContext& context, std::string& out, const EPSF& item);
void __epsf_save_variable_leftarrow(EpsContext& context, std::string& out, const EPSF& item, bool top);
void __epsf_save_variable_leftrightarrow(EpsContext& context, std::string& out, const EPSF& item);
void __epsf_save_variable_right_harpoon_up(EpsContext& context, std::string& out, const EPSF& item);
void __epsf_save_variable_left_harpoon_up(EpsContext& context, std::string& out, const EPSF& item);

// The bracket family drawn with glyphs, by shape kind.
void BracketGlyphs(EpsContext& context, std::string& out, const EpsChain& chain, std::int32_t kind);

// One item put together from glyph pieces, given by their symbol rows: ends
// and extension (and a middle piece for the three-part compositions).
void epsf_save_variable_vertical2(EpsContext& context, std::string& out, const EPSF& item, const long* rows);
void epsf_save_variable_vertical3(EpsContext& context, std::string& out, const EPSF& item, const long* rows);
void epsf_save_variable_horizental2(EpsContext& context, std::string& out, const EPSF& item, const long* rows);
void epsf_save_variable_horizental3(EpsContext& context, std::string& out, const EPSF& item, const long* rows);

// Whether the bracket family is drawn with lines: the stored value of the
// switch entry is exactly 1.
bool BracketsDrawnAsLines(CEqn& eqn);

}  // namespace eps
