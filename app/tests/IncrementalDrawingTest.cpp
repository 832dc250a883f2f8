#include "app/tests/ViewTestSupport.h"
#include "platform/gfx/CairoCanvas.h"

namespace vorne::test {
namespace {

class IncrementalDrawing : public ViewTest {
 protected:
  static long Differences(const CairoCanvas& a, const CairoCanvas& b) {
    long n = 0;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x) n += !(a.GetPixel(x, y) == b.GetPixel(x, y));
    return n;
  }
  static long Ink(const CairoCanvas& a) {
    long n = 0;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x) n += !(a.GetPixel(x, y) == kWhiteColor);
    return n;
  }
};

// An edit redrawn through the offscreen images (erasing and drawing only what
// changed, copying what kept its place) gives the pixels of a full redraw.
TEST_F(IncrementalDrawing, AfterAnEditEqualsAFullRedraw) {
  constexpr int kW = 400, kH = 160;
  CairoCanvas pane(kW, kH);
  CEqView& v = Load("\\C(ab)\\T(6,0){\\B{\\C(c)}\\B{\\C(d)}\\V(23)}\\C(ef)", 300, &pane);
  v.eq_set_work_rect(kW, kH);
  ASSERT_FALSE(v.m_DirectDraw);
  v.eq_draw_equation(1);
  EXPECT_GT(Ink(pane), 50);

  // The edit: the first letter becomes a wider one; the editor marks it and its boxes changed.
  CEq* first = Find(v.m_Eqn->m_Root, EQ_CHAR);
  ASSERT_NE(first, nullptr);
  first->m_Code = 'W';
  for (CEq* n = first; n; n = n->m_Parent) n->m_Flags = (n->m_Flags & ~EQF_DRAWN) | EQF_RECALC;
  v.m_Eqn->eq_calc_all(v.m_Eqn->m_Root);
  v.eq_draw_equation(1);

  CairoCanvas full(kW, kH);
  {
    CEqView& again = v;
    CEqn::eq_set_all_flag(again.m_Eqn->m_Root, EQF_DRAWN, 0);
    vorne::Canvas* pane2 = &full;
    CEqView direct(pane2, nullptr);
    direct.m_Eqn = again.m_Eqn;  // borrow the equation for one full redraw
    direct.eq_set_work_rect(kW, kH);
    direct.m_DirectDraw = true;
    direct.eq_draw_equation(1);
  }
  EXPECT_EQ(Differences(pane, full), 0);
}

TEST_F(IncrementalDrawing, ScrollingGivesTheFullRedrawsPixels) {
  constexpr int kW = 200, kH = 120;
  CairoCanvas pane(kW, kH);
  CEqView& v = Load("\\C(abcdefghijklmnop)", 300, &pane);
  v.eq_set_work_rect(kW, kH);
  v.eq_draw_equation(1);
  v.eq_offset_scroll(30, 0);
  EXPECT_EQ(v.m_ScrollX, 30);
  v.eq_draw_equation(1);

  CairoCanvas full(kW, kH);
  CEqn::eq_set_all_flag(v.m_Eqn->m_Root, EQF_DRAWN, 0);
  CEqView direct(&full, nullptr);
  direct.m_Eqn = v.m_Eqn;
  direct.eq_set_work_rect(kW, kH);
  direct.m_DirectDraw = true;
  direct.m_ScrollX = direct.m_DrawnScrollX = 30;
  direct.eq_draw_equation(1);
  EXPECT_EQ(Differences(pane, full), 0);

  // Scrolling past the image stops at its edge, and never below 0.
  v.eq_offset_scroll(100000, 0);
  EXPECT_EQ(v.m_ScrollX, std::abs(v.m_Eqn->m_Root->m_Frame.right - v.m_Eqn->m_Root->m_Frame.left) - kW > 0
                             ? std::abs(v.m_Eqn->m_Root->m_Frame.right - v.m_Eqn->m_Root->m_Frame.left) - kW
                             : 0);
  v.eq_offset_scroll(-100000, 0);
  EXPECT_EQ(v.m_ScrollX, 0);
}

}  // namespace
}  // namespace vorne::test
