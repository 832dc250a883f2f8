#include "QX_Mac/ApplyStyleSetDialog.h"

#include "QX_Mac/DialogFields.h"
#include "QX_Mac/EquationItems.h"
#include "QX_Mac/InlineUtils.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/PluginDialogIds.h"
#include "QX_Mac/PluginStrings.h"
#include "QX_Mac/QXSuite.h"
#include "QX_Mac/RequestStarters.h"
#include "QX_Mac/StyleSets.h"

namespace vorne::qxplugin {

using namespace apply_style_widget;

namespace {

void SelectScope(ui::LWindow& dialog, ui::PaneIDT chosen) {
  for (ui::PaneIDT scope : {kSelectedEquations, kTextFrame, kCurrentPage, kWholeDocument})
    SetFlag(dialog, scope, scope == chosen ? 1 : 0);
}

}  // namespace

void QXApplyStyleSetDialogController::InitializeDialogFields(ui::LWindow& dialog) {
  if (ui::LPane* list = dialog.FindPaneByID(kStyleSetList)) {
    std::vector<std::string> entries = GetStyleSetList(m_Context.host);
    list->SetMaxValue(static_cast<std::int32_t>(entries.size()));
    list->SetItems(std::move(entries));
    list->SetValue(1);
  }
  HandleRadioButtonStates(dialog);
}

void QXApplyStyleSetDialogController::HandleRadioButtonStates(ui::LWindow& dialog) {
  pagehost::SetWidgetEnabled(dialog, kSelectedEquations, true);
  pagehost::SetWidgetEnabled(dialog, kTextFrame, true);
  QXSuiteASB suite(m_Context);
  std::vector<pagehost::ItemRef> inlines;
  GetInlinesFromSelectedText(inlines);
  if (suite.IsEquationSelected() || !inlines.empty()) {
    SelectScope(dialog, kSelectedEquations);
    return;
  }
  pagehost::SetWidgetEnabled(dialog, kSelectedEquations, false);
  pagehost::ItemRef frame;
  if (suite.CanInlineEquation() ||
      (suite.GetSelectedFrame(frame) && GetItemType(m_Context.host, frame) == kItemTextFrame)) {
    SelectScope(dialog, kTextFrame);
    return;
  }
  pagehost::SetWidgetEnabled(dialog, kTextFrame, false);
  SelectScope(dialog, kCurrentPage);
}

int QXApplyStyleSetDialogController::GetInlinesFromSelectedText(std::vector<pagehost::ItemRef>& found) {
  const std::optional<pagehost::TextRange> range = m_Context.host.TextSelection();
  if (!range || range->start >= range->end) return 1;
  for (std::int32_t position = range->start; position < range->end; ++position) {
    const pagehost::ItemRef anchored = m_Context.host.AnchoredItem(range->document, range->story, position);
    if (anchored.IsValid()) QXInlineUtils::GetInlinesFromSplineItem(m_Context.host, anchored, found);
  }
  return 0;
}

pagehost::ItemRef QXApplyStyleSetDialogController::GetTextFrameContainig() {
  const pagehost::PageHost& host = m_Context.host;
  const std::optional<pagehost::TextRange> focus = host.TextSelection();
  if (!focus) return {};
  for (pagehost::ItemId id : host.TopLevelItems(focus->document)) {
    const pagehost::ItemRef frame{focus->document, id};
    if (GetItemType(host, frame) == kItemTextFrame && host.StoryOfFrame(frame) == focus->story) return frame;
  }
  return {};
}

void QXApplyStyleSetDialogController::GetEquationsOnPage(pagehost::DocumentId document,
                                                         std::vector<pagehost::ItemRef>& found) {
  const pagehost::PageHost& host = m_Context.host;
  for (pagehost::ItemId id : host.TopLevelItems(document)) {
    const pagehost::ItemRef item{document, id};
    if (GetItemType(host, item) == kItemEquation)
      found.push_back(item);
    else
      QXInlineUtils::getInlinesFromTextFrame(host, item, found);
  }
}

void QXApplyStyleSetDialogController::GetEquationsOnDocument(pagehost::DocumentId document,
                                                             std::vector<pagehost::ItemRef>& found) {
  GetEquationsOnPage(document, found);
}

bool QXApplyStyleSetDialogController::CollectScope(ui::LWindow& dialog, std::vector<pagehost::ItemRef>& found) {
  QXSuiteASB suite(m_Context);
  const pagehost::PageHost& host = m_Context.host;
  if (IsOn(dialog, kSelectedEquations)) {
    GetInlinesFromSelectedText(found);
    pagehost::ItemRef item;
    if (found.empty() && suite.GetSelectedEquationRef(item) && item.IsValid()) found.push_back(item);
  } else if (IsOn(dialog, kTextFrame)) {
    pagehost::ItemRef frame;
    if (suite.GetSelectedFrame(frame) && GetItemType(host, frame) == kItemEquation) {
      found.push_back(frame);
    } else {
      if (!frame.IsValid()) frame = GetTextFrameContainig();
      if (!frame.IsValid()) return false;
      QXInlineUtils::getInlinesFromTextFrame(host, frame, found);
    }
  } else if (IsOn(dialog, kCurrentPage)) {
    GetEquationsOnPage(host.FrontDocument(), found);
  } else if (IsOn(dialog, kWholeDocument)) {
    GetEquationsOnDocument(host.FrontDocument(), found);
  }
  return true;
}

void QXApplyStyleSetDialogController::ApplyDialogFields(ui::LWindow& dialog) {
  EditorLink& link = m_Context.link;
  pagehost::PageHost& host = m_Context.host;
  link.forceApplyStyleSet = false;
  std::vector<pagehost::ItemRef> found;
  if (!CollectScope(dialog, found)) return;
  link.forceApplyStyleSet = IsOn(dialog, kForce);
  const ui::LPane* list = dialog.FindPaneByID(kStyleSetList);
  const std::int32_t chosen = list ? list->GetValue() - 1 : -1;
  if (!list || chosen < 0 || chosen >= static_cast<std::int32_t>(list->Items().size())) return;
  const std::string& entry = list->Items()[static_cast<std::size_t>(chosen)];
  // The separator and the not-found entry name no style set.
  if (entry == kStyleSetSeparator || entry == host.Translate(kKeyStyleSetNotFound)) return;
  link.styleName = StyleSetNameToSend(host, entry);

  if (found.size() > kMaxStyleSetBatch) {
    host.InformationAlert(host.Translate(kKeyStyleSetTotal) + std::to_string(found.size()) + "\n\n" +
                          host.Translate(kKeyMaxThreads));
    return;
  }
  if (found.empty()) {
    showMessage(host, kKeyNoEquationFound);
    return;
  }
  link.batch = StyleSetBatch{static_cast<std::int32_t>(found.size()), 0, 0, 0, {}};
  for (const pagehost::ItemRef& item : found) {
    if (!ApplyStyleToEquation(m_Context, item)) break;
    ++link.batch.tried;
    link.batch.lastItem = item;
  }
}

bool RunApplyStyleSetDialog(PluginContext& context) {
  QXApplyStyleSetDialogController controller(context);
  return context.host.RunDialog(kApplyStyleSetDialogId, controller, nullptr);
}

}  // namespace vorne::qxplugin
