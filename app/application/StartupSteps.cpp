/*
 * Keeps a growing list of the steps taken, in the order of the calls, and turns a step into a
 * readable name. The list is one shared vector with no lock, so recording and reading belong on
 * one thread.
 */
#include "app/application/StartupSteps.h"

namespace vorne {

namespace {
std::vector<StartupStep>& Steps() {
  // Made on the first call, so a step can be recorded before other static objects are ready.
  static std::vector<StartupStep> steps;
  return steps;
}
}  // namespace

const char* StartupStepName(StartupStep step) {
  switch (step) {
    case StartupStep::UserDataFolderFound: return "user data folder found";
    case StartupStep::UserDataFolderMade: return "user data folder made";
    case StartupStep::UserDataFolderMissing: return "no Documents folder";
    case StartupStep::EquationTablesPrepared: return "equation tables prepared";
    case StartupStep::SystemChecked: return "system checked";
    case StartupStep::ClassesRegistered: return "classes registered";
    case StartupStep::MenuBarMade: return "menu bar made";
    case StartupStep::FontMenuFilled: return "font menu filled";
    case StartupStep::Initialized: return "initialized";
    case StartupStep::OpenApplication: return "open application";
    case StartupStep::OpenDocuments: return "open documents";
    case StartupStep::TearOffWindowsRestored: return "tear-off windows restored";
    case StartupStep::MathClipWindowMade: return "math-clip window made";
    case StartupStep::MainToolbarMade: return "main toolbar made";
    case StartupStep::UserToolbarMade: return "user toolbar made";
    case StartupStep::ColourWindowMade: return "colour window made";
    case StartupStep::NudgeWindowMade: return "nudge window made";
    case StartupStep::SizeWindowMade: return "size window made";
    case StartupStep::UntitledDocumentMade: return "untitled document made";
    case StartupStep::DocumentOpened: return "document opened";
    case StartupStep::QuitRequested: return "quit requested";
    case StartupStep::EventLoopEnded: return "event loop ended";
    case StartupStep::WindowListEmptied: return "window list emptied";
    case StartupStep::ApplicationDestroyed: return "application destroyed";
  }
  // Reached only by a value outside the enumerators. The switch has no default label, so compilers
  // can warn when a new step lacks a name.
  return "?";
}

void RecordStartupStep(StartupStep step) { Steps().push_back(step); }
// Hands out the live list, not a copy: later steps show up in it, and a push or a clear can
// invalidate iterators held by the caller.
const std::vector<StartupStep>& StartupStepsTaken() { return Steps(); }
void ClearStartupSteps() { Steps().clear(); }

}  // namespace vorne
