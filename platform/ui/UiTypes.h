#pragma once
// The small numbers the window toolkit passes around: pane and class
// identifiers (four-character codes or plain numbers), broadcast messages and
// menu commands.
#include <cstdint>

namespace vorne::ui {

using PaneIDT = std::int32_t;
using ClassIDT = std::uint32_t;
using MessageT = std::int32_t;
using CommandT = std::int32_t;
using ResIDT = std::int16_t;

inline constexpr PaneIDT kPaneIDNone = 0;
inline constexpr MessageT kMessageNothing = 0;
inline constexpr CommandT kCommandNothing = 0;

// The framework's standard commands.
inline constexpr CommandT kCmdAbout = 1;
inline constexpr CommandT kCmdNew = 2;
inline constexpr CommandT kCmdOpen = 3;
inline constexpr CommandT kCmdClose = 4;
inline constexpr CommandT kCmdSave = 5;
inline constexpr CommandT kCmdSaveAs = 6;
inline constexpr CommandT kCmdPageSetup = 8;
inline constexpr CommandT kCmdPrint = 9;
inline constexpr CommandT kCmdQuit = 10;
inline constexpr CommandT kCmdUndo = 11;
inline constexpr CommandT kCmdPreferences = 27;

// Dialog answers.
inline constexpr MessageT kMessageOK = 900;
inline constexpr MessageT kMessageCancel = 901;

// The check mark a marked menu item carries.
inline constexpr std::uint16_t kCheckMark = 18;

// A command the framework makes for a menu item without a command number:
// minus (menu identifier * 65536 + item).
constexpr CommandT SyntheticCommand(ResIDT menuId, int item) { return -(static_cast<CommandT>(menuId) * 65536 + item); }

}  // namespace vorne::ui
