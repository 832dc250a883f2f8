// The single-instance link against another user on the same machine: a
// listener or a caller of another user gets nothing and is refused.
#include "platform/ui/qt/QtUiBackEnd.h"
#include "platform/ui/qt/SingleInstance.h"
#include "platform/ui/qt/tests/TestApplicationArguments.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorne::ui;

namespace {

namespace fs = std::filesystem;

using vorne::ui::test::gArgc;
using vorne::ui::test::gArgv;

// The user another user's processes run as in these tests.
constexpr uid_t kOtherUser = 65534;
// Seconds a helper process may live before the system ends it.
constexpr unsigned kHelperLifetimeSeconds = 20;

// Plays two users on one machine with forked processes that meet on a Unix socket, and checks that
// the link serves only processes of its own user. The parent keeps the superuser's identity, while
// a child may give it up through BecomeOtherUser. Listening and Connected open the two ends of the
// socket by hand, so SingleInstance can be set against a peer it did not make. Children report
// through pipes or exit codes, since their assertions would not reach the parent's results.
class SingleInstanceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { backEnd = new QtUiBackEnd(gArgc, gArgv); }
  static void TearDownTestSuite() {
    delete backEnd;
    backEnd = nullptr;
  }
  void SetUp() override {
    // Only the superuser can change to another user. The skip returns before folder_ is set, which
    // is why TearDown looks whether it is empty.
    if (::geteuid() != 0) GTEST_SKIP() << "playing another user needs the superuser";
    // A folder everyone may use, as a shared temporary folder is.
    folder_ = fs::temp_directory_path() / ("vorne-single-" + std::to_string(::getpid()));
    // Process numbers are reused, so an earlier run may have left a folder of this name.
    fs::remove_all(folder_);
    // The mode is set by a separate chmod, because the umask would take bits away from the mode
    // given at creation.
    fs::create_directories(folder_);
    ::chmod(folder_.c_str(), 0777);
    socketPath_ = (folder_ / "link").string();
  }
  void TearDown() override {
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  // Returns a listening socket, or -1 if any step fails. The socket file is opened to everyone
  // because connecting needs write permission on it, which the other user would lack.
  int Listening() const {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // At most one byte less than the field is copied, and the address starts as zeros, so the path
    // stays terminated.
    socketPath_.copy(address.sun_path, sizeof address.sun_path - 1);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0)
      return -1;
    ::chmod(socketPath_.c_str(), 0777);
    return fd;
  }
  int Connected() const {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath_.copy(address.sun_path, sizeof address.sun_path - 1);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
    return fd;
  }
  // Called in the child only, right after the fork. The alarm ends a helper that waits too long,
  // as a fork does not inherit one from the parent.
  static void BecomeOtherUser() {
    ::alarm(kHelperLifetimeSeconds);
    // The group goes first: once the user is changed, the process has no right left to change its
    // group. _Exit leaves without running the parent's test framework or destructors in the child.
    if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) std::_Exit(2);
  }

  static QtUiBackEnd* backEnd;
  fs::path folder_;
  std::string socketPath_;
};
QtUiBackEnd* SingleInstanceTest::backEnd = nullptr;

TEST_F(SingleInstanceTest, AnotherUsersListenerIsHandedNoFileNames) {
  // The child writes to both: ready says whether it is listening, heard carries the number of
  // bytes it received.
  int ready[2], heard[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(heard), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The other user took the link's name first and waits for file names.
    BecomeOtherUser();
    const int listener = Listening();
    char flag = listener >= 0 ? 'y' : 'n';
    if (::write(ready[1], &flag, 1) != 1 || listener < 0) std::_Exit(3);
    const int peer = ::accept(listener, nullptr, nullptr);
    long received = 0;
    char buffer[256];
    // Reads until the caller closes the connection or a read fails. A caller that connects and
    // leaves without sending gives 0.
    for (ssize_t n; peer >= 0 && (n = ::read(peer, buffer, sizeof buffer)) > 0;) received += n;
    if (::write(heard[1], &received, sizeof received) != sizeof received) std::_Exit(4);
    std::_Exit(0);
  }
  char flag = 0;
  // Blocks until the child has its socket, so the hand-over below cannot run before there is a
  // listener to meet.
  ASSERT_EQ(::read(ready[0], &flag, 1), 1);
  ASSERT_EQ(flag, 'y');
  EXPECT_EQ(SingleInstance(socketPath_).HandToRunningInstance({"/home/victim/private.qxf"}),
            SingleInstance::HandOver::kNoneRunning)
      << "the files open in this program instead";
  // Starts at -1, so the 0 expected below can only have come from the child.
  long received = -1;
  EXPECT_EQ(::read(heard[0], &received, sizeof received), static_cast<ssize_t>(sizeof received));
  EXPECT_EQ(received, 0) << "bytes the other user heard";
  int status = 0;
  ::waitpid(child, &status, 0);
  for (int fd : {ready[0], ready[1], heard[0], heard[1]}) ::close(fd);
}

TEST_F(SingleInstanceTest, OnlyACallerOfThisUserIsTakenForOne) {
  const int listener = Listening();
  ASSERT_GE(listener, 0);
  // The same call must tell the two apart: a child that stays as it is shares the parent's user
  // and is taken, one that changes is not.
  const struct {
    bool otherUser;
    bool taken;
  } callers[] = {{false, true}, {true, false}};
  for (const auto& c : callers) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (c.otherUser) BecomeOtherUser();
      const int fd = Connected();
      char byte = 0;
      // Holds the connection until the listener has looked at it.
      if (fd >= 0 && ::read(fd, &byte, 1) < 0) std::_Exit(6);
      std::_Exit(fd >= 0 ? 0 : 5);
    }
    const int peer = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    // Judged while the child is still blocked in its read, so the peer is a live process.
    EXPECT_EQ(SingleInstance::PeerIsThisUser(peer), c.taken) << "other user: " << c.otherUser;
    ::close(peer);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit code 5 means the child could not connect, 6 that its read failed and 2 that it could
    // not change user.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ::close(listener);
}

TEST_F(SingleInstanceTest, WithoutAPrivateFolderThereIsNoLink) {
  SingleInstance none("");
  // The same answer as when no instance runs, so the caller goes on to open the files itself.
  EXPECT_EQ(none.HandToRunningInstance({"/tmp/a.qxf"}), SingleInstance::HandOver::kNoneRunning);
  EXPECT_FALSE(none.Listen([](const std::vector<std::string>&) {}));
}

}  // namespace
