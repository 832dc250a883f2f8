#pragma once
// The open pop-up of a palette strip as a state machine fed one event at a
// time: it waits after the opening press, stays open after a quick click,
// follows a drag, highlights the cell under the pointer, switches group when
// the pointer reaches another top button, and on closing hands the chosen
// cell to its host. Points are in window coordinates; times in ticks.
#include "app/palettes/PopUpGeometry.h"
#include "platform/ui/Commander.h"

#include <cstdint>
#include <optional>

namespace vorne::palettes {

class PopUpHost {
 public:
  virtual ~PopUpHost() = default;
  // Where group `group`'s pop-up goes; none when the group has no picture.
  virtual std::optional<PopUpPlacement> PlaceGroup(int group) = 0;
  // The top button at a window point, or -1.
  virtual int TopButtonAt(Point window) = 0;
  // The user chose a cell with these modifiers (perform it, or register it).
  virtual void Choose(int group, int cell, std::uint16_t modifiers) = 0;
  // The group was dragged off by its strip, or Control-clicked while open, to `where` (global rectangle).
  virtual void TearOff(int group, const Rect& where) = 0;
  // What is shown changed: the pop-up, its group, its highlight or its badges.
  virtual void PopUpChanged() = 0;
};

enum class PopUpMode {
  kClosed,
  kWaiting,   // pressed on the top button, not yet known whether a click or a drag
  kStayOpen,  // a quick click: open with the button up
  kPressed,   // pressed again while staying open: the release ends it
  kDrag,      // held down: the release ends it
};

class PalettePopUp {
 public:
  PalettePopUp(PopUpHost& host, std::uint32_t doubleClickTicks) : m_Host(host), m_DoubleClickTicks(doubleClickTicks) {}

  // Opens group `group`. `buttonDown`: opened by a press (else by a key, and
  // then `fromKeyboard`). False when the group has no picture.
  bool Open(int group, std::uint32_t when, bool buttonDown, bool fromKeyboard);
  void PointerMoved(Point p, std::uint32_t when);
  void ButtonPressed(Point p, std::uint16_t modifiers, std::uint32_t when);
  void ButtonReleased(Point p, std::uint16_t modifiers, std::uint32_t when);
  // Every key goes to an open pop-up; false when it is closed.
  bool KeyPressed(const ui::KeyPress& key);
  // A keyboard-opened pop-up shows its cell badges once every modifier is up.
  void ModifiersChanged(std::uint16_t modifiers);
  void TimePassed(std::uint32_t when);
  // Closes without a choice (the window went to the back, Escape).
  void Dismiss() { Close(false, 0); }

  bool IsOpen() const { return m_Mode != PopUpMode::kClosed; }
  PopUpMode Mode() const { return m_Mode; }
  int Group() const { return m_Group; }
  int HighlightedCell() const { return m_Cell; }
  const PopUpPlacement& Placement() const { return m_Placement; }
  bool FromKeyboard() const { return m_FromKeyboard; }
  bool CellBadgesShown() const { return m_CellBadges; }

 private:
  void Track(Point p);
  void Highlight(int cell);
  void Close(bool choose, std::uint16_t modifiers);
  bool MoveHighlight(std::uint16_t keyCode);

  PopUpHost& m_Host;
  std::uint32_t m_DoubleClickTicks;
  PopUpMode m_Mode = PopUpMode::kClosed;
  int m_Group = -1;
  int m_Cell = -1;
  PopUpPlacement m_Placement;
  std::uint32_t m_OpenedAt = 0;
  bool m_FromKeyboard = false;
  bool m_CellBadges = false;
  std::optional<Point> m_DragFromStrip;  // where a drag by the tear-off strip began
};

// The cell place a key names in an open pop-up: 1-9 and 0 give 1-10, a-z
// 11-36, and with Shift 36 more (so Shift+1 reaches place 37, as its badge
// says); 0 for any other key.
int PopUpKeyPlace(const ui::KeyPress& key);

}  // namespace vorne::palettes
