/*
 * Runs the insertion of typed characters, symbols and templates, and their undo and redo. A
 * builder changes the tree and reports through do_info_t; Record keeps the place of the new nodes,
 * and FinishInsertion lays out and redraws. Undo selects the inserted run and removes it with a
 * block deletion, and redo takes that deletion back, so the same nodes return. Accents take a
 * separate path because they hang on a character instead of standing in its box.
 */
#include "editor/InsertionActions.h"

#include "editor/CEqEdit.h"
#include "editor/DeletionActions.h"
#include "editor/EditorHooks.h"
#include "editor/KeptNodes.h"
#include "model/CEqPref.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyState.h"

std::int32_t g_pending_lead_byte = 0;

namespace {

// Virtual key codes of the modifier keys read while typing.
constexpr std::uint16_t kShiftKeys[] = {56, 60};
constexpr std::uint16_t kControlKeys[] = {59, 62};

// The key map holds one bit per key code: code 60 is bit 4 of byte 7. Either of the two keys is
// enough.
bool AnyDown(const std::uint16_t (&codes)[2]) {
  vorne::KeyMap keys{};
  vorne::GetKeys(keys);
  for (std::uint16_t code : codes)
    if ((keys[code / 8] >> (code % 8)) & 1) return true;
  return false;
}

// Symbol rows the keyboard's operator keys type.
constexpr unsigned short kSymbolPlus = 502;
constexpr unsigned short kSymbolMinus = 373;
constexpr unsigned short kSymbolEqual = 233;
constexpr unsigned char kSpaceBar = 32;

// A symbol or template cannot replace a selected part of a template.
bool RefusedForTemplatePart(CEqEdit& ed) {
  if (ed.m_BlockOn && ed.ed_template_child_selected()) {
    vorne::SysBeep(1);
    return true;
  }
  return false;
}

}  // namespace

InsertedNodes::~InsertedNodes() {
  delete m_Replaced;
  delete m_Remover;
}

// Call this after the builder has linked its nodes, with `info.node` set: the box and the
// preceding node are read from the links in the tree. A null m_Before means the run starts the
// box.
void InsertedNodes::Record(const do_info_t& info) {
  m_Last = info.node;
  m_First = info.first ? info.first : info.node;
  m_Replaced = info.ref;
  m_Box = info.node->m_Parent;
  m_Before = m_First->m_Prev;
}

bool InsertedNodes::CaretAtEnd() const {
  const CEqEdit& ed = *m_Editor;
  return !ed.m_BlockOn && ed.m_CurBox == m_Box && ed.m_CurNode == m_Last;
}

void InsertedNodes::FinishInsertion() {
  CEqEdit& ed = *m_Editor;
  ed.ed_set_current_index();
  ed.ed_layout_after_edit();
  ed.ed_refresh_after_change();
  m_State = kActionDone;
}

unsigned char InsertedNodes::UnDo() {
  CEqEdit& ed = *m_Editor;
  // The remover is made once, on the first undo; later undos repeat its deletion.
  if (m_Remover) {
    m_Remover->ReDo();
  } else {
    m_Remover = new CAction_BlockDelete(&ed);
    ed.m_BlockBox1 = ed.m_BlockBox2 = m_Box;
    // The selection begins after m_Before and ends with m_Last, which covers the whole inserted
    // run.
    ed.m_BlockNode1 = m_Before;
    ed.m_BlockNode2 = m_Last;
    ed.m_CurBox = m_Box;
    ed.m_CurNode = nullptr;
    ed.m_BlockOn = 1;
    ed.ed_set_current_index();
    if (!m_Remover->Do()) {
      delete m_Remover;
      m_Remover = nullptr;
      delete m_Replaced;
      m_Replaced = nullptr;
      ed.m_BlockOn = 0;
      return false;
    }
  }
  // The replaced selection returns only after the inserted run is gone, because it was cut out
  // before that run went in. Redo goes the opposite way: it removes the selection first, then
  // brings the run back.
  if (m_Replaced) m_Replaced->UnDo();
  m_State = kActionUndone;
  return true;
}

unsigned char InsertedNodes::ReDo() {
  // Without an earlier undo there is no remover, so there is nothing to bring back.
  if (!m_Remover) return false;
  CEqEdit& ed = *m_Editor;
  if (m_Replaced) m_Replaced->ReDo();
  m_Remover->UnDo();
  // The caret goes back after what was inserted, as when it was typed.
  ed.m_BlockOn = 0;
  ed.m_BlockBox1 = ed.m_BlockBox2 = ed.m_BlockNode1 = ed.m_BlockNode2 = nullptr;
  ed.m_CurBox = m_Box;
  ed.m_CurNode = m_Last;
  ed.ed_refresh_after_change();
  m_State = kActionDone;
  return true;
}

// An undone action, a selection, or a caret anywhere but right after the last inserted node ends
// the typing run.
bool CAction_Char::ContinuesAtCaret() const { return m_State == kActionDone && CaretAtEnd(); }

unsigned char CAction_Char::Do(unsigned char c) {
  CEqEdit& ed = *m_Editor;
  ed.m_Extending = 0;
  // In a two-byte script, a first byte with the high bit set is only stored, and false is returned
  // with nothing inserted. The next call passes both bytes to the builder, whatever the second one
  // is.
  if (ed_is_two_byte_script(ed_keyboard_script()) && !g_pending_lead_byte && (c & 0x80)) {
    g_pending_lead_byte = c;
    return false;
  }
  do_info_t info;
  unsigned char inserted = 0;
  if (g_pending_lead_byte) {
    inserted = ed.ed_make_temp_twobyte(&info, g_pending_lead_byte, c);
  } else if (c == kSpaceBar) {
    // Shift is tested first, so it decides the kind of space when Control is down too.
    const std::int8_t kind = AnyDown(kShiftKeys)     ? CEqPref::sKindOfSpace_Shift
                             : AnyDown(kControlKeys) ? CEqPref::sKindOfSpace_Ctrl
                                                     : CEqPref::sKindOfSpace;
    inserted = ed.ed_make_temp_space(&info, kind);
  } else if (c == '+' || c == '-' || c == '=') {
    inserted = ed.ed_make_temp_symbol(&info, c == '+' ? kSymbolPlus : c == '-' ? kSymbolMinus : kSymbolEqual);
  } else {
    inserted = ed.ed_make_temp_english(&info, c);
  }
  // Cleared on failure as well, or the next typed character would be taken for a second byte.
  g_pending_lead_byte = 0;
  if (!inserted) {
    ed.m_ActionMgr.m_MergeNext = 0;
    return false;
  }
  if (m_State == kActionNew) {
    Record(info);
  } else {
    // A merged character never replaces a selection: any selection ends the run.
    delete info.ref;
    // Only the end of the run moves. After typing a, b and c, m_First is still a and m_Last is c,
    // so one undo removes all three.
    m_Last = info.node;
  }
  FinishInsertion();
  return true;
}

unsigned char CAction_Symbol::Do(const PaletteItem& item) {
  CEqEdit& ed = *m_Editor;
  if (RefusedForTemplatePart(ed)) return false;
  do_info_t info;
  // A builder that succeeds without giving a node counts as a failure here, since Record needs
  // one.
  if (!item(&ed, &info) || !info.node) {
    delete info.ref;
    return false;
  }
  Record(info);
  FinishInsertion();
  return true;
}

unsigned char CAction_Template::Do(const PaletteItem& item) {
  CEqEdit& ed = *m_Editor;
  if (RefusedForTemplatePart(ed)) return false;
  do_info_t info;
  if (!item(&ed, &info)) {
    delete info.ref;
    return false;
  }
  // The range covers templates, nodes and characters, which stand as siblings in a box and can be
  // undone as a run. When no branch matches, m_Kind stays kInsertNothing, and undo and redo change
  // only the state.
  if (info.kind >= kInsertTemplate && info.kind <= kInsertCharacter && info.node) {
    m_Kind = info.kind;
    Record(info);
    ed.set_recalc_flag(info.node);
    // A run is laid out again from its first node.
    if (info.first) ed.set_recalc_flag(info.first);
  } else if (info.kind == kInsertAccent && info.node && info.base) {
    m_Kind = info.kind;
    m_Accent = info.node;
    m_AccentBase = info.base;
  } else if (info.kind == kInsertAccentRemoval && info.base) {
    m_Kind = info.kind;
    m_AccentBase = info.base;
    m_RemovedAccents = info.saved_accents;
  }
  FinishInsertion();
  if (m_Kind == kInsertTemplate) {
    // Some placements read the template's previous frame (a root's index
    // follows the height it had); a second pass gives the new template the
    // layout every later relayout gives it, so it does not jump at the next edit.
    ed.set_recalc_flag(info.node);
    ed.eq_calc(ed.m_Root);
  }
  return true;
}

unsigned char CAction_Template::UnDo() {
  if (m_Kind == kInsertNothing) {
    m_State = kActionUndone;
    return true;
  }
  if (m_Kind == kInsertAccent) return UnDoAccent();
  if (m_Kind == kInsertAccentRemoval) return SwapRemovedAccents(true);
  return InsertedNodes::UnDo();
}

unsigned char CAction_Template::ReDo() {
  if (m_Kind == kInsertNothing) {
    m_State = kActionDone;
    return true;
  }
  if (m_Kind == kInsertAccent) return ReDoAccent();
  if (m_Kind == kInsertAccentRemoval) return SwapRemovedAccents(false);
  return InsertedNodes::ReDo();
}
