// Operations made in one undo step: none, one or several changes, undone and
// redone together, and the line spacing of a box.
#include "editor/OneUndoStep.h"
#include "editor/tests/EditorTestSupport.h"

namespace vorne::test {
namespace {

class OneUndoStepTest : public EditorTest {};

// The unit is fixed to points, so the plain numbers that Above returns can be compared with the
// numbers in the cases.
HUnit Points(float value) { return HUnit(kUnitPoint, value); }
float Above(CEq* box) { return box->GetBoxInfo()->m_LineSpace1.m_Value; }

TEST_F(OneUndoStepTest, TheChangesOfAStepAreOneUndoEntry) {
  struct StepCase {
    const char* name;
    std::vector<float> spaces;  // the space above set in turn
    int entries;
  };
  const std::vector<StepCase> cases = {
      {"nothing changed", {}, 0}, {"one change", {4}, 1}, {"three changes", {4, 5, 6}, 1}};
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    Open("\\B{\\C(a)}");
    PlaceCaret({}, 1);
    CEqEdit& ed = Editor();
    ed.m_ActionMgr.Clear();
    const float before = Above(ed.m_CurBox);
    {
      // The step ends when this object leaves its block, so the undo count is read only after the
      // closing brace.
      OneUndoStep one(ed);
      for (float space : c.spaces) {
        // The space below is 1 in each pass, so after the first pass only the space above differs,
        // and that alone must be accepted as a change.
        HUnit above = Points(space), below = Points(1);
        EXPECT_TRUE(ed.ELineSpacing(&above, &below));
      }
    }
    EXPECT_EQ(ed.m_ActionMgr.m_UndoCount, c.entries);
    // With no change there is no entry to undo, and back() on an empty vector would be undefined.
    if (c.spaces.empty()) continue;
    EXPECT_EQ(Above(ed.m_CurBox), c.spaces.back());
    ed.m_ActionMgr.Undo();
    // After 4, 5 and 6 one Undo must reach the value from before the step, not 5.
    EXPECT_EQ(Above(ed.m_CurBox), before);
    ed.m_ActionMgr.Redo();
    EXPECT_EQ(Above(ed.m_CurBox), c.spaces.back());
  }
}

TEST_F(OneUndoStepTest, LineSpacingRefusesNullAndUnchangedValues) {
  Open("\\B{\\C(a)}");
  PlaceCaret({}, 1);
  CEqEdit& ed = Editor();
  ed.m_ActionMgr.Clear();
  HUnit above = Points(3), below = Points(2);
  EXPECT_FALSE(ed.ELineSpacing(nullptr, &below));
  EXPECT_FALSE(ed.ELineSpacing(&above, nullptr));
  EXPECT_TRUE(ed.ELineSpacing(&above, &below));
  // Neither the two null calls nor this repeat may add an entry, which is why the count below is
  // still 1.
  EXPECT_FALSE(ed.ELineSpacing(&above, &below)) << "the same spacing again makes no step";
  EXPECT_EQ(ed.m_ActionMgr.m_UndoCount, 1);
}

}  // namespace
}  // namespace vorne::test
