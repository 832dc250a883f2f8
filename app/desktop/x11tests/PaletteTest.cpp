// The palette strips on a real X display: a click on a top button opens its
// pop-up over the window, and a click on a cell inserts the cell's item;
// pressing a top button, dragging onto a cell and letting go does the same.
#include "X11TestSupport.h"

#include "DesktopTestSupport.h"
#include "app/application/PaletteButtonRow.h"
#include "app/palettes/CPopButtonList.h"

#include <QApplication>

using namespace vorne;
using namespace vorne::desktoptest;

namespace {

palettes::CPopButtonList* PaletteStrip(CEqFrameWnd& window, ui::PaneIDT row) {
  ui::LPane* view = window.FindPaneByID(row);
  if (!view || view->SubPanes().empty()) return nullptr;
  return dynamic_cast<palettes::CPopButtonList*>(view->SubPanes().front().get());
}

QPoint TopButtonOnScreen(palettes::CPopButtonList& strip, int button) {
  const Rect& b = strip.ButtonRects()[static_cast<std::size_t>(button)];
  return ui::PaneWidget(strip)->mapToGlobal(QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
}

// A cell of the open pop-up on the screen (the pop-up's points are the window's).
QPoint CellOnScreen(CEqFrameWnd& window, palettes::CPopButtonList& strip, int cell) {
  const Point p = palettes::CellCentre(strip.PopUp().Placement(), cell);
  return static_cast<ui::QtWindow*>(window.Peer())->Content()->mapToGlobal(QPoint(p.h, p.v));
}

void KeepPalettePicture(const QImage& image, const std::string& name) {
  image.save(QString::fromStdString(std::string(VORNE_BINARY_DIR) + "/x11-" + name + ".png"));
}

}  // namespace

TEST(DesktopOnX, ACellChosenFromAStripPopUpIsInsertedIntoTheEquation) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-palette");
  struct Seen {
    bool openedOverWindow = false;
    int highlighted = -1;
    bool closedAfterChoice = false;
    std::string afterClick, afterDrag;
  } seen;
  RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        CEqFrameWnd& window = *ActiveDocumentWindow();
        palettes::CPopButtonList* templates = PaletteStrip(window, kFirstPaletteRowID);
        palettes::CPopButtonList* symbols = PaletteStrip(window, kSecondPaletteRowID);
        ASSERT_TRUE(templates && symbols);
        XType("x");
        // A quick click leaves the pop-up open; the pointer highlights, a click chooses.
        XClickAt(TopButtonOnScreen(*templates, 0));
        ASSERT_TRUE(WaitUntil([&] { return QApplication::activePopupWidget() != nullptr; }));
        QWidget* popUp = QApplication::activePopupWidget();
        seen.openedOverWindow = popUp->isVisible() && templates->PopUp().Mode() == palettes::PopUpMode::kStayOpen;
        XMoveTo(CellOnScreen(window, *templates, 3));
        WaitUntil([&] { return templates->PopUp().HighlightedCell() == 3; }, 2000);
        seen.highlighted = templates->PopUp().HighlightedCell();
        KeepPalettePicture(GrabScreen(popUp->geometry()), "palette-popup");
        KeepPalettePicture(GrabScreen(WidgetOf(window)->frameGeometry().united(popUp->geometry())), "palette-window");
        XClickAt(CellOnScreen(window, *templates, 3));
        seen.closedAfterChoice = WaitUntil([] { return QApplication::activePopupWidget() == nullptr; });
        seen.afterClick = ContentOf(*window.View());
        // Press on the arrows' top button, drag onto the first cell, let go.
        XMoveTo(TopButtonOnScreen(*symbols, 2));
        RunTool({"xdotool", "mousedown", "1"});
        if (WaitUntil([&] { return symbols->PopUp().IsOpen(); }, 2000)) {
          XMoveTo(CellOnScreen(window, *symbols, 0));
          RunTool({"xdotool", "mouseup", "1"});
          WaitUntil([&] { return !symbols->PopUp().IsOpen(); }, 2000);
        } else {
          RunTool({"xdotool", "mouseup", "1"});
        }
        Settle(200);
        seen.afterDrag = ContentOf(*window.View());
        window.View()->Edit()->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
      });
  EXPECT_TRUE(seen.openedOverWindow);
  EXPECT_EQ(seen.highlighted, 3) << "moving over a cell highlights it";
  EXPECT_TRUE(seen.closedAfterChoice);
  EXPECT_NE(seen.afterClick.find("\\C(x)\\T(0,3){"), std::string::npos) << seen.afterClick;
  // The caret waits in the new numerator; the arrows' first cell is the left arrow.
  EXPECT_NE(seen.afterDrag.find("{\\S(248)}\\V(9)\\V(10)"), std::string::npos) << seen.afterDrag;
}

// The window manager widens the window: both strips, white behind their
// buttons, reach its new right edge.
TEST(DesktopOnX, ThePaletteStripsFillAWidenedWindow) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-palette-wide");
  constexpr int kWider = 500;
  struct Seen {
    bool widened = false;
    int windowWidth = 0;
    std::vector<int> stripRights;
    std::vector<QRgb> nearRightEdge, pastLastButton;
  } seen;
  RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        CEqFrameWnd& window = *ActiveDocumentWindow();
        QWidget& widget = *WidgetOf(window);
        const int wanted = widget.width() + kWider;
        RunTool({"xdotool", "windowsize", std::to_string(widget.winId()), std::to_string(wanted),
                 std::to_string(widget.height())});
        seen.widened = WaitUntil([&] { return window.Frame().right - window.Frame().left == wanted; });
        Settle(400);
        seen.windowWidth = window.Frame().right - window.Frame().left;
        KeepPalettePicture(GrabScreen(widget.frameGeometry()), "palette-widened");
        // The window's own picture: tool windows may lie over its right part on the screen.
        const QImage picture = widget.grab().toImage();
        for (ui::PaneIDT row : {kFirstPaletteRowID, kSecondPaletteRowID}) {
          palettes::CPopButtonList* strip = PaletteStrip(window, row);
          ASSERT_NE(strip, nullptr);
          QWidget* stripWidget = ui::PaneWidget(*strip);
          seen.stripRights.push_back(stripWidget->mapTo(&widget, QPoint(stripWidget->width(), 0)).x());
          // One pixel row through the middle of the strip, in the window's picture.
          const int middle = stripWidget->mapTo(&widget, QPoint(0, stripWidget->height() / 2)).y();
          const int afterButtons = stripWidget->mapTo(&widget, QPoint(strip->ButtonRects().back().right + 4, 0)).x();
          seen.pastLastButton.push_back(picture.pixel(afterButtons, middle));
          seen.nearRightEdge.push_back(picture.pixel(picture.width() - 3, middle));
        }
      });
  ASSERT_TRUE(seen.widened);
  for (std::size_t row = 0; row < seen.stripRights.size(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(seen.stripRights[row], seen.windowWidth);
    EXPECT_EQ(seen.nearRightEdge[row], seen.pastLastButton[row]) << "the strip's background reaches the edge";
  }
}
