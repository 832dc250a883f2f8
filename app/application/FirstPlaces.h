#pragma once
// Where the floating windows go until the user moves them: the toolbars one
// under the other at the screen's top left, the tool windows in two columns
// beside and under the toolbars' right end (math clips and colour in the
// right column, nudge and size in the left, clear of the first document
// window). No window, with the title bar and borders the window manager
// adds, overlaps another.
#include "app/application/FloatingWindows.h"
#include "platform/ui/Screens.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vorne {

// A window to place and the size of its content (the toolbars' own sizes
// come from the rule).
struct WindowToPlace {
  FloatingWindow which;
  std::int16_t width = 0, height = 0;
};

struct PlacedWindow {
  FloatingWindow which;
  Rect frame;  // the content's: the title bar and borders lie around it
};

// The places of `windows`, in the order given by the rule (not theirs).
std::vector<PlacedWindow> FirstPlaces(const std::vector<WindowToPlace>& windows, std::int16_t screensRight,
                                      WindowDecoration decoration);

// The top of the first document window's content: the cascade's top, or
// lower where the toolbars' first places and the title bar need the room.
std::int16_t FirstDocumentTop(std::int16_t cascadeTop, WindowDecoration decoration);

// A document window's frame clear of the tool windows shown (`toolWindows`:
// what each covers, its decoration included): moved below those it meets,
// else left of them, so that its title bar and close box are never under
// one; unchanged when the screen `screen` has no such room for it whole.
Rect ClearOfToolWindows(Rect frame, const std::vector<Rect>& toolWindows, WindowDecoration decoration,
                        const Rect& screen);

// The first places moved down together, as far as the highest place the
// rule gives needs to come clear of `hostBar` (the title and menu bar of the
// program whose plug-in started the editor, as it lies on the screen);
// unchanged when that place is clear of it already, or when the bar begins
// below that place's bottom.
std::vector<PlacedWindow> BelowHostMenuBar(std::vector<PlacedWindow> places, const Rect& hostBar,
                                           WindowDecoration decoration);

// A rectangle on the screen as "left top right bottom" in whole pixels,
// nothing else; none when the text is not one (or is inverted or empty).
std::optional<Rect> ParseScreenRect(std::string_view text);
// A new document window's frame moved down, and `stepRight` to the right,
// until its title bar hides none of the document windows' title bars
// (`documents`: their frames): one whose top lies above its own by less than
// a title bar's height (`titleHeight`) is passed by a title bar's height.
// A window at the very same place is left alone: the cascade starts again
// there after its last step.
Rect ClearOfTitleBars(Rect frame, const std::vector<Rect>& documents, std::int16_t titleHeight, std::int16_t stepRight);

// What a window at `frame` covers on the screen, its decoration included.
Rect DecoratedRect(const Rect& frame, WindowDecoration decoration);

}  // namespace vorne
