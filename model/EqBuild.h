// Template builders: each returns a complete, unattached template with empty
// slots (or null), owned by the caller. Also the builders of single nodes
// and the attachers of accents.
#pragma once

#include "model/CEq.h"

CEq* eq_make_left_right(EQVARIABLE left, EQVARIABLE right);
CEq* eq_make_left(EQVARIABLE v);
CEq* eq_make_right(EQVARIABLE v);
CEq* eq_make_upper_horizontal(EQVARIABLE v, int row);
CEq* eq_make_lower_horizontal(EQVARIABLE v, int row);
CEq* eq_make_mid(EQVARIABLE v);
CEq* eq_make_vertical_fraction(EQVARIABLE bar);
CEq* eq_make_script_vertical_fraction();
CEq* eq_make_diagonal_fraction();
CEq* eq_make_script_diagonal_fraction();
CEq* eq_make_slash_fraction();
CEq* eq_make_sqrt();
CEq* eq_make_root_of();
CEq* eq_make_division();
CEq* eq_make_division_quotient();
CEq* eq_make_subscript_superscript();
CEq* eq_make_subscript();
CEq* eq_make_superscript();
CEq* eq_make_lsubscript_lsuperscript();
CEq* eq_make_lsubscript();
CEq* eq_make_lsuperscript();
CEq* eq_make_under_over_script();
CEq* eq_make_under_script();
CEq* eq_make_over_script();
CEq* eq_make_op_sub_super();
CEq* eq_make_op_sub();
CEq* eq_make_op_super();
CEq* eq_make_op_under_over();
CEq* eq_make_op_under();
CEq* eq_make_op_over();
CEq* eq_make_int_box(int stretchy, EQINTEGRAL kind, int count);
CEq* eq_make_int_sub_box(int stretchy, EQINTEGRAL kind, int count);
CEq* eq_make_int_sub_super_box(int stretchy, EQINTEGRAL kind, int count);
CEq* eq_make_int_under_box(int stretchy, EQINTEGRAL kind, int count);
CEq* eq_make_int_under_over_box(int stretchy, EQINTEGRAL kind, int count);
CEq* eq_make_op_box(int row, int count);
CEq* eq_make_op_sub_box(int row, int count);
CEq* eq_make_op_sub_super_box(int row, int count);
CEq* eq_make_op_under_box(int row, int count);
CEq* eq_make_op_under_over_box(int row, int count);
CEq* eq_make_longarrow_under_over_box(EQVARIABLE v);
CEq* eq_make_longarrow_under_box(EQVARIABLE v);
CEq* eq_make_longarrow_over_box(EQVARIABLE v);
CEq* eq_make_underarrow(EQVARIABLE v);
CEq* eq_make_overarrow(EQVARIABLE v);
CEq* eq_make_under(EQVARIABLE v, int row);
CEq* eq_make_over(EQVARIABLE v, int row);
// Refuses (null) more columns or rows than a matrix has rule entries.
CEq* eq_make_matrix(int cols, int rows, EQALIGN_H h, EQALIGN_V v);
CEq* eq_make_temp_left_accent(ACCENT a);
CEq* eq_make_temp_upper_accent(ACCENT a);
CEq* eq_make_temp_right_accent(ACCENT a);
CEq* eq_make_buildrel();
CEq* eq_make_wide(unsigned row);
CEq* eq_make_rdivision();
CEq* eq_make_rdivision_quotient();
CEq* eq_make_negate(EQVARIABLE v);
CEq* eq_make_box(BOX_STYLE style);
CEq* eq_make_slot_full();
CEq* eq_make_slot_symbol();
// Throws the framework's 'asrt' for a shape other than the two angle divisions.
CEq* eq_make_angle_division(EQVARIABLE v);
CEq* eq_make_rsqrt();
CEq* eq_make_rroot_of();
CEq* eq_make_centerarrow(EQVARIABLE v);

// Single nodes.
CEq* eq_make_align();
CEq* eq_make_mathstruct();
CEq* eq_make_mathstruct_ascent();
CEq* eq_make_mathstruct_descent();
CEq* eq_make_mathstruct_horizontal(MATH_STRUCT m);
CEq* eq_make_space(char code);

// Accents attached to a character; null unless ch is a character.
CEq* eq_make_left_accent(CEq* ch, ACCENT a);
CEq* eq_make_right_accent(CEq* ch, ACCENT a);
CEq* eq_make_upper_accent(CEq* ch, ACCENT a);
CEq* eq_make_through_accent(CEq* ch, ACCENT a);
