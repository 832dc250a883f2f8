// The loopback TCP protocol against the real application, one connection as
// its session sees it: commands, sizes and payloads in, answers out.
#include "app/tests/DocumentTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "app/link/ContentsBlock.h"
#include "app/link/LoopbackService.h"
#include "app/link/PluginLink.h"
#include "export/codec/SixBitText.h"
#include "foundation/HMemory.h"
#include "foundation/HString.h"
#include "platform/link/InProcessNotifications.h"
#include "platform/ui/UiTypes.h"

using namespace doctest;
using vorne::CEqDocument;
using vorne::link::LoopbackConnection;
using vorne::link::LoopbackSession;
using vorne::pluginlink::LoopbackService;

namespace {

// Stands in for the socket and keeps what the session does to it. Answers are appended without a
// separator, so two answers sent in a row read as one string.
class RecordingConnection : public LoopbackConnection {
 public:
  void Send(std::string_view bytes) override { sent += bytes; }
  void Close() override { closed = true; }
  void HoldOpen(bool hold) override { held = hold; }
  bool held = false;
  std::string sent;
  bool closed = false;
};

std::string WebPayload(const std::string& qxf) {
  HString text(qxf.c_str());
  // The payload's length comes from the handle's size, and the bytes are copied out while the
  // handle is still held by this local.
  HStHandle web(MakeQXFWebData(text));
  return std::string(*web.Get(), static_cast<std::size_t>(get_handle_size(web.Get())));
}

// Runs a session of the real application over an in-process bus. The members are declared so that
// the session is destroyed before the connection and service it was made from, and the bus
// outlives the centre connected to it.
class LoopbackSessions : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    editorSide = bus.Connect();
    // The observers have to be in place before the first session, since requests travel from the
    // service's link to the application through notifications.
    ASSERT_TRUE(app->InstallQXNotificationObservers(*editorSide));
    service = std::make_unique<LoopbackService>(*app->PluginLink());
    Connect();
  }
  void TearDown() override {
    // Users go before what they use: the session before its service, the service before the
    // application whose link it refers to, and the application before the centre its observers
    // were installed on.
    session.reset();
    service.reset();
    app.reset();
    editorSide.reset();
    DocumentTest::TearDown();
  }
  void Connect() {
    // The old session refers to the old connection, so it has to go before that connection is
    // replaced. Making the new session may already send something, which then stands in `sent`
    // before any Ask.
    session.reset();
    connection = std::make_unique<RecordingConnection>();
    session = service->MakeSession(*connection);
  }
  // What the session answers to one piece.
  std::string Ask(std::string_view piece) {
    // Only the answer to this piece is returned. An answer that comes later, after a pause, a save
    // or a close, has to be read from `sent` directly.
    connection->sent.clear();
    session->Received(piece);
    return connection->sent;
  }
  vorne::pluginlink::ContentsBlock& Table() { return app->PluginLink()->Table(); }
  std::string QxfOf(const char* example) { return ReadBytes(Example(example)); }

  vorne::link::InProcessBus bus;
  std::unique_ptr<vorne::link::InProcessNotificationCenter> editorSide;
  std::unique_ptr<LoopbackService> service;
  std::unique_ptr<RecordingConnection> connection;
  std::unique_ptr<LoopbackSession> session;
};

TEST_F(LoopbackSessions, CommandsWithoutARequestAreAnsweredAtOnce) {
  struct Case {
    const char* piece;
    const char* answer;
  };
  // Blanks around a command are ignored and a bare line end gets no answer. A name that begins
  // another, as CS5 begins CS55, still gets its own answer. The size of twenty nines exceeds 64
  // bits and must be refused, not wrapped round.
  const Case cases[] = {
      {"QX_Q_Fr_CS55_CC_MML", "VRN55MML"},
      {"QX_Q_Fr_CS5_6_SS", "VRN5_6SSET"},
      {"QX_Q_FROM_CSCloud6", "VRNCLOUD6"},
      {"QX_Q_FROM_CS55", "VRNCS550"},
      {"QX_Q_FROM_CS5", "VRNCS50"},
      {"QX_Q_APPVER_UNIFIED", "VRNUNIFID"},
      {"QX_Q_APPVER_NEW", "VRN7"},
      {"QX_Q_APPVERSION", "7.0"},
      {"QX_Q_SUPPORT_EQUATION_EDIT\r\n", "YES"},
      {" QX_Q_SUPPORT_STYLESET\t", "NO"},
      {"QX_Q_SUPPORT_COLOR\r\n", "NO"},
      {"QX_R_PREVIEW_PICT_SIZE", "0"},
      {"QX_R_PREVIEW_PICT_DATA", "QX_NO_CHANGE"},
      {"HELLO", "QX_M_UNKNOWN_COMMAND"},
      {"\r\n", ""},
      // Sizes out of range or not decimal: no "OK", nothing taken.
      {"QX_R_CONVERT_TEXT_TO_EPS102400", "QX_NO_CHANGE"},
      {"QX_R_CONVERT_TEXT_TO_EPS0", "QX_NO_CHANGE"},
      {"QX_R_CONVERT_TEXT_TO_EPS-5", "QX_NO_CHANGE"},
      {"QX_R_CONVERT_TEXT_TO_EPS99999999999999999999", "QX_NO_CHANGE"},
      {"QX_R_CONVERT_IMAGE_TO_EPS512000", "QX_NO_CHANGE"},
      {"QX_R_APPLY_STYLESETSZ256000", "QX_NO_CHANGE"},
      {"QX_R_CONVERT_EPS_TO_MATHML256000", "QX_NO_CHANGE"},
      {"QX_R_CONVERT_EPS_TO_PDF100", "QX_NO_CHANGE"},
  };
  // All cases run on one connection, so a refused size must also leave the session ready to read
  // the next piece as a command, not as payload.
  for (const Case& c : cases) EXPECT_EQ(Ask(c.piece), c.answer) << c.piece;
  EXPECT_FALSE(connection->closed);
  EXPECT_EQ(Table().TakenCount(), 1) << "the connection's own entry only";
}

TEST_F(LoopbackSessions, ACommandCutByTheNetworkIsReadWhole) {
  // This is the start of known commands, so the session waits for more. QX_Q_SUPPX below can no
  // longer become one and is answered without waiting.
  EXPECT_EQ(Ask("QX_Q_SUPP"), "");
  EXPECT_EQ(Ask("ORT_COLOR"), "NO");
  EXPECT_EQ(Ask("QX_Q_SUPPX"), "QX_M_UNKNOWN_COMMAND");
  EXPECT_EQ(Ask("QX_Q_APP"), "");
  // Quiet is the call that tells the session of a pause, so the test needs no real waiting.
  session->Quiet();
  EXPECT_EQ(connection->sent, "QX_M_UNKNOWN_COMMAND") << "a pause ends a command that never came whole";
}

TEST_F(LoopbackSessions, ATextBecomesAnEquation) {
  const std::string text = "x^2+\\frac{a}{b}";
  EXPECT_EQ(Ask("QX_R_CONVERT_TEXT_TO_EPS" + std::to_string(text.size())), "OK");
  const std::string eps = Ask(text);
  // A search from position 0 backwards can match only at the start, so this checks the prefix.
  EXPECT_EQ(eps.rfind("%!PS-Adobe", 0), 0u) << eps.substr(0, 40);
  EXPECT_NE(eps.find("%%QXFData"), std::string::npos);
  EXPECT_EQ(Ask("QX_R_PREVIEW_PICT_SIZE"), "0") << "a conversion's entry is cleared after its answer";
  // The conversion opened no document that outlives its answer.
  EXPECT_TRUE(vorne::Documents().empty());

  // A payload that stops short ends with the pause that follows it.
  EXPECT_EQ(Ask("QX_R_CONVERT_TEXT_TO_EPS100"), "OK");
  EXPECT_EQ(Ask("a+b"), "");
  connection->sent.clear();
  // Three of the 100 announced bytes have come, and the pause makes the session convert those
  // three.
  session->Quiet();
  EXPECT_EQ(connection->sent.rfind("%!PS-Adobe", 0), 0u);
  EXPECT_EQ(Table().TakenCount(), 1);
}

TEST_F(LoopbackSessions, MoreThanAnnouncedEndsTheConnectionUnread) {
  struct Case {
    const char* command;
    std::string payload;
  };
  // The last two cases lie one past their limits: 61 letters against 60 announced, and 121 blanks
  // against 2 * 60 = 120.
  const Case cases[] = {
      {"QX_R_CONVERT_TEXT_TO_EPS4", "a+b+c"},
      {"QX_R_CONVERT_IMAGE_TO_EPS20", std::string(8192, 'x')},
      // Text payloads drop blanks, but never take more than twice what was announced.
      {"QX_R_CONVERT_EPS_TO_LATEX60", std::string(61, 'A')},
      {"QX_R_CONVERT_EPS_TO_LATEX60", std::string(121, ' ')},
  };
  for (const Case& c : cases) {
    // The previous case ended its connection, so each case starts on a new one.
    Connect();
    ASSERT_EQ(Ask(c.command), "OK") << c.command;
    EXPECT_EQ(Ask(c.payload), "") << c.command;
    EXPECT_TRUE(connection->closed) << c.command;
    EXPECT_TRUE(vorne::Documents().empty());
  }
  session.reset();
  // Connect dropped the earlier sessions and the last one is gone now, so an entry left behind by
  // any of the cases would show here.
  EXPECT_EQ(Table().TakenCount(), 0);
}

TEST_F(LoopbackSessions, ExportsAnswerWithTheDocumentsOwnOutput) {
  const std::string qxf = QxfOf("02-quadratic-formula.qxf");
  const std::string payload = WebPayload(qxf);
  // The expected text comes from a document exported directly. It is disposed of before the
  // session starts, so that the later check for open documents concerns the session's own.
  CEqDocument* reference = vorne::MakeDocument(app.get());
  ASSERT_TRUE(reference->SetContents(qxf));
  std::string expected;
  ASSERT_TRUE(reference->Plug_In_DoAESave({}, doc::kKindMathML, &expected));
  vorne::DisposeDocument(reference);

  EXPECT_EQ(Ask("QX_R_CONVERT_EPS_TO_MATHML" + std::to_string(payload.size())), "OK");
  // Sent in lines, as the plug-in cuts them out of the EPS.
  const std::string first = payload.substr(0, payload.size() / 2) + "\r\n";
  // The added line end does not count towards the announced size. For a payload of 1000 the first
  // piece brings 502 bytes but counts as 500, and the second completes it.
  EXPECT_EQ(Ask(first), "");
  EXPECT_EQ(Ask(payload.substr(payload.size() / 2)), expected);

  // Too short to hold an equation, or not one: no change.
  EXPECT_EQ(Ask("QX_R_CONVERT_EPS_TO_TEX10"), "OK");
  // The OK above was for the size alone; the content is judged once all of it has come.
  EXPECT_EQ(Ask("ABCDEFGHIJ"), "QX_NO_CHANGE");
  EXPECT_EQ(Ask("QX_R_CONVERT_EPS_TO_TEX60"), "OK");
  EXPECT_EQ(Ask(std::string(60, 'Q')), "QX_NO_CHANGE");
  EXPECT_TRUE(vorne::Documents().empty());
}

// Nested deeper than the editor's reader follows: read, it would lose its inner part.
TEST_F(LoopbackSessions, AnEquationTheEditorCannotReadWholeIsRefused) {
  std::string body;
  for (int level = 0; level < 200; ++level) body += "\\B{";
  body += "\\C(x)" + std::string(200, '}');
  std::string deep = QxfOf("01-linear.qxf");
  const std::size_t content = deep.find("\\CONTENT");
  ASSERT_NE(content, std::string::npos);
  // The example's own header is kept and only the content replaced, with its braces balanced, so
  // the depth of nesting is what the refusal is about.
  deep = deep.substr(0, content) + "\\CONTENT{" + body + "}";
  const std::string payload = WebPayload(deep);
  EXPECT_EQ(Ask("QX_R_CONVERT_EPS_TO_LATEX" + std::to_string(payload.size())), "OK");
  EXPECT_EQ(Ask(payload), "QX_M_COMMAND_FAILD");
  // An edit names the size on a line of its own.
  EXPECT_EQ(Ask("QX_R_EDIT_EQUATION"), "OK");
  EXPECT_EQ(Ask(std::to_string(payload.size())), "OK");
  // The answer is a failure and not QX_NO_CHANGE, which is what a payload that is no equation gets
  // in the export test.
  EXPECT_EQ(Ask(payload), "QX_M_COMMAND_FAILD");
  EXPECT_TRUE(vorne::Documents().empty());
}

TEST_F(LoopbackSessions, StyleSetsAreNamedThenApplied) {
  const std::string payload = WebPayload(QxfOf("03-sum-with-limits.qxf"));
  EXPECT_EQ(Ask("QX_R_USE_STYLESET"), "OK");
  EXPECT_EQ(Ask("../x"), "QX_M_INVALID_STYLESETNAME");
  // The plain command also tells the user of the bad name. For the forced one below only the
  // answer is checked.
  EXPECT_EQ(alerts->Shown().size(), 1u);
  EXPECT_EQ(Ask("QX_R_FORCE_USE_STYLESET"), "OK");
  EXPECT_EQ(Ask("No Such Set"), "QX_M_INVALID_STYLESETNAME");
  EXPECT_EQ(Ask("QX_R_USE_STYLESET"), "OK");
  // Dots alone do not make a name invalid, and the line end is not part of it. The session keeps
  // the name for the apply command that follows.
  EXPECT_EQ(Ask("..sSet_Factory..\r\n"), "OK");
  EXPECT_EQ(Ask("QX_R_APPLY_STYLESETSZ" + std::to_string(payload.size())), "OK");
  EXPECT_EQ(Ask(payload), "QX_NO_CHANGE") << "the example already has the factory settings";
  EXPECT_TRUE(vorne::Documents().empty());
}

TEST_F(LoopbackSessions, AVisibleDocumentAnswersWhenSavedAndKeepsItsPreview) {
  EXPECT_EQ(Ask("QX_I_DOCNAME"), "OK");
  // The name is a piece of its own and is remembered until a document opens, whose window title
  // then shows it.
  EXPECT_EQ(Ask("Report.sla\r\n"), "OK");
  const std::string payload = WebPayload(QxfOf("01-linear.qxf"));
  EXPECT_EQ(Ask("QX_R_EDIT_EQUATION"), "OK");
  EXPECT_EQ(Ask(std::to_string(payload.size())), "OK");
  EXPECT_EQ(Ask(payload), "") << "nothing until the user saves";
  EXPECT_TRUE(connection->held) << "silence does not end a connection whose document is open";
  ASSERT_EQ(vorne::Documents().size(), 1u);
  CEqDocument* document = vorne::Documents()[0];
  EXPECT_NE(document->Window()->GetDescriptor().find("Report.sla"), std::string::npos);
  // What the client says meanwhile is read after the answer.
  EXPECT_EQ(Ask("QX_Q_APPVERSION"), "");

  document->MarkEdited();
  connection->sent.clear();
  // Saving sends the equation to the waiting client and also closes the document, as the checks
  // below show.
  document->ObeyCommand(vorne::ui::kCmdSave, nullptr);
  EXPECT_EQ(connection->sent.rfind("%!PS-Adobe", 0), 0u);
  // The version question asked while the document was open is answered now, directly after the
  // EPS, so the recorded text ends in its three characters.
  EXPECT_EQ(connection->sent.substr(connection->sent.size() - 3), "7.0");
  EXPECT_FALSE(connection->held);
  EXPECT_TRUE(vorne::Documents().empty());
  // Unlike after a conversion, the entry still holds its preview, and the data must have exactly
  // the size announced here.
  const std::string size = Ask("QX_R_PREVIEW_PICT_SIZE");
  EXPECT_GT(std::stoul(size), 0u);
  EXPECT_EQ(Ask("QX_R_PREVIEW_PICT_DATA").size(), std::stoul(size));

  // Closed without a change: no change, and the connection goes on.
  EXPECT_EQ(Ask("QX_R_NEW_EQUATION"), "");
  connection->sent.clear();
  vorne::Documents()[0]->AttemptClose();
  EXPECT_EQ(connection->sent, "QX_NO_CHANGE");
  EXPECT_EQ(Table().TakenCount(), 1);
}

TEST_F(LoopbackSessions, AConnectionThatLeavesWhileItsDocumentIsOpenFreesItsEntryWhenTheDocumentAnswers) {
  EXPECT_EQ(Ask("QX_R_NEW_EQUATION"), "");
  session.reset();  // the client went away
  EXPECT_EQ(Table().TakenCount(), 1) << "the open document still holds it";
  // Another connection cannot be handed that entry meanwhile.
  Connect();
  // One entry is still held by the open document and one belongs to the new connection. Sharing
  // one entry would send the old document's answer to the wrong client.
  EXPECT_EQ(Table().TakenCount(), 2);
  ASSERT_EQ(vorne::Documents().size(), 1u);
  vorne::Documents()[0]->AttemptClose();
  EXPECT_EQ(Table().TakenCount(), 1);
  EXPECT_EQ(connection->sent, "") << "the answer went to nobody";
}

TEST_F(LoopbackSessions, AConnectionBeyondTheTableIsRefused) {
  // The fixture's own entry is given up first, so that the loop takes every entry in the table.
  // Each call takes one, and a negative index means that none is left.
  session.reset();
  while (Table().getUnusedContentsBlockIndex(vorne::pluginlink::EntryKind::kNotification) >= 0) {
  }
  // Filling the table may have raised alerts of its own; cleared here, the one counted below
  // belongs to the refusal.
  alerts->Clear();
  Connect();
  // The refusal is sent while the session is being made, so it is read without Ask, which would
  // clear it.
  EXPECT_EQ(connection->sent, "QX_M_COMMAND_FAILD");
  EXPECT_TRUE(connection->closed);
  EXPECT_EQ(alerts->Shown().size(), 1u);
  EXPECT_EQ(Ask("QX_Q_APPVERSION"), "") << "a refused connection says nothing more";
}

TEST_F(LoopbackSessions, ADocumentNameTooLongEndsTheConnection) {
  EXPECT_EQ(Ask("QX_I_DOCNAME"), "OK");
  // 256 characters are too many. Unlike an invalid style set name, this gets no answer and the
  // connection is closed.
  EXPECT_EQ(Ask(std::string(256, 'n')), "");
  EXPECT_TRUE(connection->closed);
}

// Documents that answer while they are made (as one that cannot be shown
// may): each request is answered once, and the command is not read again.
class AnsweringDocuments : public vorne::pluginlink::PluginDocuments {
 public:
  vorne::pluginlink::PluginLink* link = nullptr;
  int made = 0;
  bool MakeNewDocumentFromOutside(int entry, const std::optional<std::string>&) override {
    ++made;
    // The answer goes out inside the call, before the session that made the request has got
    // control back.
    link->sendContentsToClients(entry, std::string("EPS"), std::nullopt);
    return true;
  }
  void MakeNewDocumentFromOutsideAndApplyStyleSet(int, const std::string&,
                                                  const vorne::pluginlink::StyleSetRequest&) override {}
  void MakeNewDocumentFromOutsideAndConvert(int, std::string, vorne::pluginlink::ConversionMode) override {}
};

TEST(LoopbackSessionAlone, ADocumentThatAnswersWhileMadeIsAnsweredOnce) {
  vorne::link::InProcessBus bus;
  auto editor = bus.Connect();
  AnsweringDocuments documents;
  vorne::pluginlink::PluginLink link(*editor, documents);
  // The link needs the documents when it is built, so the pointer back to it can only be set
  // afterwards, before the first request.
  documents.link = &link;
  LoopbackService service(link);
  RecordingConnection connection;
  std::unique_ptr<LoopbackSession> session = service.MakeSession(connection);
  session->Received("QX_R_NEW_EQUATION");
  EXPECT_EQ(connection.sent, "EPS");
  EXPECT_EQ(documents.made, 1);
  // The answer has already been given when the document call returns. A session that held the
  // connection open after that would wait for an answer that never comes.
  EXPECT_FALSE(connection.held);
  session.reset();
  EXPECT_EQ(link.Table().TakenCount(), 0);
}

}  // namespace
