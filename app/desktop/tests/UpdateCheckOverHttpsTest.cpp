// The update check end to end: the program's https client on Qt Network
// asks a local TLS server (127.0.0.1, a certificate made for the test and
// trusted only by this client) and the dialog says what the reply gave.
#include "DesktopTestSupport.h"
#include "LocalTlsServer.h"

#include "app/application/CEqFrameWnd.h"
#include "app/update/CheckLatestVersion.h"
#include "app/widgets/WidgetMessages.h"
#include "model/CEqPref.h"
#include "model/CPref.h"
#include "platform/net/qt/QtHttpsClient.h"
#include "platform/prefs/PreferenceDomain.h"
#include "platform/res/ProgramTexts.h"
#include "platform/res/ProgramTextsPath.h"
#include "platform/tests/ScopedHome.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Periodical.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/Window.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <optional>

namespace vorne {
namespace {

using net::testing::HttpResponse;
using net::testing::LocalTlsServer;

std::string VersionFile(const std::string& version) {
  return "<?xml version=\"1.0\"?><versions><product os=\"linux\" name=\"Quorvitex Vorne Edition\"><version>" + version +
         "</version><build>50</build><releasedate>12272019</releasedate></product></versions>";
}

class UpdateCheckOverHttps : public ::testing::Test {
 protected:
  void SetUp() override {
    desktoptest::BackEnd();  // the Qt application of these tests
    // The dialog's panes, as the program registers them at start.
    ui::URegistrar::RegisterStandardClasses();
    widgets::RegisterWidgetClasses();
    ASSERT_TRUE(LoadProgramTexts(kBuildProgramTextsFile));
    ASSERT_TRUE(client.TrustOnlyCertificate(net::testing::ServerCertificatePem()));
    CPref::GetDefault().UseDomainFile(home.Path() + "/options.prefs");
  }
  void TearDown() override {
    CLatestVersion::SetAddressForTests("");
    UnloadProgramTexts();
  }

  static constexpr int kCheckTimeLimitMs = 10000;
  // How long one look at the event loop waits for an event to come.
  static constexpr int kEventWaitMs = 50;

  // The manual check's message against a server answering `response`.
  std::string ManualCheck(LocalTlsServer& server) {
    CLatestVersion::SetAddressForTests(server.Address("/verschk/versionlinux.xml"));
    std::string message;
    ScopedUpdateDialogDriver driver([&](ui::LWindow& dialog) {
      message = dialog.FindPaneByID(kUpdateMessagePane)->GetDescriptor();
      return ui::kMessageOK;
    });
    // Generous: decoding a large answer under the sanitizers on a loaded
    // two-core machine can pass one second, which the check reports as an
    // unreachable server.
    CheckLatestVersionAt(false, kCheckTimeLimitMs);
    // The answer comes from the event loop and is acted on at the next idle
    // time; the client's own time limit ends the wait.
    while (UpdateCheckUnderWay()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, kEventWaitMs);
      ui::LPeriodical::DevoteTimeToIdlers();
    }
    return message;
  }

  vorne::test::ScopedHome home;
  net::QtHttpsClient client;
  net::ScopedHttpsClient clientInUse{client};
};

TEST_F(UpdateCheckOverHttps, RepliesOfALocalServer) {
  const std::string large(std::size_t{10} << 20, ' ');
  struct Case {
    const char* name;
    std::string response;
    std::string message;  // its start
  };
  const Case cases[] = {
      {"newer", HttpResponse(200, VersionFile("961")),
       "A newer version of Vorne is available: v9.61, released 2019/12/27"},
      {"not newer", HttpResponse(200, VersionFile("960")), "You have the newest version"},
      {"10 MB", HttpResponse(200, large + VersionFile("961")), "The update server could not be reached."},
      {"compressed past the cap",
       HttpResponse(200, net::testing::Gzip(large + VersionFile("961")), "Content-Encoding: gzip\r\n"),
       // Read only up to the cap once decoded: the version lies beyond it.
       "The update server's answer holds no version of Vorne for this system."},
      {"redirect to http", HttpResponse(302, "", "Location: http://127.0.0.1:9/v.xml\r\n"),
       "The update server could not be reached."},
  };
  {
    // The first secure connection loads the system's certificates, which
    // under the sanitizers and a loaded machine can take most of the check's
    // time limit: done once before the cases, whatever it answers.
    LocalTlsServer warmUp([&](const std::string&) { return cases[1].response; });
    ManualCheck(warmUp);
  }
  for (const Case& c : cases) {
    LocalTlsServer server([&](const std::string&) { return c.response; });
    const std::string message = ManualCheck(server);
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.name << ": " << message;
    EXPECT_EQ(server.Requests().size(), 1u) << c.name;
  }
}

TEST_F(UpdateCheckOverHttps, AnExternalEntityIsNotFetched) {
  LocalTlsServer* self = nullptr;
  LocalTlsServer server([&](const std::string& path) {
    if (path != "/verschk/versionlinux.xml") return HttpResponse(200, "961");
    return HttpResponse(200, "<?xml version=\"1.0\"?>\n<!DOCTYPE versions [<!ENTITY v SYSTEM \"" +
                                 self->Address("/entity") + "\">]>\n" + VersionFile("&v;").substr(21));
  });
  self = &server;
  const std::string message = ManualCheck(server);
  EXPECT_EQ(server.Requests(), std::vector<std::string>{"/verschk/versionlinux.xml"});
  EXPECT_EQ(message.find("v9.61"), std::string::npos) << message;
}

TEST_F(UpdateCheckOverHttps, AnUntrustedServerIsNotBelieved) {
  LocalTlsServer server([](const std::string&) { return HttpResponse(200, VersionFile("961")); },
                        LocalTlsServer::Certificate::Untrusted);
  EXPECT_EQ(ManualCheck(server).rfind("The update server could not be reached.", 0), 0u);
  EXPECT_TRUE(server.Requests().empty());
}

// The quiet check of a start against a server that takes its time: while
// the answer is awaited the program runs in its own event loop, not in a
// wait of the check's, and the window takes the user's keys; the answer
// still lands (the dialog of a newer version, the time stored).
TEST(UpdateCheckWhileWorking, TheWindowTakesKeysWhileTheStartsCheckAwaitsItsAnswer) {
  desktoptest::TestHome home("update-while-working");
  desktoptest::BackEnd();
  net::QtHttpsClient client;
  ASSERT_TRUE(client.TrustOnlyCertificate(net::testing::ServerCertificatePem()));
  net::ScopedHttpsClient clientInUse(client);
  {
    // The first secure connection loads the system's certificates, slow
    // under the sanitizers: done before the start's check has a time limit.
    LocalTlsServer warmUp([](const std::string&) { return HttpResponse(200, "x"); });
    client.Get(warmUp.Address("/"), {});
  }
  LocalTlsServer server([](const std::string&) { return std::string(); });
  CLatestVersion::SetAddressForTests(server.Address("/verschk/versionlinux.xml"));
  CPref::GetDefault().Domain().Remove(kLastUpdateCheckKey);
  std::string message;
  ScopedUpdateDialogDriver driver([&](ui::LWindow& dialog) {
    message = dialog.FindPaneByID(kUpdateMessagePane)->GetDescriptor();
    return ui::kMessageOK;
  });
  bool asked = false;
  int loopsWhileWaiting = 0;
  bool storedWhileWaiting = true;
  std::string before, afterKey;
  std::optional<std::int64_t> stored;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}},
      [&] {
        if (theApp->WindowList().empty()) return false;
        if (!asked) {
          if (server.Requests().empty()) return false;
          asked = true;
          // Called from the loop that runs now: the program's own, or the
          // one a waiting check would run inside it.
          loopsWhileWaiting = QThread::currentThread()->loopLevel();
          storedWhileWaiting = CPref::GetDefault().Domain().GetNumber(kLastUpdateCheckKey).has_value();
          CEqFrameWnd& window = *theApp->WindowList()[0];
          before = window.View()->EquationText();
          ui::drive::TypeKey(window, 'x', ui::KeyCodeForCharacter('x'), 0);
          afterKey = window.View()->EquationText();
          server.AnswerHeld(HttpResponse(200, VersionFile("961")));
        }
        return !message.empty();
      },
      [&] {
        stored = CPref::GetDefault().Domain().GetNumber(kLastUpdateCheckKey);
        // The typed equation is thrown away: quitting asks nothing.
        for (CEqFrameWnd* window : theApp->WindowList())
          window->View()->Edit()->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
      });
  CLatestVersion::SetAddressForTests("");
  ASSERT_TRUE(asked) << "the check never asked";
  EXPECT_EQ(loopsWhileWaiting, 1) << "the program's own loop and no other";
  EXPECT_FALSE(storedWhileWaiting);
  EXPECT_NE(afterKey, before) << "the typed key changed the equation";
  EXPECT_EQ(message.rfind("A newer version of Vorne is available: v9.61", 0), 0u) << message;
  EXPECT_TRUE(stored.has_value());
}

}  // namespace
}  // namespace vorne
