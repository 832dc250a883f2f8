// The current-character information: the five lines for a table of caret
// positions and selections, and when the window's lines are left alone.
#include "app/application/CurrentCharacterInfo.h"
#include "editor/tests/EditorTestSupport.h"

namespace vorne::test {
namespace {

class CurrentCharacterInfo : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    CEqPref::sShowCurrentCharInfo = 1;
  }
  CharacterInfoLines Lines() { return DescribeCurrentCharacter(Editor()); }
};

// x, a fraction a over b, a fence round y, an em space, a plus sign.
constexpr const char kEquation[] =
    "\\B{\\C(x)\\T(6){\\B{\\C(a)}\\B{\\C(b)}\\V(23)}\\T(0,3){\\B{\\C(y)}\\V(3)\\V(4)}\\SP(6)\\S(378)}";

struct StructureCase {
  const char* name;
  std::vector<int> box;
  int count;
  std::string structure;
};

TEST_F(CurrentCharacterInfo, TheStructureLineNamesWhatHoldsTheCaret) {
  // clang-format off
  const std::vector<StructureCase> cases = {
      {"after x in the equation", {}, 1, "Equation Box"},
      {"at the start: the first node", {}, 0, "Equation Box"},
      {"in the numerator", {1, 0}, 1, "Vertical Fraction"},
      {"at the start of the denominator", {1, 1}, 0, "Vertical Fraction"},
      {"in the fence", {2, 0}, 1, "Left Right Fence"},
  };
  // clang-format on
  Open(kEquation);
  for (const StructureCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceCaret(c.box, c.count);
    const CharacterInfoLines lines = Lines();
    EXPECT_EQ(lines[4], c.structure);
    EXPECT_NE(lines[0], "");
    EXPECT_NE(lines[2], "");
  }
}

TEST_F(CurrentCharacterInfo, AnEmptyEquationDescribesOnlyItsBox) {
  Open("");
  PlaceCaret({}, 0);
  EXPECT_EQ(Lines(), (CharacterInfoLines{"", "", "", "", "Equation Box"}));
}

TEST_F(CurrentCharacterInfo, ALetterShowsItsCodeSizeAndStyle) {
  Open(kEquation);
  PlaceCaret({}, 1);
  const CharacterInfoLines lines = Lines();
  EXPECT_EQ(lines[3], "'x'  (Character :  ASCII: 120, Hexa: 0x78)");
  // The factory sizes are in Q (a quarter millimetre): 14 Q is 9.92 points.
  EXPECT_EQ(lines[1], "Full Size (14 \u7D1A)  /  Variable Style ");
  EXPECT_EQ(lines[2].rfind("9.92 pt  (View size: 9.92 pt, Bound H x W: ", 0), 0u) << lines[2];
  // At twice the view rate the view size doubles.
  Open(kEquation, 200);
  PlaceCaret({}, 1);
  EXPECT_EQ(Lines()[2].rfind("9.92 pt  (View size: 19.84 pt, Bound H x W: ", 0), 0u) << Lines()[2];
  // A style outside the named ones is shown by number.
  Editor().m_CurNode->m_Style = 20;
  EXPECT_NE(Lines()[1].find("Other Style (20)"), std::string::npos) << Lines()[1];
}

TEST_F(CurrentCharacterInfo, FenceLevelsReadAsHeightOrWidth) {
  Open(kEquation);
  CEq* fence = NodeAt(Editor().m_Root, {2});
  fence->GetTemplateInfo()->m_TempFlag = 2;
  PlaceCaret({2, 0}, 1);
  EXPECT_EQ(Lines()[4], "Left Right Fence (Height Level: +2)");
  // An over box stretches sideways.
  fence->m_SubType = EQTEMP_over;
  fence->GetTemplateInfo()->m_TempFlag = -1;
  EXPECT_EQ(Lines()[4], "Over Box (Width Level: -1)");
}

TEST_F(CurrentCharacterInfo, ASymbolAndASpace) {
  Open(kEquation);
  PlaceCaret({}, 5);
  Editor().m_CurNode->m_Style = 0;
  CharacterInfoLines lines = Lines();
  EXPECT_NE(lines[3].find("Symbol Name: "), std::string::npos) << lines[3];
  EXPECT_NE(lines[1].find("Default Symbol Style"), std::string::npos) << lines[1];
  PlaceCaret({}, 4);
  lines = Lines();
  EXPECT_EQ(lines[2].rfind("EM Space  (View Rate Width: ", 0), 0u) << lines[2];
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "");
}

TEST_F(CurrentCharacterInfo, StretchyShapesByKind) {
  Open(kEquation);
  CEqEdit& ed = Editor();
  // The fraction's bar selected on its own.
  CEq* bar = NodeAt(ed.m_Root, {1, 2});
  ASSERT_EQ(bar->m_Type, EQ_VARIABLE);
  ed.m_BlockOn = 1;
  ed.m_BlockNode1 = ed.m_BlockNode2 = bar;
  const struct {
    int shape;
    const char* line;
  } cases[] = {{22, "Vertical Line (Direct drawing)"},
               {3, "Left Parenthesis (Variable symbol)"},
               {95, "Variable symbol or Direct drawing (Unknown name)"}};
  for (const auto& c : cases) {
    bar->m_SubType = c.shape;
    EXPECT_EQ(Lines()[3], c.line);
  }
  EXPECT_EQ(Lines()[4], "Vertical Fraction");
}

TEST_F(CurrentCharacterInfo, ASelectionIsDescribedAtTheNodeItEndsOn) {
  Open(kEquation);
  // x selected forwards: x itself; the fraction and fence selected backwards: the fraction.
  Select({}, 0, {}, 1);
  EXPECT_EQ(Lines()[3], "'x'  (Character :  ASCII: 120, Hexa: 0x78)");
  Select({}, 3, {}, 1);
  EXPECT_EQ(Lines()[4], "Equation Box");
  EXPECT_EQ(Lines()[0], "");
}

TEST_F(CurrentCharacterInfo, TheWindowsLinesChangeOnlyWhenAllIsThere) {
  Open(kEquation);
  PlaceCaret({}, 1);
  ui::PaneDescription root;
  root.classId = ui::kClassView;
  for (ui::PaneIDT id : kCharacterInfoLinePanes) {
    ui::PaneDescription line;
    line.classId = ui::kClassCaption;
    line.id = id;
    line.text = "old";
    root.children.push_back(line);
  }
  auto window = std::make_unique<ui::LPane>(root);
  for (const ui::PaneDescription& line : root.children) window->AddSubPane(std::make_unique<ui::LPane>(line));
  auto line = [&](int i) { return window->FindPaneByID(kCharacterInfoLinePanes[i])->GetDescriptor(); };

  CEqPref::sShowCurrentCharInfo = 0;
  UpdateCurrentCharacterInfo(*window, &Editor());
  EXPECT_EQ(line(3), "old");
  CEqPref::sShowCurrentCharInfo = 1;
  UpdateCurrentCharacterInfo(*window, nullptr);
  EXPECT_EQ(line(3), "old");
  UpdateCurrentCharacterInfo(*window, &Editor());
  EXPECT_EQ(line(3), "'x'  (Character :  ASCII: 120, Hexa: 0x78)");
  EXPECT_EQ(line(4), "Equation Box");
}

}  // namespace
}  // namespace vorne::test
