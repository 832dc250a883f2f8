#pragma once
// Where the user toolbar's buttons and the places between them lie, how its
// scroll bar moves, where a drop puts a button, and the drop tracking that
// marks the place a dragged button or palette cell would go.
#include "editor/HotKeys.h"
#include "platform/core/GraphicsTypes.h"

#include <cstdint>
#include <vector>

namespace vorne::toolwindows {

// Buttons are 32 pixels square, 34 apart, from 4 pixels in and 2 down; the
// pane is as high as a button with its frame and the line below.
inline constexpr int kUserButtonPitch = 34;
inline constexpr int kUserButtonSide = 32;
inline constexpr int kUserButtonLeft = 4;
inline constexpr int kUserButtonTop = 2;
inline constexpr int kUserPaneHeight = 36;
// Past the last button the pane keeps 3 pixels (34 n + 3 in all).
inline constexpr int kUserPaneTail = 3;
// The place mark sits 2 pixels left of a slot and is 2 pixels wide.
inline constexpr int kSlotMarkOffset = 2;

// Drop positions besides a slot number.
inline constexpr int kDropFirst = -1;    // in front of every button
inline constexpr int kDropAppend = -2;   // behind the last button
inline constexpr int kDropUnmoved = -3;  // a button dropped on its own place
inline constexpr int kNoSlot = -1;
// Slot numbers a drop of a moved button takes (larger ones only redraw).
inline constexpr int kLargestMoveSlot = 999;

Rect UserButtonRect(int index);
// Slot i: the gap and the button in front of button i; slot n lies behind the last.
Rect UserSlotRect(int index);
// 34 n + 3, or the window's width W when that is wider.
int UserPaneWidth(int buttons, int windowWidth);
int UserScrollMaximum(int buttons, int windowWidth);
// The scroll value after a click on a part of the bar (an arrow moves by a
// button, a page area by a window less a button), not yet kept in range.
std::int32_t UserScrollValueForPart(std::int16_t part, std::int32_t value, int windowWidth);

// The key labels shown on the first buttons while Control is held.
inline constexpr int kUserLabelCount = 36;

// Where a palette cell dropped with drop position `position` goes.
long InsertionForDrop(int position, long buttons);
// The buttons with button `dragged` moved to slot `position`; the same
// order for a position that moves nothing.
std::vector<UserItemEntry> MovedButton(const std::vector<UserItemEntry>& buttons, long dragged, int position);

// How a drag is over the bar: over its buttons, a palette cell behind them
// (outside the pane), or anything else outside it.
enum class TrackMode { kOverButtons, kPaletteBehind, kElsewhere };

// One drag's tracking over the bar: the slot under the pointer, the slot at
// which the bar was last redrawn, the slot marked and the drop position.
class DropTracking {
 public:
  // A drag entered: nothing marked, the drop appends until the pointer says otherwise.
  void Enter();
  // The pointer at `point` of the window (the pane scrolled by `scroll`),
  // `buttons` buttons, `dragged` the button being moved (-1 for a cell).
  // Answers whether the bar must be drawn again.
  bool Track(Point point, TrackMode mode, int scroll, int buttons, long dragged);
  // The drop was taken or the drag left: nothing marked; the position
  // becomes `buttons` as after a drop.
  void Finish(int buttons);
  // The pointer left the bar: nothing marked, the drop position kept.
  void ClearMark() { m_MarkedSlot = kNoSlot; }

  int DropPosition() const { return m_DropPosition; }
  int MarkedSlot() const { return m_MarkedSlot; }
  int LastSlot() const { return m_LastSlot; }

 private:
  int m_LastSlot = kNoSlot;
  int m_RedrawnSlot = kNoSlot;
  int m_MarkedSlot = kNoSlot;
  int m_DropPosition = kDropAppend;
};

}  // namespace vorne::toolwindows
