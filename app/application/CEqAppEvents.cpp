// The application's events: the desktop's open, quit and reopen requests,
// the start-up steps they trigger and the repeating of held command keys.
#include "app/application/CEqApp.h"
#include "app/application/CEqFrameWnd.h"
#include "app/application/EquationSpeech.h"
#include "app/application/StartupSteps.h"
#include "editor/StyleSetPathFile.h"
#include "foundation/TextIds.h"
#include "platform/core/PString.h"
#include "platform/res/StringLists.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/Menus.h"

#include <cstdio>
#include <string>

namespace vorne {

namespace {
// Commands whose key equivalent repeats while held.
bool RepeatsWhileHeld(ui::CommandT command) { return command == 11 || command == 14 || command == 28; }

// Each handed file opens a window of its own: beyond this many at once the
// user is asked first (a folder's worth handed over by mistake).
constexpr std::size_t kFilesOpenedWithoutAsking = 20;

bool UserWantsToOpen(std::size_t count) {
  if (count <= kFilesOpenedWithoutAsking) return true;
  unsigned char format[256];
  GetIndString(format, texts::kMessageList, texts::kOpenManyDocumentsFormat);
  std::string message = PStringToString(format);
  if (const std::size_t mark = message.find("%d"); mark != std::string::npos)
    message.replace(mark, 2, std::to_string(count));
  ParamText(message);
  return ShowAlert(AlertKind::Caution, texts::kConfirmAlertId) == 1;
}
}  // namespace

void CEqApp::HandleAppleEvent(const ui::AppleEvent& event) {
  switch (event.number) {
    case ui::kAEOpenApplication:
      RecordStartupStep(StartupStep::OpenApplication);
      // An editor a plug-in started for a request gets that request's window only.
      StartingUp(!m_LaunchedByHost);
      CheckAutoRecoveryFiles();
      break;
    case ui::kAEOpenDocuments:
      RecordStartupStep(StartupStep::OpenDocuments);
      StartingUp(false);
      if (UserWantsToOpen(event.files.size())) {
        for (const std::string& file : event.files) {
          std::string error;
          if (!OpenDocument(file, &error)) std::fprintf(stderr, "vorne: %s: %s\n", file.c_str(), error.c_str());
        }
      }
      // None of the files could be read (the user was told why) or the user
      // chose to open none: the program
      // runs on with an untitled window rather than none.
      if (!ui::UDesktop::FetchTopRegular()) MakeNewDocument();
      break;
    case ui::kAEQuitApplication:
      RecordStartupStep(StartupStep::QuitRequested);
      // The desktop's quit (the session ending, a last window closing) asks
      // about changed documents like the Quit command: Cancel keeps running.
      ObeyCommand(ui::kCmdQuit, nullptr);
      break;
    case ui::kAEReopenApplication:
      // A second launch without files: the front window comes forward.
      if (ui::LWindow* front = ui::UDesktop::FetchTopRegular()) front->Select();
      break;
    default:
      // Print, preferences and the rest are not handled here.
      break;
  }
}

void CEqApp::StartingUp(bool makeNew) {
  // The palettes and tool windows are made once per run, on the first event.
  if (!m_InstanceFlag) {
    RestoreTearOffWindows();
    MakeFloatingWindowsOnce();
    m_InstanceFlag = true;
  }
  if (makeNew) ObeyCommand(ui::kCmdNew, nullptr);
  // The style sets are listed (the manager reads its folder when made), and
  // the page-layout plug-in learns where they are, from the first run on.
  SaveStyleSetFilePathForINDPlugins(StyleSets());
}

void CEqApp::UseIdleTime(const ui::EventRecord& event) {
  ui::LApplication::UseIdleTime(event);
  SpeechIdle();
}

void CEqApp::EventAutoKey(const ui::EventRecord& event) {
  const ui::KeyPress key = ui::KeyPressFromEvent(event);
  const ui::CommandT command = ui::TheMenuBar().FindKeyCommand(key);
  ui::LCommander* target = GetTarget();
  if (!target) return;
  if (RepeatsWhileHeld(command)) {
    target->ObeyCommand(command, nullptr);
    SetUpdateCommandStatus(true);
  } else {
    target->HandleKeyPress(key);
  }
}

}  // namespace vorne
