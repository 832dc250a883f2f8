/*
 * Sorts the host's mouse events: Handle passes a double-click to ButtonDblClk and a right-click to
 * RButtonDn, and leaves other kinds to the host by answering false. Both paths ask a freshly made
 * QXSuiteASB about the current selection, so nothing is remembered between events. A double-click
 * is taken only when it ends in a successful edit. A right-click is not taken: it rebuilds the
 * plug-in's context items first, so the host then opens menus that fit the selection.
 */
#include "QX_Mac/QXEventHandler.h"

#include "QX_Mac/PluginContext.h"
#include "QX_Mac/QXActionIds.h"
#include "QX_Mac/QXSuite.h"

namespace vorne::qxplugin {

namespace {

constexpr const char* kAllContextMenus[] = {kContextMenuDefault, kContextMenuLayout, kContextMenuText};
// The plug-in's context-menu actions, taken away before each rebuild (the
// two removed items included, so that none of them ever stays).
constexpr pagehost::ActionId kContextActions[] = {kActionContextNewEquation, kActionContextEditEquation,
                                                  kActionRemovedContextItem, kActionRemovedContextItem2,
                                                  kActionContextSeparator,   kActionContextConvert};

}  // namespace

bool QXEventHandler::Handle(const pagehost::PageEvent& event) {
  switch (event.kind) {
    case pagehost::PageEventKind::kDoubleClick: return ButtonDblClk(&event);
    case pagehost::PageEventKind::kRightButton: return RButtonDn(&event);
  }
  return false;
}

bool QXEventHandler::ButtonDblClk(const pagehost::PageEvent* event) {
  if (!event) return false;
  // Only the front layout view's clicks are the plug-in's to look at.
  const pagehost::DocumentId front = m_Context.host.FrontDocument();
  if (front == pagehost::kNoDocument || event->document != front) return false;
  QXSuiteASB suite(m_Context);
  if (!suite.IsPresent()) return false;
  // EditEquation answers 0 for success, so a failed edit returns false and the host still gets the
  // click.
  if (suite.IsEquationUnderPoint(event->where) && suite.CanEditEquation()) return suite.EditEquation() == 0;
  return false;
}

bool QXEventHandler::RButtonDn(const pagehost::PageEvent* event) {
  if (event) AdjustContextMenus();
  return false;  // the host shows its context menu
}

void QXEventHandler::AdjustContextMenus() {
  pagehost::PageHost& host = m_Context.host;
  host.AddContextMenuItemAt(kContextMenuDefaultSeparator, kActionContextSeparator, kContextSeparatorPosition);
  for (pagehost::ActionId action : kContextActions) host.RemoveMenuItemsOf(action);

  const auto addToAll = [&](pagehost::ActionId action, double position) {
    for (const char* menu : kAllContextMenus) host.AddContextMenuItemAt(menu, action, position);
  };
  QXSuiteASB suite(m_Context);
  // Without a suite there is no selection to ask about, so New is the one action offered, in all
  // three menus.
  if (!suite.IsPresent()) {
    addToAll(kActionContextNewEquation, kContextNewPosition);
    return;
  }
  const std::int32_t count = suite.GetSelectionCount();
  const bool canEdit = suite.CanEditEquation();
  const bool inlineEquation = suite.IsSelectedInlineEquation();
  suite.IsEquationSelected();  // asked in the host's order; the rules do not use it
  const bool textRange = suite.IsTextBlockSelected();
  const bool graphicFrame = suite.IsGraphicFrameSelected();
  const bool caretInText = suite.IsCursorInTextBox();

  // Edit excludes New. With an open document and nothing selected, count is 0 and textRange false,
  // so New appears; one selected item that is no editable equation makes count 1, and neither
  // appears.
  if (inlineEquation || canEdit) {
    host.AddContextMenuItemAt(kContextMenuLayout, kActionContextEditEquation, kContextEditPosition);
    host.AddContextMenuItemAt(kContextMenuLayoutSeparator, kActionContextSeparator, kContextSeparatorPosition);
  } else if (!textRange && count == 0) {
    addToAll(kActionContextNewEquation, kContextNewPosition);
  }
  // Convert is decided apart from Edit and New, so it can stand beside either. A bare caret offers
  // it only while the textToEquation preference is on.
  if (textRange || graphicFrame || (caretInText && m_Context.eqPref.textToEquation))
    addToAll(kActionContextConvert, kContextConvertPosition);
  host.AddContextMenuItemAt(kContextMenuLayoutSeparator, kActionContextSeparator, kContextSeparatorPosition);
  host.AddContextMenuItemAt(kContextMenuTextSeparator, kActionContextSeparator, kContextSeparatorPosition);
}

}  // namespace vorne::qxplugin
