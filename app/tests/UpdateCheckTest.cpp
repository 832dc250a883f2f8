// The update check with a scripted network client: how each reply of the
// server is read, what the dialog then says (or that a quiet check says
// nothing), when the quiet check at start-up is due, what is stored, and
// that the version number does not follow the locale.
#include "app/update/CheckLatestVersion.h"
#include "model/CEqPref.h"
#include "model/CPref.h"
#include "platform/net/HttpsGet.h"
#include "platform/prefs/PreferenceDomain.h"
#include "platform/res/ProgramTexts.h"
#include "platform/res/ProgramTextsPath.h"
#include "platform/tests/ScopedHome.h"
#include "platform/ui/Periodical.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/Window.h"
#include "platform/url/UrlOpener.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>

namespace vorne {
namespace {

using net::HttpsOutcome;
using net::HttpsReply;

HttpsReply Answer(std::string body) {
  HttpsReply reply;
  reply.outcome = HttpsOutcome::Answered;
  reply.status = 200;
  reply.body = std::move(body);
  return reply;
}

HttpsReply Failure(HttpsOutcome outcome) {
  HttpsReply reply;
  reply.outcome = outcome;
  return reply;
}

std::string Product(const std::string& os, const std::string& name, const std::string& inner) {
  return "<product os=\"" + os + "\" name=\"" + name + "\">" + inner + "</product>";
}

std::string Entry(const std::string& version, const std::string& build = "50", const std::string& date = "12272019") {
  return "<version>" + version + "</version><build>" + build + "</build><releasedate>" + date + "</releasedate>";
}

std::string VersionFile(const std::string& products) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<versions>" + products + "</versions>";
}

std::string Ours(const std::string& inner) { return VersionFile(Product("linux", "Quorvitex Vorne Edition", inner)); }

// What one check showed.
struct Shown {
  bool dialog = false;
  std::string message;
  bool downloadVisible = false;
  std::int32_t autoCheck = -1;
};

class UpdateCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadProgramTexts(kBuildProgramTextsFile));
    CPref::GetDefault().UseDomainFile(home.Path() + "/options.prefs");
    CEqPref::sCheckUpdate = 1;
    ui::URegistrar::RegisterStandardClasses();
  }
  void TearDown() override {
    ui::URegistrar::Reset();
    ui::UReanimator::ResetWindowDescriptions();
    UnloadProgramTexts();
    CEqPref::sCheckUpdate = 1;
  }

  // Runs a check against the scripted replies; the dialog, if shown, is
  // answered with the given messages (after the last, OK).
  Shown Check(bool quiet, std::vector<HttpsReply> replies, std::uint32_t now = 100000,
              std::vector<ui::MessageT> clicks = {}, std::optional<std::int32_t> setAutoCheck = std::nullopt) {
    client.Script(std::move(replies));
    Shown shown;
    ScopedUpdateDialogDriver driver([&](ui::LWindow& dialog) -> ui::MessageT {
      if (!shown.dialog) {
        shown.dialog = true;
        shown.message = dialog.FindPaneByID(kUpdateMessagePane)->GetDescriptor();
        shown.downloadVisible = dialog.FindPaneByID(kUpdateDownloadButton)->IsVisible();
        shown.autoCheck = dialog.FindPaneByID(kUpdateAutoCheckBox)->GetValue();
        if (setAutoCheck) dialog.FindPaneByID(kUpdateAutoCheckBox)->SetValue(*setAutoCheck);
      }
      if (clicks.empty()) return ui::kMessageOK;
      const ui::MessageT next = clicks.front();
      clicks.erase(clicks.begin());
      return next;
    });
    CheckLatestVersionAt(quiet, now);
    return shown;
  }

  std::optional<std::int64_t> StoredTime() { return CPref::GetDefault().Domain().GetNumber(kLastUpdateCheckKey); }

  test::ScopedHome home;
  net::ScriptedHttpsClient client;
  net::ScopedHttpsClient clientInUse{client};
};

TEST_F(UpdateCheckTest, RepliesGiveAResultAndTheDialogsText) {
  const std::string notNewer = "You have the newest version of Vorne.";
  const std::string noAnswer = "The update server could not be reached.";
  const std::string noEntry = "The update server's answer holds no version of Vorne for this system.";
  const std::string newer = "A newer version of Vorne is available: v9.61, released 2019/12/27\n Choose Download";
  struct Case {
    const char* name;
    HttpsReply reply;
    int result;
    std::string manual;  // the start of the manual check's message
    bool quietSpeaks;    // the quiet check shows the same dialog
  };
  const Case cases[] = {
      {"960", Answer(Ours(Entry("960"))), kUpdateEntryFound, notNewer, false},
      {"961", Answer(Ours(Entry("961"))), kUpdateEntryFound, newer, true},
      {"abc reads 0", Answer(Ours(Entry("abc"))), kUpdateEntryFound, notNewer, false},
      {"first of two matching, incomplete",
       Answer(VersionFile(Product("linux", "Quorvitex Vorne Edition", "<version>999</version>") +
                          Product("linux", "Quorvitex Vorne Edition", Entry("999")))),
       kUpdateNoEntry, noEntry, false},
      {"first of two matching, complete",
       Answer(VersionFile(Product("linux", "Quorvitex Vorne Edition", Entry("961")) +
                          Product("linux", "Quorvitex Vorne Edition", Entry("100")))),
       kUpdateEntryFound, newer, true},
      {"other products only",
       Answer(VersionFile(Product("mac", "Quorvitex Vorne Edition", Entry("999")) +
                          Product("linux", "Quorvitex vorne edition", Entry("999")))),
       kUpdateNoEntry, noEntry, false},
      {"no <?xml", Answer("<versions>" + Product("linux", "Quorvitex Vorne Edition", Entry("961")) + "</versions>"),
       kUpdateNoEntry, noEntry, false},
      {"broken XML", Answer(Ours(Entry("961")).substr(0, 90)), kUpdateNoEntry, noEntry, false},
      {"no build", Answer(Ours("<version>961</version><releasedate>12272019</releasedate>")), kUpdateNoEntry, noEntry,
       false},
      {"empty version element", Answer(Ours("<version/><build>1</build><releasedate>12272019</releasedate>")),
       kUpdateNoEntry, noEntry, false},
      {"short date", Answer(Ours(Entry("961", "50", "1227201"))), kUpdateNoEntry, noEntry, false},
      {"version past 32 bits", Answer(Ours(Entry("99999999999"))), kUpdateNoEntry, noEntry, false},
      {"junk before <?xml", Answer("HTTP junk \x01\x02 <html>" + Ours(Entry("961"))), kUpdateEntryFound, newer, true},
      {"no answer", Failure(HttpsOutcome::ConnectionFailed), kUpdateNoAnswer, noAnswer, false},
      {"too large", Failure(HttpsOutcome::TooLarge), kUpdateNoAnswer, noAnswer, false},
      {"not found",
       [] {
         HttpsReply r = Answer(Ours(Entry("961")));
         r.status = 404;
         return r;
       }(),
       kUpdateNoAnswer, noAnswer, false},
  };
  for (const Case& c : cases) {
    client.Script({c.reply});
    VersionRecord record;
    EXPECT_EQ(CLatestVersion().GetUpdate(kUpdateOs, kUpdateProduct, record), c.result) << c.name;

    const Shown manual = Check(false, {c.reply});
    EXPECT_TRUE(manual.dialog) << c.name;
    EXPECT_EQ(manual.message.rfind(c.manual, 0), 0u) << c.name << ": " << manual.message;
    EXPECT_EQ(manual.downloadVisible, c.manual == newer) << c.name;

    const Shown quiet = Check(true, {c.reply});
    EXPECT_EQ(quiet.dialog, c.quietSpeaks) << c.name;
    if (c.quietSpeaks) {
      EXPECT_EQ(quiet.message, manual.message) << c.name;
    }
  }
  EXPECT_EQ(client.Requested().front(), "https://vorne.example.org/verschk/versionlinux.xml");
}

TEST_F(UpdateCheckTest, TheEntrysNumbersAreRead) {
  VersionRecord record;
  ASSERT_TRUE(
      CLatestVersion::GetLatestVersion(Ours(Entry("1234", "77", "03042025")), kUpdateOs, kUpdateProduct, record));
  EXPECT_EQ(record.version, 1234);
  EXPECT_EQ(record.build, 77);
  EXPECT_EQ(record.year, 2025);
  EXPECT_EQ(record.month, 3);
  EXPECT_EQ(record.day, 4);
  const Shown shown = Check(false, {Answer(Ours(Entry("1234", "77", "03042025")))});
  EXPECT_NE(shown.message.find("v12.34, released 2025/03/04"), std::string::npos) << shown.message;
}

TEST_F(UpdateCheckTest, LeadingNumbersAreReadWithABound) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  const Case cases[] = {{"961", 961},
                        {"abc", 0},
                        {"", 0},
                        {"  42x", 42},
                        {"-7", -7},
                        {"2147483647", 2147483647},
                        {"2147483648", std::nullopt},
                        {"-2147483648", -2147483647 - 1},
                        {"99999999999999999999", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ReadLeadingNumber(c.text), c.value) << c.text;
}

TEST_F(UpdateCheckTest, AnExternalEntityIsNeverFetched) {
  const std::string file =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE versions [<!ENTITY v SYSTEM "
      "\"https://vorne.example.org/secret\">]>\n<versions>" +
      Product("linux", "Quorvitex Vorne Edition", Entry("&v;961")) + "</versions>";
  const Shown shown = Check(false, {Answer(file)});
  EXPECT_EQ(client.Requested().size(), 1u);
  EXPECT_TRUE(shown.dialog);
}

TEST_F(UpdateCheckTest, TheQuietCheckAtStartUpRunsWhenDue) {
  constexpr std::uint32_t kNow = 3'900'000'000u;
  // The 32-bit clock wraps in February 2040.
  constexpr std::uint32_t kAfterWrap = 1000;
  struct Case {
    const char* name;
    std::uint32_t now;
    std::optional<std::int64_t> stored;
    bool runs;
  };
  const Case cases[] = {
      {"no stored time", kNow, std::nullopt, true},
      {"exactly 15 days", kNow, static_cast<std::int32_t>(kNow - kUpdateCheckInterval), false},
      {"15 days and a second", kNow, static_cast<std::int32_t>(kNow - kUpdateCheckInterval - 1), true},
      {"a minute ago", kNow, static_cast<std::int32_t>(kNow - 60), false},
      {"across the wrap, recent", kAfterWrap, static_cast<std::int32_t>(0xFFFFFF00u), false},
      {"across the wrap, old", kAfterWrap, static_cast<std::int32_t>(kAfterWrap - kUpdateCheckInterval - 1), true},
      {"not a 32-bit value", kNow, std::int64_t{1} << 40, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UpdateCheckIsDue(c.now, c.stored), c.runs) << c.name;
    PreferenceDomain& domain = CPref::GetDefault().Domain();
    if (c.stored)
      domain.SetNumber(kLastUpdateCheckKey, *c.stored);
    else
      domain.Remove(kLastUpdateCheckKey);
    const std::size_t before = client.Requested().size();
    // The server cannot be reached: the time is stored all the same.
    client.Script({Failure(HttpsOutcome::TimedOut)});
    RunQuietUpdateCheckWhenDue(c.now);
    EXPECT_EQ(client.Requested().size() - before, c.runs ? 1u : 0u) << c.name;
    if (c.runs) {
      EXPECT_EQ(StoredTime(), static_cast<std::int32_t>(c.now)) << c.name;
    }
  }
  // The stored time is in the file too.
  PreferenceDomain reread(kOptionsDomainName, CPref::GetDefault().Domain().Path());
  ASSERT_EQ(reread.Load(), PreferenceDomain::LoadResult::Loaded);
  EXPECT_EQ(reread.GetNumber(kLastUpdateCheckKey), static_cast<std::int32_t>(kNow));

  // Switched off, it never runs.
  CEqPref::sCheckUpdate = 0;
  CPref::GetDefault().Domain().Remove(kLastUpdateCheckKey);
  const std::size_t before = client.Requested().size();
  RunQuietUpdateCheckWhenDue(kNow);
  EXPECT_EQ(client.Requested().size(), before);
}

TEST_F(UpdateCheckTest, TheCheckBoxSetsThePreferenceAndTheButtonsOpenOurPages) {
  for (std::int32_t value : {0, 1}) {
    CEqPref::sCheckUpdate = static_cast<std::uint8_t>(1 - value);
    const Shown shown = Check(false, {Answer(Ours(Entry("960")))}, 100000, {}, value);
    EXPECT_EQ(shown.autoCheck, 1 - value);
    EXPECT_EQ(CEqPref::sCheckUpdate, value);
  }
  ScopedRecordingUrlOpener opened;
  Check(false, {Answer(Ours(Entry("961")))}, 100000,
        {kUpdateDownloadButton, kUpdateHomePageButton, kUpdateDownloadButton, ui::kMessageCancel});
  EXPECT_EQ(opened->opened,
            (std::vector<std::string>{"https://vorne.example.org/download/", "https://vorne.example.org/",
                                      "https://vorne.example.org/download/"}));
}

// A network client whose answer comes when the test gives it, as the
// desktop's does from its event loop.
class LaterHttpsClient : public net::HttpsClient {
 public:
  HttpsReply Get(const std::string&, const net::HttpsLimits&) override { return Failure(HttpsOutcome::NoClient); }
  void Start(const std::string& address, const net::HttpsLimits&, net::HttpsReplyHandler done) override {
    requested.push_back(address);
    waiting.push_back(std::move(done));
  }
  void Answer(HttpsReply reply) {
    net::HttpsReplyHandler done = std::move(waiting.front());
    waiting.erase(waiting.begin());
    done(std::move(reply));
  }
  std::vector<std::string> requested;
  std::vector<net::HttpsReplyHandler> waiting;
};

// The check does not wait for its answer: nothing is shown or stored until
// it has come and the program is idle again; a check asked for meanwhile
// joins the one under way, and a manual one makes its answer heard.
TEST_F(UpdateCheckTest, TheAnswerIsActedOnAtTheIdleTimeAfterItCame) {
  LaterHttpsClient later;
  net::ScopedHttpsClient laterInUse{later};
  CPref::GetDefault().Domain().Remove(kLastUpdateCheckKey);
  std::vector<std::string> messages;
  ScopedUpdateDialogDriver driver([&](ui::LWindow& dialog) {
    messages.push_back(dialog.FindPaneByID(kUpdateMessagePane)->GetDescriptor());
    return ui::kMessageOK;
  });
  constexpr std::uint32_t kStart = 200000;
  RunQuietUpdateCheckWhenDue(kStart);
  EXPECT_TRUE(UpdateCheckUnderWay());
  CheckLatestVersionAt(false, kStart + 1);
  EXPECT_EQ(later.requested.size(), 1u) << "the manual check joins the quiet one";
  ui::LPeriodical::DevoteTimeToIdlers();
  EXPECT_FALSE(StoredTime().has_value()) << "nothing before the answer";
  EXPECT_TRUE(messages.empty());

  later.Answer(Answer(Ours(Entry("960"))));
  EXPECT_TRUE(messages.empty()) << "the answer waits for the idle time";
  ui::LPeriodical::DevoteTimeToIdlers();
  EXPECT_EQ(StoredTime(), static_cast<std::int32_t>(kStart));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("You have the newest version", 0), 0u) << messages[0];
  EXPECT_FALSE(UpdateCheckUnderWay());

  // A check forgotten (the application ending) drops its late answer.
  CheckLatestVersionAt(false, kStart + 2);
  ForgetUpdateCheckUnderWay();
  later.Answer(Answer(Ours(Entry("961"))));
  ui::LPeriodical::DevoteTimeToIdlers();
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(StoredTime(), static_cast<std::int32_t>(kStart));
}

TEST_F(UpdateCheckTest, TheOwnVersionText) {
  EXPECT_EQ(OwnVersionText(), "This copy is:\nQuorvitex Vorne for InDesign  v9.6J  build 41\nreleased 2019/12/27.");
}

// Run once more under a German locale by CTest (decimal comma).
TEST_F(UpdateCheckTest, TheVersionDoesNotFollowTheLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  std::setlocale(LC_ALL, "");
  for (const auto& [hundredths, text] : std::vector<std::pair<std::int32_t, std::string>>{
           {961, "9.61"}, {1000, "10.00"}, {5, "0.05"}, {2147483647, "21474836.47"}}) {
    EXPECT_EQ(FormatHundredths(hundredths), text);
  }
  const Shown shown = Check(false, {Answer(Ours(Entry("961")))});
  EXPECT_NE(shown.message.find("v9.61"), std::string::npos) << shown.message;
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace vorne
