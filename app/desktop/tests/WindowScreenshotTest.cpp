// What a person sees: the window of an example equation shows, in its view
// area, the pane's own picture, and the equation in it exactly as qxrender
// draws the same equation text.
#include "DesktopTestPictures.h"
#include "DesktopTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cairo.h>
#include <cstdlib>

using namespace vorne;

namespace {

// The pane's own picture as a Qt image.
QImage PanePictureOf(EquationViewPane& view) {
  const CairoCanvas* port = view.PanePicture();
  cairo_surface_t* s = port->Surface();
  cairo_surface_flush(s);
  return QImage(cairo_image_surface_get_data(s), cairo_image_surface_get_width(s), cairo_image_surface_get_height(s),
                cairo_image_surface_get_stride(s), QImage::Format_RGB32)
      .copy();
}

}  // namespace

TEST(DesktopScreenshot, TheWindowShowsTheEquationAsQxrenderDrawsIt) {
  desktoptest::TestHome home("screenshot");
  const std::string example = std::string(VORNE_SOURCE_DIR) + "/examples/02-quadratic-formula.qxf";
  QImage shot, pane;
  QPoint viewOrigin;
  QRect viewArea;
  std::string text;
  short rate = 0;
  desktoptest::RunProgram(
      {ui::kAEOpenDocuments, {example}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        CEqFrameWnd* window = theApp->WindowList()[0];
        EquationViewPane& view = *window->View();
        // The caret is no part of the equation's picture.
        view.Edit()->ed_hide_caret();
        view.Refresh();
        ui::drive::ProcessEvents();
        shot = ui::drive::GrabWindow(*window);
        pane = PanePictureOf(view);
        viewOrigin = ui::drive::PaneOriginInWindow(view);
        viewArea = QRect(viewOrigin, pane.size());
        text = view.EquationText();
        rate = view.ViewRate();
      });
  ASSERT_FALSE(shot.isNull());
  const std::string pngPath = std::string(VORNE_BINARY_DIR) + "/desktop-window-quadratic.png";
  shot.save(QString::fromStdString(pngPath));
  EXPECT_EQ(desktoptest::DifferingPixels(pane, shot, viewOrigin), 0) << "see " << pngPath;

  const QImage drawn = desktoptest::QxrenderPicture(text, rate, "desktop-window-quadratic");
  ASSERT_FALSE(drawn.isNull());
  EXPECT_EQ(desktoptest::DifferingInk(drawn, shot, viewArea), 0) << "see " << pngPath;
  EXPECT_GT(viewOrigin.y(), 0) << "the menu bar and the view-rate strip sit above the view";
}
