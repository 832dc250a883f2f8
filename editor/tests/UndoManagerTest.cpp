// The undo manager: its bounded lists, eviction, counters and window
// feedback, with actions that only record what happens to them.
#include "editor/CAction.h"
#include "editor/CActionMgr.h"
#include "editor/EditorHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Every action of a test writes its life into one journal.
struct Journal {
  // Entries such as "undo b" stand in the order they happened, so a test can compare the whole
  // sequence at once, deletions included.
  std::vector<std::string> events;
};

// The base class gets a null first argument because none of these overrides touches an equation.
// Do leaves no entry, since the tests hand actions over as already done.
class RecordedAction : public CAction {
 public:
  RecordedAction(Journal& journal, std::string name)
      : CAction(nullptr, kActionEqSize, 1), journal_(journal), name_(std::move(name)) {
    m_State = kActionDone;
  }
  // Writing from the destructor makes the moment of release visible. The journal is held by
  // reference and must therefore outlive the action.
  ~RecordedAction() override { journal_.events.push_back("delete " + name_); }
  unsigned char Do() override { return true; }
  unsigned char UnDo() override {
    journal_.events.push_back("undo " + name_);
    m_State = kActionUndone;
    return true;
  }
  unsigned char ReDo() override {
    journal_.events.push_back("redo " + name_);
    m_State = kActionDone;
    return true;
  }

 private:
  Journal& journal_;
  std::string name_;
};

class RecordingWindow : public EditorWindowHooks {
 public:
  void SetUndoRedoValue(unsigned undo, unsigned redo) override { counts.emplace_back(undo, redo); }
  void SetDirty() override { ++dirtyMarks; }
  // Each report is appended, so the last element is what the window currently shows.
  std::vector<std::pair<unsigned, unsigned>> counts;
  int dirtyMarks = 0;
};

class UndoManager : public ::testing::Test {
 protected:
  UndoManager() { manager_.SetWindowHooks(&window_); }
  // The redo list is emptied before the new action is handed over, and from then on the action
  // belongs to the manager. A failed ASSERT here leaves just this helper, not the calling test.
  void Register(const std::string& name) {
    manager_.ResetRedoBuffer();
    ASSERT_TRUE(manager_.RegisterUndoAction(new RecordedAction(journal_, name)));
  }
  // Needs at least one earlier report, because back() on an empty vector is undefined.
  std::pair<unsigned, unsigned> Shown() const { return window_.counts.back(); }

  // The order of these members matters. The manager is declared last and so destroyed first, while
  // the journal and the window that it and its actions refer to still exist.
  Journal journal_;
  RecordingWindow window_;
  CActionMgr manager_;
};

TEST_F(UndoManager, LevelsAreClampedAndEveryResizeEmptiesTheHistory) {
  // Zero and negative requests become 1 and 5000 becomes 999; values from 1 to 999 are kept as
  // asked.
  const std::vector<std::pair<int, unsigned>> cases = {{0, 1}, {-3, 1}, {1, 1}, {25, 25}, {999, 999}, {5000, 999}};
  for (auto [asked, kept] : cases) {
    // Gives the history something to lose, so that the zero counts below prove that SetLimits
    // emptied it.
    Register("a");
    EXPECT_TRUE(manager_.SetLimits(asked));
    EXPECT_EQ(manager_.m_Limit, kept) << asked;
    EXPECT_EQ(manager_.m_UndoCount, 0);
    EXPECT_EQ(manager_.m_RedoCount, 0);
  }
}

TEST_F(UndoManager, OneLevelKeepsOnlyTheNewestAction) {
  manager_.SetLimits(1);
  Register("first");
  Register("second");
  // With room for one action, registering the second deletes the first at once, before any undo.
  EXPECT_EQ(journal_.events, std::vector<std::string>{"delete first"});
  EXPECT_TRUE(manager_.Undo());
  EXPECT_FALSE(manager_.Undo());
  EXPECT_TRUE(manager_.Redo());
  EXPECT_FALSE(manager_.Redo());
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"delete first", "undo second", "redo second"}));
}

TEST_F(UndoManager, AFullListEvictsTheOldestAndUndoesTheNewestFirst) {
  manager_.SetLimits(3);
  for (const char* name : {"a", "b", "c", "d"}) Register(name);
  EXPECT_EQ(manager_.m_UndoCount, 3);
  EXPECT_EQ(Shown(), std::make_pair(3u, 0u));
  // The loop runs until Undo reports that nothing is left. With a limit of 3, "a" was evicted by
  // "d", which leaves d, c and b to undo.
  while (manager_.Undo()) {
  }
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"delete a", "undo d", "undo c", "undo b"}));
  EXPECT_EQ(Shown(), std::make_pair(0u, 3u));
}

TEST_F(UndoManager, ANewActionDiscardsEverythingThatCouldBeRedone) {
  for (const char* name : {"a", "b", "c"}) Register(name);
  manager_.Undo();
  manager_.Undo();
  Register("d");
  EXPECT_EQ(manager_.m_RedoCount, 0);
  EXPECT_EQ(Shown(), std::make_pair(2u, 0u));
  // The undone actions are deleted in the order they were undone, c before b. What remains is a
  // and d, hence the count of 2.
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"undo c", "undo b", "delete c", "delete b"}));
}

TEST_F(UndoManager, CountsMenuAndModifiedMarkFollowEveryChange) {
  Register("a");
  Register("b");
  manager_.Undo();
  // The count is compared with its value before Redo because the earlier steps may have marked the
  // window too.
  const int marksBefore = window_.dirtyMarks;
  manager_.Redo();
  EXPECT_GT(window_.dirtyMarks, marksBefore);
  EXPECT_EQ(Shown(), std::make_pair(2u, 0u));
  UndoMenuStatus status = ed_undo_menu_status(manager_);
  EXPECT_TRUE(status.undoEnabled);
  EXPECT_FALSE(status.redoEnabled);
  manager_.Clear();
  EXPECT_EQ(Shown(), std::make_pair(0u, 0u));
  status = ed_undo_menu_status(manager_);
  EXPECT_FALSE(status.undoEnabled);
  EXPECT_FALSE(status.redoEnabled);
}

TEST_F(UndoManager, UndoAndRedoEndATypingRun) {
  Register("a");
  // Undo comes first so that Redo has an action to repeat. The flag is set again before each step,
  // so both must clear it themselves.
  for (bool (CActionMgr::*step)() : {&CActionMgr::Undo, &CActionMgr::Redo}) {
    manager_.m_MergeNext = 1;
    EXPECT_TRUE((manager_.*step)());
    EXPECT_EQ(manager_.m_MergeNext, 0);
  }
}

// A manager whose lists could not be made keeps nothing: what it is handed is
// released at once (the edit itself stays), never leaked and never written
// outside the lists.
TEST_F(UndoManager, WithoutListsAnActionIsReleasedNotLost) {
  manager_.Destroy();
  ASSERT_EQ(manager_.m_Limit, 0u);
  // The result is true although nothing is kept: the manager took the action and deleted it, as
  // the single journal entry shows. False is the answer for a null action.
  EXPECT_TRUE(manager_.RegisterUndoAction(new RecordedAction(journal_, "a")));
  EXPECT_EQ(journal_.events, std::vector<std::string>{"delete a"});
  EXPECT_EQ(manager_.m_UndoCount, 0);
  EXPECT_FALSE(manager_.Undo());
  EXPECT_FALSE(manager_.RegisterUndoAction(nullptr));
}

// An action handed over while a typing run is open is kept like any other.
TEST_F(UndoManager, AnActionRegisteredDuringARunIsKept) {
  manager_.m_MergeNext = 1;
  EXPECT_TRUE(manager_.RegisterUndoAction(new RecordedAction(journal_, "a")));
  EXPECT_EQ(manager_.m_UndoCount, 1);
  EXPECT_TRUE(manager_.Undo());
}

}  // namespace
