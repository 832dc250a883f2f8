#include "app/toolwindows/UserToolbarLayout.h"

#include "platform/ui/ScrollBarParts.h"

#include <algorithm>

namespace vorne::toolwindows {

namespace {

std::int16_t Short(int v) { return static_cast<std::int16_t>(v); }

bool LayoutHolds(const Rect& r, Point p) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

}  // namespace

Rect UserButtonRect(int index) {
  const int left = kUserButtonLeft + kUserButtonPitch * index;
  return {Short(kUserButtonTop), Short(left), Short(kUserButtonTop + kUserButtonSide), Short(left + kUserButtonSide)};
}

Rect UserSlotRect(int index) {
  // A slot is the button's place less its last 2 pixels, reaching 2 pixels
  // lower than the button, down to the bar's bottom.
  const int left = kUserButtonLeft + kUserButtonPitch * index;
  return {Short(kUserButtonTop), Short(left), Short(kUserPaneHeight), Short(left + kUserButtonPitch - 4)};
}

int UserPaneWidth(int buttons, int windowWidth) {
  return std::max(kUserButtonPitch * buttons + kUserPaneTail, windowWidth);
}

int UserScrollMaximum(int buttons, int windowWidth) {
  return std::max(0, kUserButtonPitch * buttons + kUserPaneTail - windowWidth);
}

std::int32_t UserScrollValueForPart(std::int16_t part, std::int32_t value, int windowWidth) {
  switch (part) {
    case ui::kPartUpButton: return value - kUserButtonPitch;
    case ui::kPartDownButton: return value + kUserButtonPitch;
    case ui::kPartPageUp: return value + kUserButtonPitch - windowWidth;
    case ui::kPartPageDown: return value - kUserButtonPitch + windowWidth;
    default: return value;
  }
}

long InsertionForDrop(int position, long buttons) {
  if (position == kDropFirst) return 0;
  if (position == kDropAppend || position == kDropUnmoved || position < 0 || position > buttons) return buttons;
  return position;
}

std::vector<UserItemEntry> MovedButton(const std::vector<UserItemEntry>& buttons, long dragged, int position) {
  const long n = static_cast<long>(buttons.size());
  if (dragged < 0 || dragged >= n || position < 0 || position > kLargestMoveSlot) return buttons;
  std::vector<UserItemEntry> moved;
  moved.reserve(buttons.size());
  for (long i = 0; i < std::min<long>(position, n); ++i)
    if (i != dragged) moved.push_back(buttons[static_cast<std::size_t>(i)]);
  moved.push_back(buttons[static_cast<std::size_t>(dragged)]);
  for (long i = position; i < n; ++i)
    if (i != dragged) moved.push_back(buttons[static_cast<std::size_t>(i)]);
  return moved;
}

void DropTracking::Enter() {
  m_LastSlot = kNoSlot;
  m_RedrawnSlot = kNoSlot;
  m_MarkedSlot = kNoSlot;
  // Until the pointer is over a slot the drop appends; never a position
  // left over from an earlier drag.
  m_DropPosition = kDropAppend;
}

bool DropTracking::Track(Point point, TrackMode mode, int scroll, int buttons, long dragged) {
  if (mode == TrackMode::kElsewhere) return false;  // the drop position keeps its value
  int slot = kNoSlot;
  for (int i = 0; i <= buttons; ++i) {
    Rect r = UserSlotRect(i);
    r.left = Short(r.left - scroll);
    r.right = Short(r.right - scroll);
    if (LayoutHolds(r, point)) {
      slot = i;
      break;
    }
  }
  if (slot == kNoSlot) return false;
  const int marked = m_MarkedSlot;
  if (mode == TrackMode::kOverButtons) {
    if (m_LastSlot != kNoSlot && m_LastSlot <= buttons && m_LastSlot != m_RedrawnSlot) m_RedrawnSlot = slot;
    // A button over its own place or the place behind it would not move.
    // A palette cell has no place of its own: slot 0 is in front of button 0.
    const bool ownPlace = dragged >= 0 && (dragged == slot || dragged == slot - 1);
    m_DropPosition = ownPlace ? kDropUnmoved : slot;
  } else {
    m_DropPosition = slot;
  }
  m_MarkedSlot = slot;
  m_LastSlot = slot;
  return marked != m_MarkedSlot;
}

void DropTracking::Finish(int buttons) {
  m_MarkedSlot = kNoSlot;
  m_LastSlot = kNoSlot;
  m_DropPosition = buttons;
}

}  // namespace vorne::toolwindows
