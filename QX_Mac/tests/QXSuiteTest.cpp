// Every question of the selection suite over a table of selections, and
// the edit requests it starts.
#include "LayoutFixture.h"
#include "QX_Mac/ProcessCmdUtils.h"
#include "QX_Mac/QXSuite.h"
#include "QX_Mac/RequestThread.h"

namespace vorne::qxplugin::test {
namespace {

class SelectionSuite : public LayoutTest {
 protected:
  void SetUp() override {
    // Has to run first: the document and the EPS paths used below come from the base fixture.
    LayoutTest::SetUp();
    secondEq = host.PlaceFileInFrame(doc, eq2, {200, 100, 260, 130});
    thirdEq = host.PlaceFileInFrame(doc, eq3, {300, 100, 360, 130});
  }
  std::int32_t ProcessAbababaForTest() { return ProcessAbababa(context, inlineEq); }
  // A selection in the fixture's story. Equal start and end make a caret.
  pagehost::TextRange Range(std::int32_t start, std::int32_t end) const { return {doc, story, start, end}; }
  pagehost::ItemRef secondEq, thirdEq;
};

// "Hello \uFFFCworld\rSecond line\r": the anchor at 6, the final return at 24.
constexpr std::int32_t kStoryLength = 25;

TEST_F(SelectionSuite, EveryQueryOverEverySelection) {
  struct Case {
    const char* name;
    std::vector<pagehost::ItemRef> items;
    // Without a value there is no text selection, which is not the same as a caret.
    std::optional<pagehost::TextRange> text;
    bool canEdit, canInline;
    pagehost::ItemRef equation;  // GetSelectedEquationRef; invalid: false
    // Counts selected frames only, so a text range that holds an anchored equation still gives 0.
    std::int32_t count;
    bool selectedInline, frame, equationSelected, textBlock, graphicFrame, cursorInText;
    // Without a value GetSelectedText answers false. An empty string means it answers true with no
    // characters, as for a caret or for the anchor alone, since anchors are left out: range 4 to 9
    // gives "o wo".
    std::optional<std::u32string> selectedText;
    pagehost::ItemRef graphicFrameRef;  // invalid: false
  };
  const pagehost::ItemRef none;
  // Some answers are easy to get wrong. With several frames, the equation is the first one that is
  // an equation and the graphic frame the first of the selection. A caret before an anchor counts
  // as an equation selected but yields no reference; selecting the anchor itself does the reverse.
  // The caret counts as in text at 15 and 25, but not at 0 or at 24, right before the final
  // return.
  const Case cases[] = {
      {"nothing", {}, {}, false, false, none, 0, false, false, false, false, false, false, {}, none},
      {"one equation frame", {freeEq}, {}, true, false, freeEq, 1, false, true, true, false, true, false, {}, freeEq},
      {"a picture frame and an equation",
       {pictureFrame, freeEq},
       {},
       true,
       false,
       freeEq,
       2,
       false,
       false,
       false,
       false,
       true,
       false,
       {},
       pictureFrame},
      {"three equations",
       {freeEq, secondEq, thirdEq},
       {},
       true,
       false,
       freeEq,
       3,
       false,
       false,
       false,
       false,
       true,
       false,
       {},
       freeEq},
      {"an inline equation as an item",
       {inlineEq},
       {},
       true,
       false,
       inlineEq,
       1,
       true,
       true,
       true,
       false,
       true,
       false,
       {},
       inlineEq},
      {"caret before an anchored equation",
       {},
       Range(kInlineAt, kInlineAt),
       false,
       true,
       none,
       0,
       false,
       false,
       true,
       false,
       false,
       true,
       U"",
       none},
      {"the anchor character",
       {},
       Range(kInlineAt, kInlineAt + 1),
       false,
       true,
       inlineEq,
       0,
       false,
       false,
       false,
       true,
       false,
       true,
       U"",
       none},
      {"a range holding an anchor",
       {},
       Range(4, 9),
       false,
       true,
       none,
       0,
       false,
       false,
       false,
       true,
       false,
       true,
       U"o wo",
       none},
      {"caret at the story's start",
       {},
       Range(0, 0),
       false,
       true,
       none,
       0,
       false,
       false,
       false,
       false,
       false,
       false,
       U"",
       none},
      {"caret before the final return",
       {},
       Range(24, 24),
       false,
       true,
       none,
       0,
       false,
       false,
       false,
       false,
       false,
       false,
       U"",
       none},
      {"caret at the story's end",
       {},
       Range(kStoryLength, kStoryLength),
       false,
       true,
       none,
       0,
       false,
       false,
       false,
       false,
       false,
       true,
       U"",
       none},
      {"caret mid-paragraph",
       {},
       Range(15, 15),
       false,
       true,
       none,
       0,
       false,
       false,
       false,
       false,
       false,
       true,
       U"",
       none},
      {"an equation frame and a caret",
       {freeEq},
       Range(15, 15),
       true,
       true,
       freeEq,
       1,
       false,
       true,
       true,
       false,
       true,
       true,
       U"",
       freeEq},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets both kinds of selection together, since the last case has a frame and a caret at once.
    host.SetSelections(c.items, c.text);
    QXSuiteASB suite(context);
    EXPECT_EQ(suite.CanEditEquation(), c.canEdit);
    EXPECT_EQ(suite.CanInlineEquation(), c.canInline);
    // Starts invalid, so a query that answers false must also have left it invalid.
    pagehost::ItemRef equation;
    EXPECT_EQ(suite.GetSelectedEquationRef(equation), c.equation.IsValid());
    EXPECT_EQ(equation, c.equation);
    EXPECT_EQ(suite.GetSelectionCount(), c.count);
    EXPECT_EQ(suite.IsSelectedInlineEquation(), c.selectedInline);
    pagehost::ItemRef frame;
    // Only the answer is checked. It is true for exactly one selected frame and false for two or
    // three.
    EXPECT_EQ(suite.GetSelectedFrame(frame), c.frame);
    EXPECT_EQ(suite.IsEquationSelected(), c.equationSelected);
    EXPECT_EQ(suite.IsTextBlockSelected(), c.textBlock);
    EXPECT_EQ(suite.IsGraphicFrameSelected(), c.graphicFrame);
    EXPECT_EQ(suite.IsCursorInTextBox(), c.cursorInText);
    std::u32string text;
    pagehost::TextRange range;
    EXPECT_EQ(suite.GetSelectedText(text, range), c.selectedText.has_value());
    // The text and its range are compared only when the suite says there is a selection.
    if (c.selectedText) {
      EXPECT_EQ(text, *c.selectedText);
      EXPECT_EQ(range, *c.text);
    }
    pagehost::ItemRef graphicFrame;
    EXPECT_EQ(suite.GetSelectedGraphicFrame(graphicFrame), c.graphicFrameRef.IsValid());
    EXPECT_EQ(graphicFrame, c.graphicFrameRef);
    EXPECT_TRUE(host.UndoNames(doc).empty());  // questions leave no undo step
  }
}

TEST_F(SelectionSuite, APointOnAnEquationsEdgeIsOnIt) {
  // The picture is selected as well, so that a point inside it can show that only equations count.
  host.SelectItems({pictureFrame, freeEq});
  QXSuiteASB suite(context);
  // The equation spans 100 to 160 across and has its lower edge at 130. A point outside by 1e-8
  // still counts as on the edge, while one outside by 1e-6 does not, so the tolerance lies between
  // the two.
  const struct {
    pagehost::PagePoint point;
    bool under;
  } cases[] = {
      {{100, 115}, true},        {{160, 130}, true},         {{100 - 1e-8, 115}, true},
      {{130, 130 + 1e-8}, true}, {{100 - 1e-6, 115}, false}, {{410, 20}, false},  // inside the picture only
  };
  for (const auto& c : cases) EXPECT_EQ(suite.IsEquationUnderPoint(c.point), c.under) << c.point.x << "," << c.point.y;
}

TEST_F(SelectionSuite, FixInlinePasteLooksOnlyAtTheCharacterBeforeTheCaret) {
  QXSuiteASB suite(context);
  host.SelectText(Range(0, 0));
  EXPECT_EQ(suite.FixInlinePaste(), 1);  // nothing before the story's start
  // The character before this caret is ordinary text.
  host.SelectText(Range(3, 3));
  EXPECT_EQ(suite.FixInlinePaste(), 1);  // no anchored item there
  // The anchor is character 6, so a caret at 7 stands right behind it.
  host.SelectText(Range(kInlineAt + 1, kInlineAt + 1));
  // Gives the frame the size of its EPS first, as the baseline test for the host commands does.
  ASSERT_EQ(ProcessAbababaForTest(), 0);
  EXPECT_EQ(suite.FixInlinePaste(), 0);
  EXPECT_NE(host.BaselineShift(inlineEq), 0.0);
}

TEST_F(SelectionSuite, EditingThreeEquationsStartsThreeRequests) {
  host.SelectItems({freeEq, secondEq, thirdEq});
  QXSuiteASB suite(context);
  EXPECT_EQ(suite.EditEquation(), 0);
  // Each equation is marked as being edited and gets a task of its own in the host.
  for (const pagehost::ItemRef& item : {freeEq, secondEq, thirdEq}) EXPECT_TRUE(context.threads.isEditing(item));
  EXPECT_EQ(host.InstalledTaskCount(), 3u);
  EXPECT_TRUE(host.Alerts().empty());
}

TEST_F(SelectionSuite, AnEquationAlreadyBeingEditedStopsTheWalk) {
  auto earlier = std::make_shared<RequestThread>();
  // Registered as editing the second equation but not installed in the host as a task, which is
  // why the count at the end is 1 and not 2.
  context.threads.addEditEquationThread(earlier, kModeEdit, &secondEq);
  context.editor.SetRunning(true);
  host.SelectItems({freeEq, secondEq, thirdEq});
  QXSuiteASB suite(context);
  // Still 0, although the walk stops at the second equation. The user gets one alert and the
  // running editor comes to the front.
  EXPECT_EQ(suite.EditEquation(), 0);
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text("0x7D200kStrKeyEditNow")});
  EXPECT_EQ(context.editor.BroughtToFront(), 1);
  // The first equation was reached before the stop and keeps its request. The third was never
  // reached.
  EXPECT_TRUE(context.threads.isEditing(freeEq));
  EXPECT_FALSE(context.threads.isEditing(thirdEq));
  EXPECT_EQ(host.InstalledTaskCount(), 1u);
}

TEST_F(SelectionSuite, EditRequestsNeedEquationsAndThreads) {
  QXSuiteASB suite(context);
  host.SelectItems({});
  EXPECT_EQ(suite.EditEquation(), 1);
  host.SelectItems({pictureFrame, oversized});  // a picture has a stream but no equation
  EXPECT_EQ(suite.EditEquation(), 1);
  EXPECT_EQ(host.InstalledTaskCount(), 0u);
  // Stands for a request thread that cannot be made.
  context.makeRequestThread = [] { return std::shared_ptr<pagehost::IdleTask>(); };
  host.SelectItems({freeEq});
  EXPECT_EQ(suite.EditEquation(), 1);
  // The failed request must not leave the equation marked, or a later edit would be turned away as
  // already running.
  EXPECT_FALSE(context.threads.isEditing(freeEq));
}

}  // namespace
}  // namespace vorne::qxplugin::test
