// A pane's pop-up surface on the Qt back end (offscreen): it shows at its
// place in the owner's window, paints the client's picture, hands pointer
// and keys to the client in the window's coordinates, keeps presses outside
// it for the client, and tells the client only when the desktop took it away.
#include "platform/ui/PopUpSurface.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/qt/QtPopUpSurface.h"
#include "platform/ui/qt/QtTestDriver.h"
#include "platform/ui/qt/QtUiBackEnd.h"
#include "platform/ui/qt/QtWindow.h"
#include "platform/ui/qt/tests/TestApplicationArguments.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <cairo.h>
#include <gtest/gtest.h>

using namespace vorne;
using namespace vorne::ui;

namespace {

using vorne::ui::test::gArgc;
using vorne::ui::test::gArgv;

// Shows a pop-up surface for a client that records everything, then checks its geometry, its input
// and when it is told of a dismissal. Shown() asks the back end for the surface over the fixture's
// window and returns its widget; QTest events sent to that widget come back as entries in
// RecordingClient. Rectangles are top, left, bottom, right and points are v, h in the window's
// coordinates, while the Qt points given to QTest are relative to the surface. The client lives in
// the fixture, so TearDown hides the surface before the window goes.
struct PointerEvent {
  char kind;  // 'm'oved, 'p'ressed, 'r'eleased
  Point at;
  std::uint16_t modifiers;
  bool operator==(const PointerEvent& o) const {
    return kind == o.kind && at.h == o.at.h && at.v == o.at.v && modifiers == o.modifiers;
  }
};

// Paints itself one colour and notes what reaches it.
class RecordingClient : public PopUpSurfaceClient {
 public:
  // The context is made and destroyed for each drawing; the surface under it stays the canvas's
  // own.
  void DrawPopUpSurface(CairoCanvas& image) const override {
    cairo_t* cr = cairo_create(image.Surface());
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  // The last argument is left out of the record here and in the two methods below, so comparisons
  // rest on kind, place and modifiers.
  void SurfacePointerMoved(Point at, std::uint16_t modifiers, std::uint32_t) override {
    pointer.push_back({'m', at, modifiers});
  }
  void SurfacePointerPressed(Point at, std::uint16_t modifiers, std::uint32_t) override {
    pointer.push_back({'p', at, modifiers});
  }
  void SurfacePointerReleased(Point at, std::uint16_t modifiers, std::uint32_t) override {
    pointer.push_back({'r', at, modifiers});
  }
  void SurfaceKeyPressed(const KeyPress& key) override { keys.push_back(key); }
  void SurfaceModifiersChanged(std::uint16_t modifiers) override { modifierChanges.push_back(modifiers); }
  void SurfaceDismissed() override { ++dismissals; }
  // The point is in window coordinates. The surface begins at h 40, so only its first ten columns
  // have this tip.
  std::string SurfaceTipAt(Point at) const override { return at.h < 50 ? "left part" : ""; }

  std::vector<PointerEvent> pointer;
  std::vector<KeyPress> keys;
  std::vector<std::uint16_t> modifierChanges;
  int dismissals = 0;
};

class QtPopUpSurfaceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { backEnd = new QtUiBackEnd(gArgc, gArgv); }
  static void TearDownTestSuite() {
    delete backEnd;
    backEnd = nullptr;
  }
  void SetUp() override {
    URegistrar::RegisterStandardClasses();
    WindowDescription d;
    d.id = 600;
    d.root.classId = kClassWindow;
    d.root.text = "Owner";
    d.root.frame = {60, 60, 160, 260};
    // The strip is the pane that owns the surface. It begins at v 10, yet the surface's place is
    // counted from the window's content and not from the strip.
    PaneDescription strip;
    strip.classId = kClassView;
    strip.id = 1;
    strip.frame = {10, 0, 40, 200};
    d.root.children = {strip};
    UReanimator::RegisterWindowDescription(d);
    window = UReanimator::CreateWindow(600, nullptr);
    ASSERT_NE(window, nullptr);
    window->Show();
    drive::ProcessEvents();
  }
  void TearDown() override {
    // Harmless where a test has already hidden the surface, as one test also shows by hiding it
    // twice.
    backEnd->HidePopUpSurface(client);
    UDesktop::DestroyAll();
    URegistrar::Reset();
    UReanimator::ResetWindowDescriptions();
    drive::ProcessEvents();
  }
  // The widget whose top left corner is the origin of the window's coordinates; used to work out
  // expected places on the screen.
  QWidget* Content() const { return backEnd->WindowFor(*window)->Content(); }
  // Runs the pending events so the widget is on screen when a test uses it. The result can be
  // null, so callers assert it before use.
  PopUpSurfaceWidget* Shown() {
    EXPECT_TRUE(backEnd->ShowPopUpSurface(*window->FindPaneByID(1), client, kWhere));
    drive::ProcessEvents();
    return backEnd->SurfaceOf(client);
  }

  // Reaches below the window's 100-pixel height: a surface is not clipped by it.
  static constexpr Rect kWhere{30, 40, 230, 100};
  static QtUiBackEnd* backEnd;
  LWindow* window = nullptr;
  RecordingClient client;
};
QtUiBackEnd* QtPopUpSurfaceTest::backEnd = nullptr;

TEST_F(QtPopUpSurfaceTest, ShowsTheClientsPictureAtItsPlaceBeyondTheWindow) {
  PopUpSurfaceWidget* surface = Shown();
  ASSERT_NE(surface, nullptr);
  EXPECT_TRUE(surface->isVisible());
  EXPECT_TRUE(surface->windowFlags() & Qt::Popup);
  // kWhere runs from 40 to 100 across and from 30 to 230 down, hence a size of 60 by 200 at (40,
  // 30) of the content.
  EXPECT_EQ(surface->geometry(), QRect(Content()->mapToGlobal(QPoint(40, 30)), QSize(60, 200)));
  const QImage picture = surface->grab().toImage();
  ASSERT_FALSE(picture.isNull());
  // Row 190 of the surface is row 220 of the window, which is only 100 high, so a picture clipped
  // to the window would fail here.
  EXPECT_EQ(picture.pixelColor(30, 190), QColor(255, 0, 0));
  // Shown again at another place: the same surface moves.
  ASSERT_TRUE(backEnd->ShowPopUpSurface(*window->FindPaneByID(1), client, {30, 70, 230, 130}));
  // The surface belongs to the client: showing it again moves the existing widget and makes no
  // second one.
  EXPECT_EQ(backEnd->SurfaceOf(client), surface);
  EXPECT_EQ(surface->geometry().topLeft(), Content()->mapToGlobal(QPoint(70, 30)));
}

TEST_F(QtPopUpSurfaceTest, PointerAndKeysReachTheClientInWindowCoordinates) {
  PopUpSurfaceWidget* surface = Shown();
  ASSERT_NE(surface, nullptr);
  QTest::mouseMove(surface, QPoint(5, 7));
  QTest::mousePress(surface, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 7));
  QTest::mouseRelease(surface, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 7));
  // A press outside is the client's to judge: the surface stays.
  QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(-30, -20));
  QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, QPoint(-30, -20));
  drive::ProcessEvents();
  // Each point is v, h. The surface point (5, 7) becomes v 7 + 30 = 37 and h 5 + 40 = 45. The move
  // was sent without Shift, so its modifiers are 0.
  const std::vector<PointerEvent> expected = {
      {'m', {37, 45}, 0}, {'p', {37, 45}, kShiftKey}, {'r', {37, 45}, kShiftKey},
      {'p', {10, 10}, 0}, {'r', {10, 10}, 0},
  };
  EXPECT_EQ(client.pointer, expected);
  EXPECT_TRUE(surface->isVisible());
  EXPECT_EQ(client.dismissals, 0);

  QTest::keyClick(surface, Qt::Key_5);
  QTest::keyClick(surface, Qt::Key_Escape);
  // Each click is a press and a release, but only presses are recorded, so two clicks give two
  // keys. Asserted because the entries are indexed next.
  ASSERT_EQ(client.keys.size(), 2u);
  EXPECT_EQ(client.keys[0].character, '5');
  EXPECT_EQ(client.keys[1].keyCode, kKeyCodeEscape);
  QTest::keyPress(surface, Qt::Key_Control);
  QTest::keyRelease(surface, Qt::Key_Control);
  // Control going down and coming up are two changes, and neither may add to the keys.
  EXPECT_EQ(client.modifierChanges.size(), 2u) << "a modifier key is no key press";
  EXPECT_EQ(client.keys.size(), 2u);

  QHelpEvent help(QEvent::ToolTip, QPoint(5, 7), surface->mapToGlobal(QPoint(5, 7)));
  // Delivered at once, so the tip can be read on the next line. The point maps to h 45, inside the
  // left part.
  QApplication::sendEvent(surface, &help);
  EXPECT_EQ(QToolTip::text(), "left part");
}

TEST_F(QtPopUpSurfaceTest, OnlyTheDesktopTakingTheSurfaceAwayDismissesTheClient) {
  PopUpSurfaceWidget* surface = Shown();
  ASSERT_NE(surface, nullptr);
  // The program closes the surface itself here, so the client already knows and must not be told.
  backEnd->HidePopUpSurface(client);
  EXPECT_EQ(backEnd->SurfaceOf(client), nullptr);
  EXPECT_EQ(client.dismissals, 0);

  surface = Shown();
  ASSERT_NE(surface, nullptr);
  surface->hide();  // as the desktop closes a popup
  EXPECT_EQ(client.dismissals, 1);
  // Hiding after the desktop has closed it must not report a second dismissal, so the count stays
  // at 1.
  backEnd->HidePopUpSurface(client);
  EXPECT_EQ(client.dismissals, 1);
}

TEST_F(QtPopUpSurfaceTest, AHiddenWindowShowsNoSurface) {
  window->Hide();
  drive::ProcessEvents();
  // The refusal must also leave nothing behind: the back end holds no surface for the client
  // afterwards.
  EXPECT_FALSE(backEnd->ShowPopUpSurface(*window->FindPaneByID(1), client, kWhere));
  EXPECT_EQ(backEnd->SurfaceOf(client), nullptr);
}

}  // namespace
