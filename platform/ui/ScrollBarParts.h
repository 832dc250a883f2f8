#pragma once
// A scroll bar's arrows and page areas: a click on one is broadcast by the
// bar's pane with this message and a pointer to the 16-bit part, and the
// bar's value is left for the listener to change. A thumb drag changes the
// value as it goes (the pane's value message).
#include "platform/ui/UiTypes.h"

#include <cstdint>

namespace vorne::ui {

inline constexpr MessageT kMessageScrollBarPart = 0x73627074;  // 'sbpt'

inline constexpr std::int16_t kPartUpButton = 20;    // up or left arrow
inline constexpr std::int16_t kPartDownButton = 21;  // down or right arrow
inline constexpr std::int16_t kPartPageUp = 22;      // above or left of the thumb
inline constexpr std::int16_t kPartPageDown = 23;    // below or right of the thumb

}  // namespace vorne::ui
