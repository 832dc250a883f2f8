// Paste: the clipboard's content in place of the selection as one undo
// step; copy then paste gives the same equation back, text of several lines
// splits the caret's line, and a failed paste changes nothing.
#include "editor/PasteAction.h"
#include "editor/TreeSteps.h"
#include "editor/tests/PasteTestSupport.h"
#include "platform/core/Limits.h"
#include "platform/ui/Beep.h"

namespace vorne::test {
namespace {

// Each case opens an equation, fills the clipboard, runs EPaste and compares the equation's text
// with a literal or with a copy taken earlier. Undo and redo then run on the same editor, so a
// paste has to leave both the content and the action list in a state that can be walked both ways.
// The failing cases compare text, undo count and redo count with values taken just before the
// call.
class PasteAction : public PasteTest {};

TEST_F(PasteAction, CopyThenPasteOfEveryExampleGivesTheSameText) {
  for (const auto& [name, text] : ExampleTexts()) {
    SCOPED_TRACE(name);
    CEqEdit& ed = OpenWhole(text);
    // The text to compare with is the editor's own output, not the example file's, so both sides
    // come from the same writer.
    const std::string original = ContentText(ed);
    ed.ESelect_All();
    ASSERT_TRUE(ed.ed_copy());
    ASSERT_TRUE(ClipboardFlavor(clip_flavor::kEquationText).has_value());
    // Counted after the copy, so only the paste lies between the two counts. The selection is
    // still on, which makes this paste a replacement of the whole content.
    const std::int32_t undoBefore = UndoCount();
    ASSERT_TRUE(ed.EPaste());
    EXPECT_EQ(UndoCount(), undoBefore + 1) << "a paste is one undo step";
    EXPECT_EQ(ContentText(ed), original);
    EXPECT_TRUE(LayoutIsFull());
    ASSERT_TRUE(ed.m_ActionMgr.Undo());
    EXPECT_EQ(ContentText(ed), original);
    ASSERT_TRUE(ed.m_ActionMgr.Redo());
    EXPECT_EQ(ContentText(ed), original);

    // The same text pasted at the end of the equation's first line runs on after it.
    ed.ESelect_All();
    // The second copy follows a fresh Select All, because the undo and redo above have moved
    // through the paste in between.
    ASSERT_TRUE(ed.ed_copy());
    // An equation of several lines has a multibox as root with the lines as its children; with a
    // single line the root is itself that line.
    CEq* firstLine = ed.m_Root->m_Type == EQ_MULTIBOX ? ed.m_Root->m_Child : ed.m_Root;
    // The selection is switched off by hand, otherwise the paste would replace it instead of
    // inserting at the caret. The caret fields are written directly too, so the refresh has to
    // come after them.
    ed.m_BlockOn = 0;
    ed.m_CurBox = firstLine;
    ed.m_CurNode = tree_steps::LastChild(firstLine);
    ed.ed_refresh_after_change();
    const std::string before = ContentText(ed);
    ASSERT_TRUE(ed.EPaste());
    // The merged text differs for each example, so only a change is required here; the exact
    // comparison is made after the undo.
    EXPECT_NE(ContentText(ed), before);
    EXPECT_TRUE(LayoutIsFull());
    ASSERT_TRUE(ed.m_ActionMgr.Undo());
    EXPECT_EQ(ContentText(ed), before) << "undo restores the exact text";
  }
}

// `box` is the path of child indexes from the root to the caret's box, and `count` is how many
// nodes stand before the caret. An empty path is the root. In the numerator case {0, 0, 0} goes
// through the template and its multi-line slot to the line pq, and count 1 puts the caret between
// p and q.
struct SplitCase {
  const char* name;
  std::string content;
  std::vector<int> box;
  int count;
  std::string pasted;
  std::string expected;
};

TEST_F(PasteAction, TextSplitsTheCaretsLineAndUndoRestoresIt) {
  // clang-format off
  const std::vector<SplitCase> cases = {
      {"one line between x and y", "\\B{\\C(xy)}", {}, 1, "\\B{\\C(ab)}", "\\B{\\C(xaby)}"},
      {"two lines between x and y", "\\B{\\C(xy)}", {}, 1, "\\M(1,2){\\B{\\C(a)}\\B{\\C(b)}}",
       "\\M(1,2){\\B{\\C(xa)}\\B{\\C(by)}}"},
      {"a line and an empty one", "\\B{\\C(xy)}", {}, 1, "\\M(1,2){\\B{\\C(a)}\\B{}}",
       "\\M(1,2){\\B{\\C(xa)}\\B{\\C(y)}}"},
      {"an empty line and a line", "\\B{\\C(xy)}", {}, 1, "\\M(1,2){\\B{}\\B{\\C(b)}}",
       "\\M(1,2){\\B{\\C(x)}\\B{\\C(by)}}"},
      {"a line and an empty one at the end of the line", "\\B{\\C(xy)}", {}, 2, "\\M(1,2){\\B{\\C(a)}\\B{}}",
       "\\M(1,2){\\B{\\C(xya)}\\B{}}"},
      {"three lines into the middle of three", "\\M(1,2){\\B{\\C(p)}\\B{\\C(xy)}\\B{\\C(q)}}", {1}, 1,
       "\\M(1,2){\\B{\\C(a)}\\B{\\C(b)}\\B{\\C(c)}}",
       "\\M(1,2){\\B{\\C(p)}\\B{\\C(xa)}\\B{\\C(b)}\\B{\\C(cy)}\\B{\\C(q)}}"},
      {"two lines into a multi-line numerator", "\\B{\\T(6){\\M(1,2){\\B{\\C(pq)}\\B{\\C(r)}}\\B{\\C(c)}\\V(23)}}",
       {0, 0, 0}, 1, "\\M(1,2){\\B{\\C(a)}\\B{\\C(b)}}",
       "\\B{\\T(6){\\M(1,2){\\B{\\C(pa)}\\B{\\C(bq)}\\B{\\C(r)}}\\B{\\C(c)}\\V(23)}}"},
      {"two lines into a one-line denominator", "\\B{\\T(6){\\B{\\C(n)}\\B{\\C(cd)}\\V(23)}}", {0, 1}, 1,
       "\\M(1,2){\\B{\\C(a)}\\B{\\C(b)}}", "\\B{\\T(6){\\B{\\C(n)}\\M(1,2){\\B{\\C(ca)}\\B{\\C(bd)}}\\V(23)}}"},
  };
  // clang-format on
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    CEqEdit& ed = Open(c.content);
    PlaceCaret(c.box, c.count);
    const std::string before = ContentText(ed);
    // The clipboard needs the whole equation text with its version header, while Open above takes
    // the bare content.
    SetClipboard({{clip_flavor::kEquationText, EquationText(c.pasted)}});
    ASSERT_TRUE(ed.EPaste());
    EXPECT_EQ(ContentText(ed), c.expected);
    EXPECT_TRUE(LayoutIsFull());
    EXPECT_TRUE(RedrawIsFull());
    ASSERT_TRUE(ed.m_ActionMgr.Undo());
    EXPECT_EQ(ContentText(ed), before);
    EXPECT_TRUE(LayoutIsFull());
    ASSERT_TRUE(ed.m_ActionMgr.Redo());
    EXPECT_EQ(ContentText(ed), c.expected);
    ASSERT_TRUE(ed.m_ActionMgr.Undo());
    EXPECT_EQ(ContentText(ed), before) << "the second undo reuses the deletion";
  }
}

TEST_F(PasteAction, PasteOverASelectionAndUndoBringsItBack) {
  CEqEdit& ed = Open("\\B{\\C(xyz)}");
  // Nodes 0 to 2 are x and y, so z stays and the result is abz.
  Select({}, 0, {}, 2);
  SetClipboard({{clip_flavor::kEquationText, EquationText("\\B{\\C(ab)}")}});
  ASSERT_TRUE(ed.EPaste());
  EXPECT_EQ(ContentText(ed), "\\B{\\C(abz)}");
  ASSERT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(ContentText(ed), "\\B{\\C(xyz)}");
  EXPECT_TRUE(ed.m_BlockOn) << "the replaced selection comes back selected";
  ASSERT_TRUE(ed.m_ActionMgr.Redo());
  EXPECT_EQ(ContentText(ed), "\\B{\\C(abz)}");
}

TEST_F(PasteAction, AFailedPasteLeavesTheEquationAndTheUndoListAlone) {
  // Equation text that is empty or does not load fails without an alert, while an empty clipboard
  // and unusable plain text show one.
  struct FailCase {
    const char* name;
    std::vector<std::pair<vorne::ScrapFlavorType, std::string>> clipboard;
    bool alert;  // "nothing could be pasted" is shown
  };
  // The literal is split because a hex escape takes every hex digit that follows: written in one
  // piece, \x01b would be the single character 0x1B and not 0x01 followed by b.
  const std::string controlBytes =
      "a\x01"
      "b";
  // clang-format off
  const std::vector<FailCase> cases = {
      {"an empty clipboard", {}, true},
      {"equation text without content", {{clip_flavor::kEquationText, EquationText("\\B{}")}}, false},
      {"equation text that does not load", {{clip_flavor::kEquationText, "\\CONTENT{"}}, false},
      {"text with a control character", {{clip_flavor::kText, controlBytes}}, true},
      {"text over the input limit", {{clip_flavor::kText, std::string(vorne::limits::kMaxEquationTextBytes + 1, 'x')}},
       true},
      {"text no recogniser takes, too long for a box", {{clip_flavor::kText, std::string(40000, '\xFF')}}, true},
  };
  // clang-format on
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.name);
    CEqEdit& ed = Open("\\B{\\C(xyz)}");
    // Something to undo and something to redo, both kept by a failed paste.
    PlaceCaret({}, 3);
    // Typing p and undoing it leaves a step to redo, whose count must survive the failed paste.
    ASSERT_TRUE(ed.EChar('p'));
    ASSERT_TRUE(ed.m_ActionMgr.Undo());
    // With x and y selected, a paste that deleted the selection before finding out that it cannot
    // insert would show up in the text.
    Select({}, 0, {}, 2);
    const std::string before = ContentText(ed);
    const std::int32_t undo = UndoCount();
    const std::int32_t redo = ed.m_ActionMgr.m_RedoCount;
    // Without a step to redo, the comparison of the redo count below would prove nothing.
    ASSERT_GT(redo, 0);
    SetClipboard(c.clipboard);
    alerts_->Clear();
    EXPECT_FALSE(ed.EPaste());
    EXPECT_EQ(ContentText(ed), before);
    EXPECT_EQ(UndoCount(), undo);
    EXPECT_EQ(ed.m_ActionMgr.m_RedoCount, redo);
    EXPECT_EQ(!alerts_->Shown().empty(), c.alert);
    // A drop reports its failure itself.
    alerts_->Clear();
    // The flag is global, so it is cleared straight after the call. EXPECT lets the test run on
    // after a failure; an ASSERT would return with the flag still set for later tests.
    g_PastedFromDragAndDrop = 1;
    EXPECT_FALSE(ed.EPaste());
    g_PastedFromDragAndDrop = 0;
    EXPECT_TRUE(alerts_->Shown().empty());
  }
}

TEST_F(PasteAction, ASelectedTemplatePartIsNotReplaced) {
  CEqEdit& ed = Open("\\B{\\T(6){\\B{\\C(a)}\\B{\\C(b)}\\V(23)}}");
  // The state is built by hand: the current box is the root, but the current node is the
  // fraction's first slot, which is no child of the root. The assertion below confirms that the
  // editor takes this for a selected template part.
  ed.m_BlockOn = 1;
  ed.m_CurNode = NodeAt(ed.m_Root, {0, 0});
  ed.m_CurBox = ed.m_Root;
  ASSERT_TRUE(ed.ed_template_child_selected());
  SetClipboard({{clip_flavor::kEquationText, EquationText("\\B{\\C(q)}")}});
  vorne::ResetBeepCount();
  EXPECT_FALSE(ed.EPaste());
  EXPECT_EQ(vorne::BeepCount(), 0) << "silently";
}

}  // namespace
}  // namespace vorne::test
