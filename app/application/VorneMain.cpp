#include "app/application/VorneMain.h"

#include "app/application/CEqApp.h"
#include "app/application/KeptUserStores.h"
#include "app/application/SettingsAtEnd.h"
#include "app/application/StartupSteps.h"
#include "app/application/UserDataFolder.h"
#include "app/picture/EditorPictureMaker.h"
#include "editor/CEqEdit.h"
#include "editor/MathClipFiles.h"
#include "model/CEqPref.h"
#include "model/CPref.h"
#include "platform/core/PString.h"
#include "platform/gfx/TextAntialias.h"
#include "platform/link/InProcessNotifications.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyState.h"
#include "platform/res/ProgramTexts.h"
#include "platform/res/ResourceManager.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace vorne {

namespace {
// The math clips live in the user-data folder; they are kept only while
// there is a preference file.
std::string ClipFolderPath(CEqPref& preferences) {
  if (preferences.GetRefNum() == kNoResFile || g_qxUserDataPath.empty()) return {};
  return g_qxUserDataPath + std::string(clipfile::kClipFolder);
}

bool ShiftKeyHeld() {
  KeyMap keys;
  GetKeys(keys);
  auto down = [&](std::uint16_t code) { return (keys[code / 8] >> (code % 8)) & 1; };
  return down(ui::kKeyCodeShift) || down(ui::kKeyCodeRightShift);
}
}  // namespace

int VorneMain(link::NotificationCenter* pluginLinkCenter, link::LoopbackServer* loopback, bool launchedByHost) {
  // Without its texts the program still runs; its alerts then show only
  // the texts their callers give.
  std::string why;
  if (!ProgramTextsLoaded() && !LoadInstalledProgramTexts(&why))
    std::fprintf(stderr, "vorne: the program's texts were not found (%s)\n", why.c_str());
  // clang-format off
  switch (PrepareUserDataFolder(ProgramUserDataFolder(), ShiftKeyHeld())) {
    case UserDataOutcome::Found: RecordStartupStep(StartupStep::UserDataFolderFound); break;
    case UserDataOutcome::Made: RecordStartupStep(StartupStep::UserDataFolderMade); break;
    case UserDataOutcome::NoDocumentsFolder: RecordStartupStep(StartupStep::UserDataFolderMissing); break;
  }
  // clang-format on
  {
    picture::ScopedEditorPictureMaker pictures;
    // Without a session bus the loopback link still needs the request table:
    // it then runs over a bus of this process that nobody else reaches.
    link::InProcessBus privateBus;
    std::unique_ptr<link::InProcessNotificationCenter> privateCenter;
    CEqApp app;
    app.SetLaunchedByHost(launchedByHost);
    // The preference file is read once the equation tables are made and
    // written at quit, before the application goes.
    Str255 preferenceName;
    PStringFromText(kPreferenceFileName, preferenceName);
    CEqPref preferences(preferenceName, kProgramCreator);
    // The user toolbar's items and the math clips are kept beside the
    // preferences, read with them and written whenever they change.
    KeptUserStores stores(ClipFolderPath(preferences));
    stores.ReadAll();
    SetAntiAliasedTextEnabled(CEqPref::sTurnOffAntiAlias == 0);
    app.SetPreferenceFile(&preferences);
    // An end by a signal writes what the end of this run would write.
    const ScopedSettingsAtEnd settingsAtEnd([&app, &stores, &preferences] {
      app.Floating().RememberPlaces();
      stores.WriteAll();
      preferences.Write_Preference();
    });
    if (pluginLinkCenter && !app.InstallQXNotificationObservers(*pluginLinkCenter))
      std::fprintf(stderr, "vorne: another editor serves page-layout plug-ins on this session bus\n");
    if (loopback && !pluginLinkCenter && CPref::GetDefault().m_ServePluginsOverLoopback) {
      privateCenter = privateBus.Connect();
      app.InstallQXNotificationObservers(*privateCenter);
    }
    if (loopback) app.StartLoopbackServer(*loopback);
    app.Run();
    RecordStartupStep(StartupStep::EventLoopEnded);
    stores.WriteAll();
    app.SetPreferenceFile(nullptr);
  }
  return 0;
}

}  // namespace vorne
