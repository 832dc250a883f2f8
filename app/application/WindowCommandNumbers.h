#pragma once
// The commands of the document window, by number: the menus, the toolbar,
// the palettes and the context menu send them down the commander chain.
#include "platform/ui/UiTypes.h"

namespace vorne {

// Position.
inline constexpr ui::CommandT kCmdNudgeLeft = 10631;
inline constexpr ui::CommandT kCmdNudgeRight = 10632;
inline constexpr ui::CommandT kCmdNudgeUp = 10633;
inline constexpr ui::CommandT kCmdNudgeDown = 10634;

}  // namespace vorne
