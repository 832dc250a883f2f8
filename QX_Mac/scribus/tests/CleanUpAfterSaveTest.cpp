// The clean-up after a save on the Scribus host, against a script that plays
// Scribus over a real socket pair: with every request answered, the unused
// result file goes and the used ones stay; with any one request failing
// (the channel closed, the request refused, or answered too late) nothing
// at all is deleted, whatever the document's files.
#include "QX_Mac/DataLinkChanger.h"
#include "QX_Mac/DocWatch.h"
#include "QX_Mac/EpsFiles.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/scribus/SlaPictures.h"
#include "platform/fs/FinderInfo.h"
#include "platform/pagehost/scribus/ScribusHost.h"
#include "platform/tests/ScopedHome.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

namespace vorne::qxplugin::test {
namespace {

namespace fs = std::filesystem;
using pagehost::scribus::ScribusHost;
using pagehost::scribus::ShimChannel;
using pagehost::scribus::ShimMessage;

enum class Failure { kNone, kChannelClosed, kRefused, kTooLate };

// A request the test script answers after its host gave up on it: long
// past the host's short wait below.
constexpr std::chrono::milliseconds kShortAnswerWait{300};

// Scribus with one saved document, "layout.sla", whose two image frames
// show the equation files "a.eps" and "b.eps" of its equation folder. The
// script fails request number `failAt` (from 0) the way it is told; a late
// answer comes just before the answer to the next request.
class ScribusStandIn {
 public:
  ScribusStandIn(int fd, std::string document, std::string folder, Failure failure, std::size_t failAt)
      : m_End(fd),
        m_Document(std::move(document)),
        m_Folder(std::move(folder)),
        m_Failure(failure),
        m_FailAt(failAt),
        m_Thread([this] { Serve(); }) {}
  ~ScribusStandIn() {
    m_Stop = true;
    m_Thread.join();
  }
  std::size_t Requests() const {
    const std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
  }
  // How many requests of the verb the script heard.
  std::size_t RequestsOf(std::string_view verb) const {
    const std::lock_guard<std::mutex> lock(m_Mutex);
    return static_cast<std::size_t>(std::count(m_Verbs.begin(), m_Verbs.end(), verb));
  }
  // The verbs of the requests the script heard from the `first` on.
  std::vector<std::string> VerbsFrom(std::size_t first) const {
    const std::lock_guard<std::mutex> lock(m_Mutex);
    return {m_Verbs.begin() + static_cast<std::ptrdiff_t>(std::min(first, m_Verbs.size())), m_Verbs.end()};
  }
  void Send(const ShimMessage& event) { m_End.Send(event); }
  // Whether a request came to fail (a clean-up that asked less never did).
  bool Failed() const { return m_Failed; }

 private:
  ShimMessage AnswerTo(const ShimMessage& request) const {
    ShimMessage answer{"answer", {}};
    if (request.verb == "front") answer.Set("doc", "1");
    if (request.verb == "docinfo") answer.Set("file", m_Document).Set("modified", "0");
    if (request.verb == "items") answer.Set("ids", "1,2");
    if (request.verb == "selection") answer.Set("doc", "1").Set("ids", "1");
    if (request.verb == "item") {
      const std::string file = m_Folder + (request.Field("id") == "1" ? "a.eps" : "b.eps");
      answer.Set("kind", "image").Set("bounds", "10 10 40 20").Set("file", file).Set("name", "Image").Set("page", "1");
    }
    return answer.Set("request", request.Field("request").value_or(""));
  }
  void Serve() {
    std::optional<ShimMessage> late;
    while (!m_Stop) {
      std::optional<ShimMessage> request = m_End.Receive(std::chrono::milliseconds(20));
      if (!request) {
        if (m_End.IsBroken()) return;
        continue;
      }
      std::size_t index = 0;
      {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        index = m_Requests++;
        m_Verbs.push_back(request->verb);
      }
      if (late) m_End.Send(*std::exchange(late, std::nullopt));
      if (index != m_FailAt || m_Failure == Failure::kNone) {
        m_End.Send(AnswerTo(*request));
        continue;
      }
      m_Failed = true;
      switch (m_Failure) {
        case Failure::kChannelClosed: ::shutdown(m_End.Descriptor(), SHUT_RDWR); return;
        case Failure::kRefused:
          m_End.Send(ShimMessage{"refused", {}}
                         .Set("why", "the document is not in front")
                         .Set("request", request->Field("request").value_or("")));
          break;
        case Failure::kTooLate: late = AnswerTo(*request); break;
        case Failure::kNone: break;
      }
    }
  }

  ShimChannel m_End;
  std::string m_Document;
  std::string m_Folder;
  Failure m_Failure;
  std::size_t m_FailAt;
  mutable std::mutex m_Mutex;
  std::size_t m_Requests = 0;
  std::vector<std::string> m_Verbs;
  std::atomic<bool> m_Stop{false};
  std::atomic<bool> m_Failed{false};
  std::thread m_Thread;
};

class CleanUpAfterSave : public ::testing::Test {
 protected:
  void SetUp() override {
    layouts = fs::path(home.Path()) / "layouts";
    folder = (layouts / "layout.eqdb").string() + "/";
    fs::create_directories(folder);
    // Scribus's saved file names no picture here: only the items the
    // script lists keep "a.eps" and "b.eps".
    vorne::test::WriteBytes((layouts / "layout.sla").string(), "<SCRIBUSUTF8NEW Version=\"1.5.8\"/>");
  }
  // The three result files, as the plug-in writes them; false where the
  // file system keeps no type and creator.
  bool WriteResults() const {
    for (const char* name : {"a.eps", "b.eps", "unused.eps"}) {
      const std::string path = folder + name;
      vorne::test::WriteBytes(path, "%!PS-Adobe-3.0 EPSF-3.0\n%%QXFDataBegin\n%% AAAA\n%%QXFDataEnd\n");
      if (WriteFinderInfo(path, kEpsFileType, kEditorCreator) == ENOTSUP) return false;
    }
    return true;
  }
  std::set<std::string> Left() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }
  struct CleanUpRun {
    std::size_t requests = 0;  // the script heard
    bool failed = false;       // one of them failed
  };
  // One clean-up after a save.
  CleanUpRun CleanUp(Failure failure, std::size_t failAt, std::chrono::milliseconds wait) {
    int fds[2] = {-1, -1};
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    ScribusStandIn scribus(fds[1], (layouts / "layout.sla").string(), folder, failure, failAt);
    ShimChannel channel(fds[0]);
    ScribusHost host(channel, wait);
    PluginContext context(host);
    context.pref.secondCleanUp = 1;
    context.savedLinks = [&host](pagehost::DocumentId document) { return SavedLinksOfDocument(host, document); };
    DataLinkChanger(context).ClearUnlinkedFile(1, 1);
    return {scribus.Requests(), scribus.Failed()};
  }

  vorne::test::ScopedHome home;
  fs::path layouts;
  std::string folder;
};

TEST_F(CleanUpAfterSave, AFailedRequestDeletesNothingACompleteAnswerOnlyTheUnusedFile) {
  if (!WriteResults()) GTEST_SKIP() << "the file system keeps no user attributes";
  const std::size_t requests = CleanUp(Failure::kNone, 0, pagehost::scribus::kAnswerWait).requests;
  EXPECT_EQ(Left(), (std::set<std::string>{"a.eps", "b.eps"}));
  ASSERT_GT(requests, 3u);

  const Failure failures[] = {Failure::kChannelClosed, Failure::kRefused, Failure::kTooLate};
  for (Failure failure : failures) {
    std::size_t failedRuns = 0;
    for (std::size_t failAt = 0; failAt < requests; ++failAt) {
      SCOPED_TRACE("failure " + std::to_string(static_cast<int>(failure)) + " at request " + std::to_string(failAt));
      ASSERT_TRUE(WriteResults());
      // A frame's facts are asked for again after a while, so a slow run
      // may ask more than the run without a failure, or less.
      if (!CleanUp(failure, failAt, kShortAnswerWait).failed) break;
      EXPECT_EQ(Left(), (std::set<std::string>{"a.eps", "b.eps", "unused.eps"}));
      ++failedRuns;
    }
    // At least the document, its file and its items were asked for.
    EXPECT_GE(failedRuns, 3u);
  }
}

// A double-click on an equation asks Scribus about its frame once, however
// many questions the plug-in has about it while it starts the edit, and
// asks no other question twice either (the document in front included).
TEST_F(CleanUpAfterSave, ADoubleClickAsksForItsFrameOnce) {
  ASSERT_TRUE(WriteResults());
  int fds[2] = {-1, -1};
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  ScribusStandIn scribus(fds[1], (layouts / "layout.sla").string(), folder, Failure::kNone, 0);
  ShimChannel channel(fds[0]);
  ScribusHost host(channel);
  PluginContext context(host);
  const std::shared_ptr<DocWchResponder> watch = InstallDocumentWatch(context);
  scribus.Send(ShimMessage{"opened", {}}.Set("doc", "1"));
  host.PumpEvents(std::chrono::milliseconds(2000));
  const std::size_t before = scribus.RequestsOf("item");
  const std::size_t first = scribus.Requests();
  scribus.Send(ShimMessage{"doubleclick", {}}.Set("doc", "1").Set("x", "20").Set("y", "15"));
  host.PumpEvents(std::chrono::milliseconds(2000));
  for (int round = 0; round < 20 && host.InstalledTaskCount() > 0; ++round) host.RunDueTasks();
  EXPECT_EQ(scribus.RequestsOf("item") - before, 1u);
  EXPECT_EQ(scribus.RequestsOf("selection"), 1u);
  std::vector<std::string> asked = scribus.VerbsFrom(first);
  std::erase(asked, "heartbeat");  // the process's "back in my loop", no question
  const std::set<std::string> distinct(asked.begin(), asked.end());
  EXPECT_EQ(asked.size(), distinct.size()) << ::testing::PrintToString(asked);
}

}  // namespace
}  // namespace vorne::qxplugin::test
