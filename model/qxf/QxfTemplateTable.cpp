/*
 * Holds one constant row for each of the 64 template kinds, and a lookup that hands a row out by
 * its kind number. A row pairs the rule for writing the parameter list with the rule for reading
 * it, then lists the members in the braces in their stored order. The position in the array is the
 * key and the numbers in the row comments are not checked, so inserting or moving a row changes
 * the meaning of each kind after it. The rows are built from the few shared member constants above
 * the table.
 */
#include "model/qxf/QxfTemplateTable.h"

namespace qxf {
namespace {

using K = MemberKind;
using Z = MemberSize;
using W = WriteRule;
using R = ReadRule;

// The cast is needed because braces refuse to narrow an int parameter to int8_t. The box kind must
// therefore fit a signed byte; the values used here run from 0 to 4.
constexpr TemplateMember Slot(int boxKind, Z size) { return {K::Slot, static_cast<std::int8_t>(boxKind), size}; }
// The 0 only fills the box kind field, since a shape is not a box. It is also the kind of the main
// slot, so a member has to be told apart by its MemberKind and not by this number.
constexpr TemplateMember Shape(Z size) { return {K::Shape, 0, size}; }
// Rows with two equal slots name it twice, as the vertical fraction does, so there only the
// position tells the two boxes apart.
constexpr TemplateMember kMain = Slot(0, Z::Surrounding);
// Box kinds 1 and 2 separate the lower from the upper script, both at script size. Row 15 lists 1
// then 2, row 16 only 1 and row 17 only 2.
constexpr TemplateMember kLower = Slot(1, Z::Script);
constexpr TemplateMember kUpper = Slot(2, Z::Script);
constexpr TemplateMember kShapeS = Shape(Z::Surrounding);
// Used by the fences in rows 0 to 2 and by the vertical fraction in row 6. Row 0 lists it twice,
// once for each side.
constexpr TemplateMember kShapeFull = Shape(Z::Full);
// Comes first in rows 24 to 29, ahead of the scripts, whereas the signs of rows 30 to 39 come
// last.
constexpr TemplateMember kOperator = {K::OperatorSlot, 4, Z::Symbol};
// Closes rows 30 to 34, after the boxes: row 32 holds main, lower, upper and then the sign. Such a
// row fills all four places and has no None entry to end it, so a loop over members must also stop
// at kMaxTemplateMembers.
constexpr TemplateMember kIntegral = {K::IntegralSign, 0, Z::Symbol};
constexpr TemplateMember kLargeOp = {K::LargeOperator, 0, Z::Symbol};
constexpr TemplateMember kAccent = {K::Accent, 0, Z::Surrounding};

// clang-format off
constexpr TemplateFormat kTemplateFormats[64] = {
    /* 0 left_right */ {W::Fence, R::Fence, {kMain, kShapeFull, kShapeFull}},
    /* 1 left */ {W::Fence, R::Fence, {kMain, kShapeFull}},
    /* 2 right */ {W::Fence, R::Fence, {kMain, kShapeFull}},
    /* 3 upper_horizontal */ {W::Bracket, R::Bracket, {kMain, kLower, kShapeS}},
    /* 4 lower_horizontal */ {W::Bracket, R::Bracket, {kMain, kLower, kShapeS}},
    /* 5 mid */ {W::Fence, R::Mid, {kMain, kMain, kShapeS}},
    /* 6 vertical_fraction */ {W::Optional, R::Exact, {kMain, kMain, kShapeFull}},
    /* 7 script_vertical_fraction */ {W::Optional, R::Exact, {kLower, kUpper, kShapeS}},
    /* 8 diagonal_fraction */ {W::Optional, R::Exact, {kMain, kMain, kShapeS}},
    /* 9 script_diagonal_fraction */ {W::Optional, R::Exact, {kLower, kLower, Shape(Z::Script)}},
    /* 10 slash_fraction */ {W::Optional, R::Exact, {kMain, kMain, kShapeS}},
    /* 11 sqrt */ {W::Always, R::Required, {kMain, kShapeS}},
    /* 12 root_of */ {W::Always, R::Required, {kMain, kLower, kShapeS}},
    /* 13 division */ {W::Optional, R::Exact, {kMain, kShapeS}},
    /* 14 division_quotient */ {W::Optional, R::Exact, {kMain, kMain, kShapeS}},
    /* 15 subscript_superscript */ {W::Script, R::Script, {kLower, kUpper}},
    /* 16 subscript */ {W::Script, R::Script, {kLower}},
    /* 17 superscript */ {W::Script, R::Script, {kUpper}},
    /* 18 lsubscript_lsuperscript */ {W::Script, R::Script, {kLower, kUpper}},
    /* 19 lsubscript */ {W::Script, R::Script, {kLower}},
    /* 20 lsuperscript */ {W::Script, R::Script, {kUpper}},
    /* 21 under_over_script */ {W::None, R::None, {kMain, kLower, kUpper}},
    /* 22 under_script */ {W::None, R::None, {kMain, kLower}},
    /* 23 over_script */ {W::None, R::None, {kMain, kUpper}},
    /* 24 op_sub_super */ {W::None, R::None, {kOperator, kLower, kUpper}},
    /* 25 op_sub */ {W::None, R::None, {kOperator, kLower}},
    /* 26 op_super */ {W::None, R::None, {kOperator, kUpper}},
    /* 27 op_under_over */ {W::None, R::None, {kOperator, kLower, kUpper}},
    /* 28 op_under */ {W::None, R::None, {kOperator, kLower}},
    /* 29 op_over */ {W::None, R::None, {kOperator, kUpper}},
    /* 30 int_box */ {W::Always, R::Exact, {kMain, kIntegral}},
    /* 31 int_sub_box */ {W::Always, R::Exact, {kMain, kLower, kIntegral}},
    /* 32 int_sub_super_box */ {W::Always, R::Exact, {kMain, kLower, kUpper, kIntegral}},
    /* 33 int_under_box */ {W::Always, R::Exact, {kMain, kLower, kIntegral}},
    /* 34 int_under_over_box */ {W::Always, R::Exact, {kMain, kLower, kUpper, kIntegral}},
    /* 35 op_box */ {W::Always, R::Exact, {kMain, kLargeOp}},
    /* 36 op_sub_box */ {W::Always, R::Exact, {kMain, kLower, kLargeOp}},
    /* 37 op_sub_super_box */ {W::Always, R::Exact, {kMain, kLower, kUpper, kLargeOp}},
    /* 38 op_under_box */ {W::Always, R::Exact, {kMain, kLower, kLargeOp}},
    /* 39 op_under_over_box */ {W::Always, R::Exact, {kMain, kLower, kUpper, kLargeOp}},
    /* 40 longarrow_under_over */ {W::None, R::None, {kLower, kUpper, kShapeS}},
    /* 41 longarrow_under */ {W::None, R::None, {kLower, kShapeS}},
    /* 42 longarrow_over */ {W::None, R::None, {kUpper, kShapeS}},
    /* 43 underarrow */ {W::Optional, R::Exact, {kMain, kShapeS}},
    /* 44 overarrow */ {W::Optional, R::Exact, {kMain, kShapeS}},
    /* 45 under */ {W::Bracket, R::Bracket, {kMain, kShapeS}},
    /* 46 over */ {W::Bracket, R::Bracket, {kMain, kShapeS}},
    /* 47 matrix */ {W::Matrix, R::Matrix, {}},
    /* 48 left_accent */ {W::None, R::None, {kMain, kAccent}},
    /* 49 upper_accent */ {W::None, R::None, {kMain, kAccent}},
    /* 50 right_accent */ {W::None, R::None, {kMain, kAccent}},
    /* 51 equation */ {W::None, R::None, {kMain}},
    /* 52 buildrel */ {W::None, R::None, {kMain, kMain}},
    /* 53 wide */ {W::None, R::None, {kMain, {K::WideSymbol, 0, Z::Surrounding}}},
    /* 54 rdivision */ {W::Optional, R::Exact, {kMain, kShapeS}},
    /* 55 rdivision_quotient */ {W::Optional, R::Exact, {kMain, kMain, kShapeS}},
    /* 56 negate */ {W::None, R::None, {kMain, kShapeS}},
    /* 57 temp_box */ {W::Optional, R::Exact, {kMain, kShapeS}},
    /* 58 temp_slot_full */ {W::None, R::None, {kMain}},
    /* 59 temp_slot_symbol */ {W::None, R::None, {{K::SymbolSlot, 4, Z::Symbol}}},
    /* 60 angle_division */ {W::Optional, R::Exact, {kMain, kShapeS}},
    /* 61 rsqrt */ {W::Always, R::Required, {kMain, kShapeS}},
    /* 62 rroot_of */ {W::Always, R::Required, {kMain, kLower, kShapeS}},
    /* 63 centerarrow */ {W::Optional, R::Exact, {kMain, kShapeS}},
};
// clang-format on

}  // namespace

// The number indexes the array directly, so the caller must have checked that it lies within 0 to
// 63. The reference stays valid for the whole run, as the table is static.
const TemplateFormat& TemplateFormatOf(int kind) { return kTemplateFormats[kind]; }

}  // namespace qxf
