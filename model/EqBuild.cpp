/*
 * Makes new equation nodes and ready-filled templates. Most builders list their parts as small
 * descriptions and pass them to one routine, which creates the template node, turns each
 * description into a node and links it as the next child. The order of the parts matters, because
 * children are told apart by position. The child index grows with each link, so it matches the
 * list without a rebuild. If a node cannot be made, the partial tree is deleted and null is
 * returned. Matrices, single nodes and accents put on an existing character have their own paths.
 */
#include "model/EqBuild.h"

#include <initializer_list>

#include "model/EqCreate.h"
#include "model/EqTree.h"
#include "platform/core/FrameworkException.h"

namespace {

// What a builder puts into its template, child by child.
enum class PartKind { Slot, Shape, IntegralSign, StretchyIntegral, LargeOperator, Accent, WideSymbol };

// A plain description that owns no node, so a list of parts can be written out in full before
// anything is created. What arg and code mean depends on kind, and make_part is where they are
// read back.
struct Part {
  PartKind kind;
  int32_t arg;   // slot kind, shape, integral kind, operator row, accent position or symbol row
  int32_t code;  // shape code, sign count or accent kind
  int32_t size;
};

Part slot(EQBOX kind, int32_t size = EQSIZE_FULL) { return {PartKind::Slot, kind, 0, size}; }
Part script_slot(EQBOX kind) { return slot(kind, EQSIZE_SUB); }
Part shape(int32_t v, int32_t code = 0) { return {PartKind::Shape, v, code, EQSIZE_FULL}; }

// Shape numbers the builders use.
constexpr EQVARIABLE kSlashShape = EQVAR_slash;
constexpr EQVARIABLE kLineShape = EQVAR_hline;

// The answer becomes the verticalLine flag of the template node itself, so single, double and
// triple bars have to be recognised before the shape child exists.
bool is_vertical_line(int32_t v) {
  return v == EQVAR_vline || v == EQVAR_vertical_double_line || v == EQVAR_vertical_triple_line;
}

// Gives an unlinked node, or null when creation fails or the description names no known integral.
// The size is not applied here: adopt sets it after linking, so a part's size in the list
// overrides whatever the creation call chose.
CEq* make_part(const Part& part) {
  // clang-format off
    switch (part.kind) {
    case PartKind::Slot:
        return eq_create_node(static_cast<EQBOX>(part.arg));
    case PartKind::Shape:
        return eq_create_node(static_cast<EQVARIABLE>(part.arg), static_cast<short>(part.code));
    case PartKind::IntegralSign:
        return eq_create_node(static_cast<EQINTEGRAL>(part.arg), part.code);
    case PartKind::StretchyIntegral: {
        // A stretchy integral is drawn from the shape family, so the integral kind is translated
        // into a shape number and the sign count travels as the shape's code.
        EQVARIABLE sign;
        switch (part.arg) {
        case EQINTEGRAL_INT: sign = EQVAR_integral; break;
        case EQINTEGRAL_OINT: sign = EQVAR_ointegral; break;
        case EQINTEGRAL_OINT_ARROWR: sign = EQVAR_oint_arrowR; break;
        case EQINTEGRAL_OINT_ARROWL: sign = EQVAR_oint_arrowL; break;
        // The null makes build drop the whole template, so an integral kind without a stretchy
        // shape gives the caller null and not a template lacking its sign.
        default: return nullptr;  // no such integral
        }
        return eq_create_node(sign, static_cast<short>(part.code));
    }
    case PartKind::LargeOperator: {
        CEq* op = eq_create_node();
        if (op) {
            // The blank node is turned into an operator by hand. The operator row goes into the
            // subtype, and the sign count is stored twice, in m_Code and in the sign data; a
            // change to one needs the other changed too.
            op->m_Type = EQ_LARGEOP;
            op->m_SubType = part.arg;
            op->m_Code = part.code;
            op->m_Data.m_SignCount = part.code;
        }
        return op;
    }
    case PartKind::Accent:
        return eq_create_node(static_cast<EQACCENT>(part.arg), static_cast<ACCENT>(part.code));
    case PartKind::WideSymbol: {
        CEq* wide = eq_create_node();
        if (wide) {
            wide->m_Type = EQ_WIDE_SYMBOL;
            wide->m_Code = part.arg;
        }
        return wide;
    }
    }
  // clang-format on
  return nullptr;
}

// Links a new child after the previous one and records it in the template's index.
void adopt(CEq* parent, CEq*& previous, CEq* child, int32_t size) {
  // With no previous child the node becomes the parent's first leaf; otherwise it is appended
  // after the previous one. Because previous is a reference, the caller's variable moves on to the
  // new child, ready for the next call.
  if (previous)
    eq_set_append(previous, child);
  else
    eq_set_leaf(parent, child);
  child->m_Size = size;
  // Appending to the index right after linking keeps both in the same order. This holds only
  // because children are added at the end; a link made elsewhere in the list would need
  // child_index::Linked or a rebuild.
  parent->GetChildIndex().m_Array.Append(&child, 1);
  previous = child;
}

// Returns a complete template that the caller owns, or null. Callers may therefore rely on every
// listed child being there: a left-right template, for example, has its slot first, the left shape
// second and the right shape third.
CEq* build(EQTEMP kind, bool verticalLine, std::initializer_list<Part> parts) {
  CEq* node = eq_create_node(kind, verticalLine);
  if (!node) return nullptr;
  node->m_Size = EQSIZE_FULL;
  CEq* previous = nullptr;
  for (const Part& part : parts) {
    CEq* child = make_part(part);
    if (!child) {
      // The children adopted so far hang below the template, so deleting it releases them as well;
      // the part that failed left nothing to free.
      eq_delete_all(node);
      return nullptr;
    }
    adopt(node, previous, child, part.size);
  }
  return node;
}

// Picks the node family for the sign. With stretchy nonzero, EQINTEGRAL_OINT and a count of 2 end
// up as shape EQVAR_ointegral with code 2; with stretchy 0 the kind and the count reach the
// integral node unchanged. The count is narrowed to 16 bits in the stretchy case because a shape's
// code is a short.
Part integral_sign(int stretchy, EQINTEGRAL kind, int count) {
  return {stretchy ? PartKind::StretchyIntegral : PartKind::IntegralSign, kind,
          stretchy ? static_cast<int16_t>(count) : count, EQSIZE_SYMBOL};
}

Part large_operator(int row, int count) { return {PartKind::LargeOperator, row, count, EQSIZE_SYMBOL}; }

// An accent code of 0 is refused before anything is created. The slot for the accented content
// comes first and the accent second, whichever side the accent stands on.
CEq* build_accent_template(EQTEMP kind, EQACCENT position, ACCENT a) {
  if (a == 0) return nullptr;
  return build(kind, false, {slot(EQBOX_NORMAL), {PartKind::Accent, position, a, EQSIZE_FULL}});
}

}  // namespace

// One side may be 0 but not both. The missing side is still listed as a shape, so the right shape
// stays the third child, and only the left shape decides the vertical-line flag.
CEq* eq_make_left_right(EQVARIABLE left, EQVARIABLE right) {
  if (left == 0 && right == 0) return nullptr;
  return build(EQTEMP_left_right, is_vertical_line(left), {slot(EQBOX_NORMAL), shape(left), shape(right)});
}

CEq* eq_make_left(EQVARIABLE v) {
  if (v == 0) return nullptr;
  return build(EQTEMP_left, is_vertical_line(v), {slot(EQBOX_NORMAL), shape(v)});
}

CEq* eq_make_right(EQVARIABLE v) {
  if (v == 0) return nullptr;
  return build(EQTEMP_right, is_vertical_line(v), {slot(EQBOX_NORMAL), shape(v)});
}

// The row is passed as the shape's code, which make_part casts to short, so it has to fit 16 bits.
CEq* eq_make_upper_horizontal(EQVARIABLE v, int row) {
  return build(EQTEMP_upper_horizontal, false, {slot(EQBOX_NORMAL), script_slot(EQBOX_LOWER), shape(v, row)});
}

CEq* eq_make_lower_horizontal(EQVARIABLE v, int row) {
  return build(EQTEMP_lower_horizontal, false, {slot(EQBOX_NORMAL), script_slot(EQBOX_LOWER), shape(v, row)});
}

CEq* eq_make_mid(EQVARIABLE v) {
  return build(EQTEMP_mid, is_vertical_line(v), {slot(EQBOX_NORMAL), slot(EQBOX_NORMAL), shape(v)});
}

CEq* eq_make_vertical_fraction(EQVARIABLE bar) {
  return build(EQTEMP_vertical_fraction, false, {slot(EQBOX_NORMAL), slot(EQBOX_NORMAL), shape(bar)});
}

// The lower slot comes before the upper one here, while the script diagonal fraction has them the
// other way round; code reading the two by position has to tell them apart by template kind.
CEq* eq_make_script_vertical_fraction() {
  return build(EQTEMP_script_vertical_fraction, false,
               {script_slot(EQBOX_LOWER), script_slot(EQBOX_UPPER), shape(kLineShape)});
}

CEq* eq_make_diagonal_fraction() {
  return build(EQTEMP_diagonal_fraction, false, {slot(EQBOX_NORMAL), slot(EQBOX_NORMAL), shape(kSlashShape)});
}

CEq* eq_make_script_diagonal_fraction() {
  return build(EQTEMP_script_diagonal_fraction, false,
               {script_slot(EQBOX_UPPER), script_slot(EQBOX_LOWER), shape(kSlashShape)});
}

// The parts are the same as those of the diagonal fraction, so the template kind is the only thing
// that separates the two.
CEq* eq_make_slash_fraction() {
  return build(EQTEMP_slash_fraction, false, {slot(EQBOX_NORMAL), slot(EQBOX_NORMAL), shape(kSlashShape)});
}

CEq* eq_make_sqrt() { return build(EQTEMP_sqrt, false, {slot(EQBOX_NORMAL), shape(EQVAR_sqrt)}); }

// The index slot sits between the radicand and the sign, which makes the root sign the third child
// here but the second in a plain square root.
CEq* eq_make_root_of() {
  return build(EQTEMP_root_of, false, {slot(EQBOX_NORMAL), script_slot(EQBOX_LOWER), shape(EQVAR_sqrt)});
}

CEq* eq_make_division() { return build(EQTEMP_division, false, {slot(EQBOX_NORMAL), shape(EQVAR_division)}); }

CEq* eq_make_division_quotient() {
  return build(EQTEMP_division_quotient, false, {slot(EQBOX_NORMAL), slot(EQBOX_NORMAL), shape(EQVAR_division)});
}

// Script templates hold only their script slots and no slot for a base, unlike the under and over
// scripts below, whose first child is a full-size one.
CEq* eq_make_subscript_superscript() {
  return build(EQTEMP_subscript_superscript, false, {script_slot(EQBOX_LOWER), script_slot(EQBOX_UPPER)});
}

CEq* eq_make_subscript() { return build(EQTEMP_subscript, false, {script_slot(EQBOX_LOWER)}); }
CEq* eq_make_superscript() { return build(EQTEMP_superscript, false, {script_slot(EQBOX_UPPER)}); }

CEq* eq_make_lsubscript_lsuperscript() {
  return build(EQTEMP_lsubscript_lsuperscript, false, {script_slot(EQBOX_LOWER), script_slot(EQBOX_UPPER)});
}

CEq* eq_make_lsubscript() { return build(EQTEMP_lsubscript, false, {script_slot(EQBOX_LOWER)}); }
CEq* eq_make_lsuperscript() { return build(EQTEMP_lsuperscript, false, {script_slot(EQBOX_UPPER)}); }

CEq* eq_make_under_over_script() {
  return build(EQTEMP_under_over_script, false,
               {slot(EQBOX_NORMAL), script_slot(EQBOX_LOWER), script_slot(EQBOX_UPPER)});
}

CEq* eq_make_under_script() {
  return build(EQTEMP_under_script, false, {slot(EQBOX_NORMAL), script_slot(EQBOX_LOWER)});
}

CEq* eq_make_over_script() { return build(EQTEMP_over_script, false, {slot(EQBOX_NORMAL), script_slot(EQBOX_UPPER)}); }

namespace {
// Here the operator is a slot of symbol size, standing first with its limits after it. The
// builders that take a row or an integral kind instead create a sign node and put it last.
Part operator_slot() { return slot(EQBOX_SYMBOL, EQSIZE_SYMBOL); }
}  // namespace

CEq* eq_make_op_sub_super() {
  return build(EQTEMP_op_sub_super, false, {operator_slot(), script_slot(EQBOX_LOWER), script_slot(EQBOX_UPPER)});
}

CEq* eq_make_op_sub() { return build(EQTEMP_op_sub, false, {operator_slot(), script_slot(EQBOX_LOWER)}); }
CEq* eq_make_op_super() { return build(EQTEMP_op_super, false, {operator_slot(), script_slot(EQBOX_UPPER)}); }

CEq* eq_make_op_under_over() {
  return build(EQTEMP_op_under_over, false, {operator_slot(), script_slot(EQBOX_LOWER), script_slot(EQBOX_UPPER)});
}

CEq* eq_make_op_under() { return build(EQTEMP_op_under, false, {operator_slot(), script_slot(EQBOX_LOWER)}); }
CEq* eq_make_op_over() { return build(EQTEMP_op_over, false, {operator_slot(), script_slot(EQBOX_UPPER)}); }

// In the integral templates the operand comes first, then the limits with the lower before the
// upper, and the sign last. The sign is therefore the second child without limits, the third with
// one and the fourth with both.
CEq* eq_make_int_box(int stretchy, EQINTEGRAL kind, int count) {
  return build(EQTEMP_int_box, false, {slot(EQBOX_NORMAL), integral_sign(stretchy, kind, count)});
}

CEq* eq_make_int_sub_box(int stretchy, EQINTEGRAL kind, int count) {
  return build(EQTEMP_int_sub_box, false,
               {slot(EQBOX_NORMAL), script_slot(EQBOX_LOWER), integral_sign(stretchy, kind, count)});
}

CEq* eq_make_int_sub_super_box(int stretchy, EQINTEGRAL kind, int count) {
  return build(
      EQTEMP_int_sub_super_box, false,
      {slot(EQBOX_NORMAL), script_slot(EQBOX_LOWER), script_slot(EQBOX_UPPER), integral_sign(stretchy, kind, count)});
}

CEq* eq_make_int_under_box(int stretchy, EQINTEGRAL kind, int count) {
  return build(EQTEMP_int_under_box, false,
               {slot(EQBOX_NORMAL), script_slot(EQBOX_LOWER), integral_sign(stretchy, kind, count)});
}

CEq* eq_make_int_under_over_box(int stretchy, EQINTEGRAL kind, int count) {
  return build(
      EQTEMP_int_under_over_box, false,
      {slot(EQBOX_NORMAL), script_slot(EQBOX_LOWER), script_slot(EQBOX_UPPER), integral_sign(stretchy, kind, count)});
}

// Row 0 stands for no operator and gives null before any node is made; the other builders with a
// large operator keep the same rule. The children follow the order of the integral templates.
CEq* eq_make_op_box(int row, int count) {
  if (row == 0) return nullptr;
  return build(EQTEMP_op_box, false, {slot(EQBOX_NORMAL), large_operator(row, count)});
}

CEq* eq_make_op_sub_box(int row, int count) {
  if (row == 0) return nullptr;
  return build(EQTEMP_op_sub_box, false, {slot(EQBOX_NORMAL), script_slot(EQBOX_LOWER), large_operator(row, count)});
}

CEq* eq_make_op_sub_super_box(int row, int count) {
  if (row == 0) return nullptr;
  return build(EQTEMP_op_sub_super_box, false,
               {slot(EQBOX_NORMAL), script_slot(EQBOX_LOWER), script_slot(EQBOX_UPPER), large_operator(row, count)});
}

CEq* eq_make_op_under_box(int row, int count) {
  if (row == 0) return nullptr;
  return build(EQTEMP_op_under_box, false, {slot(EQBOX_NORMAL), script_slot(EQBOX_LOWER), large_operator(row, count)});
}

CEq* eq_make_op_under_over_box(int row, int count) {
  if (row == 0) return nullptr;
  return build(EQTEMP_op_under_over_box, false,
               {slot(EQBOX_NORMAL), script_slot(EQBOX_LOWER), script_slot(EQBOX_UPPER), large_operator(row, count)});
}

// The shape number is passed a second time as the shape's code, as in the other arrow builders.
// The long-arrow templates have script slots only, with the arrow as the last child.
CEq* eq_make_longarrow_under_over_box(EQVARIABLE v) {
  return build(EQTEMP_longarrow_under_over, false, {script_slot(EQBOX_LOWER), script_slot(EQBOX_UPPER), shape(v, v)});
}

CEq* eq_make_longarrow_under_box(EQVARIABLE v) {
  return build(EQTEMP_longarrow_under, false, {script_slot(EQBOX_LOWER), shape(v, v)});
}

CEq* eq_make_longarrow_over_box(EQVARIABLE v) {
  return build(EQTEMP_longarrow_over, false, {script_slot(EQBOX_UPPER), shape(v, v)});
}

CEq* eq_make_underarrow(EQVARIABLE v) { return build(EQTEMP_underarrow, false, {slot(EQBOX_NORMAL), shape(v, v)}); }
CEq* eq_make_overarrow(EQVARIABLE v) { return build(EQTEMP_overarrow, false, {slot(EQBOX_NORMAL), shape(v, v)}); }

CEq* eq_make_under(EQVARIABLE v, int row) { return build(EQTEMP_under, false, {slot(EQBOX_NORMAL), shape(v, row)}); }

CEq* eq_make_over(EQVARIABLE v, int row) { return build(EQTEMP_over, false, {slot(EQBOX_NORMAL), shape(v, row)}); }

namespace {

// A matrix column: a row box holding its first cell.
CEq* make_column(EQALIGN_H h, EQALIGN_V v) {
  CEq* column = eq_create_node();
  if (!column) return nullptr;
  column->m_Type = EQ_ROWBOX;
  column->GetMultiboxInfo()->m_AlignH = h;
  column->GetMultiboxInfo()->m_AlignV = v;
  column->m_Size = EQSIZE_FULL;
  CEq* cell = eq_create_node(EQBOX_NORMAL);
  if (!cell) {
    // The column is not yet linked to a matrix, so it has to be freed here; once adopted, it goes
    // with the matrix.
    eq_dispose_all(column);
    return nullptr;
  }
  eq_set_leaf(column, cell);
  column->GetChildIndex().m_Array.Append(&cell, 1);
  return column;
}

}  // namespace

// The children of a matrix are its columns, and the cells are children of the columns. For 2
// columns and 3 rows the first loop makes two columns with one cell each, and the second adds two
// cells to each, six in all. Both counts need to be at least 1 for the recorded size to match the
// nodes, because a first column and its first cell are made before either count is tested.
CEq* eq_make_matrix(int cols, int rows, EQALIGN_H h, EQALIGN_V v) {
  // The rule tables have one entry per row and per column.
  if (cols > kMatrixLineCount || rows > kMatrixLineCount) return nullptr;
  CEq* matrix = eq_create_node(EQTEMP_matrix, false);
  if (!matrix) return nullptr;
  matrix->m_Size = EQSIZE_FULL;
  EQ_MATRIX_INFO* info = matrix->GetMatrixInfo();
  info->m_Rows = static_cast<int16_t>(rows);
  info->m_Cols = static_cast<int16_t>(cols);
  info->m_AlignV = v;
  info->m_AlignH = h;
  info->m_Options[0] = 0;
  info->m_Options[1] = 0;

  CEq* previous = nullptr;
  int made = 0;
  do {
    CEq* column = make_column(h, v);
    if (!column) {
      eq_delete_all(matrix);
      return nullptr;
    }
    adopt(matrix, previous, column, EQSIZE_FULL);
    ++made;
  } while (made < cols);

  for (CEq* column = matrix->m_Child; column; column = column->m_Next) {
    CEq* lastCell = column->m_Child;
    // Counting starts at 1 because make_column has already put the first cell in.
    for (int cells = 1; cells < rows; ++cells) {
      CEq* cell = eq_create_node(EQBOX_NORMAL);
      if (!cell) {
        eq_delete_all(matrix);
        return nullptr;
      }
      // Cells bypass adopt, so the column's index is extended by hand in step with the list, and
      // the cell keeps the size its creation gave it.
      eq_set_append(lastCell, cell);
      column->GetChildIndex().m_Array.Append(&cell, 1);
      lastCell = cell;
    }
  }
  return matrix;
}

CEq* eq_make_temp_left_accent(ACCENT a) { return build_accent_template(EQTEMP_left_accent, EQACCENT_LEFT, a); }
CEq* eq_make_temp_upper_accent(ACCENT a) { return build_accent_template(EQTEMP_upper_accent, EQACCENT_UPPER, a); }
CEq* eq_make_temp_right_accent(ACCENT a) { return build_accent_template(EQTEMP_right_accent, EQACCENT_RIGHT, a); }

CEq* eq_make_buildrel() { return build(EQTEMP_buildrel, false, {slot(EQBOX_NORMAL), slot(EQBOX_NORMAL)}); }

// The row ends up in the m_Code of the wide symbol, not in its subtype as for a large operator.
CEq* eq_make_wide(unsigned row) {
  return build(EQTEMP_wide, false,
               {slot(EQBOX_NORMAL), {PartKind::WideSymbol, static_cast<int32_t>(row), 0, EQSIZE_FULL}});
}

CEq* eq_make_rdivision() { return build(EQTEMP_rdivision, false, {slot(EQBOX_NORMAL), shape(EQVAR_rdivision)}); }

CEq* eq_make_rdivision_quotient() {
  return build(EQTEMP_rdivision_quotient, false, {slot(EQBOX_NORMAL), slot(EQBOX_NORMAL), shape(EQVAR_rdivision)});
}

CEq* eq_make_negate(EQVARIABLE v) { return build(EQTEMP_negate, false, {slot(EQBOX_NORMAL), shape(v)}); }

CEq* eq_make_box(BOX_STYLE style) {
  CEq* node = build(EQTEMP_temp_box, false, {slot(EQBOX_NORMAL), shape(EQVAR_box)});
  // The style is stored on the frame shape, not on the template. A non-null result from build has
  // both children, so the second one can be reached without a further check.
  if (node) node->m_Child->m_Next->GetVariableInfo()->m_BoxStyle = style;
  return node;
}

CEq* eq_make_slot_full() { return build(EQTEMP_temp_slot_full, false, {slot(EQBOX_NORMAL)}); }
CEq* eq_make_slot_symbol() { return build(EQTEMP_temp_slot_symbol, false, {operator_slot()}); }

// Only the two angle signs are accepted; any other value raises an assertion error before a node
// is created, where other builders answer an unusable argument with null.
CEq* eq_make_angle_division(EQVARIABLE v) {
  if (v != EQVAR_angle_division_fixed && v != EQVAR_angle_division_variable)
    vorne::ThrowFramework(vorne::kErrAssertion);
  return build(EQTEMP_angle_division, false, {slot(EQBOX_NORMAL), shape(v)});
}

CEq* eq_make_rsqrt() { return build(EQTEMP_rsqrt, false, {slot(EQBOX_NORMAL), shape(EQVAR_rsqrt)}); }

CEq* eq_make_rroot_of() {
  return build(EQTEMP_rroot_of, false, {slot(EQBOX_NORMAL), script_slot(EQBOX_LOWER), shape(EQVAR_rsqrt)});
}

CEq* eq_make_centerarrow(EQVARIABLE v) { return build(EQTEMP_centerarrow, false, {slot(EQBOX_NORMAL), shape(v, v)}); }

namespace {

// Makes a full-size node with no children, so there is no index to fill. Callers that set further
// fields must check for null first.
CEq* make_single(EQTYPE type) {
  CEq* node = eq_create_node();
  if (node) {
    node->m_Type = type;
    node->m_Size = EQSIZE_FULL;
  }
  return node;
}

// Puts an accent on an existing character and returns the accent, not the character. The accent is
// already linked on return, so the caller must not link it again. A null or non-character node
// gives null with nothing created.
CEq* attach(CEq* ch, EQACCENT position, ACCENT a, void (*link)(CEq*, CEq*)) {
  if (!ch || ch->m_Type != EQ_CHAR) return nullptr;
  CEq* accent = eq_create_node(position, a);
  if (accent) link(ch, accent);
  return accent;
}

}  // namespace

CEq* eq_make_align() { return make_single(EQ_ALIGN); }
CEq* eq_make_mathstruct() { return make_single(EQ_MATHSTRUCT); }
CEq* eq_make_mathstruct_ascent() { return make_single(EQ_MATHSTRUCT_ASCENT); }
CEq* eq_make_mathstruct_descent() { return make_single(EQ_MATHSTRUCT_DESCENT); }

CEq* eq_make_mathstruct_horizontal(MATH_STRUCT m) {
  CEq* node = make_single(EQ_MATHSTRUCT_H);
  if (node) node->m_Code = m;
  return node;
}

CEq* eq_make_space(char code) {
  CEq* node = eq_create_node(code, 0u);
  if (node) node->m_Size = EQSIZE_FULL;
  return node;
}

// The position and the link function have to name the same side: one is recorded in the accent
// node, the other decides where it is attached to the character.
CEq* eq_make_left_accent(CEq* ch, ACCENT a) { return attach(ch, EQACCENT_LEFT, a, eq_set_left_accent); }
CEq* eq_make_right_accent(CEq* ch, ACCENT a) { return attach(ch, EQACCENT_RIGHT, a, eq_set_right_accent); }
CEq* eq_make_upper_accent(CEq* ch, ACCENT a) { return attach(ch, EQACCENT_UPPER, a, eq_set_upper_accent); }
CEq* eq_make_through_accent(CEq* ch, ACCENT a) { return attach(ch, EQACCENT_THROUGH, a, eq_set_through_accent); }
