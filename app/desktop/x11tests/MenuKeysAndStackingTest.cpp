// The menus from the keyboard and the tool windows' stacking on a real X
// display: Alt with a menu's letter and F10 open the menu bar (the letter
// never reaches the equation), and a torn-off palette stays above the
// document window when the equation is clicked.
#include "X11TestSupport.h"

#include "DesktopTestSupport.h"
#include "app/palettes/CTearOffWindow.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <sstream>
#include <string>
#include <vector>

using namespace vorne;
using namespace vorne::desktoptest;

namespace {

// The title (access key left out) of the menu that is open, empty when none.
std::string OpenMenuTitle() {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  return menu ? QString(menu->title()).remove('&').toStdString() : std::string();
}

void CloseOpenMenus() {
  for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i) {
    XKey("Escape");
    Settle(150);
  }
}

}  // namespace

TEST(DesktopOnX, AltWithAMenusLetterAndF10OpenTheMenusWithoutTypingIntoTheEquation) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-menu-keys");
  std::string afterAltF, afterAltE, afterF10, content;
  RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        CEqFrameWnd& window = *ActiveDocumentWindow();
        XKey("alt+f");
        WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 2000);
        afterAltF = OpenMenuTitle();
        CloseOpenMenus();
        XKey("alt+e");
        WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 2000);
        afterAltE = OpenMenuTitle();
        CloseOpenMenus();
        XKey("F10");
        WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 2000);
        afterF10 = OpenMenuTitle();
        CloseOpenMenus();
        Settle(200);
        content = ContentOf(*window.View());
        DiscardEquationChanges();
      });
  EXPECT_EQ(afterAltF, "File");
  EXPECT_EQ(afterAltE, "Edit");
  EXPECT_EQ(afterF10, "File") << "F10 opens the first menu";
  EXPECT_EQ(content.find("\\C("), std::string::npos) << "no letter went into the equation: " << content;
}

TEST(DesktopOnX, ATornOffPaletteStaysAboveTheDocumentWhenTheEquationIsClicked) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-palette-above");
  int paletteAbove = -1, documentBelow = -1;
  bool samePixels = false;
  RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        CEqFrameWnd& window = *ActiveDocumentWindow();
        QWidget& document = *WidgetOf(window);
        // Torn off over the document window's equation.
        const QRect view = ViewOnScreen(*window.View());
        palettes::CTearOffWindow* palette = theApp->TearOffs().TearOff(
            true, 2, {static_cast<std::int16_t>(view.top() + 10), static_cast<std::int16_t>(view.left() + 200)});
        ASSERT_NE(palette, nullptr);
        QWidget& paletteWidget = *WidgetOf(*palette);
        WaitUntil(
            [&] { return paletteWidget.isVisible() && paletteWidget.frameGeometry() != paletteWidget.geometry(); });
        Settle(500);
        const QImage before = GrabScreen(paletteWidget.geometry());
        XClickAt(view.topLeft() + QPoint(30, 30));
        Settle(800);
        const QImage after = GrabScreen(paletteWidget.geometry());
        samePixels = before == after;
        const std::vector<unsigned long> order = StackingOrder();
        paletteAbove = StackPlace(order, paletteWidget);
        documentBelow = StackPlace(order, document);
        after.save(QString::fromStdString(std::string(VORNE_BINARY_DIR) + "/x11-palette-above.png"));
        DiscardEquationChanges();
      });
  ASSERT_GE(paletteAbove, 0);
  ASSERT_GE(documentBelow, 0);
  EXPECT_GT(paletteAbove, documentBelow) << "the palette is stacked above the document";
  EXPECT_TRUE(samePixels) << "the palette is still seen where it was";
}
