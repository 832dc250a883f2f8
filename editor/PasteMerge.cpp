// Merging equation text at the caret: pasted, dropped and macro text all end
// here. Text of several lines splits the caret's line: its first line joins
// the part before the caret, its last line the part after.
#include "editor/CEqEdit.h"
#include "editor/TreeSteps.h"
#include "model/EqTree.h"
#include "model/qxf/QxfReader.h"
#include "platform/ui/Beep.h"

using namespace tree_steps;

namespace {

// Detaches the nodes after the caret (the whole box at its start) and returns them.
CEq* DetachRestOfLine(CEqEdit& ed) {
  CEq* rest = nullptr;
  if (ed.m_CurNode) {
    rest = ed.m_CurNode->m_Next;
    ed.m_CurNode->m_Next = nullptr;
  } else {
    rest = ed.m_CurBox->m_Child;
    ed.m_CurBox->m_Child = nullptr;
  }
  if (rest) rest->m_Prev = nullptr;
  return rest;
}

// Appends a chain to a box's children.
void AppendChain(CEq* box, CEq* chain) {
  if (!chain) return;
  if (CEq* last = LastChild(box))
    eq_set_append(last, chain);
  else
    eq_set_leaf(box, chain);
}

// Takes a box's children away from it.
CEq* TakeChildren(CEq* box) {
  CEq* children = box->m_Child;
  box->m_Child = nullptr;
  return children;
}

void TakeBackgroundIfNone(CEq* box, const CEq* from) {
  if (box->m_BackColor == 0) box->m_BackColor = from->m_BackColor;
}

}  // namespace

bool ed_paste_has_content(const CEq* loaded) {
  if (!loaded || !loaded->m_Child) return false;
  if (loaded->m_Type == EQ_MULTIBOX && !loaded->m_Child->m_Next) return loaded->m_Child->m_Child != nullptr;
  return true;
}

bool CEqEdit::ed_paste(const char* text, ed_block_t* block) {
  if (!text) return false;
  if (m_BlockOn) {
    vorne::SysBeep(1);
    return false;
  }
  if (!m_CurBox) return false;
  // Text pasted into a script slot is read at that slot's size.
  CEq* loaded = qxf::eq_load(*this, text, static_cast<EQSIZE>(m_CurBox->m_Size)).root;
  if (!loaded) return false;
  if (ed_buffer_paste(loaded, block)) return true;
  eq_dispose_all(loaded);
  return false;
}

bool CEqEdit::ed_buffer_paste(CEq* loaded, ed_block_t* block) {
  if (!block || !loaded) return false;
  *block = ed_block_t{};
  // A multibox, even of one line, keeps its lines: a whole equation copied
  // and pasted comes back as it was.
  CEq* const source = loaded;
  if (m_BlockOn || !ed_paste_has_content(source) || !m_CurBox) return false;

  CEq* const box = m_CurBox;
  CEq* rest = DetachRestOfLine(*this);
  CEq* scope = nullptr;
  if (source->m_Type != EQ_MULTIBOX) {
    CEq* pasted = TakeChildren(source);
    AppendChain(box, pasted);
    *block = ed_block_t{box, box, pasted, LastChild(box)};
    AppendChain(box, rest);
    TakeBackgroundIfNone(box, source);
    eq_dispose_all(loaded);
    scope = box;
  } else {
    CEq* firstLine = loaded->m_Child;
    CEq* lastLine = LastChild(loaded);
    CEq* firstPasted = firstLine->m_Child;
    CEq* lastPasted = LastChild(lastLine);
    // Text of one line in a multibox ends in the caret's line itself.
    CEq* endLine = firstLine == lastLine ? box : lastLine;
    AppendChain(box, TakeChildren(firstLine));
    AppendChain(endLine, rest);
    *block = ed_block_t{box, endLine, firstPasted, lastPasted};
    TakeBackgroundIfNone(box, firstLine);
    // The loaded lines after the first: they follow the caret's line.
    CEq* following = firstLine->m_Next;
    firstLine->m_Next = nullptr;
    if (following) following->m_Prev = nullptr;
    eq_dispose_all(firstLine);
    CEq* parent = box->m_Parent;
    if (parent && parent->m_Type == EQ_MULTIBOX) {
      CEq* after = box->m_Next;
      box->m_Next = following;
      if (following) following->m_Prev = box;
      CEq* last = following ? following : box;
      for (CEq* line = following; line; line = line->m_Next) {
        line->m_Parent = parent;
        last = line;
      }
      last->m_Next = after;
      if (after) after->m_Prev = last;
      loaded->m_Child = nullptr;
      eq_dispose_all(loaded);
      scope = parent;
    } else {
      // The loaded multibox takes the box's place and the box becomes its first line.
      loaded->m_Parent = parent;
      loaded->m_Prev = box->m_Prev;
      loaded->m_Next = box->m_Next;
      if (loaded->m_Prev) loaded->m_Prev->m_Next = loaded;
      if (loaded->m_Next) loaded->m_Next->m_Prev = loaded;
      if (!parent)
        m_Root = loaded;
      else if (parent->m_Child == box)
        parent->m_Child = loaded;
      loaded->m_Size = box->m_Size;
      box->m_Prev = nullptr;
      box->m_Next = following;
      if (following) following->m_Prev = box;
      eq_set_leaf(loaded, box);
      if (parent) eq_reset_all_array(parent);
      scope = loaded;
    }
  }
  eq_register_all_nudge(m_Root);
  eq_set_all_flag(scope, EQF_CALCED | EQF_DRAWN, 0);
  eq_check_all_math_style(scope);
  eq_reset_all_array(scope);
  set_recalc_flag(box->m_Child ? box->m_Child : box);
  m_CurBox = block->end_box;
  m_CurNode = block->last_node;
  return true;
}
