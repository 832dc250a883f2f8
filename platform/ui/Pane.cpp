/*
 * Holds the state of a control and the tree of panes below it, and passes changes on to the back
 * end. Setters store the new state and call Changed, and most return early when nothing differs,
 * which spares the back end needless calls. Back end calls are made only for a pane with a peer,
 * so a pane without one works as plain data. A parent owns its sub-panes, and each sub-pane points
 * back to its parent.
 */
#include "platform/ui/Pane.h"

#include "platform/ui/UiBackEnd.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace vorne::ui {

namespace {
// Controls described without limits take any value.
bool HasNoLimits(const PaneDescription& d) { return d.minValue == 0 && d.maxValue == 0; }
}  // namespace

// The described value is taken as it is, neither clamped to the limits nor broadcast.
LPane::LPane(const PaneDescription& d)
    : m_ClassId(d.classId),
      m_PaneId(d.id),
      m_Frame(d.frame),
      m_Value(d.value),
      m_Min(HasNoLimits(d) ? INT32_MIN : d.minValue),
      m_Max(HasNoLimits(d) ? INT32_MAX : d.maxValue),
      m_ValueMessage(d.valueMessage),
      m_Descriptor(d.text),
      m_Items(d.items),
      m_Enabled(d.enabled),
      m_Visible(d.visible) {}

LPane::~LPane() = default;

void LPane::SetFrame(const Rect& frame) {
  m_Frame = frame;
  Changed();
}

// Clamping comes before the comparison: with limits 0 to 10 and value 10, setting 15 changes
// nothing and sends no message. The back end is told before the listeners, who get a pointer to
// the live member and not a copy.
void LPane::SetValue(std::int32_t value) {
  value = std::clamp(value, m_Min, m_Max);
  if (value == m_Value) return;
  m_Value = value;
  Changed();
  if (m_ValueMessage != kMessageNothing) BroadcastMessage(m_ValueMessage, &m_Value);
}

// New limits reach the back end even when the value stays (a scroll bar's
// range grows while its thumb stands still).
void LPane::SetMinValue(std::int32_t value) {
  if (value == m_Min) return;
  m_Min = value;
  // The limits must never cross, since std::clamp in SetValue needs minimum <= maximum. With
  // limits 0 to 10 and value 5, a new minimum of 20 moves the maximum to 20 first and then the
  // value to 20, which also broadcasts. SetValue calls Changed itself, so the back end hears once
  // either way.
  if (m_Max < m_Min) m_Max = m_Min;
  if (m_Value < m_Min)
    SetValue(m_Min);
  else
    Changed();
}

void LPane::SetMaxValue(std::int32_t value) {
  if (value == m_Max) return;
  m_Max = value;
  // The mirror case: with limits 5 to 10 and value 8, a new maximum of 3 pulls the minimum and
  // then the value down to 3.
  if (m_Min > m_Max) m_Min = m_Max;
  if (m_Value > m_Max)
    SetValue(m_Max);
  else
    Changed();
}

void LPane::SetDescriptor(const std::string& text) {
  if (text == m_Descriptor) return;
  m_Descriptor = text;
  Changed();
}

void LPane::SetItems(std::vector<std::string> items) {
  // The disabled item numbers are kept and apply to the new items at the same numbers.
  m_Items = std::move(items);
  Changed();
}

bool LPane::IsItemEnabled(int item) const {
  return !std::binary_search(m_DisabledItems.begin(), m_DisabledItems.end(), item);
}

void LPane::EnableItem(int item) {
  const auto at = std::lower_bound(m_DisabledItems.begin(), m_DisabledItems.end(), item);
  if (at == m_DisabledItems.end() || *at != item) return;
  m_DisabledItems.erase(at);
  Changed();
}

void LPane::DisableItem(int item) {
  // Inserting at the lower bound keeps the list sorted and free of duplicates, which the binary
  // searches here rely on.
  const auto at = std::lower_bound(m_DisabledItems.begin(), m_DisabledItems.end(), item);
  if (at != m_DisabledItems.end() && *at == item) return;
  m_DisabledItems.insert(at, item);
  Changed();
}

void LPane::Enable() {
  if (m_Enabled) return;
  m_Enabled = true;
  Changed();
}

void LPane::Disable() {
  if (!m_Enabled) return;
  m_Enabled = false;
  Changed();
}

void LPane::Show() {
  if (m_Visible) return;
  m_Visible = true;
  Changed();
}

void LPane::Hide() {
  if (!m_Visible) return;
  m_Visible = false;
  Changed();
}

void LPane::Activate() {
  if (m_Active) return;
  m_Active = true;
  Changed();
}

void LPane::Deactivate() {
  if (!m_Active) return;
  m_Active = false;
  Changed();
}

LPane* LPane::AddSubPane(std::unique_ptr<LPane> pane) {
  // The parent link is set before the back end hears of the pane, so it can already walk up from
  // it. `pane` must not be null.
  pane->m_SuperView = this;
  m_SubPanes.push_back(std::move(pane));
  LPane* added = m_SubPanes.back().get();
  if (m_Peer) CurrentUiBackEnd().SubPaneAdded(*added);
  return added;
}

bool LPane::DeleteSubPane(LPane* pane) {
  auto it = std::find_if(m_SubPanes.begin(), m_SubPanes.end(), [&](auto& p) { return p.get() == pane; });
  if (it == m_SubPanes.end()) return false;
  // The back end is told while the pane is still whole and in the tree. The pane is then taken out
  // of the list before it is destroyed at the return, so its destructor runs when the parent no
  // longer lists it. Only direct sub-panes are found; for others the answer is false and nothing
  // is destroyed.
  if (pane->m_Peer) CurrentUiBackEnd().PaneDeleting(*pane);
  std::unique_ptr<LPane> dying = std::move(*it);
  m_SubPanes.erase(it);
  return true;
}

// Searches depth first, the pane itself before its sub-panes; when identifiers repeat, the first
// one met wins.
LPane* LPane::FindPaneByID(PaneIDT id) {
  if (m_PaneId == id) return this;
  for (auto& sub : m_SubPanes)
    if (LPane* found = sub->FindPaneByID(id)) return found;
  return nullptr;
}

LWindow* LPane::GetWindow() {
  LPane* top = this;
  while (top->m_SuperView) top = top->m_SuperView;
  // Null when the topmost pane is not a window, as in a tree not yet attached to one.
  return dynamic_cast<LWindow*>(top);
}

void LPane::Refresh() {
  if (m_Peer) CurrentUiBackEnd().RefreshPane(*this);
}

void LPane::Changed() {
  if (m_Peer) CurrentUiBackEnd().PaneChanged(*this);
}

}  // namespace vorne::ui
