/*
 * Shapes the node tree for the TeX reader. One group of functions wraps nodes in boxes or splices
 * boxes out of a sibling list. A second hands a size down the tree, with yy_set_default_box and
 * yy_set_default_template calling each other through DefaultContents at each nesting level. A
 * third stamps size, style, class and font on nodes, together with the m_Flags bits that record
 * them. Those bits steer later calls: a node already flagged is passed over with its whole
 * subtree, so attributes of inner groups must be set before those of outer ones.
 */
#include "export/tex/TexTreeBuild.h"
#include "export/tex/TexNodes.h"

#include "foundation/HFontInfo.h"
#include "model/CEqn.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"

namespace vorne::tex {
namespace {

bool HasExplicitSize(const CEq* node) { return (node->m_Flags & EQF_SIZE) != 0; }

// A slot's own size, unless the user gave it one.
void SetSize(CEq* node, int32_t size) {
  if (node && !HasExplicitSize(node)) node->m_Size = size;
}

void MarkNode(CEq* node) {
  if (node) node->m_Fixed = 1;  // the layout mark the model's own default routines set
}

// Accents hang on their own m_NextAccent chain, not under m_Child, so the walks over children
// never reach them and they are sized here.
void DefaultAccents(int32_t size, CEq* character) {
  for (CEq* accent = character->GetAccentInfo()->m_AllAccents; accent; accent = accent->m_NextAccent)
    accent->m_Size = size;
}

void DefaultPhantom(int32_t size, CEq* phantom) {
  if (phantom->m_Content && !HasExplicitSize(phantom->m_Content)) {
    phantom->m_Content->m_Size = size;
    yy_set_default_box(size, phantom->m_Content);
  }
}

// What a slot's node passes on to its own contents once it has its size.
void DefaultContents(int32_t size, CEq* node) {
  switch (node->m_Type) {
    case EQ_BOX: yy_set_default_box(size, node); break;
    case EQ_MULTIBOX: yy_set_default_alignbox(size, node); break;
    case EQ_TEMPLATE: yy_set_default_template(size, node); break;
    case EQ_CHAR: DefaultAccents(size, node); break;
    case EQ_VPHANTOM:
    case EQ_HPHANTOM: DefaultPhantom(size, node); break;
    default: break;
  }
}

}  // namespace

// A box or multibox comes back as it is, so calling this twice adds no second layer. Null gives a
// new empty box.
CEq* yy_make_box(CEq* node) {
  if (node && (node->m_Type == EQ_BOX || node->m_Type == EQ_MULTIBOX)) return node;
  CEq* box = eq_create_node_box(EQBOX_NORMAL);
  if (box && node) eq_set_leaf(box, node);
  return box;
}

// Returns the first node left that is not a box, or null if the list held nothing but empty boxes.
// Callers must go on with that result, since the node passed in may itself have been a box that is
// now gone.
CEq* yy_eliminate_box(CEq* node) {
  CEq* current = FirstOf(node);
  CEq* first = nullptr;
  while (current) {
    if (current->m_Type != EQ_BOX) {
      if (!first) first = current;
      current = current->m_Next;
      continue;
    }
    // The links are read before eq_delete, because afterwards the box can no longer be asked for
    // them.
    CEq* before = current->m_Prev;
    CEq* after = current->m_Next;
    CEq* parent = current->m_Parent;
    CEq* children = eq_delete(current);
    if (!children) {
      current = after;
      continue;
    }
    // The children take the box's place between its former neighbours.
    CEq* last = children;
    for (CEq* c = children; c; c = c->m_Next) {
      c->m_Parent = parent;
      last = c;
    }
    children->m_Prev = before;
    if (before) before->m_Next = children;
    last->m_Next = after;
    if (after) after->m_Prev = last;
    // A box without a predecessor headed its parent's list, so the parent has to point at the
    // first child instead.
    if (parent && !before) parent->m_Child = children;
    // Going on with the first child, not with `after`, opens nested boxes too: in A, box(box(B)),
    // D the inner box is met next, and the list ends as A, B, D.
    current = children;
  }
  return first;
}

// A multibox is wrapped in an equation template, a plain box is opened and its contents returned,
// and other nodes pass through.
CEq* yy_make_eqn(CEq* node) {
  if (!node) return nullptr;
  if (node->m_Type == EQ_MULTIBOX) {
    CEq* t = eq_create_node_template(EQTEMP_equation);
    if (t) eq_set_leaf(t, node);
    return t;
  }
  if (node->m_Type == EQ_BOX) return eq_delete(node);
  return node;
}

long eq_get_node_count(CEq* node) {
  long count = 0;
  for (CEq* n = FirstOf(node); n; n = n->m_Next) ++count;
  return count;
}

void yy_set_default(int32_t size, CEq* node) {
  if (!node || HasExplicitSize(node)) return;
  node->m_Size = size;
  DefaultContents(size, node);
}

// An explicit size on the box stops the walk at once, and one on a child shields only that child
// and what it holds.
void yy_set_default_box(int32_t size, CEq* box) {
  if (!box || HasExplicitSize(box)) return;
  box->m_Size = size;
  for (CEq* child = box->m_Child; child; child = child->m_Next) {
    if (HasExplicitSize(child)) continue;
    child->m_Size = size;
    DefaultContents(size, child);
  }
}

void yy_set_default_alignbox(int32_t size, CEq* box) {
  if (!box || HasExplicitSize(box)) return;
  box->m_Size = size;
  for (CEq* row = box->m_Child; row; row = row->m_Next) yy_set_default_box(size, row);
}

// Sizes the slots by template kind: s for body text, sc for scripts and limits, sy for large
// operators. Nested templates arrive here with the size of their slot, so a superscript inside a
// superscript gets eq_size_script applied twice. The size of t itself is not set here, and the
// matrix case reads it, so callers store it first.
void yy_set_default_template(int32_t s, CEq* t) {
  const int32_t sc = CEqn::eq_size_script(s);
  const int32_t sy = CEqn::eq_size_symbol(s);
  // B sizes a slot and everything in it, while C sets only the slot node's own size, as suits
  // signs, bars and fences. Both accept a missing child.
  auto B = [&](int n, int32_t size) { yy_set_default_box(size, Child(t, n)); };
  auto C = [&](int n, int32_t size) { SetSize(Child(t, n), size); };
  // Integral signs drawn as stretchy shapes keep the surrounding size.
  auto signSize = [&](int n) {
    CEq* sign = Child(t, n);
    return sign && sign->m_Type == EQ_VARIABLE ? s : sy;
  };
  switch (t->m_SubType) {
    case EQTEMP_left_right:
      MarkNode(t);
      MarkNode(Child(t, 1));
      MarkNode(Child(t, 2));
      MarkNode(Child(t, 3));
      B(1, s);
      C(2, s);
      C(3, s);
      return;
    case EQTEMP_left:
      MarkNode(t);
      B(1, s);
      C(2, s);
      return;
    case EQTEMP_right:
      B(1, s);
      C(2, s);
      return;
    case EQTEMP_upper_horizontal:
    case EQTEMP_lower_horizontal:
      MarkNode(t);
      B(1, s);
      B(2, sc);
      C(3, s);
      return;
    case EQTEMP_mid:
    case EQTEMP_vertical_fraction:
    case EQTEMP_slash_fraction:
      MarkNode(t);
      B(1, s);
      B(2, s);
      C(3, s);
      return;
    case EQTEMP_diagonal_fraction:
      B(1, s);
      B(2, s);
      C(3, s);
      return;
    case EQTEMP_script_vertical_fraction:
    case EQTEMP_script_diagonal_fraction:
      B(1, sc);
      B(2, sc);
      C(3, s);
      return;
    case EQTEMP_sqrt:
      MarkNode(t);
      B(1, s);
      C(2, s);
      return;
    case EQTEMP_root_of:
      MarkNode(t);
      B(1, s);
      B(2, sc);
      C(3, s);
      return;
    case EQTEMP_division:
    case EQTEMP_equation:
    case EQTEMP_rdivision: B(1, s); return;
    case EQTEMP_division_quotient:
    case EQTEMP_buildrel:
    case EQTEMP_rdivision_quotient:
      B(1, s);
      B(2, s);
      return;
    case EQTEMP_subscript_superscript:
    case EQTEMP_lsubscript_lsuperscript:
      B(1, sc);
      B(2, sc);
      return;
    case EQTEMP_subscript:
    case EQTEMP_superscript:
    case EQTEMP_lsubscript:
    case EQTEMP_lsuperscript: B(1, sc); return;
    case EQTEMP_under_over_script:
      B(1, s);
      B(2, sc);
      B(3, sc);
      return;
    case EQTEMP_under_script:
    case EQTEMP_over_script:
      B(1, s);
      B(2, sc);
      return;
    // Here the operator itself is slot 1 and the limits follow. In the _box kinds below, slot 1 is
    // the body and the sign comes last.
    case EQTEMP_op_sub_super:
    case EQTEMP_op_under_over:
      B(1, sy);
      B(2, sc);
      B(3, sc);
      return;
    case EQTEMP_op_sub:
    case EQTEMP_op_super:
    case EQTEMP_op_under:
    case EQTEMP_op_over:
      B(1, sy);
      B(2, sc);
      return;
    // The sign's slot number depends on the limits before it: 2 with none, 3 with one, 4 with
    // both.
    case EQTEMP_int_box:
      C(2, signSize(2));
      B(1, s);
      return;
    case EQTEMP_int_sub_box:
    case EQTEMP_int_under_box:
      C(3, signSize(3));
      B(2, sc);
      B(1, s);
      return;
    case EQTEMP_int_sub_super_box:
    case EQTEMP_int_under_over_box:
      C(4, signSize(4));
      B(2, sc);
      B(3, sc);
      B(1, s);
      return;
    case EQTEMP_op_box:
      C(2, sy);
      B(1, s);
      return;
    case EQTEMP_op_sub_box:
    case EQTEMP_op_under_box:
      C(3, sy);
      B(2, sc);
      B(1, s);
      return;
    case EQTEMP_op_sub_super_box:
    case EQTEMP_op_under_over_box:
      C(4, sy);
      B(2, sc);
      B(3, sc);
      B(1, s);
      return;
    case EQTEMP_longarrow_under_over:
      B(1, sc);
      B(2, sc);
      C(3, s);
      return;
    case EQTEMP_longarrow_under:
    case EQTEMP_longarrow_over:
      B(1, sc);
      C(2, s);
      return;
    case EQTEMP_underarrow:
    case EQTEMP_overarrow:
    case EQTEMP_under:
    case EQTEMP_over:
    case EQTEMP_left_accent:
    case EQTEMP_upper_accent:
    case EQTEMP_right_accent:
    case EQTEMP_wide:
      B(1, s);
      C(2, s);
      return;
    case EQTEMP_matrix:
      for (CEq* column = t->m_Child; column; column = column->m_Next) {
        SetSize(column, t->m_Size);
        for (CEq* cell = column->m_Child; cell; cell = cell->m_Next) yy_set_default_box(s, cell);
      }
      return;
    case EQTEMP_negate:
    case EQTEMP_temp_box:
    case EQTEMP_temp_slot_full:
    case EQTEMP_temp_slot_symbol:
    case EQTEMP_angle_division:
      B(1, s);
      if (CEq* second = Child(t, 2)) second->m_Size = s;
      return;
    default: return;  // the reader makes no other template
  }
}

// Marks the whole subtree. Afterwards yy_set_math_style and yy_set_char_style leave it alone, and
// yy_set_box_style gives it graded default sizes instead of one flat size.
void yy_set_math_type(CEq* node) {
  if (!node) return;
  node->m_Flags |= EQF_MATHTYPE;
  for (CEq* child = node->m_Child; child; child = child->m_Next) yy_set_math_type(child);
}

// Without EQF_MATHTYPE every descendant not yet sized gets the same size and its own EQF_SIZE.
// With it, only this node is flagged and the contents follow the template rules.
void yy_set_box_style(CEq* node, int32_t size) {
  if (!node || HasExplicitSize(node)) return;
  if (node->m_Flags & EQF_MATHTYPE) {
    yy_set_default(size, node);
  } else {
    node->m_Size = size;
    for (CEq* child = node->m_Child; child; child = child->m_Next) yy_set_box_style(child, size);
  }
  // The flag must come last: set earlier, it would make yy_set_default return without sizing
  // anything.
  node->m_Flags |= EQF_SIZE;
}

// Subtrees already styled keep their style, so with nested groups the innermost one wins if it is
// applied first.
void yy_set_math_style(CEq* node, int32_t style) {
  if (!node || (node->m_Flags & (EQF_MATHTYPE | EQF_STYLE))) return;
  node->m_Style = style;
  for (CEq* child = node->m_Child; child; child = child->m_Next) yy_set_math_style(child, style);
  node->m_CharInfo.m_Face = 0;
  node->m_Flags |= EQF_STYLE;
}

void yy_set_char_style(CEq* node, int32_t part) {
  if (!node || (node->m_Flags & (EQF_MATHTYPE | EQF_CLASS))) return;
  node->m_Class = static_cast<uint16_t>(part);
  for (CEq* child = node->m_Child; child; child = child->m_Next) yy_set_char_style(child, part);
  node->m_Flags |= EQF_CLASS;
}

// Flags the letters of function names as already styled, so that a later yy_set_math_style passes
// over them.
void yy_fix_math_style(CEqn& eqn, CEq* box) {
  if (!box) return;
  CEq* child = box->m_Child;
  while (child) {
    long index = 0, length = 0;
    // Only the low byte of m_Style is compared. The length test also guarantees progress, because
    // a match of length 0 would leave `child` where it is and loop forever.
    if ((child->m_Style & 0xFF) == EQSTYLE_VARIABLE && eqn.eq_is_function(child, index, length) && length > 0) {
      // This loop moves `child` itself past the name: a match of length 3 flags three nodes and
      // resumes at the fourth, hence the `continue` without another step.
      for (long i = 0; i < length && child; ++i, child = child->m_Next) child->m_Flags |= EQF_STYLE;
      continue;
    }
    child = child->m_Next;
  }
}

// Applies to the whole sibling list, not to children. A font without a positive point size leaves
// each node's own in place.
void yy_set_font(CEq* node, const HFontInfo& font) {
  for (CEq* n = FirstOf(node); n; n = n->m_Next) {
    n->m_CharInfo.m_FontName = font.m_FontName;
    if (font.m_PointSize > 0) n->m_CharInfo.m_PointSize = font.m_PointSize;
    n->m_CharInfo.m_Face = font.m_Face;
    const char* name = n->m_CharInfo.m_FontName.text();
    // The flags follow what the node now holds, so a point size it had before also sets
    // EQF_FONTSIZE.
    if (name && name[0]) n->m_Flags |= EQF_FONT;
    if (n->m_CharInfo.m_PointSize != 0) n->m_Flags |= EQF_FONTSIZE;
    if (n->m_CharInfo.m_Face != 0) n->m_Flags |= EQF_FACE;
  }
}

}  // namespace vorne::tex
