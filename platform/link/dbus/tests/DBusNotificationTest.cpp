// The session-bus back end, on the private bus of this test run: two
// connections of this process post and observe each other.
#include "platform/link/dbus/DBusNotificationCenter.h"
#include "platform/tests/MissingTool.h"
#include "platform/tests/PrivateTestHome.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using vorne::link::DBusNotificationCenter;
using vorne::link::Delivery;
using vorne::link::Dictionary;

// Long enough for a private bus on a loaded machine; a pass takes milliseconds.
constexpr int kWaitMs = 10000;

template <typename Done>
bool RunUntil(Done done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < kWaitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class BusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    poster = DBusNotificationCenter::ConnectSessionBus(&error, "poster");
    observer = DBusNotificationCenter::ConnectSessionBus(&error, "observer");
    if (!poster || !observer) VORNE_SKIP_FOR_MISSING_TOOL("no session bus: " << error);
  }
  std::unique_ptr<DBusNotificationCenter> poster;
  std::unique_ptr<DBusNotificationCenter> observer;
};

TEST_F(BusTest, DictionariesArriveUnchangedWithTheSender) {
  const std::vector<Dictionary> dictionaries = {
      {},
      {{"COMMAND_TYPE", std::string("QX_R_NEW_EQUATION")},
       {"QX_Plugin_Ver", std::int16_t{100}},
       {"EQ_INDEX", std::int16_t{-3}},
       {"QX_REQ_ID", std::uint32_t{4000000000u}},
       {"COUNT", std::int32_t{-70000}}},
      {{"DOC_NAME", std::string("Bericht \xC3\xBC\xE2\x88\x91.sla")}},
      {{"QXF_6bit", std::string(300 * 1024, 'A')}},
  };
  std::vector<Delivery> received;
  observer->AddObserver("QXKYV_APPL", [&](const Delivery& delivery) { received.push_back(delivery); });
  observer->AddObserver("Other", [&](const Delivery&) { ADD_FAILURE() << "observed a name it did not ask for"; });
  for (const Dictionary& info : dictionaries) ASSERT_TRUE(poster->Post("QXKYV_APPL", info));
  ASSERT_TRUE(RunUntil([&] { return received.size() == dictionaries.size(); }));
  for (std::size_t i = 0; i < dictionaries.size(); ++i) {
    EXPECT_EQ(received[i].userInfo, dictionaries[i]) << "dictionary " << i;
    EXPECT_EQ(received[i].name, "QXKYV_APPL");
    EXPECT_EQ(received[i].sender, poster->UniqueName());
  }
}

TEST_F(BusTest, AWrongTypedValueReadsAsMissing) {
  std::vector<Delivery> received;
  observer->AddObserver("QXPlugIns", [&](const Delivery& delivery) { received.push_back(delivery); });
  poster->Post("QXPlugIns", {{"EQ_INDEX", std::string("7")}, {"QX_MSG_KEY", std::int16_t{1}}});
  ASSERT_TRUE(RunUntil([&] { return received.size() == 1; }));
  EXPECT_FALSE(vorne::link::GetInt16(received[0].userInfo, "EQ_INDEX"));
  EXPECT_EQ(vorne::link::GetString(received[0].userInfo, "QX_MSG_KEY"), nullptr);
}

TEST_F(BusTest, ATargetedPostReachesOnlyItsDestination) {
  auto third = DBusNotificationCenter::ConnectSessionBus(nullptr, "third");
  ASSERT_TRUE(third);
  int observed = 0, overheard = 0;
  observer->AddObserver("QXPlugIns", [&](const Delivery&) { ++observed; });
  third->AddObserver("QXPlugIns", [&](const Delivery&) { ++overheard; });
  poster->Post("QXPlugIns", {}, observer->UniqueName());
  poster->Post("QXPlugIns", {}, third->UniqueName());
  ASSERT_TRUE(RunUntil([&] { return observed == 1 && overheard == 1; }));
  RunUntil([] { return false; });  // nothing more arrives
  EXPECT_EQ(observed, 1);
  EXPECT_EQ(overheard, 1);
}

TEST_F(BusTest, OwnersAreSeenComingAndGoingAndRaiseReachesTheOwner) {
  std::vector<std::string> owners;
  observer->WatchNameOwner("org.vorne.Editor", [&](const std::string& owner) { owners.push_back(owner); });
  EXPECT_EQ(observer->NameOwner("org.vorne.Editor"), "");
  EXPECT_FALSE(observer->CallRaise("org.vorne.Editor"));
  int raised = 0;
  ASSERT_TRUE(poster->OwnName("org.vorne.Editor", [&] { ++raised; }));
  EXPECT_FALSE(observer->OwnName("org.vorne.Editor", {}));
  ASSERT_TRUE(RunUntil([&] { return owners.size() == 1; }));
  EXPECT_EQ(owners[0], poster->UniqueName());
  EXPECT_EQ(observer->NameOwner("org.vorne.Editor"), poster->UniqueName());
  // The call blocks its thread until the owner answered; the owner answers
  // from this thread's event loop, so the call runs on another thread.
  bool called = false;
  std::thread caller([&] { called = observer->CallRaise("org.vorne.Editor"); });
  RunUntil([&] { return raised == 1; });
  caller.join();
  EXPECT_TRUE(called);
  EXPECT_EQ(raised, 1);
  poster->ReleaseName("org.vorne.Editor");
  ASSERT_TRUE(RunUntil([&] { return owners.size() == 2; }));
  EXPECT_EQ(owners[1], "");
}

TEST_F(BusTest, AConnectionOwnsItsUniqueNameUntilItLeaves) {
  const std::string leaving = poster->UniqueName();
  EXPECT_EQ(observer->NameOwner(leaving), leaving);
  poster.reset();
  // As when its program ends: the connection closes.
  QDBusConnection::disconnectFromBus(QStringLiteral("poster"));
  // The bus learns of the closed connection on its own time.
  EXPECT_TRUE(RunUntil([&] { return observer->NameOwner(leaving).empty(); }));
}

}  // namespace

int main(int argc, char** argv) {
  const vorne::test::PrivateTestHome home;
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
