#include "editor/MergedTextAction.h"

#include "editor/CEqEdit.h"
#include "editor/DeletionActions.h"
#include "model/EqTree.h"
#include "model/qxf/QxfReader.h"

#include <algorithm>

MergedTextAction::~MergedTextAction() {
  // What undo took out of the tree is the action's own.
  if (m_Unwrapped && m_Wrapper) eq_dispose_all(m_Wrapper);
  for (CEq* chain : {m_TakenNodes, m_TakenLines})
    while (chain) {
      CEq* next = chain->m_Next;
      eq_dispose_all(chain);
      chain = next;
    }
  delete m_SelectionDelete;
  m_SelectionDelete = nullptr;
}

CEq* MergedTextAction::LoadForMerge(const std::string& payload) {
  CEqEdit& ed = *m_Editor;
  std::string text = payload;
  while (!text.empty() && text.back() == '\0') text.pop_back();
  std::replace(text.begin(), text.end(), '\0', ' ');
  // Text merged into a script slot is read at that slot's size.
  CEq* sizeBox = ed.m_BlockOn ? ed.m_BlockBox1 : ed.m_CurBox;
  if (!sizeBox) return nullptr;
  CEq* tree = qxf::eq_load(ed, text.c_str(), static_cast<EQSIZE>(sizeBox->m_Size)).root;
  if (tree && !ed_paste_has_content(tree)) {
    // Refused before the selection goes, so that nothing changes.
    eq_dispose_all(tree);
    return nullptr;
  }
  return tree;
}

bool MergedTextAction::MergeTree(CEq* tree, bool ownData) {
  CEqEdit& ed = *m_Editor;
  if (ed.m_BlockOn) {
    if (ed.ed_block_is_empty()) {
      ed.ed_drop_empty_block();
    } else {
      bool refused = false;
      m_SelectionDelete = ed.ed_replace_block(refused);
      if (refused) {
        eq_dispose_all(tree);
        return false;
      }
    }
  }
  m_PastedAfter = ed.m_CurNode;
  CEq* const box = ed.m_CurBox;
  CEq* const parent = box ? box->m_Parent : nullptr;
  if (!ed.ed_buffer_paste(tree, &m_PastedBlock)) {
    eq_dispose_all(tree);
    if (m_SelectionDelete) {
      // The replaced selection comes back: a failed merge changes nothing.
      m_SelectionDelete->UnDo();
      delete m_SelectionDelete;
      m_SelectionDelete = nullptr;
    }
    return false;
  }
  if (box->m_Parent != parent) m_Wrapper = box->m_Parent;
  // Converted text names functions and Greek letters by the equation's own rules.
  if (!ownData) ed.eq_check_all_math_style(ed.m_Root);
  LayOutWhole();
  ed.m_Status |= kStatusEdited;
  m_State = kActionDone;
  return true;
}

void MergedTextAction::LayOutWhole() {
  CEqEdit& ed = *m_Editor;
  // Some placements read a template's previous frame (a root's index follows
  // the height it had): a second pass gives merged templates the layout
  // every later relayout gives them.
  for (int pass = 0; pass < 2; ++pass) {
    CEqn::eq_change_all_flags(ed.m_Root, EQF_ADDED | EQF_RECALC, EQF_CALCED | EQF_DRAWN);
    ed.eq_calc_all(ed.m_Root);
  }
  ed.ed_set_current_index();
  ed.ed_refresh_after_change();
}

// The box takes the multibox's place among its siblings (or as the root);
// the multibox, now out of the tree, waits for a redo.
void MergedTextAction::Unwrap() {
  CEqEdit& ed = *m_Editor;
  CEq* box = m_Wrapper->m_Child;
  box->m_Parent = m_Wrapper->m_Parent;
  box->m_Prev = m_Wrapper->m_Prev;
  box->m_Next = m_Wrapper->m_Next;
  if (box->m_Prev) box->m_Prev->m_Next = box;
  if (box->m_Next) box->m_Next->m_Prev = box;
  if (!box->m_Parent)
    ed.m_Root = box;
  else if (box->m_Parent->m_Child == m_Wrapper)
    box->m_Parent->m_Child = box;
  m_Wrapper->m_Child = nullptr;
  m_Wrapper->m_Parent = m_Wrapper->m_Prev = m_Wrapper->m_Next = nullptr;
  if (box->m_Parent) ed.eq_reset_all_array(box->m_Parent);
  m_Unwrapped = true;
}

void MergedTextAction::Rewrap() {
  CEqEdit& ed = *m_Editor;
  CEq* box = m_PastedBlock.start_box;
  m_Wrapper->m_Parent = box->m_Parent;
  m_Wrapper->m_Prev = box->m_Prev;
  m_Wrapper->m_Next = box->m_Next;
  if (m_Wrapper->m_Prev) m_Wrapper->m_Prev->m_Next = m_Wrapper;
  if (m_Wrapper->m_Next) m_Wrapper->m_Next->m_Prev = m_Wrapper;
  if (!m_Wrapper->m_Parent)
    ed.m_Root = m_Wrapper;
  else if (m_Wrapper->m_Parent->m_Child == box)
    m_Wrapper->m_Parent->m_Child = m_Wrapper;
  box->m_Prev = box->m_Next = nullptr;
  eq_set_leaf(m_Wrapper, box);
  ed.eq_reset_all_array(m_Wrapper);
  if (m_Wrapper->m_Parent) ed.eq_reset_all_array(m_Wrapper->m_Parent);
  m_Unwrapped = false;
}

namespace {

// Cuts the chain after `after` (the whole content when null) off `box` and returns it.
CEq* CutAfter(CEq* box, CEq* after) {
  CEq* chain = after ? after->m_Next : box->m_Child;
  if (after)
    after->m_Next = nullptr;
  else
    box->m_Child = nullptr;
  if (chain) chain->m_Prev = nullptr;
  return chain;
}

// Links a chain after `after` (at the start when null) in `box`, before what follows there.
void LinkAfter(CEq* box, CEq* after, CEq* chain) {
  if (!chain) return;
  CEq* following = after ? after->m_Next : box->m_Child;
  CEq* last = chain;
  for (CEq* node = chain; node; node = node->m_Next) {
    node->m_Parent = box;
    last = node;
  }
  chain->m_Prev = after;
  if (after)
    after->m_Next = chain;
  else
    box->m_Child = chain;
  last->m_Next = following;
  if (following) following->m_Prev = last;
}

CEq* LastOf(CEq* chain) {
  while (chain && chain->m_Next) chain = chain->m_Next;
  return chain;
}

}  // namespace

void MergedTextAction::TakeOut() {
  CEq* box = m_PastedBlock.start_box;
  CEq* endBox = m_PastedBlock.end_box;
  if (box == endBox) {
    // The merged run and what follows it, then what follows cut off the run.
    m_TakenNodes = CutAfter(box, m_PastedAfter);
    CEq* rest = CutAfter(box, m_PastedBlock.last_node);
    LinkAfter(box, m_PastedAfter, rest);
  } else {
    m_TakenNodes = CutAfter(box, m_PastedAfter);
    CEq* rest = CutAfter(endBox, m_PastedBlock.last_node);
    m_TakenLines = box->m_Next;
    CEq* afterLines = endBox->m_Next;
    box->m_Next = afterLines;
    if (afterLines) afterLines->m_Prev = box;
    m_TakenLines->m_Prev = nullptr;
    endBox->m_Next = nullptr;
    LinkAfter(box, m_PastedAfter, rest);
  }
}

void MergedTextAction::PutBack() {
  CEq* box = m_PastedBlock.start_box;
  CEq* endBox = m_PastedBlock.end_box;
  CEq* rest = CutAfter(box, m_PastedAfter);
  LinkAfter(box, m_PastedAfter, m_TakenNodes);
  if (box == endBox) {
    LinkAfter(box, m_PastedBlock.last_node, rest);
  } else {
    CEq* afterLines = box->m_Next;
    CEq* lastLine = LastOf(m_TakenLines);
    box->m_Next = m_TakenLines;
    m_TakenLines->m_Prev = box;
    lastLine->m_Next = afterLines;
    if (afterLines) afterLines->m_Prev = lastLine;
    for (CEq* line = m_TakenLines; line != afterLines; line = line->m_Next) line->m_Parent = box->m_Parent;
    LinkAfter(endBox, m_PastedBlock.last_node, rest);
  }
  m_TakenNodes = m_TakenLines = nullptr;
}

unsigned char MergedTextAction::UnDo() {
  if (m_State != kActionDone) return false;
  CEqEdit& ed = *m_Editor;
  TakeOut();
  // The lone box that lines were merged into leaves the multibox made around it.
  if (m_Wrapper) Unwrap();
  CEq* box = m_PastedBlock.start_box;
  ed.eq_reset_all_array(box->m_Parent ? box->m_Parent : box);
  ed.m_BlockOn = 0;
  ed.m_CurBox = box;
  ed.m_CurNode = m_PastedAfter;
  if (m_SelectionDelete) m_SelectionDelete->UnDo();
  LayOutWhole();
  ed.m_Status |= kStatusEdited;
  m_State = kActionUndone;
  return true;
}

unsigned char MergedTextAction::ReDo() {
  if (m_State != kActionUndone) return false;
  CEqEdit& ed = *m_Editor;
  if (m_SelectionDelete) m_SelectionDelete->ReDo();
  if (m_Unwrapped) Rewrap();
  PutBack();
  CEq* box = m_PastedBlock.start_box;
  ed.eq_reset_all_array(box->m_Parent ? box->m_Parent : box);
  ed.m_BlockOn = 0;
  ed.m_CurBox = m_PastedBlock.end_box;
  ed.m_CurNode = m_PastedBlock.last_node;
  LayOutWhole();
  ed.m_Status |= kStatusEdited;
  m_State = kActionDone;
  return true;
}
