/*
 * Follows an open palette pop-up from the press or key that opened it to a choice, a tear-off or
 * nothing. Pointer, button and key events change the mode and the highlighted cell, and the host
 * places groups, redraws and carries out the outcome. A quick click leaves the pop-up open for a
 * second press, while a held press chooses on release. Closing clears the state before the host is
 * told of a choice or tear-off. A cell of -1 stands for no highlight throughout.
 */
#include "app/palettes/PalettePopUp.h"

#include "platform/ui/KeyCodes.h"

#include <cctype>
#include <cstdlib>

namespace vorne::palettes {

namespace {

constexpr int kPlaceOfZero = 10;
constexpr int kFirstLetterPlace = 11;
// The second set of badges (with the shift mark) starts after the 36 keys.
constexpr int kShiftedPlaces = 36;
// A drag by the strip that leaves the pop-up by this much is a tear-off.
constexpr int kTearOffDistance = 4;

bool PopUpHeld(std::uint16_t modifiers, std::uint16_t bits) { return (modifiers & bits) != 0; }

bool Outside(const Rect& r, Point p) { return p.h < r.left || p.h >= r.right || p.v < r.top || p.v >= r.bottom; }

}  // namespace

// Places count from 1, and 0 means the key names no cell: '3' is 3, '0' is 10, 'a' is 11, 'z' is
// 36, and Shift with 'a' is 11 + 36 = 47.
int PopUpKeyPlace(const ui::KeyPress& key) {
  // The key's own character: Shift and Control change the one it gives.
  const char c = ui::CharacterForKeyCode(key.keyCode) ? ui::CharacterForKeyCode(key.keyCode) : key.character;
  int place = 0;
  if (c >= '1' && c <= '9')
    place = c - '0';
  else if (c == '0')
    place = kPlaceOfZero;
  else if (std::isalpha(static_cast<unsigned char>(c)))
    place = kFirstLetterPlace + (std::tolower(static_cast<unsigned char>(c)) - 'a');
  if (place != 0 && PopUpHeld(key.modifiers, ui::kShiftKey)) place += kShiftedPlaces;
  return place;
}

bool PalettePopUp::Open(int group, std::uint32_t when, bool buttonDown, bool fromKeyboard) {
  std::optional<PopUpPlacement> placement = m_Host.PlaceGroup(group);
  // Nothing has been changed yet, so a group that cannot be placed leaves the present state alone.
  if (!placement) return false;
  m_Placement = *placement;
  m_Group = group;
  m_Cell = -1;
  m_OpenedAt = when;
  m_FromKeyboard = fromKeyboard;
  m_CellBadges = false;
  m_DragFromStrip.reset();
  // With the button down it is still open whether this is a click or a drag; opened without it,
  // the pop-up waits for a press or a key.
  m_Mode = buttonDown ? PopUpMode::kWaiting : PopUpMode::kStayOpen;
  m_Host.PopUpChanged();
  return true;
}

void PalettePopUp::TimePassed(std::uint32_t when) {
  // Unsigned subtraction stays right when the clock wraps: opened at 0xFFFFFFF0 and now at 0x10 is
  // 32 ticks.
  if (m_Mode == PopUpMode::kWaiting && when - m_OpenedAt > m_DoubleClickTicks) m_Mode = PopUpMode::kDrag;
}

void PalettePopUp::PointerMoved(Point p, std::uint32_t when) {
  // While the key badges show, the pointer does not move the highlight.
  if (!IsOpen() || m_CellBadges) return;
  TimePassed(when);
  // Reaching the cells settles it as a drag at once, so a release there chooses even within the
  // double-click time.
  if (m_Mode == PopUpMode::kWaiting && InCells(m_Placement, p)) m_Mode = PopUpMode::kDrag;
  if (m_DragFromStrip) {
    // Both must hold: the pointer is out of the pop-up, and at least 4 from the press on one axis.
    if (Outside(m_Placement.popUp, p) && (std::abs(p.v - m_DragFromStrip->v) >= kTearOffDistance ||
                                          std::abs(p.h - m_DragFromStrip->h) >= kTearOffDistance)) {
      Rect where = m_Placement.popUp;
      // The pop-up's rectangle moves by as much as the pointer did, so the window appears under
      // the hand that drags it: from (50, 70) to (80, 100) shifts it by 30 both ways.
      const int dh = p.h - m_DragFromStrip->h, dv = p.v - m_DragFromStrip->v;
      where = {static_cast<std::int16_t>(where.top + dv), static_cast<std::int16_t>(where.left + dh),
               static_cast<std::int16_t>(where.bottom + dv), static_cast<std::int16_t>(where.right + dh)};
      const int group = m_Group;
      Close(false, 0);
      m_Host.TearOff(group, where);
    }
    return;
  }
  Track(p);
}

void PalettePopUp::ButtonPressed(Point p, std::uint16_t modifiers, std::uint32_t when) {
  if (!IsOpen()) return;
  if (PopUpHeld(modifiers, ui::kControlKey)) {
    // Control-clicking a top button while open tears that group off.
    const int group = m_Host.TopButtonAt(p);
    Close(false, 0);
    // The empty rectangle carries no place, as no drag gave one.
    if (group >= 0) m_Host.TearOff(group, {});
    return;
  }
  // This second press makes the coming release a choice instead of leaving the pop-up open.
  if (m_Mode == PopUpMode::kStayOpen) m_Mode = PopUpMode::kPressed;
  if (InTearOffStrip(m_Placement, p)) {
    m_DragFromStrip = p;
    return;
  }
  Track(p);
}

void PalettePopUp::ButtonReleased(Point p, std::uint16_t modifiers, std::uint32_t when) {
  if (!IsOpen()) return;
  if (m_DragFromStrip) {
    // Let go on the strip itself: no tear-off, no choice.
    m_DragFromStrip.reset();
    Close(false, 0);
    return;
  }
  // The release point itself counts, even if no move was reported there. Tracking may close the
  // pop-up; the Close below then does nothing.
  if (!m_CellBadges) Track(p);
  TimePassed(when);
  // A release this early was a click, so the pop-up stays open.
  if (m_Mode == PopUpMode::kWaiting) {
    m_Mode = PopUpMode::kStayOpen;
    return;
  }
  Close(true, modifiers);
}

bool PalettePopUp::KeyPressed(const ui::KeyPress& key) {
  if (!IsOpen()) return false;
  // Tested first, so Control with a letter cancels instead of choosing that letter's cell.
  if (key.keyCode == ui::kKeyCodeEscape || PopUpHeld(key.modifiers, ui::kControlKey)) {
    Close(false, 0);
    return true;
  }
  if (key.keyCode == ui::kKeyCodeReturn || key.keyCode == ui::kKeyCodeEnter) {
    Close(true, key.modifiers);
    return true;
  }
  if (MoveHighlight(key.keyCode)) return true;
  const int place = PopUpKeyPlace(key);
  // A place past the group's last item names no cell: the pop-up closes without a choice.
  Highlight(place >= 1 && place <= m_Placement.items ? place - 1 : -1);
  Close(true, key.modifiers);
  return true;
}

// Moves stop at the grid's edges, and the first arrow picks cell 0. With 10 items in 4 columns,
// Down goes from 5 to 9 but stays on 6, and Right stays on 9. The placement must have at least one
// column, as the index is divided by it.
bool PalettePopUp::MoveHighlight(std::uint16_t keyCode) {
  const int columns = m_Placement.columns, items = m_Placement.items;
  int cell = m_Cell;
  switch (keyCode) {
    case ui::kKeyCodeLeftArrow: cell = cell < 0 ? 0 : (cell % columns == 0 ? cell : cell - 1); break;
    case ui::kKeyCodeRightArrow:
      cell = cell < 0 ? 0 : ((cell + 1) % columns == 0 || cell + 1 >= items ? cell : cell + 1);
      break;
    case ui::kKeyCodeUpArrow: cell = cell < 0 ? 0 : (cell >= columns ? cell - columns : cell); break;
    case ui::kKeyCodeDownArrow: cell = cell < 0 ? 0 : (cell + columns < items ? cell + columns : cell); break;
    default: return false;
  }
  // Keys take over from the pointer, also in a pop-up opened by the mouse.
  m_CellBadges = false;
  Highlight(cell);
  return true;
}

void PalettePopUp::ModifiersChanged(std::uint16_t modifiers) {
  if (!IsOpen() || !m_FromKeyboard) return;
  constexpr std::uint16_t kChordKeys = ui::kCmdKey | ui::kShiftKey | ui::kOptionKey | ui::kControlKey;
  // Badges show while no chord key is held, in a pop-up opened from the keyboard; other modifier
  // bits do not hide them.
  const bool badges = (modifiers & kChordKeys) == 0;
  if (badges == m_CellBadges) return;
  m_CellBadges = badges;
  m_Host.PopUpChanged();
}

void PalettePopUp::Track(Point p) {
  if (InCells(m_Placement, p)) {
    Highlight(CellAt(m_Placement, p));
    return;
  }
  const int other = m_Host.TopButtonAt(p);
  // Sliding onto another top button swaps the group in place. Mode and opening time carry over, so
  // the same press goes on in the new pop-up.
  if (other >= 0 && other != m_Group) {
    std::optional<PopUpPlacement> placement = m_Host.PlaceGroup(other);
    if (!placement) {
      Close(false, 0);
      return;
    }
    m_Placement = *placement;
    m_Group = other;
    m_Cell = -1;
    m_Host.PopUpChanged();
    return;
  }
  Highlight(-1);
}

void PalettePopUp::Highlight(int cell) {
  // An unchanged cell returns early, which spares a redraw on each small pointer move.
  if (cell == m_Cell) return;
  m_Cell = cell;
  m_Host.PopUpChanged();
}

void PalettePopUp::Close(bool choose, std::uint16_t modifiers) {
  if (!IsOpen()) return;
  // Copied because the state is reset before the host hears of the choice. Choose comes last, so a
  // host that opens a pop-up from it does not have the new state wiped here.
  const int group = m_Group, cell = m_Cell;
  m_Mode = PopUpMode::kClosed;
  m_Cell = -1;
  m_CellBadges = false;
  m_DragFromStrip.reset();
  m_Host.PopUpChanged();
  if (choose && cell >= 0) m_Host.Choose(group, cell, modifiers);
}

}  // namespace vorne::palettes
