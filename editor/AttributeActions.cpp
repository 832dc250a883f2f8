/*
 * Applies attribute changes to the selection and takes them back by exchange. The Do of a block
 * kind wraps its setter in a closure and hands it to DoChange, which copies the selection first
 * and only then runs the closure; undo and redo both go through Exchange, which swaps the kept
 * copy with the tree. CAction_Color adds the upper line's own colour to that exchange.
 * CAction_BackColor stands apart: it needs no selection and keeps a single colour instead of a
 * copy of nodes.
 */
#include "editor/AttributeActions.h"

#include "foundation/TextIds.h"
#include "editor/CEqEdit.h"
#include "foundation/UtilAlerts.h"
#include "platform/core/FrameworkException.h"

#include <memory>
#include <new>
#include <utility>

namespace {

// Caution alert "select something first" of the attribute commands.

constexpr std::uint8_t kStatusEditedKeepStyle = kStatusModified | kStatusRecoveryDirty;

// Frees the nodes of a kept copy; a record the copy could not complete is
// refused by the disposal, and is then only let go.
void DisposeQuietly(CEqEdit& ed, ed_block_copy_t* kept) {
  // A destructor calls this, so an exception from the disposal must not get out.
  try {
    ed.ed_dispose_block_copy(kept);
  } catch (const vorne::FrameworkException&) {
  }
}

}  // namespace

// Frees the copied nodes through the editor and then the record, so the editor has to outlive its
// actions. Without a successful copy there is nothing to free.
CAction_BlockAttribute::~CAction_BlockAttribute() {
  if (!m_Kept) return;
  DisposeQuietly(*m_Editor, m_Kept);
  delete m_Kept;
}

unsigned char CAction_BlockAttribute::DoChange(const std::function<void()>& change) {
  CEqEdit& ed = *m_Editor;
  if (!ed.m_BlockOn) {
    if (m_AlertWithoutSelection)
      CautionAlertToUser(texts::kMessageList, texts::kNeedSelectionMessage, texts::kMessageAlertId);
    return false;
  }
  // These are plain pointers to nodes of the tree, which Exchange puts back later, so the nodes
  // must still exist when undo or redo runs.
  m_BlockBox1 = ed.m_BlockBox1;
  m_BlockBox2 = ed.m_BlockBox2;
  m_BlockNode1 = ed.m_BlockNode1;
  m_BlockNode2 = ed.m_BlockNode2;
  if (m_CaretKept) {
    m_CaretBox = ed.m_CurBox;
    m_CaretNode = ed.m_CurNode;
  }
  // The copy must succeed before the change runs, because undo would have nothing to exchange
  // otherwise. A failed allocation refuses the command with the tree untouched.
  std::unique_ptr<ed_block_copy_t> kept(new (std::nothrow) ed_block_copy_t);
  if (!kept) return false;
  if (!ed.ed_block_copy(kept.get())) {
    // A copy that failed part way may hold nodes under its record; one that
    // found nothing to copy has no kind and nothing to free.
    if (kept->kind != kCopyNone) DisposeQuietly(ed, kept.get());
    return false;
  }
  // Ownership passes to the action before the change runs, so the destructor frees the copy even
  // if the change raises.
  m_Kept = kept.release();
  change();
  ed.eq_calc_all(ed.m_Root);
  ed.m_Status |= kStatusEdited;
  ed.ed_refresh_after_change();
  m_State = kActionDone;
  return true;
}

// The exchange is its own inverse: after an undo m_Kept holds the changed nodes, which the next
// call swaps back in. Undo and redo therefore have to alternate; `after` only records the side
// reached.
unsigned char CAction_BlockAttribute::Exchange(ActionState after) {
  if (!m_Kept) return false;
  CEqEdit& ed = *m_Editor;
  ed.m_BlockBox1 = m_BlockBox1;
  ed.m_BlockBox2 = m_BlockBox2;
  ed.m_BlockNode1 = m_BlockNode1;
  ed.m_BlockNode2 = m_BlockNode2;
  if (m_CaretKept) {
    ed.m_CurNode = m_CaretNode;
    if (m_CaretBox) ed.m_CurBox = m_CaretBox;
  }
  ed.m_BlockOn = 1;
  ed.ed_set_current_index();
  ed.ed_block_exchange(m_Kept);
  // Runs before the layout is calculated, so that the calculation sees both the exchanged nodes
  // and what a kind changes outside them.
  ExchangeOutsideCopy();
  ed.eq_calc_all(ed.m_Root);
  ed.m_Status |= kStatusEdited;
  ed.ed_refresh_after_change();
  m_State = after;
  return true;
}

unsigned char CAction_BlockAttribute::UnDo() {
  if (m_StrictStates && m_State != kActionDone) vorne::ThrowFramework(vorne::kErrAssertion);
  return Exchange(kActionUndone);
}

unsigned char CAction_BlockAttribute::ReDo() {
  if (m_StrictStates && m_State != kActionUndone) vorne::ThrowFramework(vorne::kErrAssertion);
  return Exchange(kActionDone);
}

unsigned char CAction_Eq_Size::Do(EQSIZE size) {
  return DoChange([&] { m_Editor->ed_block_set_size(size); });
}

unsigned char CAction_Eq_Style::Do(EQSTYLE style) {
  return DoChange([&] { m_Editor->ed_block_set_style(style); });
}

unsigned char CAction_Font_Face::Do(short face, short set, bool plainFirst) {
  // Both setter calls run inside one closure and so under one copy; a single undo takes back the
  // plain face and the requested one together.
  return DoChange([&] {
    if (plainFirst) m_Editor->ed_block_set_style_font_face(0, 1);
    m_Editor->ed_block_set_style_font_face(face, set);
  });
}

unsigned char CAction_Font_Name::Do(HString& name) {
  return DoChange([&] { m_Editor->ed_block_set_style_font_name(name); });
}

unsigned char CAction_Font_Size::Do(float points, bool relative) {
  return DoChange([&] { m_Editor->ed_block_set_style_font_size(points, relative); });
}

unsigned char CAction_Default_Style::Do() {
  return DoChange([&] { m_Editor->ed_block_set_default_style(); });
}

unsigned char CAction_Color::Do() { vorne::ThrowFramework(vorne::kErrAssertion); }

unsigned char CAction_Color::Do(unsigned int colour) {
  CEqEdit& ed = *m_Editor;
  // True only for a selection between two different lines. A template child, a range in one box
  // and a whole multibox leave m_UpperLine null, and ExchangeOutsideCopy then does nothing.
  const bool overLines = ed.m_BlockOn && !ed.ed_template_child_selected() && ed.m_BlockBox1 && ed.m_BlockBox2 &&
                         ed.m_BlockBox1 != ed.m_BlockBox2 && ed.m_BlockBox1->m_Type == EQ_BOX;
  if (overLines) {
    // The lower index is the upper line, whichever end the selection began at: with indexes 4 and
    // 2 it is m_BlockBox2. Its colour and flag are read here because DoChange goes on to overwrite
    // them.
    m_UpperLine = ed.m_BlockBox1Index < ed.m_BlockBox2Index ? ed.m_BlockBox1 : ed.m_BlockBox2;
    m_UpperLineColour = m_UpperLine->m_Color;
    m_UpperLineOwnColour = (m_UpperLine->m_Flags & EQF_COLOR) != 0;
  }
  return DoChange([&] { m_Editor->ed_block_set_color(colour); });
}

void CAction_Color::ExchangeOutsideCopy() {
  if (!m_UpperLine) return;
  std::swap(m_UpperLine->m_Color, m_UpperLineColour);
  // The current flag is read before it is overwritten, so that the next exchange can give it back.
  // The flag is kept apart from the colour value, since the value alone does not tell whether
  // EQF_COLOR was set.
  const bool own = (m_UpperLine->m_Flags & EQF_COLOR) != 0;
  if (m_UpperLineOwnColour)
    m_UpperLine->m_Flags |= EQF_COLOR;
  else
    m_UpperLine->m_Flags &= ~EQF_COLOR;
  m_UpperLineOwnColour = own;
}

unsigned char CAction_BackColor::Do() { vorne::ThrowFramework(vorne::kErrAssertion); }

unsigned char CAction_BackColor::Do(unsigned int colour, CEq* node) {
  CEqEdit& ed = *m_Editor;
  m_CaretBox = ed.m_CurBox;
  m_CaretNode = ed.m_CurNode;
  m_Target = node;
  // The new colour goes in as the saved one, so the first swap applies it and leaves the old
  // colour behind for undo.
  m_SavedColour = static_cast<std::int32_t>(colour);
  SwapColour();
  Relayout();
  m_State = kActionDone;
  return true;
}

// With a node whose colour is 0 and a new colour of 5, Do leaves 5 on the node, sets the flag and
// saves 0; undo brings back 0, clears the flag and saves 5 for redo. Without a target the editor's
// own colour is swapped and no flag is involved.
void CAction_BackColor::SwapColour() {
  std::int32_t& current = m_Target ? m_Target->m_BackColor : m_Editor->m_BackColor;
  std::swap(current, m_SavedColour);
  if (!m_Target) return;
  if (m_Target->m_BackColor != 0)
    m_Target->m_Flags |= EQF_BACKCOLOR;
  else
    m_Target->m_Flags &= ~EQF_BACKCOLOR;
}

void CAction_BackColor::Relayout() {
  CEqEdit& ed = *m_Editor;
  if (ed.m_Root) {
    CEqn::eq_change_all_flags(ed.m_Root, EQF_ADDED | EQF_RECALC, EQF_CALCED | EQF_DRAWN);
    ed.set_recalc_flag(ed.m_Root);
    ed.eq_calc_all(ed.m_Root);
  }
  // Set even without a root, because the editor's own background colour may have changed.
  ed.m_Status |= kStatusEditedKeepStyle;
}

unsigned char CAction_BackColor::UnDo() {
  if (m_State != kActionDone) vorne::ThrowFramework(vorne::kErrAssertion);
  CEqEdit& ed = *m_Editor;
  if (m_CaretBox) ed.m_CurBox = m_CaretBox;
  if (m_CaretNode) ed.m_CurNode = m_CaretNode;
  SwapColour();
  Relayout();
  m_State = kActionUndone;
  return true;
}

unsigned char CAction_BackColor::ReDo() {
  if (m_State != kActionUndone) vorne::ThrowFramework(vorne::kErrAssertion);
  CEqEdit& ed = *m_Editor;
  if (m_CaretBox) ed.m_CurBox = m_CaretBox;
  if (m_CaretNode) ed.m_CurNode = m_CaretNode;
  SwapColour();
  Relayout();
  m_State = kActionDone;
  return true;
}
