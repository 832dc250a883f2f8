#include "app/tests/ViewTestSupport.h"
#include "platform/gfx/CairoCanvas.h"

namespace vorne::test {
namespace {

class GuideAndCaret : public ViewTest {};

TEST_F(GuideAndCaret, GuidesFollowTheSwitchesAndSkipTinyNodes) {
  RecordingCanvas canvas;
  CEqView& v = Load("\\C(x)", 300, &canvas);
  v.m_Eqn->m_ShowBounds = 1;
  v.m_Eqn->m_ShowBaseline = 1;
  CEq* x = Find(v.m_Eqn->m_Root, EQ_CHAR);
  ASSERT_NE(x, nullptr);
  PortScope scope(&canvas);
  Rect frame = MakeRect(10, 10, 40, 50);
  Rect bounds = MakeRect(0, 0, 30, 40);
  __draw_bound__(v.m_Eqn, frame, bounds, 30, x);
  std::vector<std::string> lines = canvas.Lines();
  ASSERT_EQ(lines.size(), 5u);  // the four sides of the bounds, then the baseline
  EXPECT_EQ(lines[0], "LineTo 10,10 -> 40,10 pen 1x1 mode 8");
  EXPECT_EQ(lines[4], "LineTo 9,40 -> 41,40 pen 1x1 mode 8");
  EXPECT_EQ(canvas.Ops()[0].fore, (RGBColor{0, 0, 65535}));
  EXPECT_EQ(canvas.Ops()[4].fore, (RGBColor{65535, 0, 0}));
  EXPECT_EQ(canvas.ForeColor(), kBlackColor);  // put back afterwards
  canvas.Clear();
  Rect narrow = MakeRect(0, 0, 3, 40);
  __draw_bound__(v.m_Eqn, frame, narrow, 30, x);
  EXPECT_TRUE(canvas.Ops().empty());  // a node 3 pixels wide gets no guides
}

TEST_F(GuideAndCaret, DrawingTheCaretTwiceLeavesThePaneAsItWas) {
  CairoCanvas pane(60, 60);
  CEqView& v = Load("\\C(x)", 300, &pane);
  pane.PaintRect(MakeRect(0, 0, 30, 60));
  HRect box{5, 5, 50, 50}, caret{0, 2, 0, 40};
  v.eq_draw_caret(box, caret, 20);
  EXPECT_EQ(pane.GetPixel(25, 20), kWhiteColor);  // inverted over the black half
  EXPECT_EQ(pane.GetPixel(26, 20), kWhiteColor);  // a 2-pixel pen at view rate 300
  v.eq_draw_caret(box, caret, 20);
  EXPECT_EQ(pane.GetPixel(25, 20), kBlackColor);
  EXPECT_EQ(pane.GetPixel(26, 20), kBlackColor);
}

TEST_F(GuideAndCaret, StretchedMinusOnlyForDashCodesOrTheProgramsOwnFonts) {
  RecordingCanvas canvas;
  CEqView& v = Load("\\C(x)", 300, &canvas);
  CEq* x = Find(v.m_Eqn->m_Root, EQ_CHAR);
  ASSERT_NE(x, nullptr);
  x->m_Code = 208;  // measured and drawn in a font whose name does not begin with "QX"
  ASSERT_NE(std::string(v.m_Eqn->eq_get_font_name(x).text()).substr(0, 2), "QX");
  {
    PortScope scope(&canvas);
    v.eq_draw_english(x);
  }
  ASSERT_EQ(canvas.Ops().size(), 1u);
  EXPECT_EQ(canvas.Ops()[0].text, "\xD0");  // the font's own glyph
  canvas.Clear();
  x->m_Code = 464;  // the en-dash code is a stretched minus in every font
  {
    PortScope scope(&canvas);
    v.eq_draw_english(x);
  }
  ASSERT_EQ(canvas.Ops().size(), 1u);
  const DrawOp& op = canvas.Ops()[0];
  EXPECT_EQ(op.text, "-");
  EXPECT_TRUE(op.scale.numerH != op.scale.denomH || op.scale.numerV != op.scale.denomV);
}

TEST(ViewRatePreference, ChoicesMapToRatesAndAnythingElseIs300) {
  const std::pair<int, short> cases[] = {{1, 100}, {2, 150},  {3, 200},   {4, 300}, {5, 400},  {6, 500}, {7, 600},
                                         {8, 800}, {9, 1600}, {10, 3200}, {0, 300}, {11, 300}, {-4, 300}};
  for (const auto& [status, rate] : cases) EXPECT_EQ(ViewRateOfPreference(status), rate) << status;
}

}  // namespace
}  // namespace vorne::test
