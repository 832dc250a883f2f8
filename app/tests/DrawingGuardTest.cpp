/*
 * Drawing an equation must leave the canvas's pen and colours as it found them, and these tests
 * hold it to that. The fixture puts distinctive values on a recording canvas, a drawing call runs,
 * and the same values are compared afterwards. One test drives the drawing environment directly
 * through prepare and finish; the other sends made-up shapes and the nodes of a loaded equation
 * through the view's drawing calls. The two helpers must agree on their values, and Distinctive
 * has to come before the drawing under test.
 */
#include "app/tests/ViewTestSupport.h"
#include "app/view/CDrawingEnv.h"
#include "model/CColorTable.h"

#include <functional>

namespace vorne::test {
namespace {

class DrawingGuard : public ViewTest {
 protected:
  // Width differs from height and all six colour components differ, so a restore that swaps two of
  // them is noticed.
  void Distinctive(Canvas& port) {
    port.PenSize(3, 4);
    port.PenMode(patBic);
    port.PenPat(kLightGrayPattern);
    port.MoveTo(7, 9);
    port.RGBForeColor(RGBColor{1, 2, 3});
    port.RGBBackColor(RGBColor{4, 5, 6});
  }
  // Compares pen size, mode, pattern and both colours; the pen's location is not part of the
  // check.
  void ExpectUnchanged(const Canvas& port, const std::string& what) {
    PenState pen;
    port.GetPenState(pen);
    EXPECT_EQ(pen.pnSize.h, 3) << what;
    EXPECT_EQ(pen.pnSize.v, 4) << what;
    EXPECT_EQ(pen.pnMode, patBic) << what;
    EXPECT_EQ(pen.pnPat, kLightGrayPattern) << what;
    EXPECT_EQ(port.ForeColor(), (RGBColor{1, 2, 3})) << what;
    EXPECT_EQ(port.BackColor(), (RGBColor{4, 5, 6})) << what;
  }
  RecordingCanvas canvas_;
};

TEST_F(DrawingGuard, PrepareSetsKnownColoursOnlyAndFinishRestoresAll) {
  CEqView& v = Load("\\C(x)", 300, &canvas_);
  PortScope scope(&canvas_);
  Distinctive(canvas_);
  COLOR_UNIT red{};
  red.uid = kFirstUserColorUID + 1;
  red.red = 0xFFFF;
  red.tint = 1;
  red.model = kColorModelRGB;
  ASSERT_GE(v.m_Eqn->m_ColorTable->appendWithFixedUID(red), 0);
  COLOR_UNIT clear = red;
  clear.uid = kFirstUserColorUID + 2;
  clear.tint = 0;
  ASSERT_GE(v.m_Eqn->m_ColorTable->appendWithFixedUID(clear), 0);
  CDrawingEnv env(&v);
  EXPECT_EQ(env.prepare(static_cast<unsigned>(clear.uid)), 0);  // a colour of no tint is not applied
  EXPECT_EQ(canvas_.ForeColor(), (RGBColor{1, 2, 3}));
  EXPECT_EQ(env.prepare(99999), 0);  // not in the table
  EXPECT_EQ(canvas_.ForeColor(), (RGBColor{1, 2, 3}));
  {
    EXPECT_EQ(env.prepare(static_cast<unsigned>(red.uid)), 1);
    EXPECT_EQ(canvas_.ForeColor(), (RGBColor{red.red, red.green, red.blue}));
    // Pure red would give unequal components, so equal ones show that the grey setting was
    // applied. It is switched off again because the view is still in use.
    v.m_Eqn->m_Gray = 1;
    env.prepare(static_cast<unsigned>(red.uid));
    const RGBColor grey = canvas_.ForeColor();
    EXPECT_EQ(grey.red, grey.green);
    EXPECT_EQ(grey.green, grey.blue);
    v.m_Eqn->m_Gray = 0;
  }
  // Changed by hand after several prepare calls: the single finish must bring back the state from
  // before the first one, including settings that were altered outside the environment.
  canvas_.PenSize(9, 9);
  canvas_.PenMode(patXor);
  canvas_.RGBBackColor(kWhiteColor);
  env.finish();
  ExpectUnchanged(canvas_, "finish");
  CDrawingEnv noView(nullptr);
  EXPECT_EQ(noView.prepare(static_cast<unsigned>(red.uid)), 0);
}

// Every drawing operation leaves the pen and colours as it found them, on
// every way out: shapes of every kind (bold, with the marker), empty and
// unknown ones, leaves and marks.
TEST_F(DrawingGuard, EveryOperationRestoresPenAndColours) {
  CEqView& v = Load(
      "\\C(x)\\S(57)\\T(30,0){\\B{\\C(y)}\\I(1,2)}\\L(450,1)\\VP{\\C(q)}\\HP{\\C(r)}\\&\\SP(5)\\SP(31)\\MS\\MSH(4)",
      300, &canvas_);
  // These switches turn on optional drawing, so that its ways out are covered too.
  v.m_Eqn->m_ShowControl = 1;
  v.m_Eqn->m_ShowEmptyBox = 1;
  v.m_Eqn->m_ShowBoldLargeSymbol = 1;
  PortScope scope(&canvas_);
  // The remainder of -1 by 37 stays -1 in C++, so the first pass also hands a negative last
  // argument to ShapeNode. The second frame has no area.
  for (std::int32_t kind = -1; kind <= 99; ++kind) {
    for (HRect frame : {HRect{0, 0, 60, 40}, HRect{3, 3, 3, 3}}) {
      auto node = ShapeNode(kind, frame, 2, kind % 37);
      node->m_Flags |= EQF_FACE;
      node->m_CharInfo.m_Face = kFaceBold;
      Distinctive(canvas_);
      v.eq_draw_object(node.get());
      ExpectUnchanged(canvas_, "shape kind " + std::to_string(kind));
    }
  }
  // A std::function, because a lambda held in auto could not call itself by name. The loop follows
  // siblings, the recursion goes into children, and a null child ends it.
  std::function<void(CEq*)> walk = [&](CEq* n) {
    for (; n; n = n->m_Next) {
      // Set afresh for each node, so that a change left by one is not reported again for the next.
      Distinctive(canvas_);
      if (!n->m_Child) v.eq_draw_object(n);
      if (n->m_Type == EQ_MULTIBOX) v.eq_draw_multibox(n);
      v.eq_draw_box_background(n);
      ExpectUnchanged(canvas_, "node kind " + std::to_string(n->m_Type));
      walk(n->m_Child);
    }
  };
  walk(v.m_Eqn->m_Root);
  // Without this the test would also pass if nothing had been drawn at all.
  EXPECT_FALSE(canvas_.Ops().empty());
}

}  // namespace
}  // namespace vorne::test
