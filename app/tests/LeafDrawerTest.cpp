/*
 * Calls the view's draw methods for single equation nodes and compares the recorded canvas
 * operations with positions worked out from the nodes' own frames, bounds and character metrics.
 * Load builds the equation for a view rate, Find picks the node, and PortScope directs the drawing
 * to the canvas. The canvas is cleared before a draw whose operations are counted or indexed, so
 * that what loading may have recorded is not taken for the result. The pen ratio test needs no
 * equation, only the canvas.
 */
#include "app/tests/ViewTestSupport.h"
#include "model/CColorTable.h"
#include "model/UnicodeCharacter.h"

namespace vorne::test {
namespace {

class LeafDrawer : public ViewTest {
 protected:
  RecordingCanvas canvas_;
};

TEST_F(LeafDrawer, CharacterSitsOnItsBaselineLessItsBearing) {
  for (short rate : {100, 300}) {
    CEqView& v = Load("\\C(x)\\S(57)", rate, &canvas_);
    canvas_.Clear();
    CEq* x = Find(v.m_Eqn->m_Root, EQ_CHAR, EQCHAR_SINGLE);
    CEq* alpha = Find(v.m_Eqn->m_Root, EQ_CHAR, EQCHAR_SYMBOL);
    ASSERT_TRUE(x && alpha);
    {
      PortScope scope(&canvas_);
      v.eq_draw_english(x);
      // The order of the two calls matters: the checks below take operation 0 for the letter and
      // operation 1 for the symbol.
      v.eq_draw_symbol(alpha);
    }
    ASSERT_EQ(canvas_.Ops().size(), 2u) << rate;
    const DrawOp& op = canvas_.Ops()[0];
    EXPECT_EQ(op.text, "x");
    // The pen starts at the character's origin, not at its ink, so the left bearing is taken off.
    // With frame left 20, bounds left 3 and bearing 2 the pen stands at 21.
    EXPECT_EQ(op.pen.pnLoc.h, x->m_Frame.left + x->m_Bounds.left - x->m_CharInfo.m_LeftBearing) << rate;
    EXPECT_EQ(op.pen.pnLoc.v, x->m_Frame.bottom - x->m_CharInfo.m_Descent) << rate;
    EXPECT_EQ(op.font.mode, srcOr);
    const DrawOp& sym = canvas_.Ops()[1];
    // A symbol is drawn by the low byte of its glyph number, not by its code 57. The cast keeps a
    // byte above 127 from comparing as a negative char.
    EXPECT_EQ(static_cast<std::uint8_t>(sym.text[0]), CEqn::eq_get_symbol(alpha->m_Code)->m_Glyph & 0xFF);
    EXPECT_EQ(sym.pen.pnLoc.v, alpha->m_Frame.bottom - alpha->m_CharInfo.m_Descent);
  }
}

// A character held by its code point is one text drawing of its UTF-8, on
// the baseline as every character.
TEST_F(LeafDrawer, UnicodeCharacterIsDrawnByCodePoint) {
  CEqView& v = Load("\\u(119808)", 200, &canvas_);
  canvas_.Clear();
  CEq* bold = Find(v.m_Eqn->m_Root, EQ_CHAR, EQCHAR_UNICODE);
  ASSERT_NE(bold, nullptr);
  EXPECT_GT(bold->m_Frame.right - bold->m_Frame.left, 0);
  {
    PortScope scope(&canvas_);
    v.eq_draw_object(bold);
  }
  ASSERT_EQ(canvas_.Ops().size(), 1u);
  const DrawOp& op = canvas_.Ops()[0];
  EXPECT_TRUE(op.unicode);
  // The four bytes are the UTF-8 form of code point 119808, which is U+1D400.
  EXPECT_EQ(op.text, "\xF0\x9D\x90\x80");
  EXPECT_EQ(op.pen.pnLoc.h, bold->m_Frame.left + bold->m_Bounds.left - bold->m_CharInfo.m_LeftBearing);
  EXPECT_EQ(op.pen.pnLoc.v, bold->m_Frame.bottom - bold->m_CharInfo.m_Descent);
}

TEST_F(LeafDrawer, EmptySlotOutlineOnlyWithoutNestShades) {
  CEqView& v = Load("\\T(6,0){\\B{}\\B{}\\V(23)}", 300, &canvas_);
  CEq* slot = nullptr;
  // Both boxes are empty, and without a break the loop ends on the last of them.
  for (CEq* n = Find(v.m_Eqn->m_Root, EQ_TEMPLATE)->m_Child; n; n = n->m_Next)
    if (n->m_Type == EQ_BOX && !n->m_Child) slot = n;
  ASSERT_NE(slot, nullptr);
  v.m_Eqn->m_ShowEmptyBox = 1;
  {
    PortScope scope(&canvas_);
    v.eq_draw_box(slot);
  }
  const HRect& f = slot->m_Frame;
  auto at = [](long x, long y) { return std::to_string(x) + "," + std::to_string(y); };
  // The order of the strokes is part of the check: from the top left corner down, right, up and
  // back, on the frame's own edges.
  EXPECT_EQ(canvas_.Lines(), (std::vector<std::string>{
                                 "LineTo " + at(f.left, f.top) + " -> " + at(f.left, f.bottom) + " pen 1x1 mode 8",
                                 "LineTo " + at(f.left, f.bottom) + " -> " + at(f.right, f.bottom) + " pen 1x1 mode 8",
                                 "LineTo " + at(f.right, f.bottom) + " -> " + at(f.right, f.top) + " pen 1x1 mode 8",
                                 "LineTo " + at(f.right, f.top) + " -> " + at(f.left, f.top) + " pen 1x1 mode 8"}));
  EXPECT_EQ(canvas_.Ops()[0].fore, (RGBColor{0x9D00, 0x9D00, 0x9D00}));
  canvas_.Clear();
  v.m_Eqn->m_ShowNestLevel = 1;
  COLOR_UNIT colour{};
  colour.uid = kFirstUserColorUID + 2;
  colour.red = 0xFFFF;
  colour.tint = 1;
  colour.model = kColorModelRGB;
  // The box names its background by uid, so the colour has to be in the table before the draw. A
  // negative result would mean it was not added.
  ASSERT_GE(v.m_Eqn->m_ColorTable->appendWithFixedUID(colour), 0);
  slot->m_BackColor = colour.uid;
  {
    PortScope scope(&canvas_);
    v.eq_draw_box(slot);
  }
  // Only the coloured background remains under nest shading.
  ASSERT_EQ(canvas_.Lines().size(), 1u) << slot->m_Frame.left << "," << slot->m_Frame.top << "," << slot->m_Frame.right
                                        << "," << slot->m_Frame.bottom << " uid " << colour.uid;
  EXPECT_EQ(canvas_.Lines()[0].substr(0, 8), "FillRect");
}

TEST_F(LeafDrawer, ControlMarksScaleWithTheViewRate) {
  for (short rate : {100, 300}) {
    CEqView& v = Load("\\C(x)\\VP{\\C(y)}", rate, &canvas_);
    v.m_Eqn->m_ShowControl = 1;
    canvas_.Clear();
    CEq* phantom = Find(v.m_Eqn->m_Root, EQ_VPHANTOM);
    ASSERT_NE(phantom, nullptr);
    // Fixed numbers make the result independent of fonts. Bounds count from the frame's corner, so
    // L = 10, T = 0 + 4 = 4 and B = 0 + 26 = 26.
    phantom->m_Frame = HRect{10, 0, 20, 30};
    phantom->m_Bounds = HRect{0, 4, 10, 26};
    {
      PortScope scope(&canvas_);
      v.eq_draw_vphantom(phantom);
    }
    const long g = rate / 100;
    const long L = phantom->m_Frame.left + phantom->m_Bounds.left, T = phantom->m_Frame.top + phantom->m_Bounds.top,
               B = phantom->m_Frame.top + phantom->m_Bounds.bottom;
    std::vector<std::string> lines = canvas_.Lines();
    ASSERT_EQ(lines.size(), 5u) << ::testing::PrintToString(lines);
    // The bar starts one unit right of L and is one unit wide: 11 to 12 at rate 100, 13 to 16 at
    // rate 300.
    EXPECT_EQ(lines[4], "FillRect " + std::to_string(L + g) + "," + std::to_string(T) + "," +
                            std::to_string(L + 2 * g) + "," + std::to_string(B));
    canvas_.Clear();
    v.m_Eqn->m_ShowControl = 0;
    {
      PortScope scope(&canvas_);
      v.eq_draw_vphantom(phantom);
      // The phantom can stand in for a tab here, because with control marks off neither method may
      // draw.
      v.eq_draw_tab(phantom);
    }
    EXPECT_TRUE(canvas_.Ops().empty());
  }
}

TEST_F(LeafDrawer, PenRatioCommentOnlyWhenItRoundsToSomething) {
  PortScope scope(&canvas_);
  // 0.004 is 0.4 hundredths and rounds to 0, so nothing is recorded, while 0.63 gives the 63 that
  // ends the comment below.
  SetPenRatio(0.004);
  EXPECT_TRUE(canvas_.Ops().empty());
  SetPenRatio(0.63);
  EXPECT_EQ(canvas_.Lines(), (std::vector<std::string>{"PicComment 182 0 100 0 63"}));
}

TEST_F(LeafDrawer, IntegralSignsSitOneAdvanceApartCentredInTheFrame) {
  CEqView& v = Load("\\T(30,0){\\B{\\C(x)}\\I(0,3)}", 300, &canvas_);
  canvas_.Clear();
  CEq* integral = Find(v.m_Eqn->m_Root, EQ_INTEGRAL);
  ASSERT_NE(integral, nullptr);
  {
    PortScope scope(&canvas_);
    v.eq_draw_int(integral);
  }
  std::vector<DrawOp> signs;
  for (const DrawOp& op : canvas_.Ops())
    if (op.kind == DrawOp::kText) signs.push_back(op);
  ASSERT_EQ(signs.size(), 3u);
  const long advance = integral->m_CharInfo.m_Width;
  EXPECT_EQ(signs[1].pen.pnLoc.h - signs[0].pen.pnLoc.h, advance);
  EXPECT_EQ(signs[2].pen.pnLoc.h - signs[1].pen.pnLoc.h, advance);
  const HCharInfo& m = integral->m_CharInfo;
  const long w = std::abs(integral->m_Frame.right - integral->m_Frame.left);
  // Three signs cover one glyph box and two advances, and half of the remaining width goes to the
  // left, rounded up. A frame of 50, a box of 15 and an advance of 10 give (50 - 15 - 20 + 1) / 2
  // = 8.
  const long offset = static_cast<short>((w - std::abs(m.m_GlyphBox.right - m.m_GlyphBox.left) - 2 * advance + 1) / 2);
  EXPECT_EQ(signs[0].pen.pnLoc.h, integral->m_Frame.left + offset - m.m_LeftBearing);
}

TEST_F(LeafDrawer, MultiboxRuleUnderAMarkedLine) {
  CEqView& v = Load("\\C(a)", 300, &canvas_);
  CEq* multibox = v.m_Eqn->m_Root;
  ASSERT_EQ(multibox->m_Type, EQ_MULTIBOX);
  CEq* line = multibox->m_Child;
  ASSERT_NE(line, nullptr);
  // The equation's only line is also its last. Without the flag the empty result would prove
  // nothing about the last line.
  line->m_Flags |= EQF_UNDERLINE4;
  canvas_.Clear();
  {
    PortScope scope(&canvas_);
    v.eq_draw_multibox(multibox);
  }
  EXPECT_TRUE(canvas_.Ops().empty());  // the last line never gets a rule
}

}  // namespace
}  // namespace vorne::test
