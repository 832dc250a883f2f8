// Speaking the equation and the web query from the document window: what
// is spoken or opened for each source of text, the lone-letter rule, the
// web addresses with their encoded text, the schemes and lengths refused,
// stopping in the idle pass and the speak item's text.
#include "app/application/EquationSpeech.h"
#include "app/application/WindowCommandNumbers.h"
#include "app/tests/DocumentWindowTestSupport.h"

#include "MathMLConvert/Convert.h"
#include "editor/CopyAsParameters.h"
#include "model/CPref.h"
#include "platform/res/ProgramTexts.h"
#include "platform/res/ProgramTextsPath.h"
#include "platform/speech/Speech.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyCodes.h"
#include "platform/url/UrlOpener.h"

#include <functional>

namespace vorne::test {
namespace {

// The rule as first stated: replace the first " a " by " a. " and search
// again from the start, until none is left.
std::string RepeatedSearchRule(std::string text) {
  // Ends because each replacement puts a period after the letter, so that place cannot match
  // again. The closing space is kept and can open the next match: " a a " becomes " a. a " and
  // then " a. a. ". Restarting each time is slow, which is fine for a reference to check the
  // one-pass version against.
  for (std::size_t at; (at = text.find(" a ")) != std::string::npos;) text.replace(at, 3, " a. ");
  return text;
}

TEST(LoneLetterA, OnePassGivesTheRepeatedSearchResult) {
  struct Case {
    std::string spoken, marked;
  };
  // A letter counts only with a space on both sides, so one at either end of the text or beside
  // punctuation stays as it is. In "x a a a y" neighbours share a space; a single pass that skips
  // the closing space of a match would miss the middle letter.
  const Case cases[] = {
      {"x plus a over b", "x plus a. over b"},
      {"a plus b", "a plus b"},
      {"b plus a", "b plus a"},
      {"b times a, c", "b times a, c"},
      {"(a ) and ( a)", "(a ) and ( a)"},
      {"x a a a y", "x a. a. a. y"},
      {" a ", " a. "},
      {"  a  a", "  a.  a"},
      {"alpha a ab ba", "alpha a. ab ba"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MarkLoneLetterA(c.spoken), c.marked) << c.spoken;
    // Checked twice, against the result written by hand and against the reference rule, so an
    // error in one does not hide in the other.
    EXPECT_EQ(MarkLoneLetterA(c.spoken), RepeatedSearchRule(c.spoken)) << c.spoken;
  }
  const std::string longText = [] {
    std::string text;
    // Gives " b a a b a a ...", so shared spaces occur all along the text. The last index, 1999,
    // leaves 1 modulo 3 and adds an " a", which the final space closes.
    for (int i = 0; i < 2000; ++i) text += i % 3 ? " a" : " b";
    return text + " ";
  }();
  EXPECT_EQ(MarkLoneLetterA(longText), RepeatedSearchRule(longText));
}

TEST(SpeechAddress, TheSpokenTextIsAppendedEncodedAndDecodesBack) {
  const std::string service = kSpeechServiceAddress;
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(service.rfind("https://", 0), 0u);
  EXPECT_NE(service.find("/?url="), std::string::npos) << "the path is /";
  EXPECT_NE(service.find("&dir=en&text="), std::string::npos);
  struct Case {
    std::string spoken;  // in the program's single-byte encoding
    std::string appended;
    std::string utf8;
  };
  // The text is converted to UTF-8 before it is encoded: the single byte 8E becomes %C3%A9, not
  // %8E. A plus sign must become %2B, since a bare one in a query is commonly read as a space.
  const Case cases[] = {
      {"x plus y", "x%20plus%20y", "x plus y"},       {"a & b", "a%20%26%20b", "a & b"},
      {"#1 = 50%", "%231%20%3D%2050%25", "#1 = 50%"}, {"1+1", "1%2B1", "1+1"},
      {"caf\x8E", "caf%C3%A9", "caf\xC3\xA9"},        {"tab\there\n", "tab%09here%0A", "tab\there\n"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> address = SpeechServiceAddress(service, c.spoken);
    ASSERT_TRUE(address) << c.spoken;
    EXPECT_EQ(*address, service + c.appended);
    std::string decoded;
    // Only the part after the service's address is decoded; that address has its own query and is
    // passed through as it stands.
    ASSERT_TRUE(PercentDecode(address->substr(service.size()), decoded));
    EXPECT_EQ(decoded, c.utf8);
  }
  EXPECT_FALSE(SpeechServiceAddress("", "x"));
  EXPECT_FALSE(SpeechServiceAddress("file:///tmp/x?", "x"));
  EXPECT_FALSE(SpeechServiceAddress("javascript:alert(", "x"));
  // The text alone is as long as the limit, so the service's address in front of it takes the
  // whole past it.
  EXPECT_FALSE(SpeechServiceAddress(service, std::string(kMaxWebAddressBytes, 'x'))) << "too long to open";
}

TEST(SpeechAddress, TheCustomLinkIsCutAtACharacterBoundary) {
  // The start has 23 bytes and the filler 232, so 255 bytes come before the first two-byte letter.
  // A plain cut at 256 would keep only the lead byte of that letter; the result therefore ends at
  // 255.
  const std::string link = "https://example.org/?t=" + std::string(232, 'x') + "\xC3\xA9\xC3\xA9";
  ASSERT_EQ(link.size(), 259u);
  // 256 bytes end in the middle of the second é: it is dropped whole.
  EXPECT_EQ(CustomSpeechLink(link), link.substr(0, 255));
}

// The preferences are one shared object, so they are reset both before and after each test; a
// service or link set by one test would otherwise reach the next.
class EquationSpeech : public DocumentWindowTest {
 public:
  void SetUp() override {
    DocumentWindowTest::SetUp();
    CPref::GetDefault().FactorySettings();
    ResetBeepCount();
  }
  void TearDown() override {
    CPref::GetDefault().FactorySettings();
    DocumentWindowTest::TearDown();
  }
  // The expected reading comes from the same export and the current preferences, so the tests do
  // not depend on its wording. The check is not fatal because a fatal one cannot be used in a
  // function that returns a value.
  std::string Spoken(const std::string& qxf) {
    std::string spoken;
    EXPECT_TRUE(ExportToMathSpeech(qxf, spoken, SpeechExportParameters(CPref::GetDefault())));
    return spoken;
  }

  // As members, both recorders exist before SetUp runs and outlive TearDown. What the commands
  // speak or open can be read from their lists.
  speech::ScopedRecordingSynthesizer synthesizer;
  ScopedRecordingUrlOpener urls;
};

void Fraction(DocumentWindowTest& t) { t.Open("\\M(1,2){\\B{\\T(6){\\B{\\C(a)}\\B{\\C(b)}\\V(0)}}}"); }

// The caret on the first part of the fraction, directly in the template.
void CaretInTemplate(DocumentWindowTest& t) {
  // Goes down the first children until the parent is a template. It ends with null if there is
  // none; the assertion then leaves only this helper, not the test that called it.
  CEq* node = t.Edit().m_Root;
  while (node && !(node->m_Parent && node->m_Parent->m_Type == EQ_TEMPLATE)) node = node->m_Child;
  ASSERT_NE(node, nullptr);
  t.Edit().m_BlockOn = 1;
  t.Edit().m_CurNode = node;
}

TEST_F(EquationSpeech, EachSourceOfTextIsSpokenOrNothingHappens) {
  struct Case {
    const char* what;
    std::function<void(DocumentWindowTest&)> arrange;
    bool spoken;
  };
  const Case cases[] = {
      {"no selection: the whole equation", [](DocumentWindowTest& t) { t.Type("x+a"); }, true},
      {"everything selected",
       [](DocumentWindowTest& t) {
         t.Type("x+a");
         t.Window().ObeyCommand(kCmdSelectAll, nullptr);
       },
       true},
      {"caret directly in a template",
       [](DocumentWindowTest& t) {
         Fraction(t);
         CaretInTemplate(t);
       },
       false},
      {"one empty box selected",
       [](DocumentWindowTest& t) {
         t.Edit().m_BlockOn = 1;
         t.Edit().m_CurNode = nullptr;
         // Both ends of the selection are the same box, and with no current node that box is all
         // that is selected.
         t.Edit().m_BlockBox1 = t.Edit().m_BlockBox2 = t.Edit().m_Root;
       },
       false},
  };
  // Each case needs a fresh document. TearDown comes first so that the calls stay paired with the
  // SetUp made before the test body and the TearDown made after it. The recorders are members and
  // are not renewed, so the spoken list is cleared by hand.
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    synthesizer->spoken.clear();
    c.arrange(*this);
    const std::optional<std::string> text = EquationSourceText(Edit());
    EXPECT_EQ(text.has_value(), c.spoken) << c.what;
    // The command reports itself as handled even when there is nothing to speak.
    EXPECT_TRUE(Window().ObeyCommand(kCmdSpeak, nullptr));
    ASSERT_EQ(synthesizer->spoken.size(), c.spoken ? 1u : 0u) << c.what;
    if (c.spoken) {
      // The synthesizer gets the text with its lone letters marked, not the bare export.
      EXPECT_EQ(synthesizer->spoken[0], MarkLoneLetterA(Spoken(*text))) << c.what;
    }
    EXPECT_EQ(BeepCount(), 0) << c.what;
    EXPECT_TRUE(urls->opened.empty()) << c.what;
  }
}

TEST_F(EquationSpeech, TheServiceChosenInTheOptionsReadsTheText) {
  Type("x+1");
  const std::string spoken = Spoken(*EquationSourceText(Edit()));
  ASSERT_FALSE(spoken.empty());
  struct Case {
    const char* what;
    std::int16_t service;
    std::string link;
    std::string opened;  // empty: nothing opened
    long beeps;
  };
  const std::string encoded = PercentEncode(spoken);
  // Nothing opened has two forms. An empty link and an unknown service number stay silent, while a
  // link with a refused scheme beeps once.
  const Case cases[] = {
      {"the web service", 1, "", kSpeechServiceAddress + encoded, 0},
      {"a custom link", 2, "https://tts.example.org/say?q=", "https://tts.example.org/say?q=" + encoded, 0},
      {"an empty custom link", 2, "", "", 0},
      {"a file: link", 2, "file:///home/user/x?", "", 1},
      {"a javascript: link", 2, "javascript:alert(", "", 1},
      {"a service of no meaning", 7, "https://x.org/", "", 0},
  };
  for (const Case& c : cases) {
    urls->opened.clear();
    ResetBeepCount();
    CPref::GetDefault().m_SpeechService = c.service;
    CPref::GetDefault().m_SpeechCustomLink = c.link;
    Window().ObeyCommand(kCmdSpeak, nullptr);
    EXPECT_EQ(urls->opened, c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened})
        << c.what;
    EXPECT_EQ(BeepCount(), c.beeps) << c.what;
    // Holds for the failing cases too: with another service chosen, the local synthesizer is not
    // used as a fallback.
    EXPECT_TRUE(synthesizer->spoken.empty()) << c.what;
  }
}

TEST_F(EquationSpeech, AReadingThatCannotStartOrPlaysNothingIsToldAndTriedAgain) {
  Type("x");
  ScopedHeadlessAlerts alerts;
  synthesizer->result = speech::kSpeechUnavailable;
  Window().ObeyCommand(kCmdSpeak, nullptr);
  ASSERT_EQ(alerts->Shown().size(), 1u);
  EXPECT_NE(alerts->Shown()[0].params[0].find("espeak-ng could not be started"), std::string::npos);
  synthesizer->result = noErr;
  // The failed start must leave nothing behind that blocks another try. The list holds one entry
  // after both commands, so the refused start was not recorded as spoken.
  Window().ObeyCommand(kCmdSpeak, nullptr);
  EXPECT_EQ(synthesizer->spoken.size(), 1u);
  // Started, it ended without sound: the idle pass tells it once.
  synthesizer->failure = "error: No such file or directory";
  // The count checked below is 2: one alert from the failed start and one from here. The first
  // pass must therefore forget the ended reading, or the second would report it again.
  SpeechIdle();
  SpeechIdle();
  ASSERT_EQ(alerts->Shown().size(), 2u);
  EXPECT_NE(alerts->Shown()[1].params[0].find("no sound was played"), std::string::npos);
  EXPECT_NE(alerts->Shown()[1].params[0].find("error: No such file or directory"), std::string::npos);
  EXPECT_EQ(BeepCount(), 0);
}

TEST_F(EquationSpeech, EscapeOrCtrlPeriodStopsTheReadingInTheIdlePass) {
  Type("x");
  struct Case {
    const char* what;
    std::vector<std::uint16_t> keys;
    bool stops;
  };
  const Case cases[] = {
      {"nothing held", {}, false},
      {"Escape", {ui::kKeyCodeEscape}, true},
      {"Ctrl and period", {ui::kKeyCodeCommand, ui::kKeyCodePeriod}, true},
      {"period alone", {ui::kKeyCodePeriod}, false},
  };
  for (const Case& c : cases) {
    Window().ObeyCommand(kCmdSpeak, nullptr);
    ASSERT_TRUE(synthesizer->speaking);
    for (std::uint16_t key : c.keys) SetKeyDown(key, true);
    SpeechIdle();
    // The key state outlasts the loop's turn; without this, Escape would still be down in the
    // cases after it.
    ReleaseAllKeys();
    EXPECT_EQ(!synthesizer->speaking, c.stops) << c.what;
  }
  // The last case, a period alone, leaves its reading running, so there is something here to end.
  EndSpeech();
  EXPECT_FALSE(synthesizer->speaking) << "quitting ends the reading";
}

TEST_F(EquationSpeech, TheWebQueryOpensTheExportsAddressUnchanged) {
  Type("x+1");
  std::string expected;
  ASSERT_TRUE(
      ExportToWolframAlphaUTL(*EquationSourceText(Edit()), expected, AsciiMathExportParameters(CPref::GetDefault())));
  Window().ObeyCommand(kCmdKnowledgeQuery, nullptr);
  // Compared with the export's own result as it stands, so encoding the address once more would
  // fail here.
  EXPECT_EQ(urls->opened, std::vector<std::string>{expected});
  EXPECT_EQ(BeepCount(), 0);
  // A selection that cannot be written opens nothing, without a beep.
  urls->opened.clear();
  Fraction(*this);
  CaretInTemplate(*this);
  Window().ObeyCommand(kCmdKnowledgeQuery, nullptr);
  EXPECT_TRUE(urls->opened.empty());
  EXPECT_EQ(BeepCount(), 0);
}

TEST_F(EquationSpeech, TheSpeakItemSaysWhatItWillSpeak) {
  // The item's names come from the loaded texts, so the test cannot go on without them. The checks
  // after this are not fatal, which lets the unloading at the end run even if one fails.
  ASSERT_TRUE(LoadProgramTexts(kBuildProgramTextsFile));
  Type("x");
  EXPECT_EQ(Status(kCmdSpeak).name, "Speak Equation");
  Window().ObeyCommand(kCmdSelectAll, nullptr);
  EXPECT_EQ(Status(kCmdSpeak).name, "Speak Selection");
  UnloadProgramTexts();
}

}  // namespace
}  // namespace vorne::test
