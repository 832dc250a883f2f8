/*
 * Keeps one writer function for the whole program: a scope object installs its own and puts the
 * earlier one back when destroyed, so nested scopes must end in reverse order.
 */
#include "app/application/SettingsAtEnd.h"

#include <utility>

namespace vorne {

namespace {

std::function<void()>& SettingsWriter() {
  static std::function<void()> writer;
  return writer;
}

}  // namespace

void WriteSettingsAsAtQuit() {
  if (SettingsWriter()) SettingsWriter()();
}

ScopedSettingsAtEnd::ScopedSettingsAtEnd(std::function<void()> write)
    : m_Previous(std::exchange(SettingsWriter(), std::move(write))) {}

ScopedSettingsAtEnd::~ScopedSettingsAtEnd() { SettingsWriter() = std::move(m_Previous); }

}  // namespace vorne
