/*
 * Switches two lists of palette windows on or off as one group and records the outcome in a
 * preference flag. A single window decides the direction, so a mixed group ends up uniform.
 */
#include "app/toolwindows/TearOffPalettes.h"

#include "model/CEqPref.h"

namespace vorne::toolwindows {

bool AnyTearOffPalette(const TearOffPaletteWindows& windows) {
  return !windows.templates.empty() || !windows.symbols.empty();
}

void ShowHidePalettes(const TearOffPaletteWindows& windows) {
  const std::vector<ui::LWindow*>& first = windows.templates.empty() ? windows.symbols : windows.templates;
  // This is read before the loop, because the loop changes the visibility it depends on. A null
  // first entry counts as hidden.
  const bool shown = !first.empty() && first.front() && first.front()->IsVisible();
  for (const std::vector<ui::LWindow*>* list : {&windows.templates, &windows.symbols})
    for (ui::LWindow* window : *list) {
      if (!window) continue;
      if (shown)
        window->Hide();
      else
        window->Show();
    }
  CEqPref::sFloatWinState[kFloatStateTearOffs] = shown ? 0 : 1;
}

}  // namespace vorne::toolwindows
