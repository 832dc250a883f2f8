#pragma once
// What the equation text writer and reader learn from the program around
// them: the window an equation is written from (its title and place go into
// the text's information block), the style set in use, the compact-keyword
// option and the version alerts' preferences.
#include "model/qxf/QxfEnvironment.h"

#include <string>

namespace vorne {

namespace ui {
class LWindow;
}

// The environment with `window` as the window written from (none: the
// writer's stand-in title and no window location). `title` replaces the
// window's own title when not empty (a Save As names the new file).
qxf::QxfEnvironment EnvironmentForWindow(const ui::LWindow* window, const std::string& title = {});

// The environment with the preferences as they are now (compact keywords,
// version alerts).
qxf::QxfEnvironment EnvironmentWithPreferences();

// The main thread's environment brought up to date with the front document
// window, the preferences and `styleSetName`, the style set in use
// (program bytes).
void ShareProgramStateWithWriter(const std::string& styleSetName);

}  // namespace vorne
