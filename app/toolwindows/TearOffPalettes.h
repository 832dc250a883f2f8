#pragma once
// Showing and hiding the torn-off palette windows together: they count as
// shown when the first window of the template list (or, with that list
// empty, of the symbol list) is visible.
#include "platform/ui/Window.h"

#include <vector>

namespace vorne::toolwindows {

// The application's two lists of tear-off windows; null entries are skipped.
struct TearOffPaletteWindows {
  std::vector<ui::LWindow*> templates;
  std::vector<ui::LWindow*> symbols;
};

bool AnyTearOffPalette(const TearOffPaletteWindows& windows);
// Hides them all when they count as shown, else shows them all; the
// palettes' shown flag becomes 0 after hiding and 1 after showing (1 too
// when there are none).
void ShowHidePalettes(const TearOffPaletteWindows& windows);

}  // namespace vorne::toolwindows
