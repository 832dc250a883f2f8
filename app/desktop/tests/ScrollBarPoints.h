#pragma once
// The Qt scroll bars of a document window, and where on a bar a person
// presses to page it on.
#include "app/application/CEqFrameWnd.h"
#include "platform/ui/qt/QtPanes.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace vorne::desktoptest {

inline QScrollBar* QtScrollBar(CEqFrameWnd& window, widgets::ScrollAxis axis) {
  widgets::CScroller* scroller = window.Scroller();
  ui::LScrollBar* bar = scroller ? scroller->Bar(axis) : nullptr;
  return bar ? qobject_cast<QScrollBar*>(ui::PaneWidget(*bar)) : nullptr;
}

// A point of the bar's groove after its thumb (right of it, or below), in the bar's coordinates.
inline QPoint AfterTheThumb(QScrollBar& bar) {
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.orientation = bar.orientation();
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  option.sliderPosition = bar.sliderPosition();
  option.sliderValue = bar.value();
  option.pageStep = bar.pageStep();
  option.singleStep = bar.singleStep();
  const QRect thumb = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
  const QRect page = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddPage, &bar);
  return bar.orientation() == Qt::Horizontal ? QPoint((thumb.right() + page.right()) / 2, bar.height() / 2)
                                             : QPoint(bar.width() / 2, (thumb.bottom() + page.bottom()) / 2);
}

}  // namespace vorne::desktoptest
