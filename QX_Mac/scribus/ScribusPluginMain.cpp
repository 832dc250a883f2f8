// vorne_pagehost_scribus: the page-layout plug-in in a process of its own
// for Scribus. The script inside Scribus starts it with one end of a socket
// pair (`--channel FD`); the plug-in talks to the script over that channel
// and to the editor over the session bus, and shows the plug-in's own
// dialogs on the display Scribus runs on. It ends when the channel closes.
#include "QX_Mac/DocWatch.h"
#include "QX_Mac/EditorProcess.h"
#include "QX_Mac/MovedResultFiles.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/PluginDialogIds.h"
#include "QX_Mac/PluginStrings.h"
#include "QX_Mac/QXStartupShutdown.h"
#include "QX_Mac/QXStyleSetMenu.h"
#include "QX_Mac/RequestThread.h"
#include "QX_Mac/ResultFolders.h"
#include "QX_Mac/scribus/ScribusActions.h"
#include "QX_Mac/scribus/SlaPictures.h"
#include "platform/link/dbus/DBusNotificationCenter.h"
#include "platform/link/tcp/LoopbackEventLoop.h"
#include "platform/pagehost/scribus/ScribusHost.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/qt/WidgetBackEnd.h"

#include <fcntl.h>
#include <signal.h>

#include <charconv>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string_view>

namespace {

using namespace vorne;

// One turn of the loop waits this long for the bus and for the script.
constexpr std::chrono::milliseconds kSlice{10};
// What is under way is looked at this often: soon enough to show before the
// user wonders, rarely enough that asking the bus costs nothing.
constexpr std::chrono::milliseconds kUnderWayEvery{200};

std::optional<int> ChannelArgument(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--channel") != 0) continue;
    const std::string_view text = argv[i + 1];
    int fd = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fd);
    if (error != std::errc() || end != text.data() + text.size() || fd < 3) return std::nullopt;
    // The descriptor must be a socket this process inherited.
    if (::fcntl(fd, F_GETFD) < 0) return std::nullopt;
    return fd;
  }
  return std::nullopt;
}

// Whether the user waits on a request: one the editor answers by itself,
// or any while the editor has not yet come on the bus (the others wait on
// the user, who types in the editor's window).
bool UserWaits(const qxplugin::PluginContext& context, const std::vector<int>& modes) {
  if (modes.empty()) return false;
  for (int mode : modes)
    if (qxplugin::AnsweredWithoutUser(mode)) return true;
  return !context.editor.findApplicationProcess(qxplugin::kEditorCreator);
}

// The folder this program was started from; empty when it cannot be told.
std::string OwnFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string();
}

std::string EnvironmentText(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<int> fd = ChannelArgument(argc, argv);
  if (!fd) {
    std::cerr << "vorne_pagehost_scribus: start it from Scribus (the Vorne script passes --channel FD)\n";
    return 2;
  }
  ::fcntl(*fd, F_SETFD, FD_CLOEXEC);  // the editor it launches must not hold the channel
  ::signal(SIGPIPE, SIG_IGN);
  // The widget back end first: its application object is the one the bus
  // and the loop below use. Without a display the plug-in still runs, and
  // its dialogs say that they cannot show.
  std::string noWidgets;
  const std::unique_ptr<ui::UiBackEnd> widgets = ui::MakeWidgetBackEnd(argc, argv, &noWidgets);
  if (!widgets) std::cerr << "vorne_pagehost_scribus: no dialogs: " << noWidgets << "\n";
  ui::URegistrar::RegisterStandardClasses();
  qxplugin::RegisterPluginDialogs();
  link::LoopbackEventLoop events;
  pagehost::scribus::ShimChannel channel(*fd);
  pagehost::scribus::ScribusHost host(channel);

  std::string error;
  std::unique_ptr<link::DBusNotificationCenter> center = link::DBusNotificationCenter::ConnectSessionBus(&error);
  if (!center) std::cerr << "vorne_pagehost_scribus: no session bus: " << error << "\n";

  qxplugin::PluginContext context(host);
  qxplugin::RegisterPluginStrings(host);
  qxplugin::QXStartupShutdown(context, center.get()).Startup();
  // A first start has no application path yet: the editor installed beside
  // this program, or on the search path, is started then.
  context.editor.SetFallbackPrograms(qxplugin::EditorProgramCandidates(OwnFolder(), EnvironmentText("PATH")));
  // Scribus keeps pictures as links only: nothing is ever embedded here.
  context.pref.embedEquations = 0;
  std::vector<std::string> folders;
  if (std::string temporary; qxplugin::GetQuorvitexDataDirectoryPathName(temporary)) folders.push_back(temporary);
  if (!context.pref.epsFolder.empty()) folders.push_back(context.pref.epsFolder);
  host.DeclareResultFolders(folders);
  qxplugin::RegisterScribusActions(context);
  // The scripter sees no frame anchored in text: the saved file names them.
  context.savedLinks = [&host](pagehost::DocumentId document) {
    qxplugin::SavedLinks saved = qxplugin::SavedLinksOfDocument(host, document);
    if (!saved.error.empty()) std::cerr << "vorne_pagehost_scribus: " << saved.error << "\n";
    return saved;
  };
  context.savedFileLinks = qxplugin::SavedLinksOfFile;
  // Saves under a new name move the equation files along; saves clear the
  // unused ones (the script reports both, and closing).
  const std::shared_ptr<qxplugin::DocWchResponder> documentWatch = qxplugin::InstallDocumentWatch(context);
  qxplugin::QXStyleSetMenu styleSets(context);
  styleSets.RebuildMenu();
  host.AddMenuListener([&styleSets] { styleSets.RebuildMenu(); });
  host.PublishMenu();

  auto lastBeat = std::chrono::steady_clock::now() - pagehost::scribus::kHeartbeatEvery;
  auto lastUnderWay = lastBeat;
  while (!channel.IsBroken()) {
    link::LoopbackEventLoop::RunUntil([] { return false; }, kSlice);
    host.PumpEvents(kSlice);
    host.RunDueTasks();
    if (std::chrono::steady_clock::now() - lastUnderWay >= kUnderWayEvery) {
      const std::vector<int> modes = context.threads.ModesInUse();
      host.ShowRequestsUnderWay(modes.size(), UserWaits(context, modes));
      lastUnderWay = std::chrono::steady_clock::now();
    }
    if (std::chrono::steady_clock::now() - lastBeat >= pagehost::scribus::kHeartbeatEvery) {
      host.Heartbeat();
      lastBeat = std::chrono::steady_clock::now();
    }
  }
  std::cerr << "vorne_pagehost_scribus: " << channel.BrokenReason() << "\n";
  // Scribus quit (or its script went): every document it had open is
  // closed, and the temporary files a first save moved go as they do after
  // the last document's close.
  context.docCount = 0;
  qxplugin::DeleteMovedOriginals(context);
  qxplugin::QXStartupShutdown(context, center.get()).Shutdown();
  return 0;
}
