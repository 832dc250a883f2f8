#include "editor/DefineActions.h"

#include "editor/CEqEdit.h"
#include "editor/MainToolbarHooks.h"
#include "editor/WholeTreeRelayout.h"
#include "platform/core/FrameworkException.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>

namespace {

MainToolbarHooks* gMainToolbar = nullptr;

char* SwitchesOf(CEqn& eqn) { return reinterpret_cast<char*>(&eqn.m_EqRelationTbl[0][0]); }

}  // namespace

MainToolbarHooks* ed_main_toolbar() { return gMainToolbar; }

MainToolbarHooks* ed_set_main_toolbar(MainToolbarHooks* toolbar) { return std::exchange(gMainToolbar, toolbar); }

void CAction_DefineTables::Replace(const HUnit* sizes, const HUnit* spacings, const STYLE_TABLE* styles,
                                   const char* switches) {
  vorne::ThrowIfNot(m_Editor && m_State == kActionNew);
  CEqEdit& ed = *m_Editor;
  if (m_Tables & kSizes) {
    std::copy(std::begin(ed.m_EqDefineSizeTbl), std::end(ed.m_EqDefineSizeTbl), m_Saved.sizes);
    if (sizes) std::copy(sizes, sizes + kSizeCount, ed.m_EqDefineSizeTbl);
  }
  if (m_Tables & kSpacings) {
    std::copy(std::begin(ed.m_EqDefineSpaceTbl), std::end(ed.m_EqDefineSpaceTbl), m_Saved.spacings);
    if (spacings) std::copy(spacings, spacings + kSpaceEntryCount, ed.m_EqDefineSpaceTbl);
  }
  if (m_Tables & kStyles) {
    std::copy(std::begin(ed.m_EqDefineStyleTbl), std::end(ed.m_EqDefineStyleTbl), m_Saved.styles);
    if (styles) std::copy(styles, styles + kStyleCount, ed.m_EqDefineStyleTbl);
  }
  if (m_Tables & kSwitches) {
    std::memcpy(m_Saved.switches, SwitchesOf(ed), sizeof m_Saved.switches);
    if (switches) std::memcpy(SwitchesOf(ed), switches, sizeof m_Saved.switches);
  }
  Relayout();
  m_State = kActionDone;
}

void CAction_DefineTables::Swap() {
  CEqEdit& ed = *m_Editor;
  if (m_Tables & kSizes) std::swap_ranges(std::begin(m_Saved.sizes), std::end(m_Saved.sizes), ed.m_EqDefineSizeTbl);
  if (m_Tables & kSpacings)
    std::swap_ranges(std::begin(m_Saved.spacings), std::end(m_Saved.spacings), ed.m_EqDefineSpaceTbl);
  if (m_Tables & kStyles) std::swap_ranges(std::begin(m_Saved.styles), std::end(m_Saved.styles), ed.m_EqDefineStyleTbl);
  if (m_Tables & kSwitches) std::swap_ranges(std::begin(m_Saved.switches), std::end(m_Saved.switches), SwitchesOf(ed));
}

void CAction_DefineTables::Relayout() {
  CEqEdit& ed = *m_Editor;
  if (ed.m_Root) {
    MarkWholeTreeForLayout(ed.m_Root);
    ed.eq_calc_all(ed.m_Root);
    ed.ed_refresh_after_change();
  }
  ed.m_Status |= kStatusEdited;
}

void CAction_DefineTables::ShowOnToolbar() {
  if (MainToolbarHooks* toolbar = ed_main_toolbar()) toolbar->UpdateAll();
}

unsigned char CAction_DefineTables::UnDo() {
  vorne::ThrowIfNot(m_State == kActionDone);
  Swap();
  Relayout();
  ShowOnToolbar();
  m_State = kActionUndone;
  return true;
}

unsigned char CAction_DefineTables::ReDo() {
  vorne::ThrowIfNot(m_State == kActionUndone);
  Swap();
  Relayout();
  ShowOnToolbar();
  m_State = kActionDone;
  return true;
}

unsigned char CAction_Define_Size::Do() { vorne::ThrowFramework(vorne::kErrAssertion); }

unsigned char CAction_Define_Size::Do(HUnit* sizes) {
  Replace(sizes, nullptr, nullptr, nullptr);
  return true;
}

// Undoing a size definition does not ask for its state.
unsigned char CAction_Define_Size::UnDo() {
  Swap();
  Relayout();
  ShowOnToolbar();
  m_State = kActionUndone;
  return true;
}

unsigned char CAction_Define_Spacing::Do(HUnit* spacings, char* switches) {
  if (!spacings || !switches) return false;
  Replace(nullptr, spacings, nullptr, switches);
  return true;
}

// The spacing definition is swapped in whatever state it is.
unsigned char CAction_Define_Spacing::UnDo() {
  Swap();
  Relayout();
  ShowOnToolbar();
  m_State = kActionUndone;
  return true;
}

unsigned char CAction_Define_Spacing::ReDo() {
  Swap();
  Relayout();
  ShowOnToolbar();
  m_State = kActionDone;
  return true;
}

void CAction_Define_Spacing::ShowOnToolbar() {
  if (MainToolbarHooks* toolbar = ed_main_toolbar())
    toolbar->SetLineSpacingButtonValue(m_Editor->eq_spacing(SpacingEntry::kLineSpacing));
}

unsigned char CAction_Define_Style::Do() { vorne::ThrowFramework(vorne::kErrAssertion); }

unsigned char CAction_Define_Style::Do(STYLE_TABLE* styles) {
  vorne::ThrowIfNot(styles != nullptr);
  Replace(nullptr, nullptr, styles, nullptr);
  return true;
}

unsigned char CAction_Define_StyleSet::Do() { vorne::ThrowFramework(vorne::kErrAssertion); }

unsigned char CAction_Define_StyleSet::Do(HUnit* sizes, HUnit* spacings, STYLE_TABLE* styles, char* switches) {
  vorne::ThrowIfNot(switches != nullptr);
  Replace(sizes, spacings, styles, switches);
  return true;
}

namespace {

// The registered-operation protocol: a new action is done once and, when it
// did something, handed to the editor's undo manager.
template <typename Action, typename... Args>
unsigned char RunDefinition(CEqEdit& ed, Args... args) {
  Action* action = new (std::nothrow) Action(&ed);
  if (!action) {
    ed.m_ActionMgr.Clear();
    return false;
  }
  bool done = false;
  ed.ed_hide_caret();
  try {
    done = action->Do(args...);
  } catch (const vorne::FrameworkException&) {
    done = false;
  }
  ed.ed_show_caret();
  ed.m_ActionMgr.m_MergeNext = 0;
  if (!done) {
    delete action;
    return false;
  }
  ed.m_ActionMgr.ResetRedoBuffer();
  ed.m_ActionMgr.RegisterUndoAction(action);
  return true;
}

}  // namespace

unsigned char CEqEdit::EDefine_Size(HUnit* sizes) { return RunDefinition<CAction_Define_Size>(*this, sizes); }

unsigned char CEqEdit::EDefine_Spacing(HUnit* spacings, char* switches) {
  return RunDefinition<CAction_Define_Spacing>(*this, spacings, switches);
}

unsigned char CEqEdit::EDefine_Style(STYLE_TABLE* styles) { return RunDefinition<CAction_Define_Style>(*this, styles); }

unsigned char CEqEdit::EDefine_StyleSet(HUnit* sizes, HUnit* spacings, STYLE_TABLE* styles, char* switches) {
  return RunDefinition<CAction_Define_StyleSet>(*this, sizes, spacings, styles, switches);
}
