// The rows of the palette table for the template palette (groups 0 to 17):
// each cell names its builder and the builder's constant arguments.
#include "editor/PaletteDialogPanes.h"
#include "editor/PaletteHandlers.h"
#include "model/EqTables.h"

namespace {

using E = CEqEdit;
using namespace palette_dialog;

// Fixed-size grid cell for Do_Matrix. The two numbers reach the builder in the order written, then
// the two shared constants for cells and alignment, so MatrixItem<3, 1> passes 3, 1 and those
// constants, and differs from MatrixItem<1, 3> only in that order. Both parameters are int, so a
// swapped pair still compiles and quietly gives the other shape. The size doesn't decide where the
// item is found: ed_palette_handler picks it by its index in Do_Matrix, where MatrixItem<2, 2> is
// column 2 and MatrixItem<4, 4> is column 8. Moving an entry therefore changes what a stored group
// and column pair inserts.
template <int Columns, int Rows>
constexpr PaletteHandler MatrixItem =
    Build<&E::ed_make_temp_matrix, Columns, Rows, kPaletteMatrixCells, kPaletteMatrixAlign>;

// Cell for Do_Space that binds one space code to the builder. The code is not the palette column:
// column 0 holds code 25, while code 0 is a real item at column 14 and not an empty mark. The row
// skips codes 27, 29 and 35, so neither number can be worked out from the other. To add a space,
// choose its code here and its place in the row separately; putting it in the middle shifts each
// later column, and with it the items that stored hot keys and user buttons reach.
template <char Code>
constexpr PaletteHandler SpaceItem = Build<&E::ed_make_temp_space, Code>;

// The five large-operator forms, in the order the palette shows them.
// clang-format off
template <int Symbol>
constexpr PaletteHandler OperatorRow[5] = {
    Build<&E::ed_make_temp_op_box, Symbol, 1>, Build<&E::ed_make_temp_op_under_box, Symbol, 1>,
    Build<&E::ed_make_temp_op_under_over_box, Symbol, 1>, Build<&E::ed_make_temp_op_sub_box, Symbol, 1>,
    Build<&E::ed_make_temp_op_sub_super_box, Symbol, 1>};
// clang-format on

// The five integral forms, in the order the palette shows them.
// clang-format off
template <EQINTEGRAL Kind, int Count>
constexpr PaletteHandler IntegralRow[5] = {
    IntegralItem<&E::ed_make_temp_int_box, Kind, Count>, IntegralItem<&E::ed_make_temp_int_under_box, Kind, Count>,
    IntegralItem<&E::ed_make_temp_int_sub_box, Kind, Count>,
    IntegralItem<&E::ed_make_temp_int_under_over_box, Kind, Count>,
    IntegralItem<&E::ed_make_temp_int_sub_super_box, Kind, Count>};
// clang-format on

// Symbol rows of the large operators.
constexpr int kSum = kRowSum, kProd = kRowProd, kCoprod = 171, kBigcap = 96, kBigcup = 98, kBiguplus = 107,
              kBigsqcup = 103, kBigwedge = 109, kBigvee = 108;
// Symbol rows of the wide accents.
constexpr int kWidetilde = 705, kWidevarhat = 707, kWidehat = 704, kWidetriangle = 706;
// Dash codes of the single-byte font: en dash, em dash, and the en-, em- and figure-wide dashes.
constexpr unsigned short kEnDash = 208, kEmDash = 209, kEnWideDash = 464, kEmWideDash = 465, kFigureDash = 301;

}  // namespace

// clang-format off
const PaletteHandler CEqEdit::Do_Fence[] = {
    Build<&E::ed_make_temp_left_right, EQVAR_lparen, EQVAR_rparen>,
    Build<&E::ed_make_temp_left_right, EQVAR_lbracket, EQVAR_rbracket>,
    Build<&E::ed_make_temp_left_right, EQVAR_lbrace, EQVAR_rbrace>,
    Build<&E::ed_make_temp_left_right, EQVAR_langle, EQVAR_rangle>,
    Build<&E::ed_make_temp_left_right, EQVAR_vline, EQVAR_vline>,
    Build<&E::ed_make_temp_left_right, EQVAR_vertical_double_line, EQVAR_vertical_double_line>,
    Build<&E::ed_make_temp_left_right, EQVAR_lbbracket, EQVAR_rbbracket>,
    Build<&E::ed_make_temp_left_right, EQVAR_lopenbracket, EQVAR_ropenbracket>,
    Build<&E::ed_make_temp_left, EQVAR_lparen>,
    Build<&E::ed_make_temp_right, EQVAR_rparen>,
    Build<&E::ed_make_temp_left, EQVAR_lbracket>,
    Build<&E::ed_make_temp_right, EQVAR_rbracket>,
    Build<&E::ed_make_temp_left, EQVAR_lbrace>,
    Build<&E::ed_make_temp_right, EQVAR_rbrace>,
    Build<&E::ed_make_temp_left, EQVAR_langle>,
    Build<&E::ed_make_temp_right, EQVAR_rangle>,
    Build<&E::ed_make_temp_left, EQVAR_vline>,
    Build<&E::ed_make_temp_right, EQVAR_vline>,
    Build<&E::ed_make_temp_left, EQVAR_vertical_double_line>,
    Build<&E::ed_make_temp_right, EQVAR_vertical_double_line>,
    Build<&E::ed_make_temp_mid, EQVAR_vline>,
    Build<&E::ed_make_temp_mid, EQVAR_vertical_double_line>,
    Build<&E::ed_make_temp_mid, EQVAR_vertical_triple_line>,
    Do_Fence_24,
};
// clang-format on

// clang-format off
const PaletteHandler CEqEdit::Do_Fraction[] = {
    Build<&E::ed_make_temp_vertical_fraction, EQVAR_hline>,
    Build<&E::ed_make_temp_script_vertical_fraction>,
    Build<&E::ed_make_temp_diagonal_fraction>,
    Build<&E::ed_make_temp_script_diagonal_fraction>,
    Build<&E::ed_make_temp_slash_fraction>,
    Build<&E::ed_make_temp_vertical_fraction, EQVAR_transparent_hline>,
    Build<&E::ed_make_temp_vertical_fraction, EQVAR_horizontal_double_line>,
    Build<&E::ed_make_temp_vertical_fraction, EQVAR_horizontal_triple_line>,
    Do_Nothing,
    Do_Nothing,
};
// clang-format on

// clang-format off
const PaletteHandler CEqEdit::Do_Script[] = {
    Build<&E::ed_make_temp_superscript>,   Build<&E::ed_make_temp_subscript>,
    Build<&E::ed_make_temp_subscript_superscript>,
    Build<&E::ed_make_temp_lsuperscript>,  Build<&E::ed_make_temp_lsubscript>,
    Build<&E::ed_make_temp_lsubscript_lsuperscript>,
    Do_Script_7,                           Do_Script_8,
    Do_Script_9,
};
// clang-format on

// clang-format off
const PaletteHandler CEqEdit::Do_Accents[] = {
    Do_Accent_1,
    AccentItem<AccentPlace::Right, ACCENT_degree>,
    AccentItem<AccentPlace::Upper, ACCENT_circdot, true>,
    AccentItem<AccentPlace::Upper, ACCENT_bar>,
    AccentItem<AccentPlace::Upper, ACCENT_vec>,
    AccentItem<AccentPlace::Upper, ACCENT_lrvec>,
    AccentItem<AccentPlace::Right, ACCENT_prime>,
    AccentItem<AccentPlace::Right, ACCENT_doubleprime>,
    AccentItem<AccentPlace::Right, ACCENT_tripleprime>,
    AccentItem<AccentPlace::Upper, ACCENT_dot>,
    AccentItem<AccentPlace::Upper, ACCENT_ddot, true>,
    AccentItem<AccentPlace::Upper, ACCENT_dddot>,
    AccentItem<AccentPlace::Upper, ACCENT_check>,
    AccentItem<AccentPlace::Upper, ACCENT_hat>,
    AccentItem<AccentPlace::Upper, ACCENT_breve>,
    AccentItem<AccentPlace::Upper, ACCENT_acute>,
    AccentItem<AccentPlace::Upper, ACCENT_doubleacute>,
    AccentItem<AccentPlace::Upper, ACCENT_bprime>,
    AccentItem<AccentPlace::Left, ACCENT_bprime>,
    AccentItem<AccentPlace::Upper, ACCENT_tilde>,
    AccentItem<AccentPlace::Upper, ACCENT_afrown>,
    AccentItem<AccentPlace::Upper, ACCENT_rvec>,
    AccentItem<AccentPlace::Upper, ACCENT_rharpoonup>,
    AccentItem<AccentPlace::Upper, ACCENT_lharpoonup>,
};
// clang-format on

// clang-format off
const PaletteHandler CEqEdit::Do_Negate[] = {
    ThroughItem<ACCENT_midbar>,
    ThroughItem<ACCENT_cross>,
    ThroughItem<ACCENT_not>,
    ThroughItem<ACCENT_backslash>,
    ThroughItem<ACCENT_midbar2>,
    ThroughItem<ACCENT_mid>,
    ThroughItem<ACCENT_parallel>,
    Build<&E::ed_make_temp_negate, EQVAR_hline>,
    Build<&E::ed_make_temp_negate, EQVAR_cross>,
    Build<&E::ed_make_temp_negate, EQVAR_slash>,
    Build<&E::ed_make_temp_negate, EQVAR_backslash>,
    Build<&E::ed_make_temp_negate, EQVAR_horizontal_double_line>,
    Build<&E::ed_make_temp_negate, EQVAR_vline>,
    Build<&E::ed_make_temp_negate, EQVAR_vertical_double_line>,
};
// clang-format on

// clang-format off
const PaletteHandler CEqEdit::Do_Sqrt[] = {
    Build<&E::ed_make_temp_sqrt>,
    Build<&E::ed_make_temp_root_of>,
    Do_Sqrt_3,
    Do_Sqrt_4,
    Build<&E::ed_make_temp_rsqrt>,
    Build<&E::ed_make_temp_rroot_of>,
    Build<&E::ed_make_temp_division>,
    Build<&E::ed_make_temp_division_quotient>,
    Build<&E::ed_make_temp_rdivision>,
    Build<&E::ed_make_temp_rdivision_quotient>,
    Build<&E::ed_make_temp_angle_division, EQVAR_angle_division_fixed>,
    Build<&E::ed_make_temp_angle_division, EQVAR_angle_division_variable>,
};
// clang-format on

#define ROW(row) row[0], row[1], row[2], row[3], row[4]

// clang-format off
const PaletteHandler CEqEdit::Do_Integral[] = {
    ROW((IntegralRow<EQINTEGRAL_INT, 1>)),         ROW((IntegralRow<EQINTEGRAL_INT, 2>)),
    ROW((IntegralRow<EQINTEGRAL_INT, 3>)),         ROW((IntegralRow<EQINTEGRAL_OINT, 1>)),
    ROW((IntegralRow<EQINTEGRAL_OINT, 2>)),        ROW((IntegralRow<EQINTEGRAL_OINT, 3>)),
    ROW((IntegralRow<EQINTEGRAL_OINT_ARROWR, 1>)), ROW((IntegralRow<EQINTEGRAL_OINT_ARROWL, 1>)),
};
// clang-format on

const PaletteHandler CEqEdit::Do_Summation[] = {ROW(OperatorRow<kSum>), Do_Summation_6};

// clang-format off
const PaletteHandler CEqEdit::Do_LargeOp[] = {
    ROW(OperatorRow<kProd>),      ROW(OperatorRow<kCoprod>),    ROW(OperatorRow<kBigcap>),
    ROW(OperatorRow<kBigcup>),    ROW(OperatorRow<kBiguplus>),  ROW(OperatorRow<kBigsqcup>),
    ROW(OperatorRow<kBigwedge>),  ROW(OperatorRow<kBigvee>),
    Do_LargeOp_41,                Do_LargeOp_42,                Do_LargeOp_43,
    Do_LargeOp_44,                Do_LargeOp_45,
};
// clang-format on

#undef ROW

// clang-format off
const PaletteHandler CEqEdit::Do_Limits[] = {
    Build<&E::ed_make_temp_over_script>,  Build<&E::ed_make_temp_under_script>,
    Build<&E::ed_make_temp_under_over_script>,
    Build<&E::ed_make_temp_slot_full>,    Build<&E::ed_make_temp_op_super>,
    Build<&E::ed_make_temp_op_sub>,       Build<&E::ed_make_temp_op_sub_super>,
    Build<&E::ed_make_temp_slot_symbol>,  Build<&E::ed_make_temp_op_over>,
    Build<&E::ed_make_temp_op_under>,     Build<&E::ed_make_temp_op_under_over>,
    Build<&E::ed_make_temp_buildrel>,
};
// clang-format on

// clang-format off
const PaletteHandler CEqEdit::Do_Bar[] = {
    Build<&E::ed_make_temp_over, EQVAR_hline, 0>,
    Build<&E::ed_make_temp_under, EQVAR_hline, 0>,
    Build<&E::ed_make_temp_over, EQVAR_horizontal_double_line, 0>,
    Build<&E::ed_make_temp_under, EQVAR_horizontal_double_line, 0>,
    Build<&E::ed_make_temp_over, EQVAR_overbrace, kRowOverbrace>,
    Build<&E::ed_make_temp_under, EQVAR_underbrace, kRowUnderbrace>,
    Build<&E::ed_make_temp_upper_horizontal, EQVAR_overbrace, kRowOverbrace>,
    Build<&E::ed_make_temp_lower_horizontal, EQVAR_underbrace, kRowUnderbrace>,
    Build<&E::ed_make_temp_over, EQVAR_overparen, kRowOverparen>,
    Build<&E::ed_make_temp_under, EQVAR_underparen, kRowUnderparen>,
    Build<&E::ed_make_temp_upper_horizontal, EQVAR_overparen, kRowOverparen>,
    Build<&E::ed_make_temp_lower_horizontal, EQVAR_underparen, kRowUnderparen>,
    Build<&E::ed_make_temp_over, EQVAR_overbracket, kRowOverbracket>,
    Build<&E::ed_make_temp_under, EQVAR_underbracket, kRowUnderbracket>,
    Build<&E::ed_make_temp_upper_horizontal, EQVAR_overbracket, kRowOverbracket>,
    Build<&E::ed_make_temp_lower_horizontal, EQVAR_underbracket, kRowUnderbracket>,
    Build<&E::ed_make_temp_over, EQVAR_overtilde, kWidetilde>,
    Build<&E::ed_make_temp_over, EQVAR_overhat, kWidevarhat>,
    Build<&E::ed_make_temp_wide, kWidehat>,
    Build<&E::ed_make_temp_wide, kWidetriangle>,
    Build<&E::ed_make_temp_under, EQVAR_rup_arrow, 0>,
    Build<&E::ed_make_temp_under, EQVAR_lup_arrow, 0>,
    Build<&E::ed_make_temp_under, EQVAR_lrup_arrow, 0>,
    Build<&E::ed_make_temp_under, EQVAR_under_bracketline, 0>,
    Build<&E::ed_make_temp_under, EQVAR_squaredotted_line, 0>,
    Build<&E::ed_make_temp_under, EQVAR_dotted_line, 0>,
    Build<&E::ed_make_temp_under, EQVAR_waveline, 0>,
    Do_Bar_28,
};
// clang-format on

// clang-format off
const PaletteHandler CEqEdit::Do_Vector[] = {
    Build<&E::ed_make_temp_overarrow, EQVAR_rightarrow>,
    Build<&E::ed_make_temp_overarrow, EQVAR_leftarrow>,
    Build<&E::ed_make_temp_overarrow, EQVAR_leftrightarrow>,
    Build<&E::ed_make_temp_overarrow, EQVAR_right_harpoon_up>,
    Build<&E::ed_make_temp_overarrow, EQVAR_left_harpoon_up>,
    Build<&E::ed_make_temp_underarrow, EQVAR_rightarrow>,
    Build<&E::ed_make_temp_underarrow, EQVAR_leftarrow>,
    Build<&E::ed_make_temp_underarrow, EQVAR_leftrightarrow>,
    Build<&E::ed_make_temp_underarrow, EQVAR_right_harpoon_down>,
    Build<&E::ed_make_temp_underarrow, EQVAR_left_harpoon_down>,
    Build<&E::ed_make_temp_centerarrow, EQVAR_rightarrow>,
    Build<&E::ed_make_temp_centerarrow, EQVAR_leftarrow>,
    Build<&E::ed_make_temp_centerarrow, EQVAR_leftrightarrow>,
    Build<&E::ed_make_temp_centerarrow, EQVAR_right_harpoon_up>,
    Build<&E::ed_make_temp_centerarrow, EQVAR_left_harpoon_up>,
};
// clang-format on

// Long arrows with script boxes: over, under, and under-and-over, each with three shapes.
#define LONG_ARROWS(a, b, c)                                                                            \
  Build<&E::ed_make_temp_longarrow_over, a>, Build<&E::ed_make_temp_longarrow_over, b>,                 \
      Build<&E::ed_make_temp_longarrow_over, c>, Build<&E::ed_make_temp_longarrow_under, a>,            \
      Build<&E::ed_make_temp_longarrow_under, b>, Build<&E::ed_make_temp_longarrow_under, c>,           \
      Build<&E::ed_make_temp_longarrow_under_over, a>, Build<&E::ed_make_temp_longarrow_under_over, b>, \
      Build<&E::ed_make_temp_longarrow_under_over, c>

// clang-format off
const PaletteHandler CEqEdit::Do_Slot[] = {
    LONG_ARROWS(EQVAR_rightarrow, EQVAR_leftarrow, EQVAR_leftrightarrow),
    LONG_ARROWS(EQVAR_lright_sleft_arrows, EQVAR_sright_lleft_arrows, EQVAR_lright_lleft_arrows),
    LONG_ARROWS(EQVAR_lright_sleft_harpoons, EQVAR_sright_lleft_harpoons, EQVAR_lright_lleft_harpoons),
};
// clang-format on

#undef LONG_ARROWS

// clang-format off
const PaletteHandler CEqEdit::Do_Matrix[] = {
    MatrixItem<2, 1>, MatrixItem<1, 2>, MatrixItem<2, 2>, MatrixItem<3, 1>, MatrixItem<1, 3>,
    MatrixItem<3, 3>, MatrixItem<4, 1>, MatrixItem<1, 4>, MatrixItem<4, 4>,
    Do_Matrix_10,     Do_Matrix_11,     Do_Matrix_12,     Do_Matrix_13,     Do_Matrix_14,
    Do_Matrix_15,
};
// clang-format on

// clang-format off
const PaletteHandler CEqEdit::Do_Box[] = {
    Build<&E::ed_make_temp_box, 0>, Build<&E::ed_make_temp_box, 5>, Build<&E::ed_make_temp_box, 1>,
    Build<&E::ed_make_temp_box, 2>, Build<&E::ed_make_temp_box, 3>, Build<&E::ed_make_temp_box, 4>,
    Build<&E::ed_make_temp_box, 7>, Build<&E::ed_make_temp_box, 9>, Build<&E::ed_make_temp_box, 8>,
    Do_Box_10,
};
// clang-format on

// clang-format off
const PaletteHandler CEqEdit::Do_Space[] = {
    SpaceItem<25>, SpaceItem<7>,  SpaceItem<2>,  SpaceItem<8>,  SpaceItem<3>,  SpaceItem<4>,  SpaceItem<6>,
    SpaceItem<26>, SpaceItem<9>,  SpaceItem<10>, SpaceItem<11>, SpaceItem<12>, SpaceItem<13>, SpaceItem<14>,
    SpaceItem<0>,  SpaceItem<23>, SpaceItem<1>,  SpaceItem<15>, SpaceItem<16>, SpaceItem<17>, SpaceItem<5>,
    SpaceItem<24>, SpaceItem<18>, SpaceItem<19>, SpaceItem<20>, SpaceItem<21>, SpaceItem<22>, SpaceItem<28>,
    SpaceItem<30>, SpaceItem<31>, SpaceItem<32>, SpaceItem<33>, SpaceItem<34>, SpaceItem<36>, SpaceItem<37>,
    Do_Space_36,
    Build<&E::ed_make_temp_english, kEnDash>,
    Build<&E::ed_make_temp_english, kEmDash>,
    Build<&E::ed_make_temp_english, kEnWideDash>,
    Build<&E::ed_make_temp_english, kEmWideDash>,
    Build<&E::ed_make_temp_english, kFigureDash>,
    Do_Space_42,
};
// clang-format on

// clang-format off
const PaletteHandler CEqEdit::Do_Phantom[] = {
    Build<&E::ed_make_temp_mathstruct, 0>, Build<&E::ed_make_temp_mathstruct, 1>,
    Build<&E::ed_make_temp_mathstruct, 2>, Build<&E::ed_make_temp_mathstruct, 3>,
    Build<&E::ed_make_temp_mathstruct, 4>, Build<&E::ed_make_temp_mathstruct, 5>,
};
// clang-format on

const PaletteHandler CEqEdit::Do_Align[] = {Build<&E::ed_make_temp_align>, Do_Align_2};
