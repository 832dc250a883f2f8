/*
 * Runs the program's set-up and its event loop, and routes keys and menu choices into the
 * commander chain. On each pass a key is first looked up as a menu equivalent, which leads to
 * ObeyMenuChoice; otherwise it goes to the target commander. Whatever changes the state of
 * commands during a pass sets sUpdateCommandStatus, and the menus are then refreshed once at its
 * end.
 */
#include "platform/ui/Application.h"

#include "platform/core/FrameworkException.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Periodical.h"
#include "platform/ui/UiBackEnd.h"
#include "platform/ui/Window.h"

namespace vorne::ui {

namespace {

// The plain note that shows its first parameter text alone.
constexpr std::int16_t kPlainNoteAlertId = 129;
constexpr const char* kCommandUnavailableText =
    "This command is not available in this version: a window or part it needs is missing.";

}  // namespace

bool LApplication::sUpdateCommandStatus = false;

LApplication::LApplication() : LCommander(nullptr) {}

LApplication::~LApplication() = default;

void LApplication::Run() {
  try {
    MakeMenuBar();
    Initialize();
    // Initialize may already have chosen a target; if not, the application takes the role so that
    // keys and commands have a receiver.
    if (!GetTarget()) SwitchTarget(this);
    UpdateMenus();
  } catch (...) {
    // A failed set-up ends the run before the loop.
    m_State = AppState::Quitting;
    return;
  }
  m_State = AppState::Running;
  CurrentUiBackEnd().RunEventLoop(*this);
  m_State = AppState::Quitting;
}

void LApplication::DoQuit() {
  // Set before the loop is told to stop, so code still running in this pass already sees Quitting.
  m_State = AppState::Quitting;
  CurrentUiBackEnd().QuitEventLoop();
}

void LApplication::ProcessNextEvent(const EventRecord& event) {
  // Cleared first, so the test at the end sees only what this pass has changed.
  SetUpdateCommandStatus(false);
  if (event.what != kNullEvent)
    DispatchEvent(event);
  else
    UseIdleTime(event);
  // Repeaters get time on every pass, idlers only on a null event through UseIdleTime.
  LPeriodical::DevoteTimeToRepeaters(event.when);
  if (IsOnDuty() && GetUpdateCommandStatus()) UpdateMenus();
}

void LApplication::DispatchEvent(const EventRecord& event) {
  // clang-format off
  switch (event.what) {
    case kKeyDown: EventKeyDown(event); break;
    case kAutoKey: EventAutoKey(event); break;
    default: break;
  }
  // clang-format on
}

void LApplication::EventKeyDown(const EventRecord& event) {
  const KeyPress key = KeyPressFromEvent(event);
  // A key that belongs to a menu item ends here even when the item is disabled: ObeyMenuChoice
  // then does nothing and the target never sees the key.
  if (CommandT command = TheMenuBar().FindKeyCommand(key)) {
    ObeyMenuChoice(command);
    return;
  }
  if (LCommander* target = GetTarget()) target->HandleKeyPress(key);
}

void LApplication::EventAutoKey(const EventRecord& event) { EventKeyDown(event); }

void LApplication::UseIdleTime(const EventRecord&) { LPeriodical::DevoteTimeToIdlers(); }

void LApplication::HandleAppleEvent(const AppleEvent& event) {
  if (event.number == kAEQuitApplication) DoQuit();
}

void LApplication::ObeyMenuChoice(CommandT command) {
  LCommander* target = GetTarget() ? GetTarget() : this;
  // Only an enabled item is obeyed, as the menu would not let it be chosen.
  CommandStatus status;
  // The status starts out disabled, so a command that no commander in the chain knows is dropped.
  target->FindCommandStatus(command, status);
  if (!status.enabled) return;
  // Only a FrameworkException becomes a note to the user; other exceptions go on to the caller.
  try {
    target->ObeyCommand(command, nullptr);
  } catch (const FrameworkException&) {
    // A command whose window description or part is missing says so to the
    // user instead of failing without a word.
    ParamText(kCommandUnavailableText);
    ShowAlert(AlertKind::Note, kPlainNoteAlertId);
  }
  // Reached after a failed command too, since it may have changed something before it threw.
  SetUpdateCommandStatus(true);
}

void LApplication::UpdateMenus() { TheMenuBar().UpdateMenus(GetTarget() ? GetTarget() : this); }

void LApplication::CloseBoxClicked(LWindow& window) { window.AttemptClose(); }

bool LApplication::ObeyCommand(CommandT command, void*) {
  if (command == kCmdQuit) {
    DoQuit();
    return true;
  }
  return false;
}

void LApplication::FindCommandStatus(CommandT command, CommandStatus& status) {
  if (command == kCmdQuit) status.enabled = true;
}

// The low byte of the message is the character and the next one the key code: 0x0C71 gives
// character 0x71 and key code 0x0C.
KeyPress KeyPressFromEvent(const EventRecord& event) {
  KeyPress key;
  key.character = static_cast<char>(event.message & 0xFF);
  key.keyCode = static_cast<std::uint16_t>((event.message >> 8) & 0xFF);
  key.modifiers = event.modifiers;
  key.autoRepeat = event.what == kAutoKey;
  key.typed = event.typed;
  return key;
}

}  // namespace vorne::ui
