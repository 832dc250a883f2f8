#pragma once
// Registers the window classes and descriptions of the options, style-set
// and batch conversion dialogs.
namespace vorne::dialogs {

void RegisterOptionsAndStyleSetDialogs();

}  // namespace vorne::dialogs
