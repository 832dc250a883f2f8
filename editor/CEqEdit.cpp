/*
 * Keeps the caret, the selection and the values derived from them in step with the equation tree.
 * The setters build on each other in a fixed order: child indices, current style, caret position,
 * then the reference x, which is computed from the caret position. While a block is on, the index
 * setter updates the block's indices and the two caret position setters leave their values alone.
 * Replacing the tree empties the undo history first, then resets this state and derives it again
 * from the new root.
 */
#include "editor/CEqEdit.h"

#include "editor/EditorHooks.h"
#include "model/CEqPref.h"
#include "model/ChildIndex.h"
#include "model/EqTree.h"

CEqEdit::CEqEdit() {
  m_CaretFrame = HRect{};
  m_CaretBounds = HRect{};
  m_CurBox = nullptr;
  m_ActionMgr.SetEquation(this);
  ed_initial_editor();
}

CEqEdit::~CEqEdit() {
  vorne::DisposeRgn(m_BlockRgn);
  m_BlockRgn = nullptr;
  // The actions go first: what they hold refers to the tree, never the other way.
  m_ActionMgr.Destroy();
}

void CEqEdit::SetWindowHooks(EditorWindowHooks* hooks) { m_ActionMgr.SetWindowHooks(hooks); }

// Serves both the constructor and SetContent. Without a root, m_CurBox keeps its value, which is
// null during construction, so the index and caret position setters at the end return at once.
void CEqEdit::ed_initial_editor() {
  if (m_Root) m_CurBox = m_Root;
  m_CurNode = nullptr;
  m_AnchorBox = nullptr;
  m_AnchorNode = nullptr;
  m_BlockBox1 = m_BlockBox2 = nullptr;
  m_BlockNode1 = m_BlockNode2 = nullptr;
  m_CurBoxIndex = 0;
  m_CurNodeIndex = -1;
  m_BlockBox1Index = m_BlockBox2Index = -1;
  m_BlockNode1Index = m_BlockNode2Index = -1;
  m_CurSize = 0;
  m_CurStyle = 0;
  m_CurFlags = 0;
  m_CurValid = 0;
  m_CurColor = 0;
  m_CaretX = 0;
  m_RefCaretX = 0;
  m_CaretOn = m_CaretDrawn = m_BlockOn = m_BlockDrawn = m_Extending = 0;
  m_HotKeyState = 0;
  m_SizeUnit = CEqPref::sPreferredFontSizeUnit;
  // The recovery bit survives the reset, and the restyle bit ends up set whatever it was: 0x0B
  // loses its low three bits to become 0x08, then gains 0x04 and ends as 0x0C.
  m_Status = static_cast<std::uint8_t>((m_Status & ~(kStatusModified | kStatusSkipTemplates | kStatusRestyle)) |
                                       kStatusRestyle);
  // The region is created once and emptied on later resets.
  if (!m_BlockRgn) m_BlockRgn = vorne::NewRgn();
  if (!m_BlockRgn) return;
  vorne::SetEmptyRgn(m_BlockRgn);
  ed_set_current_index();
  ed_set_current_style();
  ed_set_caret_pos();
  ed_set_ref_caret_pos();
}

int CEqEdit::SetContent(CEq* root, unsigned char layout) {
  if (!root) return 0;
  ed_hide_caret();
  // The history refers to nodes of the tree about to be deleted: undoing any
  // of it afterwards would work on freed memory.
  m_ActionMgr.Clear();
  // m_Root is still the former tree here, so m_CurBox refers to it until it is set again below.
  ed_initial_editor();
  CEqn::SetContent(root, layout);
  m_CurBox = (root->m_Type == EQ_MULTIBOX && root->m_Child) ? root->m_Child : root;
  m_CurNode = nullptr;
  m_Status |= kStatusRestyle;
  ed_set_current_index();
  ed_set_current_style();
  ed_set_caret_pos();
  ed_set_ref_caret_pos();
  ed_show_caret();
  return 1;
}

// The parent's child index answers without a walk along a long row; the list
// is walked only where the index does not agree with it.
std::int32_t CEqEdit::ed_get_node_index(CEq* parent, CEq* node) {
  if (!parent || !node || node->m_Parent != parent || !parent->m_Child) return -1;
  if (const std::int32_t indexed = child_index::Find(parent, node); indexed >= 0) return indexed;
  std::int32_t index = 0;
  for (CEq* child = parent->m_Child; child; child = child->m_Next, ++index)
    if (child == node) return index;
  return -1;
}

namespace {

// A box without a parent counts as index 0, so the root passes the negative test in
// ed_set_current_index.
std::int32_t IndexInParent(CEq* box) { return box->m_Parent ? CEqEdit::ed_get_node_index(box->m_Parent, box) : 0; }

}  // namespace

void CEqEdit::ed_set_current_index() {
  if (m_BlockOn) {
    if (ed_template_child_selected()) return;
    if (!m_BlockBox1 || !m_BlockBox2) return;
    m_BlockBox1Index = IndexInParent(m_BlockBox1);
    m_BlockNode1Index = (m_BlockBox1->m_Child && m_BlockNode1) ? ed_get_node_index(m_BlockBox1, m_BlockNode1) : -1;
    m_BlockBox2Index = IndexInParent(m_BlockBox2);
    if (!m_BlockBox2->m_Child || !m_BlockNode2) {
      m_BlockNode2Index = -1;
    } else if (const std::int32_t index = ed_get_node_index(m_BlockBox2, m_BlockNode2); index >= 0) {
      m_BlockNode2Index = index;
    }
    return;
  }
  if (!m_CurBox) return;
  const std::int32_t boxIndex = IndexInParent(m_CurBox);
  // A box that its parent does not list leaves both caret indices as they were.
  if (boxIndex < 0) return;
  m_CurBoxIndex = boxIndex;
  if (!m_CurBox->m_Child || !m_CurNode) {
    m_CurNodeIndex = -1;
  } else if (const std::int32_t index = child_index::Find(m_CurBox, m_CurNode, m_CurNodeIndex); index >= 0) {
    // A keystroke moves the caret by a slot: the last index is where to look.
    m_CurNodeIndex = index;
  } else if (const std::int32_t walked = ed_get_node_index(m_CurBox, m_CurNode); walked >= 0) {
    m_CurNodeIndex = walked;
  }
}

bool CEqEdit::ed_template_child_selected() const {
  return m_CurNode && m_CurNode->m_Parent &&
         (m_CurNode->m_Parent->m_Type == EQ_TEMPLATE || m_CurNode->m_Parent->m_Type == EQ_CHAR);
}

void CEqEdit::ed_set_caret_pos() {
  if (m_BlockOn || !m_CurBox) return;
  eq_get_frame_nudge(m_CurBox, m_CaretFrame, m_CaretBounds);
  // The caret sits one unit inside the right edge of its node: a right edge of 40 gives 39. No
  // node means the start of the box, 0.
  m_CaretX = m_CurNode ? m_CurNode->m_Frame.right - 1 : 0;
}

void CEqEdit::ed_set_ref_caret_pos() {
  if (m_BlockOn || !m_CurBox) return;
  HRect frame, bounds;
  eq_get_rect(m_CurBox, frame, bounds);
  // With a box left edge of 100 and m_CaretX 39 this gives 139, so ed_set_caret_pos must have run
  // first.
  m_RefCaretX = frame.left + m_CaretX;
}

void CEqEdit::ed_select_all() {
  m_BlockBox1 = m_BlockBox2 = m_Root;
  m_BlockNode1 = m_BlockNode2 = nullptr;
  // Clearing the node also makes ed_template_child_selected false, so the next index update treats
  // this as a box selection.
  m_CurNode = nullptr;
  m_BlockOn = 1;
}

void CEqEdit::ed_refresh_after_change(bool keepRefCaretX) {
  m_Status |= kStatusRestyle;
  ed_set_current_index();
  ed_set_current_style();
  ed_set_caret_pos();
  if (!keepRefCaretX) ed_set_ref_caret_pos();
}

void CEqEdit::ed_layout_after_edit() {
  eq_calc(m_Root);
  m_Status |= kStatusEdited;
}
