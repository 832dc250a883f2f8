// The selection is shown in highlight mode (white becomes the highlight colour,
// ink stays) over a plain white equation, and inverted plainly where the
// highlight colour would mark only part of it: with nesting shades or a
// background colour.
#include "app/tests/ViewTestSupport.h"

#include "platform/gfx/CairoCanvas.h"
#include "platform/gfx/Region.h"
#include "platform/ui/UiBackEnd.h"

namespace vorne::test {
namespace {

// The pixels of a rectangle by colour: white, black and the highlight colour.
struct PixelCounts {
  long white = 0;
  long black = 0;
  long highlight = 0;
};

bool SameColour(const RGBColor& a, const RGBColor& b) {
  // Pixels hold 8 bits a channel: compare the high bytes.
  return (a.red >> 8) == (b.red >> 8) && (a.green >> 8) == (b.green >> 8) && (a.blue >> 8) == (b.blue >> 8);
}

PixelCounts Count(const CairoCanvas& canvas, const Rect& r) {
  PixelCounts counts;
  const RGBColor highlight = ui::CurrentUiBackEnd().HighlightColour();
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const RGBColor pixel = canvas.GetPixel(x, y);
      counts.white += SameColour(pixel, kWhiteColor);
      counts.black += SameColour(pixel, kBlackColor);
      counts.highlight += SameColour(pixel, highlight);
    }
  return counts;
}

class SelectionHighlight : public ViewTest {};

TEST_F(SelectionHighlight, WhiteTakesTheHighlightColourUnlessShadesOrBackgroundsAreShown) {
  struct Case {
    const char* what;
    bool nestLevels;
    std::int32_t backColour;  // the equation's background colour index, 0: none
    bool highlightMode;
  };
  for (const Case& c : {Case{"plain white equation", false, 0, true}, Case{"nesting shades shown", true, 0, false},
                        Case{"a background colour", false, 2, false}}) {
    constexpr int kW = 200, kH = 80;
    CairoCanvas pane(kW, kH);
    CEqView& v = Load("\\C(xy)", 300, &pane);
    v.eq_set_work_rect(kW, kH);
    v.m_DirectDraw = true;
    v.eq_draw_equation(1);
    const Rect area{0, 0, kH, kW};
    const PixelCounts before = Count(pane, area);
    ASSERT_GT(before.black, 0) << c.what;
    ASSERT_EQ(before.highlight, 0) << c.what;

    v.m_Eqn->m_ShowNestLevel = c.nestLevels;
    v.m_Eqn->m_BackColor = c.backColour;
    RgnHandle rgn = NewRgn();
    RectRgn(rgn, area);
    v.InvertRgn(rgn);
    DisposeRgn(rgn);
    const PixelCounts after = Count(pane, area);
    if (c.highlightMode) {
      EXPECT_EQ(after.highlight, before.white) << c.what;
      EXPECT_EQ(after.black, before.black) << c.what;
    } else {
      EXPECT_EQ(after.highlight, 0) << c.what;
      EXPECT_EQ(after.black, before.white) << c.what;
      EXPECT_EQ(after.white, before.black) << c.what;
    }
  }
}

}  // namespace
}  // namespace vorne::test
