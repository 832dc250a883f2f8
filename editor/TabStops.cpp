// Tab and Shift-Tab: the caret goes from slot to slot of the templates in
// reading order, through matrix cells column by column, and out of a
// template after its last slot. The root wraps around.
#include "editor/CEqEdit.h"
#include "editor/TreeSteps.h"
#include "model/CEqPref.h"

using namespace tree_steps;

namespace {

// The first box of a list, entering multi-line boxes and matrix columns.
CEq* FirstBoxAmong(CEq* node) {
  for (; node; node = node->m_Next) {
    if (node->m_Type == EQ_BOX) return node;
    if (IsLineHolder(node))
      if (CEq* inner = FirstBoxAmong(node->m_Child)) return inner;
  }
  return nullptr;
}

CEq* FirstLineOfCell(CEq* cell) { return cell && cell->m_Type == EQ_MULTIBOX ? cell->m_Child : cell; }
CEq* EndBoxOfCell(CEq* cell) {
  return cell && cell->m_Type == EQ_MULTIBOX ? CEqn::eq_get_end_box(cell->m_Child) : cell;
}

// "After the template" as a Tab stop: its box, with the caret on the template.
CEq* AfterStop(CEq* templ, CEq*& out) {
  out = templ;
  return templ->m_Parent;
}
CEq* BeforeStop(CEq* templ, CEq*& out) {
  out = templ->m_Prev;
  return templ->m_Parent;
}

CEq* FirstTemplateFrom(CEq* node) {
  for (; node; node = node->m_Next)
    if (IsTemplate(node)) return node;
  return nullptr;
}

// Templates whose second (upper) slot comes first when the caret-movement
// preference asks for the upper slot first.
bool EnteredAtSecondSlot(const CEq* templ) {
  if (!UpperSlotEnteredFirst() || !IsTemplate(templ)) return false;
  switch (templ->m_SubType) {
    case EQTEMP_vertical_fraction:
    case EQTEMP_script_vertical_fraction:
    case EQTEMP_longarrow_under_over:
    case EQTEMP_buildrel:
    case EQTEMP_rdivision_quotient: return true;
    default: return false;
  }
}

// The rule drawn between the slots of such a template.
bool IsRule(const CEq* node) {
  if (!node || node->m_Type != EQ_VARIABLE) return false;
  switch (node->m_SubType) {
    case EQVAR_hline:
    case EQVAR_horizontal_double_line:
    case EQVAR_leftarrow:
    case EQVAR_rightarrow:
    case EQVAR_leftrightarrow:
    case EQVAR_rdivision:
    case EQVAR_sright_lleft_arrows:
    case EQVAR_lright_sleft_arrows:
    case EQVAR_lright_lleft_arrows:
    case EQVAR_sright_lleft_harpoons:
    case EQVAR_lright_sleft_harpoons:
    case EQVAR_lright_lleft_harpoons:
    case EQVAR_horizontal_triple_line:
    case EQVAR_transparent_hline: return true;
    default: return false;
  }
}

}  // namespace

CEq* CEqEdit::ed_prev_box(CEq* node) {
  for (; node; node = node->m_Prev) {
    if (node->m_Type == EQ_BOX) return node;
    if (IsLineHolder(node))
      if (CEq* inner = ed_prev_box(LastChild(node))) return inner;
  }
  return nullptr;
}

CEq* CEqEdit::ed_get_next_box(CEq* box, CEq* from, CEq*& out) {
  out = nullptr;
  if (!box) return nullptr;
  if (from) {
    if (CEq* templ = FirstTemplateFrom(from)) {
      CEq* first = eq_get_first_box(templ->m_Child);
      return first ? first : box;
    }
    out = LastChild(box);
    return box;
  }
  CEq* parent = box->m_Parent;
  if (!parent) {
    out = LastChild(box);
    return box;
  }
  if (CEq* following = FirstBoxAmong(box->m_Next)) return following;
  if (parent->m_Type == EQ_ROWBOX) {
    if (parent->m_Next) return FirstLineOfCell(parent->m_Next->m_Child);
    return parent->m_Parent ? AfterStop(parent->m_Parent, out) : nullptr;
  }
  if (parent->m_Type == EQ_MULTIBOX) {
    CEq* holder = parent->m_Parent;
    if (!holder) return parent->m_Child;  // Tab wraps to the first line
    if (holder->m_Type == EQ_ROWBOX) {
      if (parent->m_Next) return FirstLineOfCell(parent->m_Next);
      if (holder->m_Next) return FirstLineOfCell(holder->m_Next->m_Child);
    }
  }
  CEq* templ = eq_get_template(box);
  return templ ? AfterStop(templ, out) : nullptr;
}

CEq* CEqEdit::ed_get_prev_box(CEq* box, CEq* from, CEq*& out) {
  out = nullptr;
  if (!box && !from) return nullptr;
  if (!IsBox(box)) vorne::ThrowFramework(vorne::kErrAssertion);
  for (CEq* node = from; node; node = node->m_Prev) {
    if (!IsTemplate(node)) continue;
    CEq* end = eq_get_end_box(node->m_Child);
    if (!end) return box;
    out = LastChild(end);
    return end;
  }
  if (from) return box;
  CEq* parent = box->m_Parent;
  if (!parent) {
    out = LastChild(box);  // Shift-Tab wraps to the end of the root
    return box;
  }
  if (CEq* earlier = ed_prev_box(box->m_Prev)) {
    out = LastChild(earlier);
    return earlier;
  }
  auto endOf = [&out](CEq* cell) {
    CEq* end = EndBoxOfCell(cell);
    if (!IsBox(end)) vorne::ThrowFramework(vorne::kErrAssertion);
    out = LastChild(end);
    return end;
  };
  if (parent->m_Type == EQ_ROWBOX) {
    if (parent->m_Prev) return endOf(LastChild(parent->m_Prev));
    return parent->m_Parent ? BeforeStop(parent->m_Parent, out) : nullptr;
  }
  if (parent->m_Type == EQ_MULTIBOX) {
    CEq* holder = parent->m_Parent;
    if (!holder) {
      CEq* lastLine = LastChild(parent);
      out = LastChild(lastLine);
      return lastLine;
    }
    if (holder->m_Type == EQ_ROWBOX) {
      if (parent->m_Prev) return endOf(parent->m_Prev);
      if (holder->m_Prev) return endOf(LastChild(holder->m_Prev));
    }
  }
  CEq* templ = eq_get_template(box);
  return templ ? BeforeStop(templ, out) : nullptr;
}

void CEqEdit::ed_tab() {
  GuardCaretMode(*this);
  if (!m_CurBox) vorne::ThrowFramework(vorne::kErrAssertion);
  CEq* box = m_CurBox;
  CEq* parent = box->m_Parent;
  CEq* node = m_CurNode;
  CEq* nextSlot = box->m_Next;
  const bool special = EnteredAtSecondSlot(parent);
  // In such a template the slot before the rule is the last stop: Tab goes back to the first slot.
  const bool backToFirst = special && ((parent->m_SubType == EQTEMP_buildrel && !nextSlot) || IsRule(nextSlot));
  CEq* out = nullptr;
  CEq* target = nullptr;
  if (node) {
    if (!node->m_Next && !parent) {
      target = box;
    } else if (special) {
      target = backToFirst ? box->m_Prev : ed_get_next_box(nextSlot, nullptr, out);
    } else {
      target = ed_get_next_box(box, node->m_Next, out);
    }
  } else if (box->m_Child) {
    CEq* templ = FirstTemplateFrom(box->m_Child);
    if (!templ) {
      target = box;
      out = LastChild(box);
    } else if (special && parent->m_SubType == EQTEMP_buildrel && !nextSlot) {
      target = ed_get_prev_box(box, nullptr, out);
    } else if (special && IsRule(nextSlot)) {
      target = ed_get_prev_box(box->m_Prev, templ, out);
    } else if (special) {
      target = ed_get_next_box(nextSlot, templ, out);
    } else {
      target = ed_get_next_box(box, templ, out);
    }
  } else {
    if (UpperSlotEnteredFirst() && !parent) return;
    if (special)
      target = backToFirst ? ed_get_prev_box(box, nullptr, out) : ed_get_next_box(nextSlot, nullptr, out);
    else
      target = ed_get_next_box(box, nullptr, out);
  }
  if (!target) return;
  if (target->m_Type == EQ_MULTIBOX) target = target->m_Child;
  m_CurBox = target;
  m_CurNode = out;
}

void CEqEdit::ed_back_tab() {
  GuardCaretMode(*this);
  if (!m_CurBox) vorne::ThrowFramework(vorne::kErrAssertion);
  CEq* out = nullptr;
  CEq* target = ed_get_prev_box(m_CurBox, m_CurNode, out);
  if (!IsBox(target)) vorne::ThrowFramework(vorne::kErrAssertion);
  m_CurBox = target;
  m_CurNode = out;
}
