// The mouse wheel: over the math-clip window it scrolls the clip list, over
// the user toolbar its buttons, over the front document window the equation
// (with Alt or Ctrl it zooms the view instead).
#include "app/application/CEqApp.h"
#include "app/application/CEqFrameWnd.h"
#include "app/application/WindowCommandNumbers.h"
#include "app/toolwindows/CClipWindowList.h"
#include "app/toolwindows/CMathClipWindow.h"
#include "app/toolwindows/LUserToolbar.h"
#include "app/widgets/Scrollers.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ScrollBarParts.h"
#include "platform/ui/Window.h"

namespace vorne {

namespace {

// Edges included.
bool WithinWindow(const ui::LWindow* window, Point where) {
  if (!window || !window->IsVisible()) return false;
  const Rect bounds = window->GlobalBounds();
  return where.h >= bounds.left && where.h <= bounds.right && where.v >= bounds.top && where.v <= bounds.bottom;
}

// Along the axis the view can scroll on: with Shift or a sideways turn the
// horizontal one first, else the vertical one first.
widgets::ScrollAxis WheelAxis(widgets::CScroller& scroller, const ui::WheelEvent& turn) {
  widgets::ScrollableView* view = scroller.ScrolledView();
  auto scrolls = [view](widgets::ScrollAxis axis) {
    if (!view) return false;
    const widgets::ScrollExtent extent = view->Extent(axis);
    return extent.frame < extent.image;
  };
  const bool sideways = turn.horizontal || turn.modifiers == ui::kShiftKey;
  if (sideways)
    return scrolls(widgets::ScrollAxis::kHorizontal) ? widgets::ScrollAxis::kHorizontal
                                                     : widgets::ScrollAxis::kVertical;
  return scrolls(widgets::ScrollAxis::kVertical) ? widgets::ScrollAxis::kVertical : widgets::ScrollAxis::kHorizontal;
}

ui::CommandT ZoomCommand(const ui::WheelEvent& turn) {
  const bool in = turn.delta > 0;
  if (turn.modifiers & ui::kShiftKey) return in ? kCmdZoomInLittle : kCmdZoomOutLittle;
  return in ? kCmdZoomIn : kCmdZoomOut;
}

}  // namespace

bool CEqApp::HandleWheel(const ui::WheelEvent& turn) {
  const std::int16_t part = turn.delta > 0 ? ui::kPartUpButton : ui::kPartDownButton;
  // Floating windows lie above the documents: the first one under the
  // pointer has the turn (one that does not scroll leaves it to its widgets).
  for (ui::LWindow* window : ui::UDesktop::Windows()) {
    if (window->Kind() != ui::WindowKind::Floating || !WithinWindow(window, turn.where)) continue;
    if (auto* clips = dynamic_cast<toolwindows::CMathClipWindow*>(window)) {
      clips->List().ScrollCells(0, part == ui::kPartUpButton ? -1 : 1);
      return true;
    }
    if (auto* toolbar = dynamic_cast<toolwindows::LUserToolbar*>(window)) {
      std::int16_t step = part;
      toolbar->ListenToMessage(ui::kMessageScrollBarPart, &step);
      return true;
    }
    return false;
  }
  auto* front = dynamic_cast<CEqFrameWnd*>(ui::UDesktop::FetchTopRegular());
  if (!WithinWindow(front, turn.where) || !front->View()) return false;
  // Alt with the wheel is often the window manager's: Ctrl zooms as well.
  if (turn.modifiers & (ui::kOptionKey | ui::kCmdKey)) {
    front->ObeyCommand(ZoomCommand(turn), nullptr);
    return true;
  }
  auto* scroller = dynamic_cast<widgets::CScroller*>(front->FindPaneByID(kEquationScrollerID));
  if (!scroller) return false;
  scroller->Scroll(WheelAxis(*scroller, turn), part);
  return true;
}

}  // namespace vorne
