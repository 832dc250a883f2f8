// The application's side of its tool windows: making them once at start-up
// in their fixed order, reaching them, and telling them of the front
// document window.
#include "app/application/CEqApp.h"
#include "app/application/CEqFrameWnd.h"
#include "app/application/StartupSteps.h"
#include "app/toolwindows/CNudgeWindow.h"
#include "app/toolwindows/CSizeWindow.h"
#include "app/toolwindows/LTopFloatToolbar.h"
#include "app/toolwindows/ToolbarUndoCounts.h"
#include "editor/CEqEdit.h"
#include "platform/core/FrameworkException.h"

namespace vorne {

namespace {

struct StartupWindow {
  FloatingWindow which;
  StartupStep made;
};
// The order start-up makes the floating windows in.
constexpr StartupWindow kStartupOrder[] = {
    {FloatingWindow::MathClips, StartupStep::MathClipWindowMade},
    {FloatingWindow::MainToolbar, StartupStep::MainToolbarMade},
    {FloatingWindow::UserToolbar, StartupStep::UserToolbarMade},
    {FloatingWindow::Colour, StartupStep::ColourWindowMade},
    {FloatingWindow::Nudge, StartupStep::NudgeWindowMade},
    {FloatingWindow::Size, StartupStep::SizeWindowMade},
};

}  // namespace

toolwindows::LTopFloatToolbar* CEqApp::MainToolbar() const {
  return dynamic_cast<toolwindows::LTopFloatToolbar*>(m_Floating.Get(FloatingWindow::MainToolbar));
}

toolwindows::CSizeWindow* CEqApp::SizeWindow() const {
  return dynamic_cast<toolwindows::CSizeWindow*>(m_Floating.Get(FloatingWindow::Size));
}

toolwindows::CNudgeWindow* CEqApp::NudgeWindow() const {
  return dynamic_cast<toolwindows::CNudgeWindow*>(m_Floating.Get(FloatingWindow::Nudge));
}

toolwindows::TearOffPaletteWindows CEqApp::TearOffWindows() const {
  if (m_TearOffWindowSource) return m_TearOffWindowSource();
  if (!m_TearOffs) return {};
  return {m_TearOffs->OpenWindows(true), m_TearOffs->OpenWindows(false)};
}

void CEqApp::ConnectToolWindows() {
  m_UndoCounts = std::make_unique<toolwindows::ToolbarUndoCounts>([this] { return MainToolbar(); });
  toolwindows::SetSizeWindowSource([this] { return SizeWindow(); });
}

void CEqApp::DisconnectToolWindows() { toolwindows::SetSizeWindowSource(nullptr); }

void CEqApp::RestoreTearOffWindows() {
  // The symbol tear-off windows, then the template ones, are made again
  // here where they were at the last quit.
  m_TearOffs->GenerateToolWindowSym();
  m_TearOffs->GenerateToolWindowTem();
  RecordStartupStep(StartupStep::TearOffWindowsRestored);
}

void CEqApp::MakeFloatingWindowsOnce() {
  // Each window whose description is missing is left out; the others still come.
  for (const StartupWindow& w : kStartupOrder) {
    try {
      ObeyCommand(SpecOf(w.which).makeCommand, nullptr);
    } catch (const FrameworkException&) {
      continue;
    }
    if (m_Floating.Get(w.which)) RecordStartupStep(w.made);
  }
}

void CEqApp::DocumentActivated(CEqFrameWnd& window) {
  if (CEqEdit* edit = window.EditableEquation()) edit->SetWindowHooks(m_UndoCounts.get());
  if (toolwindows::LTopFloatToolbar* toolbar = MainToolbar()) {
    toolbar->ShowLineSpacing();
    toolbar->UpdateAll();
  }
  if (toolwindows::CSizeWindow* sizeWindow = SizeWindow()) sizeWindow->UpdateSizeInfo();
}

}  // namespace vorne
