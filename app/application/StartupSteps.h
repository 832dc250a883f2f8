#pragma once
// The steps the program takes from its entry to its end, kept in the order
// they ran so that the order can be checked (and read in a debugger).
#include <string>
#include <vector>

namespace vorne {

// clang-format off
enum class StartupStep {
  UserDataFolderFound,     // the folder existed and was left alone
  UserDataFolderMade,      // made empty or copied from the program's own
  UserDataFolderMissing,   // no Documents folder: no user data this run
  EquationTablesPrepared,
  SystemChecked,
  ClassesRegistered,
  MenuBarMade,
  FontMenuFilled,
  Initialized,
  OpenApplication,
  OpenDocuments,
  TearOffWindowsRestored,
  MathClipWindowMade,      // the floating windows, in the order start-up makes them
  MainToolbarMade,
  UserToolbarMade,
  ColourWindowMade,
  NudgeWindowMade,
  SizeWindowMade,
  UntitledDocumentMade,
  DocumentOpened,
  QuitRequested,
  EventLoopEnded,
  WindowListEmptied,
  ApplicationDestroyed,
};
// clang-format on

const char* StartupStepName(StartupStep step);
void RecordStartupStep(StartupStep step);
const std::vector<StartupStep>& StartupStepsTaken();
void ClearStartupSteps();

}  // namespace vorne
