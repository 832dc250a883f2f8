#pragma once
// The Qt scroll bars of a document window.
#include "app/application/CEqFrameWnd.h"
#include "platform/ui/qt/QtPanes.h"

#include <QScrollBar>

namespace vorne::desktoptest {

inline QScrollBar* QtScrollBar(CEqFrameWnd& window, widgets::ScrollAxis axis) {
  widgets::CScroller* scroller = window.Scroller();
  ui::LScrollBar* bar = scroller ? scroller->Bar(axis) : nullptr;
  return bar ? qobject_cast<QScrollBar*>(ui::PaneWidget(*bar)) : nullptr;
}

}  // namespace vorne::desktoptest
