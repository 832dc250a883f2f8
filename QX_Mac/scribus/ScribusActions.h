#pragma once
// The plug-in's "Vorne" menu as Scribus shows it: the roads the scripter can
// carry (free frames only), the plug-in's preferences and the double-click
// on an equation.
namespace vorne::qxplugin {

struct PluginContext;

namespace scribus_menu {
inline constexpr int kNewEquation = 1;
inline constexpr int kEditEquation = 2;
inline constexpr int kConvertPicture = 3;
inline constexpr int kExportEquations = 4;
inline constexpr int kPreferences = 5;
}  // namespace scribus_menu

// Registers the actions and their menu items, and the double-click handler.
void RegisterScribusActions(PluginContext& context);

}  // namespace vorne::qxplugin
