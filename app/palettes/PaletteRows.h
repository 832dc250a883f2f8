#pragma once
// The document window's two palette rows: the views 'EQPN' (templates) and
// 'EQPs' (symbols), each showing its strip as panel 1, and the palette tab
// control 'EQTB' that the window's palette keys look for.
#include "platform/ui/Window.h"

namespace vorne::palettes {

// Adds the rows at `top` across the window's width; returns the height they take.
int AddPaletteRows(ui::LWindow& window, int top);
// Stretches the rows and their strips across the window's width again, after
// the window was resized: the strips' background reaches the right edge.
void SpanPaletteRows(ui::LWindow& window);
// Every strip of the window (none, one or two).
void ForEachStrip(ui::LWindow& window, void (*each)(class CPopButtonList&));
// The window's template or symbol strip; null when it has none.
CPopButtonList* FindStrip(ui::LWindow& window, bool isTemplate);

}  // namespace vorne::palettes
