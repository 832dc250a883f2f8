// Alignment of the lines of multiboxes, of matrices and their columns, and
// the one alignment value that fences, large operators and the other
// aligned templates keep; the setters the alignment commands call and the
// getters the menus read.
#include "editor/BlockNodes.h"
#include "editor/TreeSteps.h"
#include "editor/CEqEdit.h"
#include "platform/ui/Beep.h"

#include <initializer_list>

namespace {

// Bits of `which`.
constexpr unsigned kAlignHorizontal = 0x1;
// The bits combine: a `which` of 3 stores both directions, 1 or 2 leaves the other direction as it
// was.
constexpr unsigned kAlignVertical = 0x2;

void StoreLineAlign(CEq* node, unsigned which, EQALIGN_H h, EQALIGN_V v) {
  EQ_MULTIBOX_INFO* info = node->GetMultiboxInfo();
  if (which & kAlignHorizontal) info->m_AlignH = h;
  if (which & kAlignVertical) info->m_AlignV = v;
}

// The alignment goes into the columns as well as the matrix's own fields. Columns are written
// through their multibox info, so the first m_Cols children must carry it; the walk also ends
// early if the chain is shorter.
void StoreMatrixAlign(CEq* matrix, unsigned which, EQALIGN_H h, EQALIGN_V v) {
  EQ_MATRIX_INFO* info = matrix->GetMatrixInfo();
  int columns = 0;
  for (CEq* column = matrix->m_Child; column && columns < info->m_Cols; column = column->m_Next, ++columns)
    StoreLineAlign(column, which, h, v);
  if (which & kAlignHorizontal) info->m_AlignH = h;
  if (which & kAlignVertical) info->m_AlignV = v;
}

// Stores the alignment in a multibox or matrix; false for any other node.
bool StoreAlign(CEq* node, unsigned which, EQALIGN_H h, EQALIGN_V v) {
  if (node->m_Type == EQ_MULTIBOX) {
    StoreLineAlign(node, which, h, v);
    return true;
  }
  if (tree_steps::IsMatrix(node)) {
    StoreMatrixAlign(node, which, h, v);
    return true;
  }
  return false;
}

// Where the caret-based alignment starts: the caret node, the box's first
// child at a box start, or the empty box itself.
CEq* CaretStart(const CEqEdit& ed) {
  if (ed.m_CurNode) return ed.m_CurNode;
  if (!ed.m_CurBox) return nullptr;
  return ed.m_CurBox->m_Child ? ed.m_CurBox->m_Child : ed.m_CurBox;
}

// The type is compared first, so a node of another type whose m_SubType happens to equal one of
// the kinds does not match.
bool OfKinds(const CEq* node, std::initializer_list<int> kinds) {
  if (node->m_Type != EQ_TEMPLATE) return false;
  for (int kind : kinds)
    if (node->m_SubType == kind) return true;
  return false;
}

// The template kinds that keep each family's alignment.
const std::initializer_list<int> kFenceFamily = {EQTEMP_left_right, EQTEMP_left, EQTEMP_right, EQTEMP_mid};
const std::initializer_list<int> kLargeOpFamily = {
    EQTEMP_int_box, EQTEMP_int_sub_box, EQTEMP_int_sub_super_box, EQTEMP_int_under_box, EQTEMP_int_under_over_box,
    EQTEMP_op_box,  EQTEMP_op_sub_box,  EQTEMP_op_sub_super_box,  EQTEMP_op_under_box,  EQTEMP_op_under_over_box};
// clang-format off
const std::initializer_list<int> kTemplateFamily = {
    EQTEMP_upper_horizontal, EQTEMP_lower_horizontal, EQTEMP_vertical_fraction, EQTEMP_script_vertical_fraction,
    EQTEMP_diagonal_fraction, EQTEMP_script_diagonal_fraction, EQTEMP_slash_fraction, EQTEMP_sqrt, EQTEMP_root_of,
    EQTEMP_division, EQTEMP_division_quotient, EQTEMP_underarrow, EQTEMP_overarrow, EQTEMP_under, EQTEMP_over,
    EQTEMP_rdivision, EQTEMP_rdivision_quotient, EQTEMP_temp_box, EQTEMP_angle_division, EQTEMP_rsqrt,
    EQTEMP_rroot_of, EQTEMP_centerarrow};
// clang-format on

bool SetFamilyAlign(CEqEdit& ed, std::initializer_list<int> family, std::int32_t value, std::int32_t& old) {
  // Climbs from the caret to the nearest enclosing template of the family and changes that one
  // alone. With the caret in a fraction inside a fence, a fence command passes over the fraction
  // and changes the fence. `old` is written only when true is returned.
  if (ed.m_BlockOn) return false;
  for (CEq* node = ed.m_CurNode ? ed.m_CurNode : ed.m_CurBox; node; node = node->m_Parent) {
    if (!OfKinds(node, family)) continue;
    // All families keep their value in this same field, so the kind check above decides which
    // meaning a value has.
    std::int32_t& stored = node->GetTemplateInfo()->m_Param.m_Align;
    old = stored;
    stored = value;
    ed.set_recalc_flag(node);
    return true;
  }
  return false;
}

// The common value of a subtree: `own` reads a node's value when it has one.
template <typename Value, typename Own>
bool CommonAlign(CEq* node, unsigned char& found, Value& value, Own own) {
  found = 0;
  if (!node) return false;
  bool have = false;
  Value common{};
  // Accepts the first value offered and after that only equal ones: 2, 2 passes, while 2, 1 makes
  // the caller return with `found` still 0.
  auto take = [&](Value v) {
    if (have && v != common) return false;
    common = v;
    have = true;
    return true;
  };
  for (CEq* child = node->m_Child; child; child = child->m_Next) {
    unsigned char childFound = 0;
    Value childValue{};
    if (CommonAlign(child, childFound, childValue, own) && !take(childValue)) return false;
  }
  Value mine{};
  if (own(node, mine) && !take(mine)) return false;
  // A subtree without a multibox or matrix has no value to report, which is not an error; `value`
  // is left as the caller had it.
  if (!have) return false;
  found = 1;
  value = common;
  return true;
}

// A matrix answers with its own field; its columns are visited separately, as children, when a
// whole subtree is read.
bool OwnH(CEq* node, EQALIGN_H& h) {
  if (node->m_Type == EQ_MULTIBOX)
    h = node->GetMultiboxInfo()->m_AlignH;
  else if (tree_steps::IsMatrix(node))
    h = node->GetMatrixInfo()->m_AlignH;
  else
    return false;
  return true;
}

bool OwnV(CEq* node, EQALIGN_V& v) {
  if (node->m_Type == EQ_MULTIBOX)
    v = node->GetMultiboxInfo()->m_AlignV;
  else if (tree_steps::IsMatrix(node))
    v = node->GetMatrixInfo()->m_AlignV;
  else
    return false;
  return true;
}

template <typename Value, typename Own>
bool NormalAlign(const CEqEdit& ed, Value& value, Own own) {
  if (ed.m_BlockOn) return false;
  // The innermost multibox or matrix around the caret's box decides, and the box itself is tried
  // first.
  for (CEq* node = ed.m_CurBox; node; node = node->m_Parent)
    if (own(node, value)) return true;
  return false;
}

template <typename Value, typename Own>
bool BlockAlign(CEqEdit& ed, unsigned char& found, Value& value, Own own) {
  found = 0;
  if (!ed.m_BlockOn || ed.ed_template_child_selected()) return false;
  bool have = false;
  bool mixed = false;
  Value common{};
  ed_for_each_block_node(ed, [&](CEq* node) {
    unsigned char nodeFound = 0;
    Value nodeValue{};
    // The walk cannot be stopped from inside the callback, so once `mixed` is set the remaining
    // nodes are passed over. For the values 1, 2, 2 the second node sets it and the third is not
    // read.
    if (mixed || !CommonAlign(node, nodeFound, nodeValue, own)) return;
    if (have && nodeValue != common) mixed = true;
    common = nodeValue;
    have = true;
  });
  if (!have || mixed) return false;
  found = 1;
  value = common;
  return true;
}

}  // namespace

bool CEqEdit::ed_set_align(CEq* node, unsigned int which, EQALIGN_H h, EQALIGN_V v) {
  if (!node || !(which & (kAlignHorizontal | kAlignVertical))) return false;
  bool changed = false;
  // The recursive call stands before the `||`: the other way round, short-circuiting would skip
  // the remaining children after the first change.
  for (CEq* child = node->m_Child; child; child = child->m_Next) changed = ed_set_align(child, which, h, v) || changed;
  changed = StoreAlign(node, which, h, v) || changed;
  // Each node with a change at or below it is flagged, up to the node the call began with. A
  // change means that an alignment was stored, even one equal to the old.
  if (changed) set_recalc_flag(node);
  return changed;
}

bool CEqEdit::ed_set_block_align(unsigned int which, EQALIGN_H h, EQALIGN_V v) {
  if (!m_BlockOn) return false;
  // A selected template child is refused with a beep before anything is stored, so the equation
  // stays as it was.
  if (ed_template_child_selected()) {
    vorne::SysBeep(1);
    return false;
  }
  bool changed = false;
  ed_for_each_block_node(*this, [&](CEq* node) { changed = ed_set_align(node, which, h, v) || changed; });
  return changed;
}

bool CEqEdit::ed_set_normal_align(unsigned int which, EQALIGN_H h, EQALIGN_V v) {
  // Without this check a `which` of 0 would store nothing, yet StoreAlign would still return true
  // and the node would be flagged for recalculation.
  if (m_BlockOn || !(which & (kAlignHorizontal | kAlignVertical))) return false;
  // Only the nearest multibox or matrix is changed, starting with the caret node itself; nested
  // ones inside it keep their alignment, unlike with ed_set_align.
  for (CEq* node = CaretStart(*this); node; node = node->m_Parent) {
    if (!StoreAlign(node, which, h, v)) continue;
    set_recalc_flag(node);
    return true;
  }
  return false;
}

// `old` binds by reference to a std::int32_t, so the alignment type of each of these three setters
// has to remain that same type.
bool CEqEdit::ed_set_fence_align(EQALIGN_FENCE a, EQALIGN_FENCE& old) {
  return SetFamilyAlign(*this, kFenceFamily, a, old);
}

bool CEqEdit::ed_set_largeOp_align(EQALIGN_LARGEOP a, EQALIGN_LARGEOP& old) {
  return SetFamilyAlign(*this, kLargeOpFamily, a, old);
}

bool CEqEdit::ed_set_template_align(EQALIGN_TEMPLATE a, EQALIGN_TEMPLATE& old) {
  return SetFamilyAlign(*this, kTemplateFamily, a, old);
}

// `found` repeats the returned result as 0 or 1, and a null node gives 0.
bool CEqEdit::ed_get_align_h(CEq* node, unsigned char& found, EQALIGN_H& h) {
  return CommonAlign(node, found, h, OwnH);
}

bool CEqEdit::ed_get_align_v(CEq* node, unsigned char& found, EQALIGN_V& v) {
  return CommonAlign(node, found, v, OwnV);
}

bool CEqEdit::ed_get_normal_align_h(EQALIGN_H& h) { return NormalAlign(*this, h, OwnH); }

bool CEqEdit::ed_get_normal_align_v(EQALIGN_V& v) { return NormalAlign(*this, v, OwnV); }

// Without a selected block, or with a template child selected, the result is false, `found` is 0
// and `h` is untouched.
bool CEqEdit::ed_get_block_align_h(unsigned char& found, EQALIGN_H& h) { return BlockAlign(*this, found, h, OwnH); }

bool CEqEdit::ed_get_block_align_v(unsigned char& found, EQALIGN_V& v) { return BlockAlign(*this, found, v, OwnV); }
