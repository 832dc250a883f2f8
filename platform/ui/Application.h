#pragma once
// The application: the last commander of the chain and the owner of the
// event loop. Run makes the menu bar, lets the program initialise, then has
// the back end deliver events until Quit; each pass of the loop comes to
// ProcessNextEvent (a null event when nothing was waiting).
#include "platform/ui/Commander.h"
#include "platform/ui/Events.h"

#include <cstdint>

namespace vorne::ui {

class LWindow;

enum class AppState : std::uint8_t { Starting, Running, Quitting };

class LApplication : public LCommander {
 public:
  LApplication();
  ~LApplication() override;

  // The framework's run: set-up, then the loop. Returns when quit.
  void Run();
  AppState State() const { return m_State; }
  // Ends the loop after the current pass.
  void DoQuit();

  // The loop's steps, called by the back end.
  virtual void ProcessNextEvent(const EventRecord& event);
  virtual void HandleAppleEvent(const AppleEvent& event);
  // A menu item was chosen (or its key equivalent typed).
  virtual void ObeyMenuChoice(CommandT command);
  // Menus are about to show: their items' states are asked for now.
  virtual void UpdateMenus();
  // A window's close box.
  virtual void CloseBoxClicked(LWindow& window);
  // Whether the program runs on once its last document window closed (to
  // serve other programs' requests); otherwise that close quits.
  virtual bool RunsWithoutDocumentWindows() const { return false; }

  // Ticks the back end waits for an event before an idle pass.
  std::uint32_t SleepTicks() const { return m_SleepTicks; }
  void SetSleepTicks(std::uint32_t ticks) { m_SleepTicks = ticks; }

  // Set by anything that changes what commands are enabled.
  static void SetUpdateCommandStatus(bool on) { sUpdateCommandStatus = on; }
  static bool GetUpdateCommandStatus() { return sUpdateCommandStatus; }

  bool ObeyCommand(CommandT command, void* param) override;
  void FindCommandStatus(CommandT command, CommandStatus& status) override;

 protected:
  virtual void MakeMenuBar() {}
  virtual void Initialize() {}
  virtual void UseIdleTime(const EventRecord& event);
  virtual void DispatchEvent(const EventRecord& event);
  virtual void EventAutoKey(const EventRecord& event);
  virtual void EventKeyDown(const EventRecord& event);

 private:
  AppState m_State = AppState::Starting;
  std::uint32_t m_SleepTicks = 6;  // a tenth of a second between idle passes
  static bool sUpdateCommandStatus;
};

// A key event's message and modifiers as a key press.
KeyPress KeyPressFromEvent(const EventRecord& event);

}  // namespace vorne::ui
