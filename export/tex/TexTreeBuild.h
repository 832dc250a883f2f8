// Tree building for the plain TeX reader: boxes made and unwrapped, the
// default sizes of every template slot, and the attributes that the writer
// reads back.
#pragma once

#include <cstdint>

#include "model/CEq.h"

class CEqn;
class HFontInfo;

namespace vorne::tex {

CEq* yy_make_box(CEq* node);
CEq* yy_eliminate_box(CEq* node);
CEq* yy_make_eqn(CEq* node);
// A matrix template from rows (a multibox) or one row (a box) cut at "&";
// null for too many rows or columns or a single row without "&".
CEq* yy_make_matrix(CEq* node);
long eq_get_node_count(CEq* node);
// Takes the alignment marks out of every row of a multibox; other nodes stay.
void yy_noalign(CEq* node);

// Infix and large operators take their operands once a row is complete;
// returns the first node of the bound list.
CEq* yy_binding(CEq* node);

// Default sizes.
void yy_set_default(int32_t size, CEq* node);
void yy_set_default_box(int32_t size, CEq* box);
void yy_set_default_alignbox(int32_t size, CEq* box);
void yy_set_default_template(int32_t size, CEq* t);

// Attributes.
void yy_set_math_type(CEq* node);
void yy_set_box_style(CEq* node, int32_t size);
void yy_set_math_style(CEq* node, int32_t style);
void yy_set_char_style(CEq* node, int32_t part);
void yy_fix_math_style(CEqn& eqn, CEq* box);
void yy_set_font(CEq* node, const HFontInfo& font);

}  // namespace vorne::tex
