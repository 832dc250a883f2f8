// Request threads talking to a scripted editor over the in-process bus: the
// request each mode posts, what each answer does, the answers refused, and
// every way a request ends.
#include "LayoutFixture.h"
#include "QX_Mac/EditorLink.h"
#include "QX_Mac/EpsHeader.h"
#include "QX_Mac/PluginStrings.h"
#include "QX_Mac/QXEditEquationTaskThread.h"
#include "QX_Mac/RequestThread.h"
#include "export/codec/SixBitText.h"
#include "platform/core/FileReplace.h"
#include "platform/fs/FinderInfo.h"
#include "platform/link/LinkProtocol.h"

#include <cerrno>
#include <functional>
#include <set>
#include <utility>

namespace vorne::qxplugin::test {
namespace {

namespace fs = std::filesystem;

class EditorLinkTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    // Refused answers raise no alert, so this log is where a test can see that they were noticed.
    context.link.log = [this](const std::string& line) { logged.push_back(line); };
  }

  // A request thread registered for the item under the mode, not yet run.
  std::shared_ptr<QXEditEquationTaskThread> Thread(int mode, const pagehost::ItemRef& item,
                                                   const std::string& text = {}) {
    auto thread = std::make_shared<QXEditEquationTaskThread>(context);
    // The host would run the task only after the start delay. Tests that call RunThread themselves
    // take the first step at once and see the interval it asks for.
    host.InstallTask(thread, kRequestStartDelayTicks);
    // Text to equation is the one mode whose source is a string, so it registers through another
    // call. Both calls record the item as being edited, which blocks a second request for it.
    if (mode == kModeTextToEquation)
      context.threads.addEquationThread(thread, mode, &text, &item);
    else
      context.threads.addEditEquationThread(thread, mode, &item);
    return thread;
  }
  // The free equation as it stands now (a replacement is a new item in its place).
  pagehost::ItemRef FreeEquation() const { return {doc, host.TopLevelItems(doc).at(0)}; }
  // An edit of the free equation, posted and waiting.
  std::shared_ptr<QXEditEquationTaskThread> PostedEdit() {
    standIn.Start();
    // Drops requests left by earlier rounds, so that the count below and the next AnswerTo concern
    // this request alone.
    standIn.requests.clear();
    auto thread = Thread(kModeEdit, FreeEquation());
    // A returned interval means the request was posted and is waiting. A thread that has ended
    // returns no value instead.
    EXPECT_EQ(thread->RunThread(), kInteractiveYieldTicks);
    EXPECT_EQ(standIn.requests.size(), 1u);
    return thread;
  }
  // Runs the host's idle tasks until none is left (the clock moves on).
  void Settle() { EXPECT_TRUE(host.RunIdleTasks(100000)); }

  // Looks the item up again on each call, since a replacement is a new item. Comparing the path
  // before and after therefore shows whether a result was placed.
  std::string FreeEquationFile() const { return host.LinkOf(GraphicOf(FreeEquation()))->path; }
  // Names are enough here: comparing two of these sets shows whether a file was added or removed
  // between them.
  std::set<std::string> ResultFolderFiles() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }
  // The equation data embedded in the inline equation's file, which is what a request for that
  // equation should carry.
  std::string Eps2Data() const {
    std::string data;
    getQXDataFromQXEPS(ReadBytes(eq2), data);
    return data;
  }

  std::vector<std::string> logged;
};

std::set<std::string> Keys(const link::Dictionary& info) {
  std::set<std::string> keys;
  for (const auto& [key, value] : info) keys.insert(key);
  return keys;
}

TEST_F(EditorLinkTest, EachModePostsItsRequestAndYieldsItsInterval) {
  context.link.styleName = "Textbook";
  struct Case {
    int mode;
    std::int16_t target;
    bool force;
    const char* command;
    std::set<std::string> payload;  // the keys besides the five every request carries
    std::uint32_t yield;
  };
  // The modes that open an equation for the user yield 500 ticks and the rest 25. Mode 6 picks its
  // command by conversion target, 0 to 5; target 6 has none, and the request still goes out with
  // an empty command.
  const Case cases[] = {
      {1, 0, false, "QX_R_NEW_EQUATION", {"QXF_6bit"}, 500},
      {2, 0, false, "QX_R_NEW_EQUATION", {"QXF_6bit"}, 500},
      {3, 0, false, "QX_R_NEW_EQUATION", {"QXF_6bit"}, 500},
      {4, 0, false, "QX_R_EDIT_EQUATION", {"QXF_6bit"}, 500},
      {5, 0, false, "QX_R_USE_STYLESET", {"QXF_6bit", "SSET_NAME"}, 25},
      {5, 0, true, "QX_R_FORCE_USE_STYLESET", {"QXF_6bit", "SSET_NAME"}, 25},
      {6, 0, false, "QX_R_CONVERT_EPS_TO_TEX", {"QXF_6bit"}, 25},
      {6, 1, false, "QX_R_CONVERT_EPS_TO_LATEX", {"QXF_6bit"}, 25},
      {6, 2, false, "QX_R_CONVERT_EPS_TO_MATHML", {"QXF_6bit"}, 25},
      {6, 3, false, "QX_R_CONVERT_EPS_TO_SPEECH", {"QXF_6bit"}, 25},
      {6, 4, false, "QX_R_CONVERT_EPS_TO_WALPHA", {"QXF_6bit"}, 25},
      {6, 5, false, "QX_R_CONVERT_EPS_TO_QXfWEB", {"QXF_6bit"}, 25},
      {6, 6, false, "", {"QXF_6bit"}, 25},
      {7, 0, false, "QX_R_CONVERT_TEXT_TO_EPS", {"TEXT"}, 25},
      {8, 0, false, "QX_R_CONVERT_IMAGE_TO_EPS", {"DATA_6bit"}, 25},
  };
  standIn.Start();
  host.SetDocumentName(doc, "Layout One");
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " target " + std::to_string(c.target));
    context.eqPref.conversionTarget = c.target;
    context.link.forceApplyStyleSet = c.force;
    // Picture conversion needs a frame with a graphic. The other modes share the inline equation,
    // so one expected payload serves them all.
    const pagehost::ItemRef item = c.mode == kModeGraphicToEquation ? pictureFrame : inlineEq;
    auto thread = Thread(c.mode, item, "x^2");
    EXPECT_EQ(thread->RunThread(), c.yield);
    // The earlier requests are still unanswered and stay in the list, so this round's request is
    // the last one.
    const link::Dictionary& request = standIn.requests.back().userInfo;
    std::set<std::string> keys = c.payload;
    keys.insert({"COMMAND_TYPE", "DOC_NAME", "EQ_INDEX", "QX_Plugin_Ver", "QX_REQ_ID"});
    EXPECT_EQ(Keys(request), keys);
    EXPECT_EQ(*link::GetString(request, link::kKeyCommandType), c.command);
    EXPECT_EQ(*link::GetString(request, link::kKeyDocName), "Layout One");
    EXPECT_EQ(link::GetInt16(request, link::kKeyEqIndex), thread->SlotIndex());
    EXPECT_EQ(link::GetInt16(request, link::kKeyPluginVersion), 100);
    if (c.mode == kModeStyleSet) {
      EXPECT_EQ(*link::GetString(request, link::kKeyStyleSetName), "Textbook");
    }
    if (c.mode == kModeTextToEquation) {
      EXPECT_EQ(*link::GetString(request, link::kKeyText), "x^2");
    }
    if (c.mode == kModeGraphicToEquation) {
      EXPECT_EQ(*link::GetString(request, link::kKeyData6bit), SixBitWebText(ReadBytes(picture)));
    } else if (c.mode != kModeTextToEquation) {
      EXPECT_EQ(*link::GetString(request, link::kKeyQxf6bit), Eps2Data());
    }
    // Every request has a slot of its own while it waits.
    EXPECT_TRUE(context.link.Slot(thread->SlotIndex()).waiting);
  }
  std::set<int> slotIndices;
  for (const auto& request : standIn.requests) slotIndices.insert(*link::GetInt16(request.userInfo, link::kKeyEqIndex));
  // None of the fifteen requests was answered, so no slot was given back, and each must hold an
  // index of its own for its answer to find it.
  EXPECT_EQ(slotIndices.size(), std::size(cases));
}

// A connection whose owner-change signals arrive only when released, as a
// real bus delivers them later than it answers a direct question.
class LateOwnerSignals : public link::NotificationCenter {
 public:
  explicit LateOwnerSignals(link::NotificationCenter& inner) : m_Inner(inner) {}
  std::string UniqueName() const override { return m_Inner.UniqueName(); }
  bool Post(const std::string& name, const link::Dictionary& info, const std::string& destination) override {
    return m_Inner.Post(name, info, destination);
  }
  int AddObserver(const std::string& name, link::Observer observer) override {
    return m_Inner.AddObserver(name, std::move(observer));
  }
  void RemoveObserver(int id) override { m_Inner.RemoveObserver(id); }
  bool OwnName(const std::string& wellKnown, std::function<void()> raise) override {
    return m_Inner.OwnName(wellKnown, std::move(raise));
  }
  void ReleaseName(const std::string& wellKnown) override { m_Inner.ReleaseName(wellKnown); }
  // Passed straight through: a direct question gets the present owner even while the matching
  // signal is still held back.
  std::string NameOwner(const std::string& wellKnown) override { return m_Inner.NameOwner(wellKnown); }
  int WatchNameOwner(const std::string& wellKnown, link::OwnerWatcher watcher) override {
    // The watcher is wrapped so that a change of owner is queued with its value instead of being
    // reported. The inner connection sees an ordinary observer.
    return m_Inner.WatchNameOwner(wellKnown, [this, watcher](const std::string& owner) {
      m_Held.push_back([watcher, owner] { watcher(owner); });
    });
  }
  void UnwatchNameOwner(int id) override { m_Inner.UnwatchNameOwner(id); }
  bool CallRaise(const std::string& wellKnown) override { return m_Inner.CallRaise(wellKnown); }
  // Does nothing, so the code under test cannot hurry the held signals along by flushing.
  void Flush() override {}
  void ReleaseSignals() {
    // The list is swapped for an empty one before the calls. A watcher that causes another signal
    // then adds to the new list and not to the one being walked.
    for (const auto& signal : std::exchange(m_Held, {})) signal();
  }

 private:
  // Not owned: the wrapped connection must outlive this object.
  link::NotificationCenter& m_Inner;
  std::vector<std::function<void()>> m_Held;
};

TEST_F(EditorLinkTest, AnEditorThatJustTookItsNameGetsTheRequestBeforeTheBusSaysSo) {
  LateOwnerSignals lateCenter(*pluginCenter);
  context.link.Attach(&lateCenter);
  standIn.Start();
  standIn.requests.clear();
  auto thread = Thread(kModeEdit, FreeEquation());
  // No owner signal has been delivered at this point, so the thread has to learn of the editor by
  // asking the bus directly instead of trusting what it was last told.
  EXPECT_EQ(thread->RunThread(), kInteractiveYieldTicks);
  EXPECT_EQ(standIn.requests.size(), 1u);
  EXPECT_TRUE(AlertTexts().empty());
  // The late signal names the same editor: the request keeps waiting on it.
  lateCenter.ReleaseSignals();
  EXPECT_TRUE(context.link.Slot(0).waiting);
  EXPECT_FALSE(context.link.Slot(0).editorGone);
  // The wrapper is a local object, so the link goes back to the fixture's connection before the
  // wrapper is destroyed.
  context.link.Attach(pluginCenter.get());
}

TEST_F(EditorLinkTest, EachAnswerEndsTheRequestAsItSays) {
  const std::string result = ReadBytes(eq2);
  struct Case {
    const char* name;
    link::Dictionary extra;
    bool replaced;
    std::vector<std::string> alerts;
  };
  // A code the plug-in does not know is shown as it came, after a general text, so that the user
  // can report it.
  const std::string unknownError = std::string(kUnknownErrorText) + "\r Err: QX_ME_SOMETHING_NEW";
  const Case cases[] = {
      {"QX_M_NO_CHANGE", {}, false, {}},
      {"QX_M_OK", {}, false, {}},
      {"QX_ME_PLUGIN_NOT_SUPPORTED", {}, false, {Text(kKeyVersionRefused)}},
      {"QX_ME_TOO_MANY_EQN_OPENED", {}, false, {Text(kKeyMaxThreads)}},
      {"QX_ME_INVALID_STYLESETNAME", {}, false, {Text(kKeyStyleSetNotFound)}},
      {"QX_ME_UNKNOWN_COMMAND", {}, false, {Text(kKeyUnknownCommand)}},
      {"QX_ME_INVALID_DATA", {}, false, {Text(kKeyInvalidData)}},
      {"QX_ME_SOMETHING_NEW", {}, false, {unknownError}},
      {"QX_M_RESULT_READY", {{link::kKeyEps6bit, SixBitWebText(result)}}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.ClearAlerts();
    // Read in each round, because a case that places a result changes the path the next one starts
    // from.
    const std::string before = FreeEquationFile();
    auto thread = PostedEdit();
    link::Dictionary answer = standIn.AnswerTo(c.name);
    answer.insert(c.extra.begin(), c.extra.end());
    standIn.Answer(answer);
    Settle();
    EXPECT_EQ(AlertTexts(), c.alerts);
    EXPECT_EQ(FreeEquationFile() != before, c.replaced);
    if (c.replaced) {
      EXPECT_EQ(ReadBytes(FreeEquationFile()), result);
    }
    // Whatever the answer says, the request must give back both its slot and its hold on the item,
    // or later requests would be refused.
    EXPECT_EQ(context.link.FreeSlot(), 0);
    EXPECT_FALSE(context.threads.isEditing(FreeEquation()));
  }
}

TEST_F(EditorLinkTest, AnAnswerWithoutAMessageNameIsShownAndChangesNoSlot) {
  auto thread = PostedEdit();
  link::Dictionary answer = standIn.AnswerTo("");
  answer.erase(link::kKeyMessage);
  standIn.Answer(answer);
  // The alert appears without Settle, as the answer is received. With no message name there is
  // nothing to store, so the request goes on waiting for a proper answer.
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{kUnknownAnswerText});
  EXPECT_TRUE(context.link.Slot(thread->SlotIndex()).waiting);
}

TEST_F(EditorLinkTest, RefusedAnswersChangeNoSlotAndWriteNoFile) {
  const std::string result = SixBitWebText(ReadBytes(eq2));
  using Tamper = std::function<void(link::Dictionary&)>;
  struct Case {
    const char* what;
    Tamper tamper;
    bool fromOtherProgram = false;
    bool answerTwice = false;
  };
  const Case cases[] = {
      {"version 50", [](link::Dictionary& a) { a[link::kKeyPluginVersion] = std::int16_t{50}; }},
      {"another program", [](link::Dictionary&) {}, true},
      {"slot 200", [](link::Dictionary& a) { a[link::kKeyEqIndex] = std::int16_t{200}; }},
      {"slot -1", [](link::Dictionary& a) { a[link::kKeyEqIndex] = std::int16_t{-1}; }},
      {"no slot", [](link::Dictionary& a) { a.erase(link::kKeyEqIndex); }},
      {"second answer", [](link::Dictionary&) {}, false, true},
      {"stale request id", [](link::Dictionary& a) { a[link::kKeyRequestId] = std::uint32_t{999999}; }},
      {"non-ASCII EPS", [&](link::Dictionary& a) { a[link::kKeyEps6bit] = result + "\xC3\xA9"; }},
      {"oversized EPS", [](link::Dictionary& a) { a[link::kKeyEps6bit] = std::string(kMaxAnswerChars + 4, '0'); }},
      {"not an equation", [](link::Dictionary& a) { a[link::kKeyEps6bit] = SixBitWebText("%!PS-Adobe\n"); }},
  };
  // A second connection to the same bus posts under a different sender, so that case differs from
  // a good answer in nothing but who sent it.
  auto other = bus.Connect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto thread = PostedEdit();
    const int index = thread->SlotIndex();
    // The first answer ends the waiting, but the thread has not run since, so the slot is still in
    // use when the second answer arrives.
    if (c.answerTwice) standIn.Answer(link::kAnswerNoChange);
    // Taken before the altered answer is delivered, so that any file written on receipt would
    // show.
    const std::set<std::string> files = ResultFolderFiles();
    link::Dictionary answer = standIn.AnswerTo(link::kAnswerResultReady);
    answer[link::kKeyEps6bit] = result;
    c.tamper(answer);
    if (c.fromOtherProgram)
      other->Post(link::kAnswerNotification, answer);
    else
      standIn.Answer(answer);
    const RequestSlot& slot = context.link.Slot(index);
    EXPECT_TRUE(slot.inUse);
    // A refused answer leaves the slot as it was: still waiting, except in the case where a valid
    // first answer had already come.
    EXPECT_EQ(slot.waiting, !c.answerTwice);
    EXPECT_FALSE(slot.resultEps);
    EXPECT_EQ(ResultFolderFiles(), files);
    EXPECT_TRUE(host.Alerts().empty());
    // Ends the unanswered request, which also frees its slot, so that the next case can edit the
    // same equation.
    context.threads.uninstallAll();
    EXPECT_FALSE(context.link.Slot(index).inUse);
    standIn.requests.clear();
  }
  EXPECT_FALSE(logged.empty());
}

TEST_F(EditorLinkTest, WithNoFreeSlotOneAlertStandsUntilASlotIsTakenAgain) {
  standIn.Start();
  // Fills the slot table by hand, so both threads below find nothing free. The second adds no
  // alert of its own.
  for (RequestSlot& slot : context.link.contentsBlock) slot.inUse = true;
  Thread(kModeEdit, freeEq)->RunThread();
  Thread(kModeEdit, inlineEq)->RunThread();
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(kKeyMaxThreads)});
  EXPECT_TRUE(standIn.requests.empty());
  // One free slot lets the next request through. Taking it fills the table again (FreeSlot gives
  // -1) and also rearms the alert, so the following failure is shown.
  context.link.Release(7);
  EXPECT_EQ(Thread(kModeEdit, freeEq)->RunThread(), kInteractiveYieldTicks);
  EXPECT_EQ(context.link.FreeSlot(), -1);
  Thread(kModeEdit, inlineEq)->RunThread();
  EXPECT_EQ(AlertTexts(), (std::vector<std::string>{Text(kKeyMaxThreads), Text(kKeyMaxThreads)}));
}

TEST_F(EditorLinkTest, AGraphicOverTheLimitIsNotSentAndItsSlotIsFreed) {
  standIn.Start();
  const std::string big = folder + "/big.png";
  // One byte over the limit, the smallest graphic that must be refused.
  WriteBytes(big, std::string(link::kMaxLinkGraphicBytes + 1, 'x'));
  const pagehost::ItemRef frame = host.PlaceFileInFrame(doc, big, {0, 0, 10, 10});
  // The thread ends at once with no value. Its slot must be released on this path too, since no
  // answer will ever come to do it.
  EXPECT_EQ(Thread(kModeGraphicToEquation, frame)->RunThread(), std::nullopt);
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(kKeyGraphicTooLarge)});
  EXPECT_TRUE(standIn.requests.empty());
  EXPECT_EQ(context.link.FreeSlot(), 0);
}

TEST_F(EditorLinkTest, AMissingEditorIsReportedAtMostOnceIn180Ticks) {
  context.pref.applicationPath.clear();
  EXPECT_EQ(context.editor.runApplication(kEditorCreator), 1);
  // No time passes between the two calls, so the second failure falls inside the quiet interval
  // and adds no alert.
  EXPECT_EQ(context.editor.runApplication(kEditorCreator), 1);
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(kKeyCannotStartEditor)});
  host.ClearAlerts();
  // The runs fall at 0, 100 and 281 ticks from here. The first is reported, the second comes
  // within 180 ticks and is not, and the third is. The cannot-start alert shown just before does
  // not hold back the first one.
  for (std::uint32_t advance : {0u, 100u, 181u}) {
    host.Clock().Advance(advance);
    EXPECT_EQ(Thread(kModeEdit, freeEq)->RunThread(), std::nullopt);
  }
  EXPECT_EQ(AlertTexts(), (std::vector<std::string>{Text(kKeyEditorNotRunning), Text(kKeyEditorNotRunning)}));
  EXPECT_EQ(context.link.FreeSlot(), 0);
  EXPECT_EQ(context.editor.Launches(), 0);
}

TEST_F(EditorLinkTest, OnlyAnExecutableFileIsLaunched) {
  const std::string plain = home.Path() + "/plain";
  WriteBytes(plain, "#!/bin/sh\n");
  // A relative path, a file without execute permission, a folder and a missing file, each refused
  // for its own reason.
  for (const std::string& path : {std::string("bin/true"), plain, home.Path(), std::string("/nonexistent/vorne")}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(IsLaunchableProgram(path));
    context.pref.applicationPath = path;
    // Moves past the quiet interval, so every round's failure is handled as a fresh one.
    host.Clock().Advance(kLaunchAlertTicks + 1);
    EXPECT_EQ(context.editor.runApplication(kEditorCreator), 1);
  }
  EXPECT_EQ(context.editor.Launches(), 0);
  EXPECT_TRUE(IsLaunchableProgram("/bin/true"));
}

TEST(EditorProgramCandidates, BesideThePlugInThenEveryAbsoluteFolderOfThePath) {
  struct Case {
    std::string folder, path;
    std::vector<std::string> candidates;
  };
  const Case cases[] = {
      {"/opt/v/bin", "/usr/bin:/bin", {"/opt/v/bin/vorne", "/usr/bin/vorne", "/bin/vorne"}},
      // Relative and empty entries would name the current folder: left out.
      {"", ".:bin::/usr/local/bin/:", {"/usr/local/bin/vorne"}},
      {"/usr/bin", "/usr/bin", {"/usr/bin/vorne"}},
      {"relative", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder + " | " + c.path);
    // The plug-in's own folder is tried first. A trailing slash, as in /usr/local/bin/, does not
    // double in the result, a folder named twice gives one candidate, and a relative plug-in
    // folder gives none.
    EXPECT_EQ(EditorProgramCandidates(c.folder, c.path), c.candidates);
  }
}

TEST_F(EditorLinkTest, WithNoApplicationPathTheFirstLaunchableFallbackIsLaunched) {
  const std::string plain = home.Path() + "/plain";
  WriteBytes(plain, "#!/bin/sh\n");
  std::vector<std::string> spawned;
  // The spawner records the path and reports success without starting a process.
  context.editor.SetSpawner([&](const std::string& path) {
    spawned.push_back(path);
    return std::optional<pid_t>(0);
  });
  context.pref.applicationPath.clear();
  // The first two entries cannot be launched, so the third is chosen, and the search stops before
  // /bin/false.
  context.editor.SetFallbackPrograms({"/nonexistent/vorne", plain, "/bin/true", "/bin/false"});
  EXPECT_EQ(context.editor.runApplication(kEditorCreator), 0);
  EXPECT_EQ(spawned, std::vector<std::string>{"/bin/true"});
  EXPECT_TRUE(host.Alerts().empty());
  // A path the user set wins, and a bad one is not replaced by a fallback.
  context.editor.SetSpawner([&](const std::string& path) {
    spawned.push_back(path);
    return std::nullopt;
  });
  context.pref.applicationPath = plain;
  // Moves past the time allowed for the first launch and past the alert interval, so that neither
  // can hide what the second call does.
  host.Clock().Advance(kEditorStartTicks + kLaunchAlertTicks + 1);
  EXPECT_EQ(context.editor.runApplication(kEditorCreator), 1);
  // The count is still one: the user's path fails the launch check before the spawner is reached,
  // and the fallbacks are not tried.
  EXPECT_EQ(spawned.size(), 1u);
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(kKeyCannotStartEditor)});
}

TEST_F(EditorLinkTest, ALaunchedEditorIsWaitedForWithoutBlocking) {
  // The stand-in comes on the bus only some steps after its launch.
  int polls = 0;
  context.editor.SetSpawner([](const std::string&) { return std::optional<pid_t>(0); });
  EXPECT_TRUE(StartRequest(context, kModeEdit, freeEq).has_value());
  EXPECT_EQ(context.editor.Launches(), 1);
  while (standIn.requests.empty() && host.InstalledTaskCount() > 0 && polls < 10) {
    host.RunIdleTasks(1);
    if (++polls == 3) standIn.Start();
  }
  EXPECT_EQ(standIn.requests.size(), 1u);
  EXPECT_TRUE(host.Alerts().empty());
  // An editor that never comes ends the request after the bounded wait.
  standIn.Stop();
  context.threads.uninstallAll();
  host.ClearAlerts();
  // Moves past the start time of the earlier launch, so that the new request is not taken to be
  // still waiting for that one.
  host.Clock().Advance(kEditorStartTicks);
  EXPECT_TRUE(StartRequest(context, kModeEdit, inlineEq).has_value());
  const std::uint32_t launched = host.Clock().Ticks();
  Settle();
  // A lower bound: the request may end somewhat later, on its next turn, but must not give up
  // before the start time is over.
  EXPECT_GE(host.Clock().Ticks() - launched, kEditorStartTicks);
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(kKeyEditorNotRunning)});
}

TEST_F(EditorLinkTest, AnEditorThatLeavesEndsTheWaitingRequests) {
  auto thread = PostedEdit();
  const std::string before = FreeEquationFile();
  EXPECT_TRUE(context.threads.isEditing(freeEq));
  standIn.Stop();
  Settle();
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(kKeyEditorNotRunning)});
  EXPECT_EQ(context.link.FreeSlot(), 0);
  EXPECT_FALSE(context.threads.isEditing(freeEq));
  EXPECT_EQ(FreeEquationFile(), before);
}

TEST_F(EditorLinkTest, UnattendedRequestsEndAfterAMinuteInteractiveOnesWait) {
  standIn.Start();
  auto edit = Thread(kModeEdit, freeEq);
  // A converted picture opens in the editor's window, where the user works.
  auto converted = Thread(kModeGraphicToEquation, pictureFrame);
  // Style set changes run without the user, so this is the one of the three requests with a time
  // limit.
  auto styled = Thread(kModeStyleSet, inlineEq);
  const std::uint32_t start = host.Clock().Ticks();
  while (host.InstalledTaskCount() > 2) host.RunIdleTasks(1);
  // The loop ran until the installed tasks dropped from three to two. The time passed shows that
  // the request was not given up early.
  EXPECT_GE(host.Clock().Ticks() - start, kUnattendedAnswerTicks);
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(kKeyEditorNoAnswer)});
  EXPECT_TRUE(context.threads.isEditing(freeEq));
  EXPECT_TRUE(context.threads.isEditing(pictureFrame));
  EXPECT_FALSE(context.threads.isEditing(inlineEq));
  EXPECT_TRUE(context.link.Slot(edit->SlotIndex()).waiting);
  EXPECT_TRUE(context.link.Slot(converted->SlotIndex()).waiting);
}

TEST_F(EditorLinkTest, UninstallingAWaitingRequestFreesItsSlotAndDropsALateAnswer) {
  auto thread = PostedEdit();
  const int index = thread->SlotIndex();
  const std::string before = FreeEquationFile();
  context.threads.uninstallAll();
  EXPECT_FALSE(context.link.Slot(index).inUse);
  // Built from the request still on record, so it carries the right slot and request id. It is
  // refused because that slot no longer waits.
  link::Dictionary answer = standIn.AnswerTo(link::kAnswerResultReady);
  answer[link::kKeyEps6bit] = SixBitWebText(ReadBytes(eq2));
  standIn.Answer(answer);
  EXPECT_FALSE(context.link.Slot(index).inUse);
  EXPECT_FALSE(context.link.Slot(index).resultEps);
  Settle();
  EXPECT_EQ(FreeEquationFile(), before);
}

TEST_F(EditorLinkTest, AResultThatCannotBeWrittenPlacesNothing) {
  auto thread = PostedEdit();
  const std::string before = FreeEquationFile();
  link::Dictionary answer = standIn.AnswerTo(link::kAnswerResultReady);
  answer[link::kKeyEps6bit] = SixBitWebText(ReadBytes(eq2));
  standIn.Answer(answer);
  // Set after the answer has been received and before the thread runs, since the result file is
  // written in the thread's own step.
  SimulateWriteFailure(100, ENOSPC);
  Settle();
  // Cleared straight after, so that the simulated failure cannot reach any later write.
  ClearSimulatedWriteFailure();
  EXPECT_EQ(FreeEquationFile(), before);
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(kKeyResultNotWritten)});
}

// On a host that changes only the document in front, a result whose
// document went behind another waits, holding its item, and is placed with a
// message when that document comes back; a host that reaches every
// document places it at once.
TEST_F(EditorLinkTest, AResultWaitsForItsDocumentOnAHostThatChangesOnlyTheFrontOne) {
  const std::string result = ReadBytes(eq2);
  for (const bool frontOnly : {true, false}) {
    SCOPED_TRACE(frontOnly ? "front document only" : "every document");
    host.SetChangesFrontDocumentOnly(frontOnly);
    host.ClearAlerts();
    // The previous round left the document order changed, and the request must start with its own
    // document in front.
    host.BringToFront(doc);
    const std::string before = FreeEquationFile();
    auto thread = PostedEdit();
    const pagehost::DocumentId other = host.NewDocument();  // now in front
    link::Dictionary answer = standIn.AnswerTo(link::kAnswerResultReady);
    answer[link::kKeyEps6bit] = SixBitWebText(result);
    standIn.Answer(answer);
    // True means no task is left. A host that reaches all documents finishes at once; otherwise
    // the thread is still installed after 50 rounds, holding the result.
    EXPECT_EQ(host.RunIdleTasks(50), !frontOnly);
    if (frontOnly) {
      EXPECT_EQ(FreeEquationFile(), before);
      EXPECT_TRUE(AlertTexts().empty());
      EXPECT_EQ(context.link.FreeSlot(), 0);                   // the slot serves other requests
      EXPECT_TRUE(context.threads.isEditing(FreeEquation()));  // a second edit is still refused
      EXPECT_TRUE(host.TopLevelItems(other).empty());
      host.BringToFront(doc);
      Settle();
      EXPECT_EQ(AlertTexts(), std::vector<std::string>{kPlacedOnReturnText});
    } else {
      EXPECT_TRUE(AlertTexts().empty());
    }
    EXPECT_NE(FreeEquationFile(), before);
    EXPECT_EQ(ReadBytes(FreeEquationFile()), result);
    // Asks about the item now in place. Neither the old equation's hold nor the wait may carry
    // over to its replacement.
    EXPECT_FALSE(context.threads.isEditing(FreeEquation()));
    ASSERT_TRUE(host.CloseDocument(other));
    standIn.requests.clear();
  }
}

// A request whose document is closed for good before its result could be
// placed keeps the result in the temporary folder, places nothing, says
// where the file is and ends, whether its result was already waiting for
// the document to come back or came after the close.
TEST_F(EditorLinkTest, AResultWhoseDocumentClosedIsKeptInAFileAndTheRequestEnds) {
  const std::string result = ReadBytes(eq2);
  const struct {
    const char* what;
    bool frontOnly;
    bool answerBeforeClose;
  } cases[] = {
      {"front document only, the result waiting", true, true},
      {"front document only, the answer after the close", true, false},
      {"every document, the answer after the close", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host.SetChangesFrontDocumentOnly(c.frontOnly);
    host.ClearAlerts();
    // Counted before anything happens, so that a result wrongly placed in the document that ends
    // up in front would show as an extra item.
    const std::size_t inFront = host.TopLevelItems(doc).size();
    const pagehost::DocumentId request = host.NewDocument();
    const pagehost::ItemRef equation = host.PlaceFileInFrame(request, eq1, {100, 100, 160, 130});
    standIn.Start();
    standIn.requests.clear();
    auto thread = Thread(kModeEdit, equation);
    EXPECT_EQ(thread->RunThread(), kInteractiveYieldTicks);
    host.BringToFront(doc);
    link::Dictionary answer = standIn.AnswerTo(link::kAnswerResultReady);
    answer[link::kKeyEps6bit] = SixBitWebText(result);
    if (c.answerBeforeClose) {
      standIn.Answer(answer);
      // The answer has arrived but its document is not in front, so the thread stays installed and
      // says nothing yet.
      EXPECT_FALSE(host.RunIdleTasks(50));  // held for its document
      EXPECT_TRUE(AlertTexts().empty());
    }
    // Taken after any early answer and before the close, so a kept file missing from this set was
    // written because the document went away.
    const std::set<std::string> before = ResultFolderFiles();
    ASSERT_TRUE(host.CloseDocument(request));
    if (!c.answerBeforeClose) standIn.Answer(answer);
    Settle();

    const std::string kept = KeptResultOfClosedDocument();
    ASSERT_FALSE(kept.empty()) << ::testing::PrintToString(AlertTexts());
    EXPECT_EQ(fs::path(kept).parent_path(), fs::path(folder));
    EXPECT_FALSE(before.contains(fs::path(kept).filename().string()));
    EXPECT_EQ(ReadBytes(kept), result);
    // The equation's document is gone and another is in front. The result must not land there.
    EXPECT_EQ(host.TopLevelItems(doc).size(), inFront) << "nothing placed in the document in front";
    EXPECT_FALSE(context.threads.isEditing(equation));
    EXPECT_EQ(context.link.FreeSlot(), 0);
  }
}

TEST_F(EditorLinkTest, ThePreviewIsWrittenOnlyWhenThePreferenceAsksForIt) {
  for (std::int16_t preview : {1, 0}) {
    SCOPED_TRACE(preview);
    context.pref.preview = preview;
    auto thread = PostedEdit();
    link::Dictionary answer = standIn.AnswerTo(link::kAnswerResultReady);
    answer[link::kKeyEps6bit] = SixBitWebText(ReadBytes(eq2));
    // The preview data is sent in both rounds, so the preference alone decides whether it is
    // written.
    answer[link::kKeyPic6bit] = SixBitWebText("PICTDATA");
    standIn.Answer(answer);
    Settle();
    const std::string placed = FreeEquationFile();
    // The preview lies beside the result under the same name plus .rsrc. The result itself gets
    // its file type either way.
    EXPECT_EQ(fs::exists(placed + ".rsrc"), preview == 1);
    EXPECT_EQ(ReadFileType(placed), FourCharCodeFromText("EPSF"));
    standIn.requests.clear();
  }
}

TEST_F(EditorLinkTest, ConvertedTextReplacesTheInlineEquationAndIsNoFile) {
  auto thread = (standIn.Start(), Thread(kModeEquationToText, inlineEq));
  thread->RunThread();
  const std::set<std::string> files = ResultFolderFiles();
  link::Dictionary answer = standIn.AnswerTo(link::kAnswerResultReady);
  // For this mode the EPS key carries plain text. The trailing control character must be gone from
  // what reaches the story.
  answer[link::kKeyEps6bit] = SixBitWebText("x^{2}\x01");
  standIn.Answer(answer);
  Settle();
  // The five characters of x^{2} now stand where the inline equation was anchored.
  EXPECT_EQ(host.StoryText(doc, story).substr(kInlineAt, 5), U"x^{2}");
  EXPECT_EQ(ResultFolderFiles(), files);
}

TEST(ConvertedText, IsUtf8WhenValidElseMacRomanWithLinesAndWithoutControlCharacters) {
  const std::pair<std::string, std::u32string> cases[] = {
      {"a\tb\rc", U"a\tb\rc"},
      {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
      {"\x8Et\x8E", U"\u00E9t\u00E9"},  // Mac OS Roman
      {std::string("x\0y\x1B\x7Fz", 6), U"xyz"},
      {"a\nb\r\nc\n", U"a\rb\rc\r"},            // lines stay lines
      {"\xE2\x82", U"\u201A\u00C7"},            // cut UTF-8 is read as Mac OS Roman
      {"\xED\xA0\x80", U"\u00CC\u2020\u00C4"},  // a surrogate is no UTF-8
  };
  // The bytes are taken as UTF-8 only if all of them are valid; otherwise the whole text is read
  // as Mac OS Roman. Line ends become one carriage return, so a, LF, b, CR LF, c, LF gives three
  // lines and not four. The length given for the text with a zero byte keeps it from being cut
  // there.
  for (const auto& [bytes, text] : cases) EXPECT_EQ(ConvertedTextForStory(bytes), text);
}

TEST_F(EditorLinkTest, AStyleSetBatchShowsOneSummaryWhenItsLastRequestEnds) {
  standIn.Start();
  StyleSetBatch& batch = context.link.batch;
  // Set up by hand with a total of three and the outcome counts at zero. The requests below do the
  // counting as they end.
  batch = StyleSetBatch{3, 3, 0, 0, inlineEq};
  const pagehost::ItemRef items[] = {freeEq, twoChildren, inlineEq};
  // No change and an unknown style set both count as not applied and the ready result as applied,
  // which gives the 1 and 2 in the summary. The unknown style set also raises its own alert before
  // it.
  const char* answers[] = {link::kAnswerNoChange, link::kAnswerResultReady, link::kAnswerInvalidStyleSetName};
  for (int i = 0; i < 3; ++i) {
    Thread(kModeStyleSet, items[i])->RunThread();
    link::Dictionary answer = standIn.AnswerTo(answers[i]);
    if (i == 1) answer[link::kKeyEps6bit] = SixBitWebText(ReadBytes(eq2));
    standIn.Answer(answer);
  }
  Settle();
  const std::string summary = Text(kKeyStyleSetTotal) + " 3\n" + Text(kKeyStyleSetTried) + " 3\n" +
                              Text(kKeyStyleSetApplied) + " 1\n" + Text(kKeyStyleSetNotApplied) + " 2";
  EXPECT_EQ(AlertTexts(), (std::vector<std::string>{Text(kKeyStyleSetNotFound), summary}));
  // The total goes back to 0 once the summary is shown, so a finished batch does not count into
  // the next one.
  EXPECT_EQ(batch.total, 0);
  // A batch of one shows none.
  host.ClearAlerts();
  batch = StyleSetBatch{1, 1, 0, 0, freeEq};
  Thread(kModeStyleSet, freeEq)->RunThread();
  standIn.Answer(link::kAnswerNoChange);
  Settle();
  EXPECT_TRUE(host.Alerts().empty());
}

TEST_F(EditorLinkTest, ShutDownStopsListening) {
  auto thread = PostedEdit();
  // Built on the same context and connection as the running link, so shutting this object down
  // detaches that link from the bus.
  QXStartupShutdown(context, pluginCenter.get()).Shutdown();
  standIn.Answer(link::kAnswerNoChange);
  EXPECT_TRUE(context.link.Slot(thread->SlotIndex()).waiting);
  EXPECT_FALSE(context.editor.findApplicationProcess(kEditorCreator));
}

}  // namespace
}  // namespace vorne::qxplugin::test
