#include "platform/ui/Commander.h"

#include <algorithm>

namespace vorne::ui {

LCommander* LCommander::sTarget = nullptr;

LCommander::LCommander(LCommander* super) : m_Super(nullptr) { SetSuperCommander(super); }

LCommander::~LCommander() {
  // A commander that goes away hands the target to its super commander, and
  // its sub-commanders lose their link rather than keep a dangling one.
  if (IsOnDuty()) sTarget = m_Super;
  for (LCommander* sub : m_Subs) sub->m_Super = nullptr;
  SetSuperCommander(nullptr);
}

void LCommander::SetSuperCommander(LCommander* super) {
  if (m_Super) {
    auto& siblings = m_Super->m_Subs;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  m_Super = super;
  if (m_Super) m_Super->m_Subs.push_back(this);
}

bool LCommander::ObeyCommand(CommandT command, void* param) {
  return m_Super ? m_Super->ObeyCommand(command, param) : false;
}

void LCommander::FindCommandStatus(CommandT command, CommandStatus& status) {
  if (m_Super) m_Super->FindCommandStatus(command, status);
}

bool LCommander::HandleKeyPress(const KeyPress& key) { return m_Super ? m_Super->HandleKeyPress(key) : false; }

bool LCommander::IsOnDuty() const {
  for (const LCommander* c = sTarget; c; c = c->m_Super)
    if (c == this) return true;
  return false;
}

}  // namespace vorne::ui
