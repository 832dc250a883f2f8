// Documents made for the page-layout plug-ins' requests, with the real
// application on the in-process bus: conversions answered at once, visible
// documents that answer once when saved, closed or quit.
#include "app/tests/DocumentTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "app/document/QuitDocuments.h"
#include "app/link/PluginLink.h"
#include "app/link/PluginTextToEquation.h"
#include "editor/CEqEdit.h"
#include "editor/EditorHooks.h"
#include "export/codec/SixBitText.h"
#include "foundation/HMemory.h"
#include "foundation/HString.h"
#include "platform/link/InProcessNotifications.h"
#include "model/CPref.h"
#include "platform/link/LinkProtocol.h"
#include "platform/res/ProgramTexts.h"
#include "platform/res/ProgramTextsPath.h"
#include "platform/ui/UiBackEnd.h"
#include "platform/ui/Window.h"

using namespace doctest;
using namespace vorne::link;
using vorne::CEqDocument;

namespace {

std::string Payload(const std::string& qxf) {
  HString text(qxf.c_str());
  HStHandle web(MakeQXFWebData(text));
  return std::string(*web.Get(), static_cast<std::size_t>(get_handle_size(web.Get())));
}

std::string Decoded(const Dictionary& answer, const char* key) {
  const std::string* text = GetString(answer, key);
  if (!text) return {};
  HStHandle bytes(Decode6bitTo8bit(text->data(), static_cast<long>(text->size())));
  if (!bytes.Get()) return {};
  return std::string(*bytes.Get(), static_cast<std::size_t>(get_handle_size(bytes.Get())));
}

std::string Message(const Dictionary& answer) {
  const std::string* message = GetString(answer, kKeyMessage);
  return message ? *message : std::string();
}

class PluginDocuments : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    editorSide = bus.Connect();
    plugin = bus.Connect();
    ASSERT_TRUE(app->InstallQXNotificationObservers(*editorSide));
    plugin->AddObserver(kAnswerNotification, [this](const Delivery& answer) { answers.push_back(answer.userInfo); });
  }
  void TearDown() override {
    app.reset();
    editorSide.reset();
    plugin.reset();
    DocumentTest::TearDown();
  }
  Dictionary Request(const char* command, std::int16_t index = 2) {
    return {{kKeyCommandType, std::string(command)},
            {kKeyPluginVersion, std::int16_t{100}},
            {kKeyEqIndex, index},
            {kKeyDocName, std::string("Report.sla")}};
  }
  Dictionary Answer(const Dictionary& request) {
    answers.clear();
    plugin->Post(kRequestNotification, request);
    EXPECT_EQ(answers.size(), 1u);
    return answers.empty() ? Dictionary{} : answers[0];
  }
  std::string QxfOf(const std::string& example) { return ReadBytes(Example(example.c_str())); }

  InProcessBus bus;
  std::unique_ptr<InProcessNotificationCenter> editorSide, plugin;
  std::vector<Dictionary> answers;
};

TEST_F(PluginDocuments, ExportsAnswerAtOnceWithTheDocumentsOwnOutput) {
  const std::string qxf = QxfOf("02-quadratic-formula.qxf");
  struct Case {
    const char* request;
    doc::FourCharCode kind;
  };
  for (const Case& c :
       {Case{"QX_R_CONVERT_EPS_TO_TEX", doc::kKindPlainTex}, Case{"QX_R_CONVERT_EPS_TO_LATEX", doc::kKindLatex},
        Case{"QX_R_CONVERT_EPS_TO_MATHML", doc::kKindMathML}, Case{"QX_R_CONVERT_EPS_TO_SPEECH", doc::kKindSpokenMath},
        Case{"QX_R_CONVERT_EPS_TO_WALPHA", doc::kKindQueryText},
        Case{"QX_R_CONVERT_EPS_TO_QXfWEB", doc::kKindQxfWeb}}) {
    Dictionary request = Request(c.request);
    request[kKeyQxf6bit] = Payload(qxf);
    const Dictionary answer = Answer(request);
    ASSERT_EQ(Message(answer), kAnswerResultReady) << c.request;
    EXPECT_EQ(GetString(answer, kKeyPic6bit), nullptr) << c.request;
    CEqDocument* reference = vorne::MakeDocument(app.get());
    ASSERT_TRUE(reference->SetContents(qxf));
    std::string expected;
    ASSERT_TRUE(reference->Plug_In_DoAESave({}, c.kind, &expected));
    vorne::DisposeDocument(reference);
    EXPECT_EQ(Decoded(answer, kKeyEps6bit), expected) << c.request;
  }
  EXPECT_TRUE(vorne::Documents().empty()) << "no document is left behind";
  EXPECT_EQ(app->PluginLink()->Table().TakenCount(), 0);
}

TEST_F(PluginDocuments, TextAndPicturesBecomeEquationsWithAPreview) {
  // The example's own EPS carries its equation back.
  CEqDocument* source = vorne::MakeDocument(app.get());
  ASSERT_TRUE(source->SetContents(QxfOf("04-integral.qxf")));
  std::string eps;
  ASSERT_TRUE(source->Plug_In_DoAESave({}, doc::kKindEps, &eps));
  vorne::DisposeDocument(source);

  for (const std::string& text : {std::string("x^2+\\frac{a}{b}"), std::string("\xE2\x88\x91 x\xC2\xB2"),
                                  std::string("\xE6\x95\xB0\xE5\xAD\xA6"), std::string("%5E hello")}) {
    Dictionary request = Request(kRequestConvertText);
    request[kKeyText] = text;
    const Dictionary answer = Answer(request);
    EXPECT_EQ(Message(answer), kAnswerResultReady) << text;
    EXPECT_NE(Decoded(answer, kKeyEps6bit).find("%!PS-Adobe"), std::string::npos) << text;
    EXPECT_FALSE(Decoded(answer, kKeyPic6bit).empty()) << text << ": a preview comes with the EPS";
  }
  Dictionary image = Request(kRequestConvertImage);
  image[kKeyData6bit] = SixBitWebText(eps);
  const Dictionary answer = Answer(image);
  ASSERT_EQ(Message(answer), kAnswerResultReady);
  EXPECT_NE(Decoded(answer, kKeyEps6bit).find("%%QXFData"), std::string::npos);
  Dictionary junk = Request(kRequestConvertImage);
  junk[kKeyData6bit] = SixBitWebText("no picture in these bytes at all");
  EXPECT_EQ(Message(Answer(junk)), kAnswerNoChange);
  EXPECT_TRUE(vorne::Documents().empty());
}

TEST_F(PluginDocuments, AVisibleDocumentAnswersOnceWhenSavedClosedOrQuit) {
  Dictionary edit = Request(kRequestEditEquation, 4);
  edit[kKeyQxf6bit] = Payload(QxfOf("01-linear.qxf"));
  plugin->Post(kRequestNotification, edit);
  EXPECT_TRUE(answers.empty());
  ASSERT_EQ(vorne::Documents().size(), 1u);
  CEqDocument* document = vorne::Documents()[0];
  EXPECT_TRUE(document->isMadeFromOutside());
  EXPECT_NE(document->Window()->GetDescriptor().find("Report.sla"), std::string::npos);

  // Save answers with the equation and closes; the close answers nothing more.
  document->MarkEdited();
  document->ObeyCommand(vorne::ui::kCmdSave, nullptr);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(Message(answers[0]), kAnswerResultReady);
  EXPECT_EQ(GetInt16(answers[0], kKeyEqIndex), 4);
  EXPECT_FALSE(Decoded(answers[0], kKeyPic6bit).empty());
  EXPECT_TRUE(vorne::Documents().empty());

  // Closed without a change: "nothing changed".
  answers.clear();
  plugin->Post(kRequestNotification, Request(kRequestNewEquation, 5));
  vorne::Documents()[0]->AttemptClose();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(Message(answers[0]), kAnswerNoChange);

  // Changed, then Cancel keeps it open and silent; Don't Save answers "nothing changed".
  answers.clear();
  plugin->Post(kRequestNotification, Request(kRequestNewEquation, 6));
  vorne::Documents()[0]->MarkEdited();
  alerts->ScriptAnswers({2, 3});
  EXPECT_FALSE(vorne::Documents()[0]->AttemptClose());
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(vorne::Documents()[0]->AttemptClose());
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(Message(answers[0]), kAnswerNoChange);

  // Quitting hands over the equation even when nothing changed, without asking.
  answers.clear();
  alerts->Clear();
  plugin->Post(kRequestNotification, Request(kRequestNewEquation, 7));
  EXPECT_TRUE(vorne::AttemptQuitDocuments());
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(Message(answers[0]), kAnswerResultReady);
  EXPECT_TRUE(alerts->Shown().empty());
  vorne::Documents()[0]->AttemptClose();
  EXPECT_EQ(answers.size(), 1u) << "a document answers its request once";
}

// The layout program that asked quit while its equation was open here: its
// connection left the bus, so an answer would reach nobody.
TEST_F(PluginDocuments, AnEquationWhoseLayoutProgramQuitIsKeptAsADocumentOfItsOwn) {
  // The note's own words are looked for.
  std::string textsError;
  ASSERT_TRUE(vorne::LoadProgramTexts(vorne::kBuildProgramTextsFile, &textsError)) << textsError;
  struct TextsUnloaded {
    ~TextsUnloaded() { vorne::UnloadProgramTexts(); }
  } unloaded;
  const fs::path kept = home / "kept.qxf";
  int putDialogs = 0;
  dialogs->ScriptPutFile([&](vorne::ui::PutFileArea&, std::string&, std::string&, vorne::ui::PutFileClient&) {
    ++putDialogs;
    return vorne::ui::PutFileReply{true, home.string(), "kept.qxf"};
  });
  // The layout program quits, or (`documentClosed`) it runs on but the
  // document that asked was closed, and its plug-in withdrew the request.
  std::unique_ptr<InProcessNotificationCenter> layout;
  std::vector<Dictionary> heard;
  const auto openFromALayoutThatQuits = [&](bool changed, bool documentClosed = false) {
    layout = bus.Connect();
    layout->AddObserver(kAnswerNotification, [&](const Delivery& answer) { heard.push_back(answer.userInfo); });
    Dictionary edit = Request(kRequestEditEquation, 4);
    edit[kKeyQxf6bit] = Payload(QxfOf("01-linear.qxf"));
    edit[kKeyRequestId] = std::uint32_t{9};
    layout->Post(kRequestNotification, edit);
    EXPECT_EQ(vorne::Documents().size(), 1u);
    CEqDocument* document = vorne::Documents().back();
    if (changed) {
      document->Equation()->EChar('z');
      document->MarkEdited();
    }
    if (documentClosed) {
      Dictionary withdraw = Request(kRequestWithdraw, 4);
      withdraw[kKeyRequestId] = std::uint32_t{9};
      layout->Post(kRequestNotification, withdraw);
    } else {
      layout.reset();
    }
    return document;
  };
  const auto saidSo = [&] {
    return std::count_if(alerts->Shown().begin(), alerts->Shown().end(), [](const vorne::AlertRecord& alert) {
      return alert.params[0].find("has closed") != std::string::npos &&
             alert.params[0].find("Report.sla") != std::string::npos;
    });
  };

  // "Save and Return to Layout" says why and asks where to save; the window
  // stays as the saved file's, and the request is over without an answer.
  CEqDocument* document = openFromALayoutThatQuits(true);
  document->ObeyCommand(vorne::ui::kCmdSave, nullptr);
  EXPECT_EQ(saidSo(), 1);
  EXPECT_EQ(putDialogs, 1);
  ASSERT_EQ(vorne::Documents().size(), 1u);
  EXPECT_FALSE(document->isMadeFromOutside());
  EXPECT_FALSE(document->IsModified());
  const std::string saved = ReadBytes(kept);
  EXPECT_NE(saved.find('z', saved.find("\\CONTENT")), std::string::npos) << "the edit is in the file";
  EXPECT_EQ(app->PluginLink()->Table().TakenCount(), 0);
  document->AttemptClose();
  EXPECT_TRUE(vorne::Documents().empty());

  // Closing asks to save the changes; Cancel keeps the window, Don't Save closes it.
  alerts->Clear();
  document = openFromALayoutThatQuits(true);
  alerts->ScriptAnswers({1, 2});
  EXPECT_FALSE(document->AttemptClose());
  EXPECT_EQ(saidSo(), 1);
  ASSERT_EQ(vorne::Documents().size(), 1u);
  EXPECT_TRUE(document->IsModified());
  alerts->ScriptAnswers({3});
  EXPECT_TRUE(document->AttemptClose());
  EXPECT_EQ(saidSo(), 1) << "said once";

  // Quitting the editor asks too, where it would hand a listening layout the equation.
  alerts->Clear();
  document = openFromALayoutThatQuits(true);
  alerts->ScriptAnswers({1, 2});
  EXPECT_FALSE(vorne::AttemptQuitDocuments()) << "Cancel stops the quit";
  EXPECT_EQ(saidSo(), 1);
  EXPECT_EQ(vorne::Documents().size(), 1u);
  alerts->ScriptAnswers({3});
  EXPECT_TRUE(document->AttemptClose());

  // The same when only the document that asked was closed: nothing goes to
  // the layout program, which still listens.
  alerts->Clear();
  putDialogs = 0;
  fs::remove(kept);
  document = openFromALayoutThatQuits(true, true);
  document->ObeyCommand(vorne::ui::kCmdSave, nullptr);
  EXPECT_EQ(saidSo(), 1);
  EXPECT_EQ(putDialogs, 1);
  EXPECT_FALSE(document->isMadeFromOutside());
  const std::string keptAfterClose = ReadBytes(kept);
  EXPECT_NE(keptAfterClose.find('z', keptAfterClose.find("\\CONTENT")), std::string::npos);
  EXPECT_EQ(app->PluginLink()->Table().TakenCount(), 0);
  EXPECT_TRUE(heard.empty()) << "a withdrawn request is not answered";
  document->AttemptClose();
  layout.reset();

  // An unchanged equation has nothing to keep: Save and Return closes it quietly.
  alerts->Clear();
  putDialogs = 0;
  openFromALayoutThatQuits(false)->ObeyCommand(vorne::ui::kCmdSave, nullptr);
  EXPECT_TRUE(vorne::Documents().empty());
  EXPECT_TRUE(alerts->Shown().empty());
  EXPECT_EQ(putDialogs, 0);
  EXPECT_EQ(app->PluginLink()->Table().TakenCount(), 0);
  EXPECT_TRUE(answers.empty()) << "no other connection hears an answer";
}

// Windows with a stand-in desktop peer each, and the ones asked to come in
// front of other programs.
class PresentingDesktop : public vorne::ui::UiBackEnd {
 public:
  PresentingDesktop() { vorne::ui::SetUiBackEnd(this); }
  ~PresentingDesktop() override { vorne::ui::SetUiBackEnd(nullptr); }
  void WindowMade(vorne::ui::LWindow& window) override { window.SetPeer(&window); }
  void WindowPresented(vorne::ui::LWindow& window) override { presented.push_back(&window); }
  std::vector<vorne::ui::LWindow*> presented;
};

TEST_F(PluginDocuments, ARequestsWindowComesInFrontOfTheProgramThatAsked) {
  PresentingDesktop desktop;
  CEqDocument* own = Open(Example("01-linear.qxf"));
  ASSERT_NE(own, nullptr);
  own->Window()->Select();
  EXPECT_TRUE(desktop.presented.empty()) << "a window the user opened here is only selected";
  Dictionary edit = Request(kRequestEditEquation, 4);
  edit[kKeyQxf6bit] = Payload(QxfOf("01-linear.qxf"));
  for (const Dictionary& request : {Request(kRequestNewEquation, 3), edit}) {
    desktop.presented.clear();
    plugin->Post(kRequestNotification, request);
    ASSERT_FALSE(vorne::Documents().empty());
    CEqDocument* made = vorne::Documents().back();
    ASSERT_TRUE(made->isMadeFromOutside());
    EXPECT_EQ(desktop.presented, std::vector<vorne::ui::LWindow*>{made->Window()});
    EXPECT_EQ(vorne::ui::UDesktop::FetchTopRegular(), made->Window());
    EXPECT_TRUE(made->Window()->IsVisible());
  }
  while (!vorne::Documents().empty()) vorne::Documents().back()->AttemptClose();
}

// Far wider than any picture: the layout could place no preview of it.
constexpr std::size_t kWiderThanAnyPicture = 5000;

TEST_F(PluginDocuments, NothingUsableIsNeverReadyAndNoAlertWaitsInARequestsRoad) {
  Dictionary request = Request(kRequestConvertText);
  request[kKeyText] = std::string(kWiderThanAnyPicture, 'x');
  alerts->Clear();
  const Dictionary answer = Answer(request);
  EXPECT_EQ(Message(answer), kAnswerInvalidData);
  EXPECT_EQ(GetString(answer, kKeyEps6bit), nullptr);
  EXPECT_TRUE(alerts->Shown().empty());
  EXPECT_TRUE(vorne::Documents().empty());

  // Saved by the user, such an equation keeps its window and the user's work,
  // says why, and the request waits for a save that can be answered.
  const std::optional<std::string> wide =
      vorne::pluginlink::PluginTextToEquation(std::string(kWiderThanAnyPicture, 'x'), CPref::GetDefault());
  ASSERT_TRUE(wide);
  plugin->Post(kRequestNotification, Request(kRequestNewEquation, 8));
  ASSERT_EQ(vorne::Documents().size(), 1u);
  CEqDocument* document = vorne::Documents()[0];
  ASSERT_TRUE(document->SetContents(*wide));
  document->MarkEdited();
  answers.clear();
  document->ObeyCommand(vorne::ui::kCmdSave, nullptr);
  EXPECT_TRUE(answers.empty());
  ASSERT_EQ(vorne::Documents().size(), 1u);
  EXPECT_EQ(alerts->Shown().size(), 1u);
  alerts->ScriptAnswers({3});
  EXPECT_TRUE(vorne::Documents()[0]->AttemptClose());
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(Message(answers[0]), kAnswerNoChange);
}

// A formula nested deeper than the editor opens is refused, not answered as
// an equation of its own source text; one within the depth is read.
TEST_F(PluginDocuments, AFormulaTooDeepForTheEditorIsAnError) {
  auto roots = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "\\sqrt{";
    text += "x";
    return text + std::string(static_cast<std::size_t>(count), '}');
  };
  for (const int count : {64, 100}) {
    Dictionary request = Request(kRequestConvertText);
    request[kKeyText] = roots(count);
    // The text stays where it was: the plug-in is told no equation came of it.
    EXPECT_NE(Message(Answer(request)), kAnswerResultReady) << count << " roots";
    EXPECT_FALSE(vorne::pluginlink::PluginTextToEquation(roots(count), CPref::GetDefault())) << count;
  }
  const std::optional<std::string> shallow = vorne::pluginlink::PluginTextToEquation(roots(20), CPref::GetDefault());
  ASSERT_TRUE(shallow);
  EXPECT_NE(shallow->find("\\T"), std::string::npos) << *shallow;
  EXPECT_EQ(shallow->find("sqrt"), std::string::npos) << "roots, not their source as characters";
}

// MathML text handed over the link (a command kept as the text it was
// written as) stays one run in the text style in the request's document.
TEST_F(PluginDocuments, AMathMLTextStaysOneTextRun) {
  const std::optional<std::string> qxf = vorne::pluginlink::PluginTextToEquation(
      "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mtext>\\superr</mtext><mo>+</mo><mi>x</mi></math>",
      CPref::GetDefault());
  ASSERT_TRUE(qxf);
  CEqDocument* document = vorne::MakeDocument(app.get());
  ASSERT_TRUE(document->SetContents(*qxf));
  const std::string text = document->EquationText();
  vorne::DisposeDocument(document);
  EXPECT_NE(text.find("\\C[,,,7,,,,1,,](\\\\superr)\\S(378)\\C(x)"), std::string::npos) << text;
}

TEST_F(PluginDocuments, AWindowTitleKeepsNoBidirectionalControlOfTheDocumentName) {
  // Right-to-left override, isolates and marks would turn the title around them.
  Dictionary request = Request(kRequestNewEquation, 9);
  request[kKeyDocName] = std::string(
      "Report\xE2\x80\xAE"
      "fdp.sla\xE2\x81\xA6x\xE2\x81\xA9\xE2\x80\x8F\xD8\x9C.sla");
  plugin->Post(kRequestNotification, request);
  ASSERT_EQ(vorne::Documents().size(), 1u);
  EXPECT_EQ(vorne::Documents()[0]->Window()->GetDescriptor(), "Equation in Reportfdp.slax.sla");
  vorne::Documents()[0]->AttemptClose();
}

TEST_F(PluginDocuments, AStyleSetThatChangesNothingAnswersNoChange) {
  Dictionary request = Request(kRequestUseStyleSet);
  request[kKeyStyleSetName] = std::string(kFactoryStyleSetName);
  request[kKeyQxf6bit] = Payload(QxfOf("03-sum-with-limits.qxf"));
  EXPECT_EQ(Message(Answer(request)), kAnswerNoChange) << "the example already has the factory settings";
  Dictionary missing = Request(kRequestUseStyleSet);
  missing[kKeyStyleSetName] = std::string("No Such Set");
  missing[kKeyQxf6bit] = Payload(QxfOf("03-sum-with-limits.qxf"));
  EXPECT_EQ(Message(Answer(missing)), kAnswerNoChange);
  EXPECT_TRUE(vorne::Documents().empty());
}

}  // namespace

namespace {

// A clock that moves on by a fixed step each time it is read.
class SteppingClock : public EditorClock {
 public:
  explicit SteppingClock(std::uint32_t step) : m_Step(step) {}
  std::uint32_t TickCount() override { return m_Now += m_Step; }
  std::uint32_t CaretTime() override { return 30; }

 private:
  std::uint32_t m_Now = 1000;
  std::uint32_t m_Step;
};

}  // namespace

// A request's answer never waits for somebody to close a note, even when the
// MathML took long to fail.
TEST_F(PluginDocuments, MathMLThatFailsSlowlyGetsNoResultAndNoNote) {
  // Broken MathML that every reader refuses, so the request ends without an equation.
  const std::string broken = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mfrac><mi>a</mi></mfrac";
  for (const std::uint32_t step : {479u, 480u}) {
    SteppingClock stepping(step);
    EditorClock* previous = ed_set_clock(&stepping);
    alerts->Clear();
    Dictionary request = Request(kRequestConvertText);
    request[kKeyText] = broken;
    EXPECT_EQ(Message(Answer(request)), kAnswerNoChange) << step;
    ed_set_clock(previous);
    std::size_t notes = 0;
    for (const vorne::AlertRecord& alert : alerts->Shown()) notes += alert.kind == vorne::AlertKind::Note;
    EXPECT_EQ(notes, 0u) << step << " ticks per reading";
  }
  EXPECT_TRUE(vorne::Documents().empty());
}
