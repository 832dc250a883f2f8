#pragma once
// Qt's keys and modifiers in the program's terms (Mac key codes and
// modifier bits) and back.
#include "platform/ui/Events.h"

#include <QKeyEvent>

namespace vorne::ui {

std::uint16_t MacModifiersFromQt(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers QtModifiersFromMac(std::uint16_t modifiers);
// A key-down (or auto-key) event record from a Qt key press.
EventRecord KeyEventFromQt(const QKeyEvent& event, std::uint32_t ticks);
// The Qt key of a character or of a Mac key code (arrows, Return, ...).
Qt::Key QtKeyFor(char character, std::uint16_t keyCode);
// Updates the key map from the modifiers held now.
void SyncModifierKeys(Qt::KeyboardModifiers modifiers);

}  // namespace vorne::ui
