#include <gtest/gtest.h>

#include "MathMLConvert/tests/TreeDump.h"
#include "MathMLConvert/tests/TreeTestHelpers.h"
#include "MathMLConvert/tree/CMlAccent.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/tree/CMlMatrix.h"
#include "MathMLConvert/tree/CMlMultiLine.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "MathMLConvert/tree/CMlUnicode.h"

TEST(MlConstructs, DivisionTemplatesHaveOneBox) {
  for (int t : {13, 54, 60}) {
    CMlFraction division(t, -1);
    EXPECT_EQ(division.GetNumOfChildren(), 1u) << t;
    EXPECT_EQ(division.GetDenoBox(), nullptr) << t;
  }
  CMlFraction fraction(6, -1);
  EXPECT_EQ(fraction.GetNumOfChildren(), 2u);
  EXPECT_EQ(fraction.GetChild(0), fraction.GetNumeBox());
  EXPECT_EQ(fraction.GetChild(1), fraction.GetDenoBox());
  fraction.SetTemplateNumber(13);
  EXPECT_NE(fraction.GetDenoBox(), nullptr);  // boxes stay as built
}

TEST(MlConstructs, MatrixCellsAreKeptColumnByColumn) {
  CMlMatrix matrix(3, 2, 1, 2);  // 3 rows, 2 columns
  ASSERT_EQ(matrix.GetNumOfChildren(), 6u);
  EXPECT_EQ(matrix.GetElementBox(2, 1), matrix.GetChild(5));
  EXPECT_EQ(matrix.GetElementBox(1, 0), matrix.GetChild(1));
  EXPECT_EQ(matrix.GetElementBox(0, 1), matrix.GetChild(3));
  EXPECT_EQ(matrix.GetElementBox(3, 0), nullptr);
  EXPECT_EQ(matrix.GetElementBox(0, -1), nullptr);
  // Every cell starts with the second parameter first.
  const st_matrixproperty* p = matrix.GetProperty(2, 1);
  EXPECT_EQ(p->firstCellValue, 2);
  EXPECT_EQ(p->secondCellValue, 1);
  EXPECT_FALSE(p->horizontalLine || p->verticalLine);
  matrix.SetProperty(9, 9, 0, 0, true, true);  // outside: ignored
  CMlMatrix negative(-4, 2, 0, 0);
  EXPECT_EQ(negative.GetNumOfChildren(), 0u);
}

TEST(MlConstructs, MultiScriptBoxOrder) {
  CMlMultiScript scripts(2, 1);
  ASSERT_EQ(scripts.GetNumOfChildren(), 7u);
  EXPECT_EQ(scripts.GetChild(0), scripts.GetBaseBox());
  EXPECT_EQ(scripts.GetChild(1), scripts.GetLeftDownScriptBox(0));
  EXPECT_EQ(scripts.GetChild(2), scripts.GetLeftUpScriptBox(0));
  EXPECT_EQ(scripts.GetChild(3), scripts.GetLeftDownScriptBox(1));
  EXPECT_EQ(scripts.GetChild(4), scripts.GetLeftUpScriptBox(1));
  EXPECT_EQ(scripts.GetChild(5), scripts.GetRightDownScriptBox(0));
  EXPECT_EQ(scripts.GetChild(6), scripts.GetRightUpScriptBox(0));
  EXPECT_EQ(scripts.GetRightUpScriptBox(1), nullptr);
}

TEST(MlConstructs, StrikeShapeOfAccentCodes) {
  struct Case {
    int shape, accent, expected;
  };
  for (const Case& c : {Case{-1, 0, 21}, Case{-1, 1, 23}, Case{-1, 2, 2}, Case{-1, 16, 16}, Case{-1, 17, 36},
                        Case{-1, 18, 37}, Case{-1, 19, 2}, Case{-1, 20, 3}, Case{-1, 21, 4}, Case{-1, 22, 25},
                        Case{-1, 23, 22}, Case{-1, 24, 24}, Case{-1, 30, 13}, Case{7, -1, 7}}) {
    CMlThrough through(c.shape, c.accent);
    EXPECT_EQ(through.m_iStrikeShape, c.expected) << c.shape << "," << c.accent;
  }
}

TEST(MlConstructs, LinesAddedLaterBecomeTheLines) {
  CMlMultiLine lines(1, 0, 0);
  for (int i = 0; i < 3; ++i) lines.AddChild(new CMlBox);
  lines.SetLinesLater();
  ASSERT_EQ(lines.m_iLines, 3);
  ASSERT_EQ(lines.m_lineBoxes.size(), 3u);
  for (unsigned long i = 0; i < 3; ++i) EXPECT_EQ(lines.m_lineBoxes[i], lines.GetChild(i));
}

TEST(MlConstructs, SingleLetterBoxes) {
  CMlBox symbol, text, unicode, two;
  symbol.AddChild(new CMlSymbol(1, 0));
  AddText(&text, "ab");
  unicode.AddChild(new CMlUnicode(0x3B1, 0));
  AddText(AddText(&two, "a"), "b");
  EXPECT_TRUE(symbol.HasSingleLetter());
  EXPECT_TRUE(text.HasSingleLetter());
  EXPECT_FALSE(unicode.HasSingleLetter());
  EXPECT_FALSE(two.HasSingleLetter());
}

TEST(MlConstructs, FenceSideAttributesLeaveTheFenceAlone) {
  CMlFence fence(0, 1, 2);
  CMlAttribute side = PresentAttribute();
  side.m_iStyle = 2;
  fence.SetRightAttribute(side);
  AddText(fence.m_pContentBox, "x");
  auto* accent = new CMlAccent(1, 3, -1);
  fence.m_pContentBox->AddChild(accent);
  auto* integral = new CMlIntegral(32, true, 1, 0);
  fence.m_pContentBox->AddChild(integral);
  EXPECT_EQ(DumpTree(&fence),
            "Fence t=0 left=1 right=2 rightAttr{style=2}\n"
            "  Box\n"
            "    Character \"x\"\n"
            "    Accent t=-1 placement=1 code=3\n"
            "      Box\n"
            "    Integral t=32 I(1,0)\n"
            "      Box\n"
            "      Box\n"
            "      Box\n");
}
