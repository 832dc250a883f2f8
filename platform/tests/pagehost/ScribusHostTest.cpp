// The Scribus host's side of the private channel: its messages, its frames
// and their bounds, requests answered in order with events kept for later,
// and the operations Scribus cannot do, answered "not available" without a
// word to the script.
#include "platform/pagehost/scribus/ScribusHost.h"

#include "ScriptedModalBackEnd.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/Registrar.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace vorne::pagehost::scribus {
namespace {

std::string Count(std::uint32_t n) {
  return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
}
std::string Str(std::string_view text) { return Count(static_cast<std::uint32_t>(text.size())) + std::string(text); }

// The two ends of a socket pair: the host's channel and the script's end,
// where a test writes raw bytes and reads what the host sent.
class ChannelPair {
 public:
  ChannelPair() {
    int fds[2] = {-1, -1};
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    host = std::make_unique<ShimChannel>(fds[0]);
    script = std::make_unique<ShimChannel>(fds[1]);
  }
  void WriteRaw(const std::string& bytes) const {
    ASSERT_EQ(::write(script->Descriptor(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  std::unique_ptr<ShimChannel> host;
  std::unique_ptr<ShimChannel> script;
};

TEST(ShimMessage, MessagesRoundTripAndDamagedOnesAreRefused) {
  const ShimMessage message = ShimMessage{"load", {}}.Set("id", "7").Set("file", "/tmp/a b\xC3\xA9.eps").Set("e", "");
  const DecodedShimMessage back = DecodeShimMessage(EncodeShimMessage(message));
  ASSERT_TRUE(back.message) << back.error;
  EXPECT_EQ(*back.message, message);
  EXPECT_EQ(back.message->Field("file"), "/tmp/a b\xC3\xA9.eps");
  EXPECT_EQ(back.message->Field("missing"), std::nullopt);

  const struct {
    const char* what;
    std::string bytes;
  } damaged[] = {
      {"nothing at all", ""},
      {"an empty verb", Str("")},
      {"a count cut short", Str("item") + std::string(2, '\0')},
      {"a string past the end", Str("item") + Count(100) + "id"},
      {"a key without its value", Str("item") + Str("id")},
      {"more than 1 MiB", Str(std::string(kMaxShimMessageBytes, 'x'))},
  };
  for (const auto& c : damaged) {
    const DecodedShimMessage decoded = DecodeShimMessage(c.bytes);
    EXPECT_FALSE(decoded.message) << c.what;
    EXPECT_FALSE(decoded.error.empty()) << c.what;
  }
}

TEST(ShimChannel, FramesArriveWholeAndABadFrameBreaksTheChannel) {
  {
    ChannelPair pair;
    // Two frames in one write, the second split over two.
    const std::string a = EncodeShimMessage({"saved", {{"doc", "1"}}});
    const std::string b = EncodeShimMessage({"action", {{"id", "2"}}});
    const std::string both = Count(a.size()) + a + Count(b.size()) + b;
    pair.WriteRaw(both.substr(0, both.size() - 3));
    EXPECT_EQ(pair.host->Receive(std::chrono::milliseconds(500))->verb, "saved");
    EXPECT_FALSE(pair.host->Receive(std::chrono::milliseconds(20)));
    pair.WriteRaw(both.substr(both.size() - 3));
    EXPECT_EQ(pair.host->Receive(std::chrono::milliseconds(500))->Field("id"), "2");
    EXPECT_FALSE(pair.host->IsBroken());
  }
  const struct {
    const char* what;
    std::string bytes;
  } breaking[] = {
      {"a frame over 1 MiB", Count(kMaxShimMessageBytes + 1)},
      {"a frame that does not decode", Count(6) + Str("") + "xx"},
  };
  for (const auto& c : breaking) {
    ChannelPair pair;
    pair.WriteRaw(c.bytes);
    EXPECT_FALSE(pair.host->Receive(std::chrono::milliseconds(500))) << c.what;
    EXPECT_TRUE(pair.host->IsBroken()) << c.what;
    EXPECT_FALSE(pair.host->BrokenReason().empty()) << c.what;
  }
  ChannelPair closed;
  closed.script.reset();
  EXPECT_FALSE(closed.host->Receive(std::chrono::milliseconds(500)));
  EXPECT_TRUE(closed.host->IsBroken());
  EXPECT_FALSE(closed.host->Send({"heartbeat", {}}));
}

// A script that answers each request from a table of verbs, after sending
// the events it was given first.
class ScriptedScript {
 public:
  using Answer = std::function<std::optional<ShimMessage>(const ShimMessage&)>;
  ScriptedScript(ShimChannel& end, Answer answer)
      : m_Thread([&end, answer, this] {
          while (!m_Stop) {
            std::optional<ShimMessage> request = end.Receive(std::chrono::milliseconds(20));
            if (!request) {
              if (end.IsBroken()) return;
              continue;
            }
            requests.push_back(*request);
            for (const ShimMessage& event : eventsBeforeAnswer) end.Send(event);
            eventsBeforeAnswer.clear();
            // As the script does: each reply names the request it answers.
            if (std::optional<ShimMessage> reply = answer(*request))
              end.Send(reply->Set("request", request->Field("request").value_or("")));
          }
        }) {}
  ~ScriptedScript() { Finish(); }
  // Stops answering; what it heard can be read afterwards.
  void Finish() {
    m_Stop = true;
    if (m_Thread.joinable()) m_Thread.join();
  }
  std::vector<ShimMessage> requests;            // read after the host is done
  std::vector<ShimMessage> eventsBeforeAnswer;  // set before the first request

 private:
  std::atomic<bool> m_Stop{false};
  std::thread m_Thread;
};

ShimMessage Answer(std::vector<std::pair<std::string, std::string>> fields = {}) {
  return {"answer", std::move(fields)};
}

// A folder of its own with one small EPS file, "eq.eps"; gone with the object.
struct ScratchEps {
  ScratchEps() {
    char pattern[] = "/tmp/vorne-scribushost-XXXXXX";
    folder = ::mkdtemp(pattern);
    eps = folder + "/eq.eps";
    std::FILE* f = std::fopen(eps.c_str(), "w");
    std::fputs("%!PS\n", f);
    std::fclose(f);
  }
  ~ScratchEps() { std::filesystem::remove_all(folder); }
  std::string folder;
  std::string eps;
};

TEST(ScribusHost, FramesAreReadAndPlacedThroughTheScript) {
  ChannelPair pair;
  ScriptedScript script(*pair.script, [](const ShimMessage& request) -> std::optional<ShimMessage> {
    if (request.verb == "front") return Answer({{"doc", "1"}});
    if (request.verb == "item" && request.Field("id") == "4")
      return Answer({{"kind", "image"}, {"bounds", "10 20 130.5 80"}, {"file", "/tmp/x/../eq.eps"}});
    if (request.verb == "item" && request.Field("id") == "5")
      return Answer({{"kind", "image"}, {"bounds", "0 0 5 5"}, {"file", ""}});
    if (request.verb == "item") return Answer({{"kind", "text"}, {"bounds", "30 0 10 10"}});  // inverted
    if (request.verb == "selection") return Answer({{"doc", "1"}, {"ids", "4,x,0,5"}});
    if (request.verb == "docinfo") return Answer({{"file", "relative/doc.sla"}});
    return ShimMessage{"refused", {{"why", "unknown"}}};
  });
  ScribusHost host(*pair.host);
  EXPECT_EQ(host.FrontDocument(), 1);
  const ItemRef frame{1, 4};
  EXPECT_EQ(host.KindOf(frame), ItemKind::kFrame);
  EXPECT_EQ(host.Bounds(frame), (PageRect{10, 20, 130.5, 80}));
  ASSERT_EQ(host.Children(frame), std::vector<ItemId>{-4});
  EXPECT_EQ(host.Parent({1, -4}), frame);
  const std::optional<LinkInfo> link = host.LinkOf({1, -4});
  ASSERT_TRUE(link);
  EXPECT_EQ(link->path, "/tmp/eq.eps");  // normalised
  EXPECT_EQ(link->shortName, "eq.eps");
  EXPECT_TRUE(host.Children({1, 5}).empty());                                 // an empty image frame
  EXPECT_EQ(host.Bounds({1, 6}), std::nullopt);                               // a damaged answer
  EXPECT_EQ(host.DocumentFile(1), std::nullopt);                              // a relative path names nothing
  EXPECT_EQ(host.LayoutSelection(), (std::vector<ItemRef>{{1, 4}, {1, 5}}));  // bad numbers dropped
  EXPECT_FALSE(host.SetBounds(frame, {10, 10, 0, 0}));                        // never sent
  EXPECT_FALSE(host.SetBounds(frame, {0, 0, 10, 10}));                        // refused by the script
}

TEST(ScribusHost, EventsThatComeWhileARequestWaitsAreDispatchedAfterIt) {
  ChannelPair pair;
  std::vector<std::string> seen;
  ScriptedScript script(*pair.script, [](const ShimMessage& request) -> std::optional<ShimMessage> {
    return request.verb == "front" ? Answer({{"doc", "3"}}) : Answer();
  });
  script.eventsBeforeAnswer = {
      {"opened", {{"doc", "3"}}}, {"saved", {{"doc", "3"}}}, {"savedas", {{"doc", "3"}}}, {"closed", {{"doc", "3"}}}};
  ScribusHost host(*pair.host);
  host.AddDocumentSignalHandler([&](DocumentSignal signal, DocumentId document) {
    seen.push_back(std::to_string(signal) + "@" + std::to_string(document));
  });
  EXPECT_EQ(host.FrontDocument(), 3);
  EXPECT_TRUE(seen.empty());  // not inside the request
  host.PumpEvents(std::chrono::milliseconds(0));
  EXPECT_EQ(seen, (std::vector<std::string>{
                      std::to_string(kSignalAfterOpen) + "@3", std::to_string(kSignalAfterSave) + "@3",
                      std::to_string(kSignalAfterSaveAs) + "@3", std::to_string(kSignalAfterClose) + "@3"}));
}

// The script lists only the document in front; another stays open to the
// plug-in until the script reports it closed, and is open again once it is
// reported opened (the script numbers a document by its file).
// A Scribus held past the host's wait answers late: the late answer is
// dropped, not taken for the next request's, and every request given up on
// or refused counts as failed.
TEST(ScribusHost, AnAnswerToAnotherRequestIsDroppedAndFailedRequestsAreCounted) {
  ChannelPair pair;
  std::atomic<int> held{0};
  ScriptedScript script(*pair.script, [&](const ShimMessage& request) -> std::optional<ShimMessage> {
    if (request.verb == "docinfo" && held++ == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      return Answer({{"file", "/tmp/picture.eps"}});
    }
    if (request.verb == "docinfo") return Answer({{"file", "/tmp/layout.sla"}});
    if (request.verb == "front") return Answer({{"doc", "1"}});
    return ShimMessage{"refused", {{"why", "unknown"}}};
  });
  ScribusHost host(*pair.host, std::chrono::milliseconds(300));
  EXPECT_EQ(host.FailedRequests(), 0u);
  EXPECT_EQ(host.DocumentFile(1), std::nullopt);  // given up on
  EXPECT_EQ(host.FailedRequests(), 1u);
  EXPECT_EQ(host.DocumentFile(1), "/tmp/layout.sla");  // not the late answer's picture
  EXPECT_EQ(host.FrontDocument(), 1);
  EXPECT_FALSE(host.SaveDocument(1));  // refused
  EXPECT_EQ(host.FailedRequests(), 2u);
  script.Finish();
  pair.script.reset();
  EXPECT_EQ(host.FrontDocument(), kNoDocument);  // the channel closed
  EXPECT_EQ(host.FailedRequests(), 3u);
}

// The plug-in asks many questions of one frame while it handles one click:
// Scribus hears one, and again once something changed a frame or the user
// did something in Scribus.
TEST(ScribusHost, AFramesFactsAreAskedForOnceUntilSomethingChanges) {
  ChannelPair pair;
  ScriptedScript script(*pair.script, [](const ShimMessage& request) -> std::optional<ShimMessage> {
    if (request.verb == "item") return Answer({{"kind", "image"}, {"bounds", "0 0 10 10"}, {"file", "/tmp/eq.eps"}});
    if (request.verb == "selection") return Answer({{"doc", "1"}, {"ids", "4"}});
    return Answer();
  });
  {
    ScribusHost host(*pair.host);
    const ItemRef frame{1, 4};
    for (int question = 0; question < 3; ++question) {
      EXPECT_EQ(host.KindOf(frame), ItemKind::kFrame);
      EXPECT_EQ(host.Children(frame), std::vector<ItemId>{-4});
      EXPECT_TRUE(host.LinkOf({1, -4}));
      EXPECT_EQ(host.LayoutSelection(), std::vector<ItemRef>{frame});
    }
    EXPECT_TRUE(host.SetBounds(frame, {0, 0, 20, 20}));
    EXPECT_TRUE(host.Bounds(frame));
    EXPECT_EQ(host.LayoutSelection(), std::vector<ItemRef>{frame});
    host.DispatchEvent({"menushown", {}});
    EXPECT_TRUE(host.Bounds(frame));
  }
  pair.host.reset();
  script.Finish();
  std::vector<std::string> verbs;
  for (const ShimMessage& request : script.requests) verbs.push_back(request.verb);
  EXPECT_EQ(verbs, (std::vector<std::string>{"item", "selection", "setbounds", "item", "selection", "item"}));
}

// The document in front is asked for once while the plug-in handles one
// click, also when a selection's answer named it already, and again once
// something changed a frame or the script reported a switch of documents
// (also one reported while no request was under way).
TEST(ScribusHost, TheDocumentInFrontIsAskedForOnceUntilSomethingChanges) {
  ChannelPair pair;
  std::atomic<int> front{1};
  ScriptedScript script(*pair.script, [&front](const ShimMessage& request) -> std::optional<ShimMessage> {
    if (request.verb == "front") return Answer({{"doc", std::to_string(front.load())}});
    if (request.verb == "selection") return Answer({{"doc", "2"}, {"ids", "4"}});
    return Answer();
  });
  {
    ScribusHost host(*pair.host);
    EXPECT_EQ(host.FrontDocument(), 1);
    EXPECT_EQ(host.FrontDocument(), 1);
    front = 2;
    pair.WriteRaw(Str(EncodeShimMessage({"switched", {{"doc", "2"}}})));
    EXPECT_EQ(host.FrontDocument(), 2);
    EXPECT_TRUE(host.SetBounds({2, 4}, {0, 0, 20, 20}));
    EXPECT_EQ(host.LayoutSelection(), (std::vector<ItemRef>{{2, 4}}));
    EXPECT_EQ(host.FrontDocument(), 2);  // the selection's answer named it
    EXPECT_EQ(host.Documents(), std::vector<DocumentId>{2});
  }
  pair.host.reset();
  script.Finish();
  std::vector<std::string> verbs;
  for (const ShimMessage& request : script.requests) verbs.push_back(request.verb);
  EXPECT_EQ(verbs, (std::vector<std::string>{"front", "front", "setbounds", "selection"}));
}

// A task that finishes in one step.
class OneStepTask : public IdleTask {
 public:
  std::string TaskName() const override { return "one step"; }
  std::optional<std::uint32_t> RunStep() override { return std::nullopt; }
};

// A new equation's picture goes into its empty frame held back: the script
// shows it once a task ran (the request that follows has reached the
// editor), unless a change the plug-in asked for meanwhile showed it already.
TEST(ScribusHost, ANewEquationsHeldPictureIsShownOnceATaskRan) {
  const ScratchEps scratch;
  const std::string& eps = scratch.eps;
  ChannelPair pair;
  std::atomic<int> ids{8};
  ScriptedScript script(*pair.script, [&ids](const ShimMessage& request) -> std::optional<ShimMessage> {
    if (request.verb == "newid") return Answer({{"id", std::to_string(++ids)}});
    return Answer();
  });
  {
    ScribusHost host(*pair.host);
    host.RunDueTasks();  // nothing held: nothing to show
    ASSERT_TRUE(host.ReplaceItem({1, 4}, host.ImportFile(1, eps)));
    EXPECT_TRUE(host.FrontDocument() == kNoDocument);  // a question: the picture stays held
    host.InstallTask(std::make_shared<OneStepTask>(), 0);
    host.RunDueTasks();
    host.InstallTask(std::make_shared<OneStepTask>(), 0);
    host.RunDueTasks();  // shown once only
    // A change the plug-in asks for has the script show the picture first.
    ASSERT_TRUE(host.ReplaceItem({1, 7}, host.ImportFile(1, eps)));
    EXPECT_TRUE(host.SetBounds({1, 10}, {0, 0, 20, 20}));
    host.InstallTask(std::make_shared<OneStepTask>(), 0);
    host.RunDueTasks();
  }
  pair.host.reset();
  script.Finish();
  std::vector<std::string> verbs;
  for (const ShimMessage& request : script.requests) verbs.push_back(request.verb);
  EXPECT_EQ(verbs, (std::vector<std::string>{"newid", "load", "front", "showheld", "newid", "load", "setbounds"}));
  EXPECT_EQ(script.requests[1].Field("hold"), "1");
}

TEST(ScribusHost, ADocumentIsOpenUntilTheScriptReportsItClosed) {
  ChannelPair pair;
  ScriptedScript script(*pair.script, [](const ShimMessage& request) -> std::optional<ShimMessage> {
    return request.verb == "front" ? Answer({{"doc", "3"}}) : Answer();
  });
  script.eventsBeforeAnswer = {{"closed", {{"doc", "2"}}}, {"closed", {{"doc", "4"}}}, {"opened", {{"doc", "4"}}}};
  ScribusHost host(*pair.host);
  EXPECT_EQ(host.FrontDocument(), 3);
  host.PumpEvents(std::chrono::milliseconds(0));
  const struct {
    DocumentId document;
    bool open;
  } cases[] = {{2, false}, {3, true}, {4, true}, {5, true}, {kNoDocument, false}};
  for (const auto& c : cases) EXPECT_EQ(host.IsDocumentOpen(c.document), c.open) << c.document;
}

TEST(ScribusHost, SavingAsksTheScriptForTheNamedDocumentOnly) {
  ChannelPair pair;
  ScriptedScript script(*pair.script, [](const ShimMessage& request) -> std::optional<ShimMessage> {
    if (request.verb == "save" && request.Field("doc") == "2") return Answer();
    return ShimMessage{"refused", {{"why", "the document is not in front"}}};
  });
  {
    ScribusHost host(*pair.host);
    EXPECT_TRUE(host.SaveDocument(2));
    EXPECT_FALSE(host.SaveDocument(3));  // refused: not the document in front
  }
  pair.host.reset();
  script.Finish();
  ASSERT_EQ(script.requests.size(), 2u);
  EXPECT_EQ(script.requests[0].verb, "save");
  EXPECT_EQ(script.requests[1].Field("doc"), "3");
}

TEST(ScribusHost, AnActionIsNamedAsItsMenuEntryShowsIt) {
  ChannelPair pair;
  ScribusHost host(*pair.host);
  // A style-set entry: no label of its own, named by its set.
  host.RegisterAction({7, "Bigger.QXS", [] {}, [] { return ActionState{true, false, {}}; }});
  host.RegisterAction({8, "Convert", [] {}, [] { return ActionState{true, false, "Convert Picture"}; }});
  host.RegisterAction({9, "Export", [] {}, nullptr});
  EXPECT_EQ(host.CurrentActionName(7), "Bigger.QXS");
  EXPECT_EQ(host.CurrentActionName(8), "Convert Picture");
  EXPECT_EQ(host.CurrentActionName(9), "Export");
  EXPECT_EQ(host.CurrentActionName(10), "");
}

TEST(ScribusHost, AFileIsImportedThenLoadedIntoTheOldFrameUnderTheNewNumber) {
  const ScratchEps scratch;
  const std::string& folder = scratch.folder;
  const std::string& eps = scratch.eps;
  ChannelPair pair;
  ScriptedScript script(*pair.script, [](const ShimMessage& request) -> std::optional<ShimMessage> {
    if (request.verb == "newid") return Answer({{"id", "9"}});
    return Answer();
  });
  {
    ScribusHost host(*pair.host);
    EXPECT_FALSE(host.ImportFile(1, folder).IsValid());    // a folder is no file
    EXPECT_FALSE(host.ImportFile(1, "eq.eps").IsValid());  // nor a relative path
    const ItemRef imported = host.ImportFile(1, eps);
    ASSERT_EQ(imported, (ItemRef{1, 9}));
    EXPECT_FALSE(host.ReplaceItem({2, 4}, imported));  // another document's frame
    ASSERT_TRUE(host.ReplaceItem({1, 4}, imported));
    EXPECT_FALSE(host.ReplaceItem({1, 4}, imported));  // placed already
  }
  pair.host.reset();
  script.Finish();
  // The script heard exactly: a new number, one load into frame 4 that renumbers it 9.
  std::vector<std::string> verbs;
  for (const ShimMessage& request : script.requests) verbs.push_back(request.verb);
  EXPECT_EQ(verbs, (std::vector<std::string>{"newid", "load"}));
  EXPECT_EQ(script.requests.back().Field("id"), "4");
  EXPECT_EQ(script.requests.back().Field("newid"), "9");
  EXPECT_EQ(script.requests.back().Field("file"), eps);
  // The picture may wait: the editor's window need not wait for Scribus to draw it.
  EXPECT_EQ(script.requests.back().Field("hold"), "1");
}

TEST(ScribusHost, TheEditorIsChosenThroughTheScriptsChooserWithTheCaptionItIsGiven) {
  ChannelPair pair;
  ScriptedScript script(*pair.script, [](const ShimMessage& request) -> std::optional<ShimMessage> {
    if (request.verb != "chooseapplication") return ShimMessage{"refused", {{"why", "unknown"}}};
    const std::string caption = request.Field("message").value_or("");
    if (caption == "pick") return Answer({{"file", "/opt/x/../bin/vorne"}});
    if (caption == "relative") return Answer({{"file", "bin/vorne"}});
    return Answer({{"file", ""}});  // the user cancelled
  });
  ScribusHost host(*pair.host);
  EXPECT_EQ(host.ChooseApplication("pick"), "/opt/bin/vorne");  // normalised
  EXPECT_EQ(host.ChooseApplication("relative"), std::nullopt);  // names no file
  EXPECT_EQ(host.ChooseApplication("cancel"), std::nullopt);
  script.Finish();
  ASSERT_EQ(script.requests.size(), 3u);
  EXPECT_EQ(script.requests[0].Field("message"), "pick");
}

TEST(ScribusHost, WhatScribusCannotDoIsNotAvailableAndNeverReachesTheScript) {
  ChannelPair pair;
  ScribusHost host(*pair.host);
  const ItemRef item{1, 4};
  const TextRange range{1, 1, 0, 2};
  const struct {
    const char* operation;
    bool notAvailable;
  } table[] = {
      {"EmbedLink", !host.EmbedLink({1, -4})},
      {"CanEmbedLinks", !host.CanEmbedLinks()},
      {"CanChangeDocumentsBehind", !host.CanChangeDocumentsBehind()},
      {"UnembedLink", !host.UnembedLink({1, -4}, "/tmp/a.eps")},
      {"Stories", host.Stories(1).empty()},
      {"StoryOfFrame", host.StoryOfFrame(item) == kNoStory},
      {"StoryText", host.StoryText(1, 1).empty()},
      {"InsertText", !host.InsertText(range, U"x")},
      {"DeleteText", !host.DeleteText(range)},
      {"AnchorItem", !host.AnchorItem(range, item)},
      {"AnchoredItem", !host.AnchoredItem(1, 1, 0).IsValid()},
      {"AnchorOf", !host.AnchorOf(item)},
      {"Paragraphs", host.Paragraphs(1, 1).empty()},
      {"FindText", !host.FindText(range, U"x")},
      {"BaselineShift", !host.BaselineShift(item)},
      {"SetBaselineShift", !host.SetBaselineShift(item, 2)},
      {"MarkText", !host.MarkText(range, 3)},
      {"TextMark", host.TextMark(1, 1, 0) == 0},
      {"TextSelection", !host.TextSelection()},
      {"Undo", !host.Undo(1)},
      {"Redo", !host.Redo(1)},
      {"UndoNames", host.UndoNames(1).empty()},
      {"PlaceGunItem", !host.PlaceGunItem(1).IsValid()},
      {"LoadPlaceGun of nothing imported", !host.LoadPlaceGun(1, item)},
      {"PlaceItem of nothing imported", !host.PlaceItem(item, {0, 0, 1, 1})},
      {"ReplaceItem by nothing imported", !host.ReplaceItem(item, {1, 5})},
      {"Parent of a frame", !host.Parent(item).IsValid()},
  };
  for (const auto& row : table) EXPECT_TRUE(row.notAvailable) << row.operation;
  host.SelectText(range);
  host.AddContextMenuItem("Vorne", 1);
  host.AddTool({});
  EXPECT_FALSE(pair.script->Receive(std::chrono::milliseconds(50))) << "the script was asked something";
}

// A dialog that takes OK as it stands.
class AcceptingController : public DialogController {
 public:
  void InitializeDialogFields(ui::LWindow&) override {}
  ui::PaneIDT ValidateDialogFields(ui::LWindow&) override { return kNoInvalidWidgets; }
  void ApplyDialogFields(ui::LWindow&) override { ++applied; }
  int applied = 0;
};

class ScribusHostDialogTest : public ::testing::Test {
 protected:
  static constexpr ui::ResIDT kDialogId = 4300;
  void SetUp() override {
    ui::URegistrar::RegisterStandardClasses();
    ui::WindowDescription window;
    window.id = kDialogId;
    window.kind = ui::WindowKind::Modal;
    window.root.classId = ui::kClassDialog;
    window.root.frame = ui::FrameOf(0, 0, 200, 60);
    window.root.children = {ui::ControlPane(ui::kClassPushButton, ui::kMessageOK, ui::FrameOf(100, 20, 80, 22), "OK")};
    ui::UReanimator::RegisterWindowDescription(window);
  }
  void TearDown() override {
    ui::UDesktop::DestroyAll();
    ui::UReanimator::ResetWindowDescriptions();
    ui::URegistrar::Reset();
  }
};

// The script takes a process that falls silent for five seconds for hung:
// the heartbeat goes on while the user looks at a dialog, and what the
// script reports meanwhile (saves, closing, menu choices) waits and is
// dispatched, in order, once the dialog has closed.
TEST_F(ScribusHostDialogTest, TheHeartbeatGoesOnAndTheScriptsEventsWaitUntilTheDialogCloses) {
  ChannelPair pair;
  ScriptedScript script(*pair.script, [](const ShimMessage&) -> std::optional<ShimMessage> { return Answer(); });
  script.eventsBeforeAnswer = {{"saved", {{"doc", "2"}}}, {"action", {{"id", "7"}}}, {"closed", {{"doc", "2"}}}};
  std::vector<std::string> seen;
  {
    ScribusHost host(*pair.host);
    host.AddDocumentSignalHandler([&](DocumentSignal signal, DocumentId) { seen.push_back(std::to_string(signal)); });
    host.RegisterAction({7, "Export", [&] { seen.push_back("action 7"); }, nullptr});
    test::ScriptedModalBackEnd user(/*turnsPerWait=*/3);
    user.Then([&](ui::LWindow& dialog) {
      EXPECT_TRUE(seen.empty()) << "an event was dispatched while the dialog was up";
      test::ScriptedModalBackEnd::Press(dialog, ui::kMessageOK);
    });
    AcceptingController controller;
    EXPECT_TRUE(host.RunDialog(kDialogId, controller, nullptr));
    EXPECT_EQ(controller.applied, 1);
    EXPECT_EQ(user.TurnsGiven(), 3);
    EXPECT_TRUE(seen.empty());
    host.PumpEvents(std::chrono::milliseconds(0));
    EXPECT_EQ(seen, (std::vector<std::string>{std::to_string(kSignalAfterSave), "action 7",
                                              std::to_string(kSignalAfterClose)}));
  }
  pair.host.reset();
  script.Finish();
  // Three heartbeats while the dialog waited; the menu sent again after the
  // action, then the heartbeat that tells the script the events are handled
  // (it ends the busy cursor there).
  std::vector<std::string> verbs;
  for (const ShimMessage& request : script.requests) verbs.push_back(request.verb);
  EXPECT_EQ(verbs, (std::vector<std::string>{"heartbeat", "heartbeat", "heartbeat", "menu", "heartbeat"}));
}

TEST_F(ScribusHostDialogTest, ADialogClosesAsCancelledWhenScribusGoes) {
  ChannelPair pair;
  pair.script.reset();  // Scribus quit while the dialog was up
  ScribusHost host(*pair.host);
  test::ScriptedModalBackEnd user(/*turnsPerWait=*/1);
  user.Then([](ui::LWindow& dialog) { test::ScriptedModalBackEnd::Press(dialog, ui::kMessageOK); });
  AcceptingController controller;
  EXPECT_FALSE(host.RunDialog(kDialogId, controller, nullptr));
  EXPECT_EQ(controller.applied, 0);
  EXPECT_EQ(user.TurnsGiven(), 1);
  EXPECT_TRUE(ui::UDesktop::Windows().empty());
}

TEST_F(ScribusHostDialogTest, WithoutADisplayAnAlertSaysTheDialogCannotShow) {
  ChannelPair pair;
  ScriptedScript script(*pair.script, [](const ShimMessage&) -> std::optional<ShimMessage> { return Answer(); });
  AcceptingController controller;
  {
    ScribusHost host(*pair.host);
    // No toolkit back end that shows dialogs is installed.
    EXPECT_FALSE(host.RunDialog(kDialogId, controller, nullptr));
  }
  EXPECT_EQ(controller.applied, 0);
  pair.host.reset();
  script.Finish();
  ASSERT_EQ(script.requests.size(), 1u);
  EXPECT_EQ(script.requests[0].verb, "alert");
  EXPECT_EQ(script.requests[0].Field("kind"), "warning");
  EXPECT_TRUE(ui::UDesktop::Windows().empty());
}

}  // namespace
}  // namespace vorne::pagehost::scribus
