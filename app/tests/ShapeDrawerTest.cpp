#include "app/tests/ViewTestSupport.h"
#include "app/view/ShapeFrame.h"
#include "model/CColorTable.h"
#include "platform/gfx/Polygons.h"

#include <cmath>

namespace vorne::test {
namespace {

constexpr int kBracketSwitch = 133;

class ShapeDrawer : public ViewTest {
 protected:
  CEqView& View(short rate) { return Load("\\C(x)", rate, &canvas_); }
  std::vector<DrawOp> TextOps() const {
    std::vector<DrawOp> out;
    for (const DrawOp& op : canvas_.Ops())
      if (op.kind == DrawOp::kText) out.push_back(op);
    return out;
  }
  HCharInfo Piece(CEqView& v, const char* row) {
    EQ_SYMBOL* symbol = CEqn::eq_get_symbol(view::RowNamed(row));
    HCharInfo m;
    m.m_FontName = HString(v.m_Eqn->m_EqFontTbl[symbol->m_FontSlot]);
    m.m_PointSize = v.m_Eqn->eq_get_view_size(v.m_Eqn->eq_get_size_full());
    m.m_CharCode = static_cast<std::uint16_t>(symbol->m_Glyph);
    m.get_char_info();
    return m;
  }
  RecordingCanvas canvas_;
};

TEST_F(ShapeDrawer, ExtendersOverlapByOnePointAtEveryRate) {
  for (short rate : {100, 300}) {
    CEqView& v = View(rate);
    auto node = ShapeNode(EQVAR_lparen, HRect{0, 0, 20, 40 * rate / 10});
    node->m_Size = EQSIZE_FULL;
    canvas_.Clear();
    PortScope scope(&canvas_);
    v.eq_draw_variable_lparen(node.get());
    std::vector<DrawOp> text = TextOps();
    ASSERT_GE(text.size(), 4u) << rate;  // top, bottom and a run of extenders
    const long p = static_cast<long>(v.m_Eqn->eq_get_view_size(1));
    EXPECT_EQ(p, rate / 100);
    HCharInfo ext = Piece(v, "\\parenleftex");
    const long h = std::labs(ext.m_GlyphBox.bottom - ext.m_GlyphBox.top);
    // Every extender but the last follows the one before by its height less one point.
    for (std::size_t i = 3; i + 1 < text.size(); ++i)
      EXPECT_EQ(text[i].pen.pnLoc.v - text[i - 1].pen.pnLoc.v, h - p) << "rate " << rate << " extender " << i;
    // The last one ends where the bottom piece begins, overlapping it by a point.
    HCharInfo bottom = Piece(v, "\\parenleftbt");
    const long e = node->m_Frame.bottom - std::labs(bottom.m_GlyphBox.bottom - bottom.m_GlyphBox.top) + p;
    EXPECT_EQ(text.back().pen.pnLoc.v - ext.m_GlyphBox.bottom + h, e) << rate;
  }
}

TEST_F(ShapeDrawer, AFrameAsTallAsItsEndsStillGetsOneExtender) {
  CEqView& v = View(100);
  HCharInfo top = Piece(v, "\\parenlefttp"), bottom = Piece(v, "\\parenleftbt");
  const std::int32_t H =
      std::abs(top.m_GlyphBox.bottom - top.m_GlyphBox.top) + std::abs(bottom.m_GlyphBox.bottom - bottom.m_GlyphBox.top);
  auto node = ShapeNode(EQVAR_lparen, HRect{0, 0, 10, H});
  PortScope scope(&canvas_);
  v.eq_draw_variable_lparen(node.get());
  EXPECT_EQ(TextOps().size(), 3u);
}

TEST_F(ShapeDrawer, LineModeBracketOnlyWhenTheSwitchIsExactlyOne) {
  CEqView& v = View(100);
  auto node = ShapeNode(EQVAR_lbracket, HRect{0, 0, 10, 40}, 2);
  v.m_Eqn->m_EqDefineSpaceTbl[kBracketSwitch].m_Value = 1.0f;
  {
    PortScope scope(&canvas_);
    v.eq_draw_variable_lbracket(node.get());
  }
  EXPECT_EQ(LinesOf(canvas_, DrawOp::kLine),
            (std::vector<std::string>{"LineTo 8,0 -> 0,0 pen 2x2 mode 8", "LineTo 0,0 -> 0,38 pen 2x2 mode 8",
                                      "LineTo 0,38 -> 8,38 pen 2x2 mode 8"}));
  canvas_.Clear();
  v.m_Eqn->m_EqDefineSpaceTbl[kBracketSwitch].m_Value = 0.999f;
  {
    PortScope scope(&canvas_);
    v.eq_draw_variable_lbracket(node.get());
  }
  EXPECT_TRUE(LinesOf(canvas_, DrawOp::kLine).empty());
  EXPECT_FALSE(TextOps().empty());
  canvas_.Clear();
  v.m_Eqn->m_EqDefineSpaceTbl[kBracketSwitch].m_Value = 1.0f;
  auto thin = ShapeNode(EQVAR_lbracket, HRect{0, 0, 10, 40}, 0);
  {
    PortScope scope(&canvas_);
    v.eq_draw_variable_lbracket(thin.get());
  }
  EXPECT_TRUE(canvas_.Ops().empty());  // no thickness, nothing to draw
}

TEST_F(ShapeDrawer, ArrowShaftsBelowAPixelAreHairlinesWithTheirWidthRecorded) {
  struct Case {
    short rate;
    bool hairline;
  } cases[] = {{100, true}, {300, true}, {500, false}};
  for (const Case& c : cases) {
    CEqView& v = View(c.rate);
    canvas_.Clear();
    auto node = ShapeNode(EQVAR_rightarrow, HRect{0, 0, 200, 20});
    {
      PortScope scope(&canvas_);
      v.eq_draw_variable_rightarrow(node.get());
    }
    std::vector<std::string> comments = LinesOf(canvas_, DrawOp::kComment);
    std::vector<std::string> strokes = LinesOf(canvas_, DrawOp::kLine);
    ASSERT_EQ(strokes.size(), 1u) << c.rate;
    if (c.hairline) {
      const long ratio = std::lround(8.0 / 38 * c.rate / 100 * 100);
      ASSERT_EQ(comments.size(), 2u) << c.rate;
      EXPECT_EQ(comments[0], "PicComment 182 0 100 0 " + std::to_string(ratio));
      EXPECT_EQ(comments[1], "PicComment 182 0 100 0 100");
      EXPECT_NE(strokes[0].find("pen 1x1"), std::string::npos);
    } else {
      EXPECT_TRUE(comments.empty());
      EXPECT_NE(strokes[0].find("pen 1x1"), std::string::npos);  // 1.05 rounds to a one-pixel pen
    }
    // The head is one painted polygon whose tip lies on the right edge.
    bool tip = false;
    for (const DrawOp& op : canvas_.Ops())
      if (op.kind == DrawOp::kShape && op.shape == ShapeKind::kPoly)
        for (const Point& p : op.points) tip |= p.h == 200;
    EXPECT_TRUE(tip) << c.rate;
  }
}

TEST_F(ShapeDrawer, StoredArrowheadsWithTooFewPointsFallBackToTheFactoryHead) {
  CEqView& v = View(300);
  v.m_Eqn->m_RightArrowGlyph.m_Count = 2;
  v.m_Eqn->m_RightArrowGlyph.m_Units = 0;
  auto node = ShapeNode(EQVAR_rightarrow, HRect{0, 0, 200, 20});
  PortScope scope(&canvas_);
  v.eq_draw_variable_rightarrow(node.get());
  ASSERT_FALSE(canvas_.Ops().empty());
  std::size_t vertices = 0;
  for (const DrawOp& op : canvas_.Ops())
    if (op.kind == DrawOp::kShape && op.shape == ShapeKind::kPoly) vertices = op.points.size();
  EXPECT_EQ(vertices, 5u);
}

TEST_F(ShapeDrawer, FrameStyleCoordinates) {
  CEqView& v = View(300);
  // A 12-point full size, so that one font size is 36 pixels at this rate.
  v.m_Eqn->m_EqDefineSizeTbl[EQSIZE_FULL] = HUnit(kUnitPoint, 12);
  ASSERT_FLOAT_EQ(v.m_Eqn->eq_get_size_full(), 12.0f);
  auto frame = [&](int style) {
    canvas_.Clear();
    auto node = ShapeNode(38, HRect{0, 0, 100, 40}, 2, style);
    PortScope scope(&canvas_);
    v.eq_draw_variable_frame(node.get());
    return canvas_.Lines();
  };
  EXPECT_EQ(frame(25),
            (std::vector<std::string>{"LineTo 12,0 -> 98,0 pen 2x2 mode 8", "LineTo 98,0 -> 85,38 pen 2x2 mode 8",
                                      "LineTo 85,38 -> 0,38 pen 2x2 mode 8", "LineTo 0,38 -> 12,0 pen 2x2 mode 8"}));
  std::vector<std::string> chamfered = frame(12);
  ASSERT_GE(chamfered.size(), 2u);
  EXPECT_EQ(chamfered[0], "LineTo 11,0 -> 87,0 pen 2x2 mode 8");
  EXPECT_EQ(chamfered[1], "LineTo 87,0 -> 98,11 pen 2x2 mode 8");
  EXPECT_EQ(chamfered[2], "LineTo 98,11 -> 98,27 pen 2x2 mode 8");
  EXPECT_EQ(frame(10), (std::vector<std::string>{"FrameRoundRect 0,0,100,40 oval 21x21 pen 2x2 mode 8"}));
  std::vector<std::string> scooped = frame(11);
  std::vector<std::string> arcs(scooped.begin(), scooped.begin() + 4);
  for (std::size_t i = 0; i < arcs.size(); ++i) arcs[i] = arcs[i].substr(arcs[i].find("angles"));
  EXPECT_EQ(arcs, (std::vector<std::string>{"angles 90,90 pen 2x2 mode 8", "angles 0,90 pen 2x2 mode 8",
                                            "angles 270,90 pen 2x2 mode 8", "angles 180,90 pen 2x2 mode 8"}));
  RecordingCanvas pentagon;
  {
    PortScope scope(&pentagon);
    pentagon.PenSize(2, 2);
    DrawPolygon(49, 21, 21, kPolygonApexUp, 5);
  }
  EXPECT_EQ(frame(29), pentagon.Lines());
  std::vector<std::string> invalid = frame(37);
  ASSERT_EQ(invalid.size(), 5u);
  EXPECT_EQ(invalid[4], "LineTo 0,38 -> 98,0 pen 1x1 mode 8");
  EXPECT_EQ(canvas_.Ops()[0].fore, (RGBColor{65535, 0, 0}));
}

TEST_F(ShapeDrawer, FramedBackgroundFollowsTheOutline) {
  CEqView& v = View(300);
  auto templ = std::make_unique<CEq>();
  templ->m_Frame = HRect{10, 5, 110, 45};
  auto node = ShapeNode(38, HRect{0, 0, 100, 40}, 2, 0);
  COLOR_UNIT colour{};
  colour.uid = kFirstUserColorUID + 3;
  colour.blue = 0xFFFF;
  colour.tint = 1;
  colour.model = kColorModelRGB;
  ASSERT_GE(v.m_Eqn->m_ColorTable->appendWithFixedUID(colour), 0);
  node->m_BackColor = colour.uid;
  PortScope scope(&canvas_);
  v.eq_draw_variable_frame_background(templ.get(), node.get());
  EXPECT_EQ(canvas_.Lines(), (std::vector<std::string>{"PaintRect 10,5,110,45 pen 2x2 mode 8"}));
  canvas_.Clear();
  node->GetVariableInfo()->m_BoxStyle = 40;
  v.eq_draw_variable_frame_background(templ.get(), node.get());
  EXPECT_TRUE(canvas_.Ops().empty());  // an unknown style fills nothing
  node->GetVariableInfo()->m_BoxStyle = 0;
  node->m_BackColor = kFirstUserColorUID + 60;
  v.eq_draw_variable_frame_background(templ.get(), node.get());
  EXPECT_TRUE(canvas_.Ops().empty());  // nor does a colour the table lacks
}

TEST_F(ShapeDrawer, UnknownKindsDrawThePlaceholder) {
  CEqView& v = View(300);
  for (std::int32_t kind : {95, 96, 97, 98, 250, -3}) {
    canvas_.Clear();
    auto node = ShapeNode(kind, HRect{0, 0, 30, 20});
    node->m_SubType = kind;
    {
      PortScope scope(&canvas_);
      // Through the drawing walk, which also catches kinds the shape table lacks.
      v.__eq_draw_all(node.get(), HRect{}, HRect{-1000, -1000, 1000, 1000});
    }
    std::vector<std::string> lines = canvas_.Lines();
    ASSERT_EQ(lines.size(), 2u) << kind;
    EXPECT_EQ(lines[0], "LineTo 0,20 -> 30,0 pen 1x1 mode 8");
    EXPECT_EQ(lines[1].substr(0, 6 + std::to_string(kind).size() + 1), "Text \"" + std::to_string(kind) + "\"");
  }
}

TEST_F(ShapeDrawer, CornerArmsAndSquareDots) {
  CEqView& v = View(100);
  auto corner = ShapeNode(63, HRect{0, 0, 20, 50}, 2);
  {
    PortScope scope(&canvas_);
    v.eq_draw_variable_ulcorner(corner.get());
  }
  EXPECT_EQ(LinesOf(canvas_, DrawOp::kLine),
            (std::vector<std::string>{"LineTo 18,0 -> 0,0 pen 2x2 mode 8", "LineTo 0,0 -> 0,18 pen 2x2 mode 8"}));
  canvas_.Clear();
  auto dots = ShapeNode(82, HRect{0, 0, 21, 6}, 2);
  {
    PortScope scope(&canvas_);
    v.eq_draw_variable_squaredotted_line(dots.get());
  }
  std::vector<std::string> lines = LinesOf(canvas_, DrawOp::kLine);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "LineTo 1,3 -> 1,3 pen 2x2 mode 8");
  EXPECT_EQ(lines[4], "LineTo 17,3 -> 17,3 pen 2x2 mode 8");
}

TEST_F(ShapeDrawer, ZeroSizesAndThicknessesNeverFail) {
  CEqView& v = View(300);
  for (std::int32_t kind = 0; kind < 98; ++kind) {
    for (std::int32_t style : {0, 11, 29, 36}) {
      auto node = ShapeNode(kind, HRect{5, 5, 5, 5}, 0, style);
      PortScope scope(&canvas_);
      v.eq_draw_object(node.get());
      if (kind != 38) break;
    }
  }
  SUCCEED();
}

}  // namespace
}  // namespace vorne::test
