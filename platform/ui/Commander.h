#pragma once
// The commander chain: a menu command or a key press goes to the target
// commander; each commander carries out what it knows and passes the rest to
// its super commander (window, document, application).
#include "platform/ui/UiTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vorne::ui {

struct KeyPress {
  char character = 0;
  std::uint16_t keyCode = 0;
  std::uint16_t modifiers = 0;  // Mac modifier bits
  bool autoRepeat = false;
  char32_t typed = 0;  // a typed character outside ASCII, else 0
};

// What a commander answers about a command's menu item.
struct CommandStatus {
  bool enabled = false;
  bool usesMark = false;
  std::uint16_t mark = 0;
  std::string name;  // a new item text; empty keeps the text
};

class LCommander {
 public:
  explicit LCommander(LCommander* super = nullptr);
  virtual ~LCommander();
  LCommander(const LCommander&) = delete;
  LCommander& operator=(const LCommander&) = delete;

  LCommander* GetSuperCommander() const { return m_Super; }
  void SetSuperCommander(LCommander* super);
  const std::vector<LCommander*>& SubCommanders() const { return m_Subs; }

  // True when handled; the base passes the command up the chain.
  virtual bool ObeyCommand(CommandT command, void* param);
  virtual void FindCommandStatus(CommandT command, CommandStatus& status);
  virtual bool HandleKeyPress(const KeyPress& key);

  // The commander that receives commands and keys first.
  static LCommander* GetTarget() { return sTarget; }
  static void SwitchTarget(LCommander* target) { sTarget = target; }
  // True when this commander or one below it is the target.
  bool IsOnDuty() const;

 private:
  LCommander* m_Super;
  std::vector<LCommander*> m_Subs;
  static LCommander* sTarget;
};

}  // namespace vorne::ui
