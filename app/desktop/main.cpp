// vorne [FILE...]: the equation editor. Opens the files given (or an untitled
// equation); when the editor is already running for this user, hands the
// files to it and ends.
#include "app/application/FirstPlaces.h"
#include "app/application/SettingsAtEnd.h"
#include "app/application/VorneMain.h"
#include "app/document/CEqDocument.h"
#include "app/desktop/DesktopMouse.h"
#include "app/fonts/MissingFonts.h"
#include "model/EqServices.h"
#include "app/widgets/DialogFailure.h"
#include "platform/core/EndingSignals.h"
#include "platform/fs/TemporaryFolders.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/fs/UserFolders.h"
#include "platform/link/LinkProtocol.h"
#include "platform/link/dbus/DBusNotificationCenter.h"
#include "platform/net/qt/QtHttpsClient.h"
#include "platform/print/qt/QtPrinting.h"
#include "platform/link/tcp/QtLoopbackServer.h"
#include "platform/ui/qt/QtColorPicker.h"
#include "platform/ui/qt/QtFileDialogs.h"
#include "platform/ui/qt/QtAlerts.h"
#include "platform/ui/qt/QtUiBackEnd.h"
#include "platform/ui/qt/SingleInstance.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace {

// The files named on the command line as absolute paths, so that a running
// program with another working folder finds them.
std::vector<std::string> FilesToOpen(int argc, char** argv) {
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(argv[i], ec);
    files.push_back(ec ? std::string(argv[i]) : absolute.lexically_normal().string());
  }
  return files;
}

// How long an editor asked to end waits for its recovery copies to be
// written: the program's thread may be busy with a long command, and a
// session that is logging out waits for no program for ever.
constexpr std::chrono::seconds kRecoveryWriteWait{5};

// Ended by a signal (a session's logout, a closed terminal), the editor first
// writes the recovery copies of the equations changed since their last
// copy, then the user's settings as a Quit writes them, on the program's
// thread, and removes its scratch folders. The documents themselves are
// never saved: nobody answered a question about them.
void EndAfterKeepingTheWork(vorne::ui::QtUiBackEnd& backEnd) {
  vorne::EndOnSignals({SIGTERM, SIGHUP, SIGINT}, [&backEnd](int) {
    auto written = std::make_shared<std::promise<void>>();
    std::future<void> done = written->get_future();
    backEnd.RunOnProgramThread([written] {
      vorne::SaveEveryAutoRecoveryFile();
      vorne::WriteSettingsAsAtQuit();
      written->set_value();
    });
    done.wait_for(kRecoveryWriteWait);
    vorne::RemoveEveryTrackedTemporaryFolder();
  });
}

vorne::ui::AppleEvent OpenEvent(const std::vector<std::string>& files, bool firstLaunch) {
  if (!files.empty()) return {vorne::ui::kAEOpenDocuments, files};
  return {firstLaunch ? vorne::ui::kAEOpenApplication : vorne::ui::kAEReopenApplication, {}};
}

}  // namespace

int main(int argc, char** argv) {
  // Qt takes its own options (-platform, ...) out of argv first.
  vorne::ui::QtUiBackEnd backEnd(argc, argv);
  vorne::ui::QtFileDialogs fileDialogs;
  vorne::ui::SetFileDialogs(&fileDialogs);
  // The colour dialog's picker button opens Qt's colour dialog.
  vorne::ui::ScopedQtColorPicker colorPicker;
  // Every alert is shown and answered by the user.
  vorne::ui::QtAlertBackEnd alerts(backEnd);
  // Page Setup and Print go to the desktop's printers and PDF files.
  vorne::print::QtPrintBackEnd printers;
  // Every dialog the program asks for is shown; one that cannot be made says so.
  vorne::ui::WindowDialogBackEnd dialogs(vorne::widgets::ReportDialogCannotOpen);
  vorne::ui::ScopedDialogBackEnd shownDialogs(dialogs);
  // The update check's request, which runs while the user goes on working.
  vorne::net::QtHttpsClient https;
  vorne::net::ScopedHttpsClient httpsInUse(https);
  // The editor's drags follow the desktop's mouse.
  vorne::ScopedDesktopMouse mouse;
  const std::vector<std::string> files = FilesToOpen(argc, argv);
  // Started by a plug-in for a request; the editors it starts in turn are not.
  const bool launchedByHost = std::getenv(vorne::link::kLaunchedForPluginVariable) != nullptr;
  ::unsetenv(vorne::link::kLaunchedForPluginVariable);
  // Only the desktop program, where the user answers, offers to install the
  // program's fonts into the user's fonts folder; an editor a plug-in
  // started asks nothing before the request's window, so the offer waits
  // for the next start by the user.
  if (!launchedByHost) eq_app_hooks().installMissingFonts = vorne::InstallMissingFonts;
  // The host's title and menu bar, which the tool windows keep clear of
  // until the user places them.
  if (const char* bar = std::getenv(vorne::link::kHostMenuBarVariable); bar && launchedByHost)
    if (const std::optional<vorne::Rect> rect = vorne::ParseScreenRect(bar)) vorne::KeepFirstPlacesBelowHostMenuBar(*rect);
  ::unsetenv(vorne::link::kHostMenuBarVariable);
  std::string refused;
  vorne::ui::SingleInstance instance(vorne::ui::SingleInstanceKey(vorne::HomeFolder(), &refused));
  // Another user's folder in the way is said, with the folder used instead.
  if (!refused.empty())
    std::fprintf(stderr, "vorne: %s; launches hand their files over through a private folder instead\n",
                 refused.c_str());
  switch (instance.HandToRunningInstance(files)) {
    case vorne::ui::SingleInstance::HandOver::kTaken: return 0;
    case vorne::ui::SingleInstance::HandOver::kNotTaken:
      std::fprintf(stderr,
                   "vorne: the editor already running did not answer within two seconds (it is stuck, stopped or "
                   "ending), so the request was withdrawn: it will not open %s later; try again once it responds\n",
                   files.empty()       ? "anything of it"
                   : files.size() == 1 ? "the file"
                                       : "the files");
      return 1;
    case vorne::ui::SingleInstance::HandOver::kNoneRunning: break;
  }
  EndAfterKeepingTheWork(backEnd);
  instance.Listen(
      [&backEnd](const std::vector<std::string>& handed) { backEnd.PostAppleEvent(OpenEvent(handed, false)); });
  backEnd.PostAppleEvent(OpenEvent(files, true));
  // Page-layout plug-ins reach the editor on the session bus. Without one
  // (a remote login, a bare test run) the editor runs all the same: nobody
  // could have asked for the plug-ins' service, so it says so only here.
  std::string busError;
  std::unique_ptr<vorne::link::DBusNotificationCenter> pluginLink =
      vorne::link::DBusNotificationCenter::ConnectSessionBus(&busError);
  if (!pluginLink)
    std::fprintf(stderr, "vorne: no session bus, page-layout plug-ins cannot reach the editor: %s\n", busError.c_str());
  // Older plug-ins' loopback TCP link, served only when the preferences turn it on.
  std::unique_ptr<vorne::link::LoopbackServer> loopback = vorne::link::MakeQtLoopbackServer();
  return vorne::VorneMain(pluginLink.get(), loopback.get(), launchedByHost);
}
