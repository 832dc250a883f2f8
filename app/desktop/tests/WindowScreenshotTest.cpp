// What a person sees: the window of an example equation shows, in its view
// area, exactly the pixels the equation view draws of that equation.
#include "DesktopTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "app/render/EquationRender.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cairo.h>
#include <fstream>
#include <sstream>

using namespace vorne;

namespace {
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Pixels of the view's own image that differ from the window's picture at `origin`.
int DifferingPixels(const CairoCanvas& view, const QImage& window, QPoint origin) {
  cairo_surface_t* s = view.Surface();
  const int width = cairo_image_surface_get_width(s), height = cairo_image_surface_get_height(s);
  int differing = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const RGBColor c = view.GetPixel(x, y);
      const QRgb w = window.pixel(origin.x() + x, origin.y() + y);
      // The canvas keeps 16-bit channels; the screen shows their top bytes.
      if (qRed(w) != c.red >> 8 || qGreen(w) != c.green >> 8 || qBlue(w) != c.blue >> 8) ++differing;
    }
  return differing;
}
}  // namespace

TEST(DesktopScreenshot, TheWindowShowsTheViewsOwnPicture) {
  desktoptest::TestHome home("screenshot");
  const std::string example = std::string(VORNE_SOURCE_DIR) + "/examples/02-quadratic-formula.qxf";
  QImage shot;
  QPoint viewOrigin;
  desktoptest::RunProgram(
      {ui::kAEOpenDocuments, {example}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        CEqFrameWnd* window = theApp->WindowList()[0];
        ui::drive::ProcessEvents();
        shot = ui::drive::GrabWindow(*window);
        viewOrigin = ui::drive::PaneOriginInWindow(*window->View());
      });
  ASSERT_FALSE(shot.isNull());
  const std::string pngPath = std::string(VORNE_BINARY_DIR) + "/desktop-window-quadratic.png";
  shot.save(QString::fromStdString(pngPath));

  RenderedEquation own = RenderEquationText(ReadFile(example), kDefaultRenderRate);
  ASSERT_TRUE(own.image) << own.error;
  const QPoint equationOrigin = viewOrigin + QPoint(kEquationViewMargin, kEquationViewMargin);
  cairo_surface_t* s = own.image->Surface();
  ASSERT_LE(equationOrigin.x() + cairo_image_surface_get_width(s), shot.width());
  ASSERT_LE(equationOrigin.y() + cairo_image_surface_get_height(s), shot.height());
  EXPECT_EQ(DifferingPixels(*own.image, shot, equationOrigin), 0) << "see " << pngPath;
  // The margin around the equation is white and the menu bar sits above the view.
  EXPECT_EQ(shot.pixel(viewOrigin + QPoint(2, 2)), qRgb(255, 255, 255));
  EXPECT_GT(viewOrigin.y(), 0);
}
