#include "app/application/CEqFrameWnd.h"

#include "app/application/CEqApp.h"

namespace vorne {

namespace {
// The window's content size when first shown, in pixels.
constexpr std::int16_t kWindowTop = 80;
constexpr std::int16_t kWindowLeft = 80;
constexpr std::int16_t kWindowWidth = 640;
constexpr std::int16_t kWindowHeight = 400;
}  // namespace

CEqFrameWnd::CEqFrameWnd(const ui::WindowDescription& description, ui::LCommander* super)
    : LWindow(description, super) {}

CEqFrameWnd::~CEqFrameWnd() {
  if (theApp) theApp->WindowGone(this);
}

EquationViewPane* CEqFrameWnd::View() { return dynamic_cast<EquationViewPane*>(FindPaneByID(kEquationViewPaneID)); }

ui::WindowDescription DocumentWindowDescription() {
  ui::WindowDescription d;
  d.id = kDocumentWindowID;
  d.kind = ui::WindowKind::Regular;
  d.root.classId = kClassFrameWindow;
  d.root.text = "Untitled";
  d.root.frame = {kWindowTop, kWindowLeft, kWindowTop + kWindowHeight, kWindowLeft + kWindowWidth};
  d.root.visible = false;  // shown once its equation is in place
  ui::PaneDescription view;
  view.classId = kClassEquationView;
  view.id = kEquationViewPaneID;
  view.frame = {0, 0, kWindowHeight, kWindowWidth};
  d.root.children.push_back(view);
  return d;
}

}  // namespace vorne
