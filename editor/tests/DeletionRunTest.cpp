// How deletions become undo steps (repeated keys merge into one), and that
// kept nodes are freed safely whatever happened to the tree around them.
#include "editor/DeletionActions.h"
#include "editor/tests/EditorTestSupport.h"
#include "model/EqCreate.h"
#include "platform/clip/Scrap.h"

#include <functional>

namespace vorne::test {
namespace {

class DeletionRun : public EditorTest {};

TEST_F(DeletionRun, RepeatedKeysAreOneStepUntilSomethingElseHappens) {
  struct Case {
    std::string what;
    std::string content;
    int caret;
    std::vector<std::function<unsigned char(CEqEdit&)>> keys;
    std::vector<unsigned char> results;  // what each key returned
    int undoSteps;
  };
  auto back = [](CEqEdit& ed) { return ed.EBackDelete(); };
  auto del = [](CEqEdit& ed) { return ed.EDel(); };
  auto copy = [](CEqEdit& ed) { return ed.ECopy(); };
  auto selectAll = [](CEqEdit& ed) { return ed.ESelect_All(); };
  // clang-format off
  const std::vector<Case> cases = {
      {"three backspaces", "\\B{\\C(abc)}", 3, {back, back, back}, {1, 0, 0}, 1},
      {"three deletes", "\\B{\\C(abc)}", 0, {del, del, del}, {1, 0, 0}, 1},
      {"a copy does not split the run", "\\B{\\C(abc)}", 3, {back, copy, back}, {1, 0, 0}, 1},
      {"select all ends the run", "\\B{\\C(abc)}", 3, {back, selectAll, back}, {1, 1, 1}, 2},
      {"a template selected by delete ends the run", "\\B{\\C(a)\\T(6){\\B{\\C(c)}\\B{\\C(d)}\\V(23)}\\C(b)}", 0,
       {del, del, del}, {1, 0, 1}, 2},
      {"an accent is a step of its own", "\\B{\\C(a)\\A(2,4){\\C(x)}}", 2, {back, back, back}, {1, 1, 0}, 2},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CEqEdit& ed = Open(c.content);
    PlaceCaret({}, c.caret);
    for (size_t i = 0; i < c.keys.size(); ++i) EXPECT_EQ(c.keys[i](ed), c.results[i]) << "key " << i;
    EXPECT_EQ(ed.m_ActionMgr.m_UndoCount, c.undoSteps);
  }
}

TEST_F(DeletionRun, BackspaceAtABoxStartDoesNotJoinThePreviousRun) {
  CEqEdit& ed = Open("\\M(1,2){\\B{\\C(ab)}\\B{\\C(cd)}}");
  PlaceCaret({1}, 1);
  EXPECT_TRUE(ed.EBackDelete());  // removes c, the caret reaches the line start
  EXPECT_TRUE(ed.EBackDelete());  // joins the lines: a step of its own
  EXPECT_EQ(ed.m_ActionMgr.m_UndoCount, 2);
  EXPECT_EQ(ContentText(ed), "\\B{\\C(abd)}");
}

TEST_F(DeletionRun, UndoOfARunSelectsItAndRedoCutsItAgain) {
  CEqEdit& ed = Open("\\B{\\C(abc)}");
  PlaceCaret({}, 3);
  ed.EBackDelete();
  ed.EBackDelete();
  ed.EBackDelete();
  ASSERT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(ed.m_BlockOn, 1);
  EXPECT_EQ(ed.m_BlockNode1, nullptr);
  EXPECT_EQ(ed.m_BlockNode2, ed.m_Root->m_Child->m_Next->m_Next);
  ASSERT_TRUE(ed.m_ActionMgr.Redo());
  EXPECT_EQ(ed.m_BlockOn, 0);
  EXPECT_EQ(ed.m_CurNode, nullptr);
}

TEST_F(DeletionRun, CutLeavesTheClipboardHoldingTheCutContent) {
  CEqEdit& ed = Open("\\B{\\C(abc)}");
  Select({}, 1, {}, 2);
  ASSERT_TRUE(ed.ECut());
  auto clipboard = [] {
    ScrapRef scrap = nullptr;
    GetCurrentScrap(&scrap);
    long size = 0;
    if (GetScrapFlavorSize(scrap, MakeFourCharCode('Q', 'X', 'F', 'M'), &size) != 0) return std::string();
    std::string text(static_cast<size_t>(size), '\0');
    GetScrapFlavorData(scrap, MakeFourCharCode('Q', 'X', 'F', 'M'), &size, text.data());
    return text;
  };
  const std::string cut = clipboard();
  EXPECT_NE(cut.find("\\C(b)"), std::string::npos);
  ed.m_ActionMgr.Undo();
  ed.m_ActionMgr.Redo();
  ed.m_ActionMgr.Undo();
  EXPECT_EQ(clipboard(), cut);
  EXPECT_EQ(ContentText(ed), "\\B{\\C(abc)}");
  PlaceCaret({}, 1);
  EXPECT_FALSE(ed.ECut());  // nothing selected
}

// A deletion keeps nodes whose outer links name nodes of the tree. Freeing it
// after that tree is gone must not write through those links.
TEST_F(DeletionRun, AKeptRunIsFreedWithoutTouchingAFreedTree) {
  for (bool forward : {false, true}) {
    CEqEdit& ed = Open("\\B{\\C(abcd)}");
    PlaceCaret({}, 2);
    KeyDeletion* deletion = forward ? static_cast<KeyDeletion*>(new CAction_Delete(&ed))
                                    : static_cast<KeyDeletion*>(new CAction_BackDelete(&ed));
    ASSERT_TRUE(deletion->Do());
    ed.SetContent(eq_create_node(EQBOX_NORMAL), 1);  // frees the tree around the kept node
    delete deletion;
  }
  CEqEdit& ed = Open("\\M(1,2){\\B{\\C(ab)}\\B{\\C(cd)}\\B{\\C(ef)}}");
  Select({0}, 1, {2}, 1);
  auto* removal = new CAction_BlockDelete(&ed);
  ASSERT_TRUE(removal->Do());
  ed.SetContent(eq_create_node(EQBOX_NORMAL), 1);
  delete removal;
}

// Replacing the content drops the history: its actions refer to the old tree.
TEST_F(DeletionRun, NewContentEndsTheHistory) {
  CEqEdit& ed = Open("\\B{\\C(abc)}");
  PlaceCaret({}, 3);
  ed.EBackDelete();
  Select({}, 0, {}, 1);
  ed.EBlockDelete();
  ed.m_ActionMgr.Undo();
  ed.SetContent(eq_create_node(EQBOX_NORMAL), 1);
  EXPECT_FALSE(ed.m_ActionMgr.Undo());
  EXPECT_FALSE(ed.m_ActionMgr.Redo());
}

// Undo brings back the very nodes that were removed, in every case.
TEST_F(DeletionRun, UndoLinksBackTheSameNodes) {
  CEqEdit& ed = Open("\\M(1,2){\\B{\\C(ab)}\\B{\\C(cd)}}");
  CEq* secondLine = ed.m_Root->m_Child->m_Next;
  CEq* c = secondLine->m_Child;
  PlaceCaret({1}, 0);
  ed.EBackDelete();
  ed.m_ActionMgr.Undo();
  EXPECT_EQ(ed.m_Root->m_Child->m_Next, secondLine);
  EXPECT_EQ(secondLine->m_Child, c);
  EXPECT_EQ(c->m_Parent, secondLine);
}

}  // namespace
}  // namespace vorne::test
