// The editor's answers to the page-layout plug-ins' requests, on the
// in-process bus with a stand-in for the documents: every answer's name and
// keys, the request table's entries, and the payload limits.
#include "app/link/PluginLink.h"
#include "export/codec/SixBitText.h"
#include "foundation/HMemory.h"
#include "foundation/HString.h"
#include "platform/link/InProcessNotifications.h"
#include "platform/link/LinkProtocol.h"
#include "platform/ui/Alerts.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace vorne;
using namespace vorne::link;
using pluginlink::ConversionMode;

// Records what the link asks for; answers conversions with a fixed result
// when told to, else leaves the answer to the link.
class RecordingDocuments : public pluginlink::PluginDocuments {
 public:
  // The return value tells the link whether a window opened. With makeVisible set to false the
  // link answers kAnswerNoChange itself and frees the entry.
  bool MakeNewDocumentFromOutside(int entry, const std::optional<std::string>& qxf) override {
    visible.push_back({entry, qxf});
    return makeVisible;
  }
  // Records the request and sends no answer, so the link has to end a style-set request by itself.
  void MakeNewDocumentFromOutsideAndApplyStyleSet(int entry, const std::string& qxf,
                                                  const pluginlink::StyleSetRequest& styleSet) override {
    styleSets.push_back({entry, qxf, styleSet.name, styleSet.force});
  }
  // With answerConversions set, the answer goes out from inside this call, while the link is still
  // handling the request. The entry is therefore already answered when the call returns, and the
  // link must not answer it a second time.
  void MakeNewDocumentFromOutsideAndConvert(int entry, std::string data, ConversionMode mode) override {
    conversions.push_back({entry, std::move(data), mode});
    // The last argument is empty, so the answer to a conversion must come without kKeyPic6bit.
    if (link && answerConversions) link->sendContentsToClients(entry, std::string("converted result"), std::nullopt);
  }
  struct Visible {
    // Place in the link's table, counted from 0. It is not the slot number the plug-in sends as
    // kKeyEqIndex, and it is what sendContentsToClients takes to find the requester.
    int entry;
    // Empty when the request brought no equation, which is different from an equation with no
    // characters.
    std::optional<std::string> qxf;
  };
  struct StyleSet {
    int entry;
    std::string qxf, name;
    bool force;
  };
  struct Conversion {
    int entry;
    std::string data;
    ConversionMode mode;
  };
  std::vector<Visible> visible;
  std::vector<StyleSet> styleSets;
  std::vector<Conversion> conversions;
  bool makeVisible = true;
  bool answerConversions = false;
  // Not owned. The link is built with this object, so the pointer can be set only after both
  // exist; SetUp does that.
  pluginlink::PluginLink* link = nullptr;
};

// Lines end in a carriage return. The text is 19 characters, and sizeof gives 20 because it counts
// the closing zero, hence the "- 1" where it is compared.
constexpr char kEquation[] = "\\CONTENT\r{\r\\B{x}\r}\r";

// Packs an equation as a plug-in would send it under kKeyQxf6bit, using the program's own encoder.
// The length is taken from the handle's size and not from a closing zero, and the bytes are copied
// out before the handle goes out of scope.
std::string ProtocolPayload(const std::string& qxf) {
  HString text(qxf.c_str());
  HStHandle web(MakeQXFWebData(text));
  return std::string(*web.Get(), static_cast<std::size_t>(get_handle_size(web.Get())));
}

// Two connections on one bus: the link listens on one, and the other plays the plug-in. Delivery
// happens within Post, so a test can read answers and documents right after Send without waiting.
class PluginLinkProtocol : public ::testing::Test {
 protected:
  void SetUp() override {
    editor = bus.Connect();
    plugin = bus.Connect();
    link = std::make_unique<pluginlink::PluginLink>(*editor, documents);
    documents.link = link.get();
    plugin->AddObserver(kAnswerNotification, [this](const Delivery& answer) { answers.push_back(answer.userInfo); });
  }
  // A well-formed request: version 100 is one the link accepts. The number types matter, since a
  // version sent as text counts as unsupported. Callers add or erase keys to make the variant they
  // need.
  Dictionary Request(const char* command, std::int16_t index = 7) {
    return {{kKeyCommandType, std::string(command)}, {kKeyPluginVersion, std::int16_t{100}}, {kKeyEqIndex, index}};
  }
  void Send(const Dictionary& request) { plugin->Post(kRequestNotification, request); }
  // Takes the request by value, so the caller's own dictionary keeps its slot number.
  static Dictionary WithoutIndex(Dictionary request) {
    request.erase(kKeyEqIndex);
    return request;
  }

  // Members are destroyed from the last to the first, so the link goes before the documents and
  // the connection it was built with, and the bus goes after its connections. Keep this order when
  // adding fields.
  InProcessBus bus;
  std::unique_ptr<InProcessNotificationCenter> editor, plugin;
  RecordingDocuments documents;
  std::unique_ptr<pluginlink::PluginLink> link;
  std::vector<Dictionary> answers;
  // Collects alerts in place of showing them, so a test can count the notes a refusal raises.
  ScopedHeadlessAlerts alerts;
};

TEST_F(PluginLinkProtocol, ImmediateAnswersCarryTheRightKeys) {
  struct Case {
    const char* what;
    Dictionary request;
    // Compared as a whole dictionary: a surplus key in the answer fails the case just as a missing
    // one does.
    Dictionary answer;
  };
  auto without = [](Dictionary d, const char* key) {
    d.erase(key);
    return d;
  };
  const Dictionary base = Request("QX_R_CONVERT_EPS_TO_BOGUS");
  // The version is judged before anything else: the first five cases get kAnswerPluginNotSupported
  // whether or not they name a command. The version is echoed when it came as a number and left
  // out when it was absent or text. From "no command" on, the version is good and the answer also
  // carries the slot number.
  const std::vector<Case> cases = {
      {"version 65",
       {{kKeyPluginVersion, std::int16_t{65}}},
       {{kKeyMessage, std::string(kAnswerPluginNotSupported)}, {kKeyPluginVersion, std::int16_t{65}}}},
      {"version 0",
       {{kKeyPluginVersion, std::int16_t{0}}},
       {{kKeyMessage, std::string(kAnswerPluginNotSupported)}, {kKeyPluginVersion, std::int16_t{0}}}},
      {"version 110",
       {{kKeyPluginVersion, std::int16_t{110}}},
       {{kKeyMessage, std::string(kAnswerPluginNotSupported)}, {kKeyPluginVersion, std::int16_t{110}}}},
      {"no version",
       {{kKeyCommandType, std::string(kRequestNewEquation)}},
       {{kKeyMessage, std::string(kAnswerPluginNotSupported)}}},
      {"version as text",
       {{kKeyPluginVersion, std::string("100")}},
       {{kKeyMessage, std::string(kAnswerPluginNotSupported)}}},
      {"no command",
       without(Request(""), kKeyCommandType),
       {{kKeyMessage, std::string(kAnswerUnknownCommand)},
        {kKeyPluginVersion, std::int16_t{100}},
        {kKeyEqIndex, std::int16_t{7}}}},
      {"unknown export",
       base,
       {{kKeyMessage, std::string(kAnswerUnknownCommand)},
        {kKeyPluginVersion, std::int16_t{100}},
        {kKeyEqIndex, std::int16_t{7}}}},
      {"unknown name",
       Request("QX_R_DANCE"),
       {{kKeyMessage, std::string(kAnswerUnknownCommand)},
        {kKeyPluginVersion, std::int16_t{100}},
        {kKeyEqIndex, std::int16_t{7}}}},
      {"style set without name",
       Request(kRequestUseStyleSet),
       {{kKeyMessage, std::string(kAnswerInvalidStyleSetName)},
        {kKeyPluginVersion, std::int16_t{100}},
        {kKeyEqIndex, std::int16_t{7}}}},
      {"style set ../x",
       [&] {
         auto r = Request(kRequestUseStyleSet);
         // A name shaped like a path is refused with the same answer as a missing name.
         r[kKeyStyleSetName] = std::string("../x");
         return r;
       }(),
       {{kKeyMessage, std::string(kAnswerInvalidStyleSetName)},
        {kKeyPluginVersion, std::int16_t{100}},
        {kKeyEqIndex, std::int16_t{7}}}},
      {"style set without equation",
       [&] {
         auto r = Request(kRequestUseStyleSet);
         // The name is acceptable here and just the equation is missing. That counts as nothing to
         // do, kAnswerNoChange, whereas an export without an equation is answered with
         // kAnswerInvalidData.
         r[kKeyStyleSetName] = std::string("Book");
         return r;
       }(),
       {{kKeyMessage, std::string(kAnswerNoChange)},
        {kKeyPluginVersion, std::int16_t{100}},
        {kKeyEqIndex, std::int16_t{7}}}},
      {"text missing",
       Request(kRequestConvertText),
       {{kKeyMessage, std::string(kAnswerInvalidData)},
        {kKeyPluginVersion, std::int16_t{100}},
        {kKeyEqIndex, std::int16_t{7}}}},
      {"image of ten characters",
       [&] {
         auto r = Request(kRequestConvertImage);
         r[kKeyData6bit] = std::string("0123456789");
         return r;
       }(),
       {{kKeyMessage, std::string(kAnswerInvalidData)},
        {kKeyPluginVersion, std::int16_t{100}},
        {kKeyEqIndex, std::int16_t{7}}}},
      {"image too large",
       [&] {
         auto r = Request(kRequestConvertImage);
         r[kKeyData6bit] = std::string(341353, '0');
         return r;
       }(),
       {{kKeyMessage, std::string(kAnswerInvalidData)},
        {kKeyPluginVersion, std::int16_t{100}},
        {kKeyEqIndex, std::int16_t{7}}}},
      {"export without equation",
       Request("QX_R_CONVERT_EPS_TO_MATHML"),
       {{kKeyMessage, std::string(kAnswerInvalidData)},
        {kKeyPluginVersion, std::int16_t{100}},
        {kKeyEqIndex, std::int16_t{7}}}},
      {"export with broken equation",
       [&] {
         auto r = Request("QX_R_CONVERT_EPS_TO_LATEX");
         // An equation that is present but cannot be decoded gets the same answer as one that is
         // missing.
         r[kKeyQxf6bit] = std::string("QXF.zzzz.qxf");
         return r;
       }(),
       {{kKeyMessage, std::string(kAnswerInvalidData)},
        {kKeyPluginVersion, std::int16_t{100}},
        {kKeyEqIndex, std::int16_t{7}}}},
      {"document name too long",
       [&] {
         auto r = Request(kRequestNewEquation);
         // The name alone makes this request invalid. Without it, kRequestNewEquation would open a
         // window and give no immediate answer.
         r[kKeyDocName] = std::string(256, 'd');
         return r;
       }(),
       {{kKeyMessage, std::string(kAnswerInvalidData)},
        {kKeyPluginVersion, std::int16_t{100}},
        {kKeyEqIndex, std::int16_t{7}}}},
      {"request id echoed",
       [&] {
         auto r = Request("QX_R_DANCE");
         // The number is above 2147483647, the largest signed 32-bit value, so it comes back
         // intact only if it is handled as unsigned. The other cases send no request number, and
         // their answers must not contain the key.
         r[kKeyRequestId] = std::uint32_t{0xDEADBEEF};
         return r;
       }(),
       {{kKeyMessage, std::string(kAnswerUnknownCommand)},
        {kKeyPluginVersion, std::int16_t{100}},
        {kKeyEqIndex, std::int16_t{7}},
        {kKeyRequestId, std::uint32_t{0xDEADBEEF}}}},
  };
  for (const Case& c : cases) {
    // Each case starts with no answers but with the same link, so an entry left taken by one case
    // would show up in the count below.
    answers.clear();
    Send(c.request);
    ASSERT_EQ(answers.size(), 1u) << c.what;
    EXPECT_EQ(answers[0], c.answer) << c.what;
    EXPECT_EQ(link->Table().TakenCount(), 0) << c.what << ": an error answer frees its entry";
  }
  // Checked once after the loop, for all the cases together: a refused request must not reach the
  // documents.
  EXPECT_TRUE(documents.visible.empty());
  EXPECT_TRUE(documents.conversions.empty());
}

TEST_F(PluginLinkProtocol, VisibleDocumentsKeepTheirEntryUntilTheyAnswer) {
  Dictionary edit = Request(kRequestEditEquation, 3);
  edit[kKeyQxf6bit] = ProtocolPayload(kEquation);
  edit[kKeyDocName] = std::string("Layout.sla");
  // The three requests take entries 0, 1 and 2 in the order they are sent; the calls below rely on
  // that.
  Send(Request(kRequestNewEquation));
  Send(WithoutIndex(Request(kRequestEditEquation)));
  Send(edit);
  ASSERT_EQ(documents.visible.size(), 3u);
  // A window answers when its user is done with it, so opening one sends nothing yet.
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(documents.visible[0].qxf);
  EXPECT_FALSE(documents.visible[1].qxf) << "an edit without equation opens an empty one";
  ASSERT_TRUE(documents.visible[2].qxf);
  // Compares just the first 19 characters, so anything that follows the equation text in the
  // decoded payload is not judged.
  EXPECT_EQ(documents.visible[2].qxf->substr(0, sizeof kEquation - 1), kEquation);
  EXPECT_EQ(*link->getDocName(2), "Layout.sla");
  EXPECT_EQ(link->Table().TakenCount(), 3);

  // The second request had no slot number: its answer names slot 0.
  link->sendContentsToClients(1, std::nullopt, std::nullopt);
  // Having contents to send turns the answer into kAnswerResultReady. Entry 1, sent without any,
  // gets kAnswerNoChange.
  link->sendContentsToClients(2, std::string("%!PS-Adobe-3.0 EPSF-3.0"), std::string("PICT bytes"));
  link->sendContentsToClients(2, std::nullopt, std::nullopt);  // answered already: nothing
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], (Dictionary{{kKeyMessage, std::string(kAnswerNoChange)},
                                    {kKeyPluginVersion, std::int16_t{100}},
                                    {kKeyEqIndex, std::int16_t{0}}}));
  EXPECT_EQ(*GetString(answers[1], kKeyMessage), kAnswerResultReady);
  // 3 is the slot number the plug-in gave, although the request sat in entry 2 of the table.
  EXPECT_EQ(GetInt16(answers[1], kKeyEqIndex), 3);
  EXPECT_EQ(*GetString(answers[1], kKeyEps6bit), SixBitWebText("%!PS-Adobe-3.0 EPSF-3.0"));
  EXPECT_EQ(*GetString(answers[1], kKeyPic6bit), SixBitWebText("PICT bytes"));
  // The lowest free entry is taken next.
  Send(Request(kRequestNewEquation));
  // Answering freed entries 1 and 2, while the first window still holds 0, so the new request gets
  // 1.
  EXPECT_EQ(documents.visible.back().entry, 1);
}

// The requester withdraws a request whose document it closed: the window
// then answers nobody. Only the request's own slot and number, from its own
// connection, withdraw it; the withdrawal itself is never answered.
TEST_F(PluginLinkProtocol, OnlyTheRequesterWithdrawsItsOwnRequest) {
  // Leaves the key out altogether when there is no number, which is how a request without one
  // looks to the link.
  const auto numbered = [&](const char* command, std::int16_t index, std::optional<std::uint32_t> id) {
    Dictionary request = Request(command, index);
    if (id) request[kKeyRequestId] = *id;
    return request;
  };
  Send(numbered(kRequestNewEquation, 3, 41));
  ASSERT_EQ(documents.visible.size(), 1u);
  const int entry = documents.visible[0].entry;
  ASSERT_TRUE(link->RequesterListens(entry));

  auto bystander = bus.Connect();
  struct Case {
    const char* what;
    InProcessNotificationCenter* from;
    std::int16_t index;
    std::optional<std::uint32_t> id;
  };
  // Each row differs from the true withdrawal (the plug-in's connection, slot 3, number 41) in one
  // point, so a check that is dropped lets exactly its own row through.
  const Case ignored[] = {
      {"another connection", bystander.get(), 3, 41},
      {"another request number", plugin.get(), 3, 42},
      {"another slot", plugin.get(), 4, 41},
      {"no request number", plugin.get(), 3, std::nullopt},
  };
  for (const Case& c : ignored) {
    SCOPED_TRACE(c.what);
    // Posted on the row's own connection, because the sender is part of what the link compares;
    // Send would use the plug-in's.
    c.from->Post(kRequestNotification, numbered(kRequestWithdraw, c.index, c.id));
    EXPECT_TRUE(link->RequesterListens(entry));
  }
  Send(numbered(kRequestWithdraw, 3, 41));
  EXPECT_FALSE(link->RequesterListens(entry));
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(link->Table().TakenCount(), 1) << "the window keeps its entry until it is saved or closed";
  EXPECT_EQ(documents.visible.size(), 1u);
}

TEST_F(PluginLinkProtocol, AFloodOpensBoundedWindowsAndAFullTableRefuses) {
  // Requests for windows past the bound are refused at once, without a note
  // that would pile up on the screen.
  constexpr int kFlood = 300;
  // The slot numbers run from 0 to 299, so each refusal can be traced to the request it answers.
  // kFlood must stay above kMaxRequestWindows, or nothing is refused.
  for (int i = 0; i < kFlood; ++i) Send(Request(kRequestNewEquation, static_cast<std::int16_t>(i)));
  EXPECT_EQ(documents.visible.size(), static_cast<std::size_t>(pluginlink::kMaxRequestWindows));
  ASSERT_EQ(answers.size(), static_cast<std::size_t>(kFlood - pluginlink::kMaxRequestWindows));
  // Requests 0 to kMaxRequestWindows - 1 got windows, so the first one refused carries
  // kMaxRequestWindows as its slot number.
  EXPECT_EQ(answers[0], (Dictionary{{kKeyMessage, std::string(kAnswerTooManyOpened)},
                                    {kKeyPluginVersion, std::int16_t{100}},
                                    {kKeyEqIndex, std::int16_t{pluginlink::kMaxRequestWindows}}}));
  EXPECT_TRUE(alerts->Shown().empty());
  answers.clear();
  // Conversions still run while the windows are open.
  documents.answerConversions = true;
  // This succeeds only while the bound on windows is lower than the number of entries in the
  // table.
  Dictionary text = Request(kRequestConvertText);
  text[kKeyText] = std::string("x");
  Send(text);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(*GetString(answers[0], kKeyMessage), kAnswerResultReady);
  answers.clear();

  // The rest of the table held by other requests (the loopback link's).
  while (link->Table().getUnusedContentsBlockIndex(pluginlink::EntryKind::kTcp) >= 0) {
  }
  // This request has no text, yet the answer is kAnswerTooManyOpened and not kAnswerInvalidData: a
  // place in the table is sought before the data is judged.
  Send(Request(kRequestConvertText, 9));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], (Dictionary{{kKeyMessage, std::string(kAnswerTooManyOpened)},
                                    {kKeyPluginVersion, std::int16_t{100}},
                                    {kKeyEqIndex, std::int16_t{9}}}));
  // A full table raises one alert, unlike the refusals at the window bound, which raise none.
  EXPECT_EQ(alerts->Shown().size(), 1u);
  // Frees one entry, so the next request gets as far as the documents. Any answer this causes is
  // cleared away before the next check.
  link->sendContentsToClients(17, std::nullopt, std::nullopt);
  answers.clear();
  documents.makeVisible = false;
  Send(Request(kRequestNewEquation, 5));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(*GetString(answers[0], kKeyMessage), kAnswerNoChange);
  // The one entry freed above is free again: a window that failed to open must not keep its place.
  EXPECT_EQ(link->Table().TakenCount(), pluginlink::ContentsBlock::kEntryCount - 1);
}

TEST_F(PluginLinkProtocol, ConversionsAndStyleSetsGetTheirPayloadAndAnswerOnce) {
  documents.answerConversions = true;
  Dictionary text = Request(kRequestConvertText);
  // Seven bytes for four characters: a sum sign of three bytes, a space, an x and a superscript
  // two of two bytes. Text cut or converted by single bytes would not compare equal below.
  text[kKeyText] = std::string("\xE2\x88\x91 x\xC2\xB2");
  Send(text);
  Dictionary mathml = Request("QX_R_CONVERT_EPS_TO_MATHML");
  mathml[kKeyQxf6bit] = ProtocolPayload(kEquation);
  Send(mathml);
  Dictionary image = Request(kRequestConvertImage);
  image[kKeyData6bit] = SixBitWebText("GIF89a and more picture bytes");
  Send(image);
  ASSERT_EQ(documents.conversions.size(), 3u);
  EXPECT_EQ(documents.conversions[0].data, "\xE2\x88\x91 x\xC2\xB2") << "UTF-8 text arrives whole";
  EXPECT_EQ(documents.conversions[0].mode, ConversionMode::kText);
  EXPECT_EQ(documents.conversions[1].mode, ConversionMode::kMathML);
  EXPECT_EQ(documents.conversions[2].data, "GIF89a and more picture bytes");
  EXPECT_EQ(documents.conversions[2].mode, ConversionMode::kGraphic);
  // The documents answered from inside each call, so three requests with exactly three answers
  // show that the link added none of its own.
  ASSERT_EQ(answers.size(), 3u);
  for (const Dictionary& answer : answers) {
    EXPECT_EQ(*GetString(answer, kKeyMessage), kAnswerResultReady);
    EXPECT_EQ(GetString(answer, kKeyPic6bit), nullptr);
  }

  // A style-set document that does not answer still ends its request.
  answers.clear();
  // The force flag recorded below comes from the command's name; the request carries no key for
  // it.
  Dictionary styleSet = Request(kRequestForceUseStyleSet);
  styleSet[kKeyStyleSetName] = std::string(kDefaultStyleSetName);
  styleSet[kKeyQxf6bit] = ProtocolPayload(kEquation);
  Send(styleSet);
  ASSERT_EQ(documents.styleSets.size(), 1u);
  EXPECT_TRUE(documents.styleSets[0].force);
  EXPECT_EQ(documents.styleSets[0].name, kDefaultStyleSetName);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(*GetString(answers[0], kKeyMessage), kAnswerNoChange);
  EXPECT_EQ(link->Table().TakenCount(), 0);
}

// An equation nested deeper than the editor's reader follows: read, it would
// lose its inner part.
std::string TooDeepEquation() {
  // Each level opens one brace and the matching run closes them all, so the equation is well
  // formed and its depth of 200 is the one thing wrong with it.
  constexpr int kLevels = 200;
  std::string body;
  for (int i = 0; i < kLevels; ++i) body += "\\B{";
  body += "\\C(x)";
  body += std::string(kLevels, '}');
  return "\\CONTENT{" + body + "}";
}

TEST_F(PluginLinkProtocol, AnEquationTheEditorCannotReadWholeIsRefusedWithTheError) {
  // The three requests use different slot numbers, 3, 4 and 5, so each answer can be matched to
  // its own request.
  Dictionary edit = Request(kRequestEditEquation, 3);
  Dictionary styleSet = Request(kRequestUseStyleSet, 4);
  styleSet[kKeyStyleSetName] = std::string(kDefaultStyleSetName);
  Dictionary latex = Request("QX_R_CONVERT_EPS_TO_LATEX", 5);
  // Pointers, so the payload is added to the requests themselves and not to copies. The three
  // commands lead to different calls on the documents, and each has to be stopped before its call.
  for (Dictionary* request : {&edit, &styleSet, &latex}) {
    (*request)[kKeyQxf6bit] = ProtocolPayload(TooDeepEquation());
    answers.clear();
    Send(*request);
    ASSERT_EQ(answers.size(), 1u) << *GetString(*request, kKeyCommandType);
    EXPECT_EQ(answers[0], (Dictionary{{kKeyMessage, std::string(kAnswerInvalidData)},
                                      {kKeyPluginVersion, std::int16_t{100}},
                                      {kKeyEqIndex, *GetInt16(*request, kKeyEqIndex)}}))
        << *GetString(*request, kKeyCommandType);
  }
  // A partly read equation must not reach a window, a style set or a conversion, since saving it
  // would lose the inner part.
  EXPECT_TRUE(documents.visible.empty());
  EXPECT_TRUE(documents.styleSets.empty());
  EXPECT_TRUE(documents.conversions.empty());
  EXPECT_EQ(link->Table().TakenCount(), 0);
}

TEST_F(PluginLinkProtocol, AnswersGoOnlyToTheRequester) {
  auto bystander = bus.Connect();
  int overheard = 0;
  bystander->AddObserver(kAnswerNotification, [&](const Delivery&) { ++overheard; });
  // Covers both kinds of answer: this one is sent at once, while the request for a window is
  // answered later through sendContentsToClients.
  Send(Request("QX_R_DANCE"));
  Send(Request(kRequestNewEquation));
  // The window is in entry 0 because the error answer before it had already given its entry back.
  link->sendContentsToClients(0, std::nullopt, std::nullopt);
  EXPECT_EQ(answers.size(), 2u);
  EXPECT_EQ(overheard, 0);
}

}  // namespace
