// The accent-template builders: what stands before the caret (a template,
// together with the script templates that follow their base) moves into the
// base box of a new accent template. The moved nodes are copies; the
// originals leave through a deletion the record keeps, so that undo puts
// them back where they stood.
#include "editor/CEqEdit.h"
#include "editor/DeletionActions.h"
#include "model/EqBuild.h"
#include "model/EqTree.h"
#include "platform/core/FrameworkException.h"

#include <memory>

namespace {

using TemplateHolder = std::unique_ptr<CEq, CEq* (*)(CEq*)>;

// The first node of the run that ends at `last`: a script template pulls in
// the script templates before it and the base they attach to.
CEq* RunStart(CEq* last) {
  if (!CEqn::is_script_template(last)) return last;
  CEq* first = last;
  for (CEq* node = last->m_Prev; node; node = node->m_Prev) {
    first = node;
    if (!CEqn::is_script_template(node)) break;
  }
  return first;
}

// Copies of first..last as a new chain of siblings; null when a copy failed.
CEq* CopyRun(CEqEdit& ed, CEq* first, CEq* last) {
  CEq* head = nullptr;
  CEq* tail = nullptr;
  for (CEq* node = first;; node = node->m_Next) {
    CEq* copy = ed.ed_copy_node(node);
    if (!copy) {
      for (CEq* made = head; made;) {
        CEq* next = made->m_Next;
        eq_dispose_all(made);
        made = next;
      }
      return nullptr;
    }
    CEqn::eq_set_all_flag(copy, EQF_CALCED | EQF_DRAWN, 0);
    copy->m_Prev = tail;
    copy->m_Next = nullptr;
    if (tail)
      tail->m_Next = copy;
    else
      head = copy;
    tail = copy;
    if (node == last) break;
  }
  return head;
}

unsigned char WrapInAccentTemplate(CEqEdit& ed, do_info_t* info, CEq* (*make)(ACCENT), ACCENT accent) {
  if (!info) return 0;
  info->ref = nullptr;
  info->node = nullptr;
  CEq* last = ed.m_CurNode;
  if (!last) return 0;
  TemplateHolder templ(make(accent), eq_dispose_all);
  if (!templ) return 0;
  ed.eq_reset_all_array(templ.get());
  CEq* base = templ->GetIndexedChild(0);
  CEq* mark = templ->GetIndexedChild(1);
  vorne::ThrowIfNot(base != nullptr && base == templ->m_Child);
  vorne::ThrowIfNot(mark != nullptr && mark == base->m_Next);
  for (CEq* node : {templ.get(), base, mark}) ed.ed_stamp(node, ed.m_CurSize, true, EQF_OWN_ATTRIBUTES_COLOR);

  CEq* first = RunStart(last);
  CEq* copies = CopyRun(ed, first, last);
  if (!copies) return 0;
  eq_set_leaf(base, copies);
  ed.eq_reset_all_array(base);

  // The run is selected and deleted, whatever was selected before.
  ed.m_BlockBox1 = ed.m_BlockBox2 = ed.m_CurBox;
  ed.m_BlockNode1 = first->m_Prev;
  ed.m_BlockNode2 = last;
  ed.m_CurNode = nullptr;
  ed.m_BlockOn = 1;
  ed.ed_set_current_index();
  bool refused = false;
  CAction_BlockDelete* removal = ed.ed_replace_block(refused);
  if (refused) {
    ed.m_BlockOn = 0;
    return 0;
  }
  info->kind = kInsertTemplate;
  info->ref = removal;
  info->node = templ.get();

  ed.ed_link_at_caret(templ.get());
  // The copies take the place of the nodes removed, in the list of nudged
  // nodes as well.
  ed.ed_adjust_register_nudge(templ.get(), 1);
  ed.eq_reset_all_array(ed.m_CurBox);
  ed.m_CurNode = templ.release();
  ed.eq_calc_all(ed.m_Root);
  ed.ed_set_current_index();
  return 1;
}

}  // namespace

unsigned char CEqEdit::ed_make_temp_left_accent(do_info_t* info, ACCENT accent) {
  return WrapInAccentTemplate(*this, info, eq_make_temp_left_accent, accent);
}

unsigned char CEqEdit::ed_make_temp_upper_accent(do_info_t* info, ACCENT accent) {
  return WrapInAccentTemplate(*this, info, eq_make_temp_upper_accent, accent);
}

unsigned char CEqEdit::ed_make_temp_right_accent(do_info_t* info, ACCENT accent) {
  return WrapInAccentTemplate(*this, info, eq_make_temp_right_accent, accent);
}
