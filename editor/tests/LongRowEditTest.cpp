// Keystrokes on a long row, as the user types them: characters, Backspace,
// Delete, caret moves, undo and redo at random places. After each one every
// node's place on the page equals the one a fresh full layout gives, and the
// row's child index still lists its children.
#include "model/tests/LongRow.h"
#include "editor/fuzz/RandomEdits.h"
#include "editor/tests/EditorTestSupport.h"
#include "platform/clip/Scrap.h"
#include "model/EqBuild.h"

#include <random>
#include <string>
#include <vector>

namespace vorne::test {
namespace {

class LongRowEdits : public EditorTest {
 protected:
  // A row of `children` nodes: letters, digits, signs and a fraction in
  // every group, as typed text with a few templates looks.
  static CEq* LongRow(int children) { return long_row::Build(children); }

  CEqEdit& OpenLongRow(int children) {
    editor_ = std::make_unique<CEqEdit>();
    CEqEdit& ed = *editor_;
    CEq* row = LongRow(children);
    ed.SetContent(row, 1);
    // As after the first drawing: later layouts are incremental.
    ed.m_CalcViewRate = ed.m_ViewRate;
    return ed;
  }

  static int Count(CEq* box) {
    int n = 0;
    for (CEq* c = box->m_Child; c; c = c->m_Next) ++n;
    return n;
  }

  // Every node's frame in the equation's coordinates, in tree order.
  static void PlacesOnPage(CEqEdit& ed, CEq* node, std::vector<HRect>& out) {
    for (; node; node = node->m_Next) {
      HRect frame, bounds;
      ed.eq_get_frame_nudge(node, frame, bounds);
      out.push_back(frame);
      PlacesOnPage(ed, node->m_Child, out);
    }
  }

  // The places after the incremental layout against those of a fresh full
  // layout of the same tree; the tree is left fully laid out.
  ::testing::AssertionResult PlacesAreFull() {
    CEqEdit& ed = Editor();
    std::vector<HRect> incremental;
    PlacesOnPage(ed, ed.m_Root, incremental);
    CEqn::eq_set_all_flag(ed.m_Root, EQF_NEW, 1);
    CEqn::eq_set_all_flag(ed.m_Root, EQF_CALCED | EQF_DRAWN, 0);
    ed.eq_calc_all(ed.m_Root);
    std::vector<HRect> full;
    PlacesOnPage(ed, ed.m_Root, full);
    if (incremental.size() != full.size()) return ::testing::AssertionFailure() << "the tree changed";
    for (size_t i = 0; i < full.size(); ++i)
      if (!(incremental[i] == full[i]))
        return ::testing::AssertionFailure()
               << "node " << i << " stands at " << incremental[i].left << "," << incremental[i].top << " instead of "
               << full[i].left << "," << full[i].top;
    return ::testing::AssertionSuccess();
  }
};

TEST_F(LongRowEdits, EveryNodeStandsWhereAFullLayoutPutsIt) {
  constexpr int kChildren = 1000;
  constexpr int kSteps = 120;
  static constexpr char kTyped[] = "abz19+-=(), ";
  for (unsigned seed : {11u, 12u}) {
    std::mt19937 random(seed);
    CEqEdit& ed = OpenLongRow(kChildren);
    for (int step = 0; step < kSteps; ++step) {
      const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
      switch (random() % 8) {
        case 0: {  // a click somewhere in the row
          ed.ed_hide_caret();
          ed.m_BlockOn = 0;
          ed.m_CurBox = ed.m_Root;
          ed.m_CurNode = AfterCount(ed.m_Root, static_cast<int>(random() % (Count(ed.m_Root) + 1)));
          ed.ed_refresh_after_change();
          ed.m_ActionMgr.m_MergeNext = 0;
          break;
        }
        case 1: ed.EBackDelete(); break;
        case 2: ed.EDel(); break;
        case 3: ed.m_ActionMgr.Undo(); break;
        case 4: ed.m_ActionMgr.Redo(); break;
        default: ed.EChar(static_cast<unsigned char>(kTyped[random() % (sizeof kTyped - 1)])); break;
      }
      ASSERT_EQ(random_edits::BrokenInvariant(ed), "") << where;
      ASSERT_TRUE(PlacesAreFull()) << where;
    }
  }
}

// A stretch of a long row cut (ending inside a run, at a run's edge, at the
// row's end), the cut undone and redone, and the stretch copied and pasted
// back in the middle of the row: every node then stands where a full layout
// puts it, and so it does after a character typed behind the paste.
TEST_F(LongRowEdits, CutsAndPastesAcrossRunsGiveTheFullLayout) {
  struct Case {
    const char* name;
    int from;  // the selection's ends, in nodes from the row's start
    int to;
    int pasteAt;
  };
  constexpr int kChildren = 1000;
  const Case cases[] = {
      {"within a run", 70, 75, 500},
      {"across a run's edge", 60, 200, 300},
      {"to the row's end", 900, kChildren, 10},
      {"from the row's start", 0, 130, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearCurrentScrap();
    CEqEdit& ed = OpenLongRow(kChildren);
    ed.ed_hide_caret();
    ed.m_BlockBox1 = ed.m_BlockBox2 = ed.m_CurBox = ed.m_Root;
    ed.m_BlockNode1 = AfterCount(ed.m_Root, c.from);
    ed.m_BlockNode2 = AfterCount(ed.m_Root, c.to);
    ed.m_CurNode = nullptr;
    ed.m_BlockOn = 1;
    ed.ed_refresh_after_change();
    ed.m_ActionMgr.m_MergeNext = 0;
    ASSERT_TRUE(ed.ed_copy());
    ed.ECut();
    ASSERT_EQ(Count(ed.m_Root), kChildren - (c.to - c.from));
    ASSERT_TRUE(PlacesAreFull()) << "after the cut";
    ASSERT_TRUE(ed.m_ActionMgr.Undo());
    ASSERT_EQ(Count(ed.m_Root), kChildren);
    ASSERT_TRUE(PlacesAreFull()) << "after its undo";
    ASSERT_TRUE(ed.m_ActionMgr.Redo());
    ASSERT_TRUE(PlacesAreFull()) << "after its redo";
    ed.ed_hide_caret();
    ed.m_BlockOn = 0;
    ed.m_CurBox = ed.m_Root;
    ed.m_CurNode = AfterCount(ed.m_Root, c.pasteAt);
    ed.ed_refresh_after_change();
    ed.m_ActionMgr.m_MergeNext = 0;
    ASSERT_TRUE(ed.EPaste());
    ASSERT_EQ(Count(ed.m_Root), kChildren);
    ASSERT_TRUE(PlacesAreFull()) << "after the paste";
    ed.EChar('q');
    ASSERT_TRUE(PlacesAreFull()) << "after a character behind the paste";
  }
  ClearCurrentScrap();
}

}  // namespace
}  // namespace vorne::test
