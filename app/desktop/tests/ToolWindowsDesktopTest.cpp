// The main toolbar, the nudge window and the size window on the desktop
// (offscreen Qt): each shown and grabbed at the screen's pixel ratio (the
// test runs once more with QT_SCALE_FACTOR=2), its picture left in the build
// folder to be looked at; the pop-ups take the keyboard's focus by Tab and
// every picture button has its tooltip. A toolbar over a document window
// keeps where it is moved to, and one due while a dialog is open waits for
// it to close, leaving it the keyboard.
#include "DesktopTestSupport.h"

#include "app/toolwindows/ToolWindowDescriptions.h"
#include "app/toolwindows/ToolWindowIds.h"
#include "app/widgets/WidgetMessages.h"
#include "model/CEqPref.h"
#include "platform/ui/IconControl.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/qt/QtPanes.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <QApplication>
#include <QIcon>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace vorne {
namespace {

using namespace ui;
namespace drive = ui::drive;

class ToolWindowsDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    desktoptest::BackEnd();
    URegistrar::RegisterStandardClasses();
    widgets::RegisterWidgetClasses();
    toolwindows::RegisterToolWindows();
  }
  void TearDown() override {
    UDesktop::DestroyAll();
    drive::ProcessEvents();
    URegistrar::Reset();
    UReanimator::ResetWindowDescriptions();
    LCommander::SwitchTarget(nullptr);
  }
};

// A plain window of the given kind (not yet shown): tool windows are on the
// screen only over a document window, and a dialog holds the program while
// it is open.
LWindow* MakePlainWindow(ResIDT id, WindowKind kind, const char* title, Rect frame) {
  WindowDescription description;
  description.id = id;
  description.kind = kind;
  description.root.classId = kClassWindow;
  description.root.text = title;
  description.root.frame = frame;
  UReanimator::RegisterWindowDescription(description);
  return UReanimator::CreateWindow(id, nullptr);
}

// Tool windows follow the document windows once the platform's activation
// events are handled; a sanitized build on a busy machine takes its time.
constexpr int kToolWindowsArrangedMs = 5000;
// Long enough for every queued activation and zero-time timer to have run.
constexpr int kEventsSettleMs = 200;

LWindow* MakePlainDocument() {
  constexpr ResIDT kPlainDocumentID = 9101;
  return MakePlainWindow(kPlainDocumentID, WindowKind::Regular, "Document", {60, 300, 460, 900});
}

// Picture buttons, pop-ups and the rest, found through the pane tree.
void Collect(LPane& pane, std::vector<LPane*>& out) {
  out.push_back(&pane);
  for (const auto& sub : pane.SubPanes()) Collect(*sub, out);
}

TEST_F(ToolWindowsDesktop, EachWindowShowsAtTheScreensPixelRatio) {
  const double ratio = qApp->devicePixelRatio();
  const struct {
    ResIDT id;
    const char* name;
  } windows[] = {{toolwindows::kMainToolbarID, "main-toolbar"},
                 {toolwindows::kNudgeWindowID, "nudge-window"},
                 {toolwindows::kSizeWindowID, "size-window"}};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.name);
    LWindow* window = UReanimator::CreateWindow(w.id, nullptr);
    ASSERT_NE(window, nullptr);
    window->Show();
    drive::ProcessEvents();
    const QImage shot = drive::GrabWindow(*window);
    ASSERT_FALSE(shot.isNull());
    const Rect f = window->GlobalBounds();
    EXPECT_EQ(shot.width(), static_cast<int>(std::lround((f.right - f.left) * ratio)));
    const std::string path = std::string(VORNE_BINARY_DIR) + "/toolwindow-" + w.name + "-x" +
                             std::to_string(static_cast<int>(std::lround(ratio))) + ".png";
    EXPECT_TRUE(shot.save(QString::fromStdString(path)));
    // Something is drawn: dark ink on the light window.
    int dark = 0;
    const QImage rgb = shot.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
      for (int x = 0; x < rgb.width(); ++x) dark += qGray(rgb.pixel(x, y)) < 100;
    EXPECT_GT(dark, 50);

    std::vector<LPane*> panes;
    Collect(*window, panes);
    for (LPane* pane : panes) {
      if (auto* icon = dynamic_cast<LIconControl*>(pane)) {
        EXPECT_FALSE(icon->TipAt({}).empty()) << icon->GetPaneID();
        if (!icon->ThemeIconName().empty())
          std::printf("%s: theme icon %s %s\n", w.name, icon->ThemeIconName().c_str(),
                      QIcon::hasThemeIcon(QString::fromStdString(icon->ThemeIconName())) ? "found" : "drawn instead");
      }
      if (pane->GetClassID() == kClassPopupButton || pane->GetClassID() == kClassPopupMenu) {
        QWidget* widget = PaneWidget(*pane);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->focusPolicy() & Qt::TabFocus) << pane->GetPaneID();
      }
    }
    // A tool window has a close box and no box to minimise or maximise it.
    const auto* top = static_cast<QWidget*>(window->Peer());
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(top->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(top->windowFlags() & Qt::WindowMinimizeButtonHint);
    window->DoClose();
    drive::ProcessEvents();
  }
}

TEST_F(ToolWindowsDesktop, TheToolbarMovedOnTheDesktopStoresItsPlaceAtOnce) {
  const WINDOW_PLACE saved = CEqPref::sMainToolbarLocation;
  LWindow* document = MakePlainDocument();
  ASSERT_NE(document, nullptr);
  document->Show();
  LWindow* window = UReanimator::CreateWindow(toolwindows::kMainToolbarID, nullptr);
  ASSERT_NE(window, nullptr);
  window->Show();
  auto* top = static_cast<QWidget*>(window->Peer());
  ASSERT_NE(top, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return top->isVisible(); }, kToolWindowsArrangedMs))
      << "a toolbar over a document window is on the screen";
  // The frame is moved, as a user drags it; the place kept is the
  // content's, inside whatever frame the platform draws.
  top->move(140, 260);
  drive::ProcessEvents();
  const QPoint content = top->geometry().topLeft();
  EXPECT_GE(content.x(), 140);
  EXPECT_GE(content.y(), 260);
  EXPECT_EQ(window->GlobalBounds().left, content.x());
  EXPECT_EQ(CEqPref::sMainToolbarLocation.m_Location.left, content.x());
  EXPECT_EQ(CEqPref::sMainToolbarLocation.m_Location.top, content.y());
  window->DoClose();
  drive::ProcessEvents();
  CEqPref::sMainToolbarLocation = saved;
}

TEST_F(ToolWindowsDesktop, ADialogOpenedWithTheFirstDocumentKeepsTheKeyboardAndTheToolbarComesAfter) {
  // The document window comes and a dialog opens at once, before the
  // toolbar serving the document is on the screen.
  LWindow* toolbar = UReanimator::CreateWindow(toolwindows::kMainToolbarID, nullptr);
  ASSERT_NE(toolbar, nullptr);
  toolbar->Show();
  LWindow* document = MakePlainDocument();
  ASSERT_NE(document, nullptr);
  document->Show();
  constexpr ResIDT kPlainDialogID = 9102;
  LWindow* dialog = MakePlainWindow(kPlainDialogID, WindowKind::Modal, "Dialog", {100, 340, 300, 700});
  ASSERT_NE(dialog, nullptr);
  dialog->Show();
  auto* toolbarWidget = static_cast<QWidget*>(toolbar->Peer());
  auto* dialogWidget = static_cast<QWidget*>(dialog->Peer());
  ASSERT_NE(toolbarWidget, nullptr);
  ASSERT_NE(dialogWidget, nullptr);
  const bool dialogActive =
      QTest::qWaitFor([&] { return QApplication::activeWindow() == dialogWidget; }, kToolWindowsArrangedMs);
  EXPECT_TRUE(dialogActive);
  QTest::qWait(kEventsSettleMs);
  EXPECT_EQ(QApplication::activeWindow(), dialogWidget) << "the dialog is the window typed into";
  EXPECT_FALSE(toolbarWidget->isVisible()) << "no tool window comes while the dialog is open";
  EXPECT_TRUE(toolbar->IsVisible()) << "the user's choice to show it stays";
  dialog->DoClose();
  EXPECT_TRUE(QTest::qWaitFor([&] { return toolbarWidget->isVisible(); }, kToolWindowsArrangedMs))
      << "the toolbar comes once the dialog closed";
  EXPECT_EQ(QApplication::activeWindow(), static_cast<QWidget*>(document->Peer()))
      << "the keyboard goes back to the document window";
}

}  // namespace
}  // namespace vorne
