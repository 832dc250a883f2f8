#include "app/application/VorneMain.h"

#include "app/application/CEqApp.h"
#include "app/application/StartupSteps.h"
#include "app/application/UserDataFolder.h"
#include "app/picture/EditorPictureMaker.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyState.h"
#include "platform/res/ProgramTexts.h"

#include <cstdio>
#include <string>

namespace vorne {

namespace {
bool ShiftHeld() {
  KeyMap keys;
  GetKeys(keys);
  auto down = [&](std::uint16_t code) { return (keys[code / 8] >> (code % 8)) & 1; };
  return down(ui::kKeyCodeShift) || down(ui::kKeyCodeRightShift);
}
}  // namespace

int VorneMain(link::NotificationCenter* pluginLinkCenter) {
  // Without its texts the program still runs; its alerts then show only
  // the texts their callers give.
  std::string why;
  if (!ProgramTextsLoaded() && !LoadInstalledProgramTexts(&why))
    std::fprintf(stderr, "vorne: the program's texts were not found (%s)\n", why.c_str());
  // clang-format off
  switch (PrepareUserDataFolder(ProgramUserDataFolder(), ShiftHeld())) {
    case UserDataOutcome::Found: RecordStartupStep(StartupStep::UserDataFolderFound); break;
    case UserDataOutcome::Made: RecordStartupStep(StartupStep::UserDataFolderMade); break;
    case UserDataOutcome::NoDocumentsFolder: RecordStartupStep(StartupStep::UserDataFolderMissing); break;
  }
  // clang-format on
  {
    picture::ScopedEditorPictureMaker pictures;
    CEqApp app;
    if (pluginLinkCenter && !app.InstallQXNotificationObservers(*pluginLinkCenter))
      std::fprintf(stderr, "vorne: another editor serves page-layout plug-ins on this session bus\n");
    app.Run();
    RecordStartupStep(StartupStep::EventLoopEnded);
  }
  return 0;
}

}  // namespace vorne
