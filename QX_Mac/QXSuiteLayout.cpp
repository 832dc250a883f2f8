// The suite of selected page items.
#include "QX_Mac/EquationItems.h"
#include "QX_Mac/InlineUtils.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/PluginStrings.h"
#include "QX_Mac/ProcessCmdUtils.h"
#include "QX_Mac/QXSuite.h"
#include "QX_Mac/RequestThread.h"

#include <algorithm>

namespace vorne::qxplugin {

namespace {

// The name FixBaseLine gives the command sequence that groups all its shifts.
inline constexpr const char* kShiftBaselineStep = "Shift Baseline";

// A point on an item's edge, or this close outside it, counts as inside.
constexpr double kEdgeTolerance = 1e-8;

bool IsEquation(const pagehost::PageHost& host, const pagehost::ItemRef& item) {
  return GetItemType(host, item) == kItemEquation;
}

bool IsGraphicFrame(const pagehost::PageHost& host, const pagehost::ItemRef& item) {
  return host.KindOf(item) == pagehost::ItemKind::kFrame;
}

}  // namespace

bool QXHelper::HasQXEPS(const pagehost::PageHost& host, const std::vector<pagehost::ItemRef>& items) {
  return std::any_of(items.begin(), items.end(), [&](const pagehost::ItemRef& item) { return IsEquation(host, item); });
}

// The item's height, negated: a top of 100 and a bottom of 130 give -30. Without bounds the answer
// is 0, so a caller that adds it to a baseline then works with the baseline alone.
double InlineTop(const pagehost::PageHost& host, const pagehost::ItemRef& item) {
  const std::optional<pagehost::PageRect> bounds = host.Bounds(item);
  return bounds ? -(bounds->bottom - bounds->top) : 0;
}

std::vector<pagehost::ItemRef> QXSuiteLayoutCSB::GetTarget() const { return m_Context.host.LayoutSelection(); }

bool QXSuiteLayoutCSB::CanEditEquation() { return QXHelper::HasQXEPS(m_Context.host, GetTarget()); }

// Asks for an edit of each equation in the selection, in selection order, and answers 0 for
// success and 1 for none started. With several equations, the last request tried decides the
// answer.
std::int32_t QXSuiteLayoutCSB::EditEquation() {
  std::int32_t result = 1;
  for (const pagehost::ItemRef& item : GetTarget()) {
    // A picture without equation data has a stream too, but nothing the
    // editor could open.
    if (!HasEquationEPSStream(m_Context.host, item) || !IsEquation(m_Context.host, item)) continue;
    // An equation already being edited ends the walk. Requests started for items before it stay
    // under way, and items after it get none.
    if (m_Context.threads.isEditing(item)) {
      showMessage(m_Context.host, kKeyEditNow);
      m_Context.editor.BringToFront(kEditorCreator);
      return 0;
    }
    const std::optional<int> slot = StartRequest(m_Context, kModeEdit, item);
    // No value ends the loop and keeps the result so far, while a negative slot counts as not
    // started and the loop goes on to the next item.
    if (!slot) break;
    result = *slot < 0 ? 1 : 0;
  }
  return result;
}

// The first equation in selection order wins, however many there are. Without one, `item` is left
// untouched.
bool QXSuiteLayoutCSB::GetSelectedEquationRef(pagehost::ItemRef& item) {
  for (const pagehost::ItemRef& candidate : GetTarget())
    if (IsEquation(m_Context.host, candidate)) {
      item = candidate;
      return true;
    }
  return false;
}

std::int32_t QXSuiteLayoutCSB::GetSelectionCount() { return static_cast<std::int32_t>(GetTarget().size()); }

// IsInlineEquation answers with a number, and just 1 is taken as inline.
bool QXSuiteLayoutCSB::IsSelectedInlineEquation() {
  const auto target = GetTarget();
  return std::any_of(target.begin(), target.end(), [&](const pagehost::ItemRef& item) {
    return IsEquation(m_Context.host, item) && IsInlineEquation(m_Context.host, item) == 1;
  });
}

// Takes an item of whatever kind, but only when it is the sole one selected.
// GetSelectedGraphicFrame differs on both points: it tests the kind and accepts a larger
// selection.
bool QXSuiteLayoutCSB::GetSelectedFrame(pagehost::ItemRef& item) {
  const auto target = GetTarget();
  if (target.size() != 1) return false;
  item = target.front();
  return true;
}

// One inline equation is enough, whatever else is selected. An equation that is not inline must be
// the only item, so two such equations selected together give false.
bool QXSuiteLayoutCSB::IsEquationSelected() {
  if (IsSelectedInlineEquation()) return true;
  const auto target = GetTarget();
  return target.size() == 1 && IsEquation(m_Context.host, target.front());
}

bool QXSuiteLayoutCSB::IsGraphicFrameSelected() {
  const auto target = GetTarget();
  return std::any_of(target.begin(), target.end(),
                     [&](const pagehost::ItemRef& item) { return IsGraphicFrame(m_Context.host, item); });
}

bool QXSuiteLayoutCSB::GetSelectedGraphicFrame(pagehost::ItemRef& item) {
  for (const pagehost::ItemRef& candidate : GetTarget())
    if (IsGraphicFrame(m_Context.host, candidate)) {
      item = candidate;
      return true;
    }
  return false;
}

bool QXSuiteLayoutCSB::IsEquationUnderPoint(const pagehost::PagePoint& point) {
  for (const pagehost::ItemRef& item : GetTarget()) {
    if (!item.IsValid() || !IsEquation(m_Context.host, item)) continue;
    // An equation without bounds cannot be hit and is passed over. The tolerance widens all four
    // edges: with a right edge at 50, an x of 50.000000005 still hits.
    const std::optional<pagehost::PageRect> b = m_Context.host.Bounds(item);
    if (b && b->left - kEdgeTolerance <= point.x && point.x <= b->right + kEdgeTolerance &&
        b->top - kEdgeTolerance <= point.y && point.y <= b->bottom + kEdgeTolerance)
      return true;
  }
  return false;
}

std::int32_t QXSuiteLayoutCSB::FixBaseLine() {
  const auto target = GetTarget();
  if (target.empty()) return 1;
  pagehost::PageHost& host = m_Context.host;
  // The sequence is opened on the first item's document. The shifts run even if it does not open,
  // which is why the result is kept for the end.
  const bool open = host.BeginCommandSequence(target.front().document, kShiftBaselineStep);
  std::vector<pagehost::ItemRef> equations;
  // Selected equations are passed over here. What gets shifted are the inline equations found
  // through the other selected items, and they are gathered before the first shift changes the
  // layout.
  for (const pagehost::ItemRef& item : target)
    if (!IsEquation(host, item)) QXInlineUtils::GetInlinesFromSplineItem(host, item, equations);
  for (const pagehost::ItemRef& equation : equations) {
    float baseline = 0;
    if (QXInlineUtils::GetBaselineInfoFromEmbedded(host, equation, baseline) != 0) break;
    // With a baseline of 8 and a height of 30, InlineTop is -30 and the shift is -(8 - 30) = 22.
    if (ProcessShiftBaseline(m_Context, equation, -(baseline + InlineTop(host, equation))) != 0) break;
  }
  // Both breaks above leave only the loop, so an opened sequence is closed after a failed shift
  // too.
  if (open) host.EndCommandSequence();
  return 0;
}

}  // namespace vorne::qxplugin
