// The table of request threads: its limit, the reuse of finished entries
// and what stopping and releasing leave behind.
#include "QX_Mac/ThreadManager.h"
#include "PluginTestSupport.h"

namespace vorne::qxplugin::test {
namespace {

// A request thread that counts how often it was destroyed.
class CountedThread : public pagehost::IdleTask {
 public:
  explicit CountedThread(int* destroyed) : m_Destroyed(destroyed) {}
  ~CountedThread() override { ++*m_Destroyed; }
  std::string TaskName() const override { return "QXEditEquationTaskThread"; }
  std::optional<std::uint32_t> RunStep() override { return 1; }

 private:
  int* m_Destroyed;
};

class ThreadManagerTest : public PluginTest {
 protected:
  std::shared_ptr<pagehost::IdleTask> Install() {
    auto thread = std::make_shared<CountedThread>(&destroyed);
    host.InstallTask(thread, 0);
    return thread;
  }
  ThreadManager& table = context.threads;
  int destroyed = 0;
};

TEST_F(ThreadManagerTest, TheTwoHundredthRegistrationWarnsAndTheNextFails) {
  std::vector<std::shared_ptr<pagehost::IdleTask>> threads;
  for (int i = 0; i < kThreadTableSize - 1; ++i) {
    threads.push_back(Install());
    ASSERT_EQ(table.addEditEquationThread(threads.back(), 4, nullptr), i);
  }
  EXPECT_TRUE(host.Alerts().empty());
  threads.push_back(Install());
  EXPECT_EQ(table.addEditEquationThread(threads.back(), 4, nullptr), kThreadTableSize - 1);
  ASSERT_EQ(AlertTexts(), std::vector<std::string>{Text(kKeyMaxThreads)});
  const auto extra = Install();
  EXPECT_EQ(table.addEditEquationThread(extra, 4, nullptr), -1);
  EXPECT_EQ(table.getMode(extra.get()), -1);
}

TEST_F(ThreadManagerTest, LookUpsFindAThreadUntilItsEntryIsReused) {
  const EquationInfo item{1, 42};
  const SelectedTxtInfo text = "x^2";
  auto first = Install();
  ASSERT_EQ(table.addEquationThread(first, 7, &text, &item), 0);
  EXPECT_TRUE(table.isEditing(item));
  table.stopSelf(first.get());
  EXPECT_FALSE(table.isEditing(item));
  EquationInfo found;
  SelectedTxtInfo foundText;
  EXPECT_EQ(table.getMode(first.get()), 7);
  EXPECT_TRUE(table.getEquationInfo(first.get(), found));
  EXPECT_EQ(found, item);
  EXPECT_TRUE(table.getSelectedText(first.get(), foundText));
  EXPECT_EQ(foundText, text);

  // The finished entry is taken again: the old thread is unscheduled and let
  // go once, while the host's task list no longer holds it.
  auto second = Install();
  first.reset();
  EXPECT_EQ(destroyed, 0);
  ASSERT_EQ(table.addEditEquationThread(second, 4, nullptr), 0);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(host.InstalledTaskCount(), 1u);
  EXPECT_EQ(table.getMode(second.get()), 4);
  EXPECT_TRUE(table.getUIDRef(second.get(), found));
  EXPECT_FALSE(found.IsValid());
}

TEST_F(ThreadManagerTest, StopAllNeverFreesTheEntryOfAThreadStillRunning) {
  const EquationInfo item{1, 9};
  auto running = Install();
  ASSERT_EQ(table.addEditEquationThread(running, 4, &item), 0);
  table.stopAll();
  EXPECT_FALSE(table.isEditing(item));
  auto next = Install();
  EXPECT_EQ(table.addEditEquationThread(next, 4, nullptr), 1);
  EXPECT_TRUE(host.IsTaskInstalled(*running));
  EXPECT_EQ(table.getMode(running.get()), 4);
  // Once it reports that it finished, its entry is the first free one.
  table.stopSelf(running.get());
  auto third = Install();
  EXPECT_EQ(table.addEditEquationThread(third, 5, nullptr), 0);
  EXPECT_FALSE(host.IsTaskInstalled(*running));
}

TEST_F(ThreadManagerTest, UninstallAllFreesTheEntriesAndReleaseAllForgetsEverything) {
  const EquationInfo item{2, 3};
  auto a = Install();
  auto b = Install();
  table.addEditEquationThread(a, 4, &item);
  table.addEditEquationThread(b, 6, nullptr);
  table.uninstallAll();
  EXPECT_EQ(host.InstalledTaskCount(), 0u);
  EXPECT_FALSE(table.isEditing(item));
  EXPECT_EQ(table.getMode(a.get()), 4);

  table.releaseAll();
  EquationInfo found;
  SelectedTxtInfo text;
  EXPECT_EQ(table.getMode(a.get()), -1);
  EXPECT_EQ(table.getMode(b.get()), -1);
  EXPECT_FALSE(table.getUIDRef(a.get(), found));
  EXPECT_FALSE(table.getSelectedText(b.get(), text));
  EXPECT_FALSE(table.isEditing(item));
  a.reset();
  b.reset();
  EXPECT_EQ(destroyed, 2);
}

}  // namespace
}  // namespace vorne::qxplugin::test
