/*
 * Shows shortcuts beside their pictures in two lists, for math clips and toolbar buttons, and lets
 * the user type new ones. HotKeyEdits holds copies of the editor's two tables; AttachEdits points
 * a list at one of them, TypeShortcut changes the selected row there, and PutIntoEditor copies
 * both back. A list without a store has no rows and passes its keys on. DrawRow places the picture
 * with PictureRect and the shortcut with draw_hotkey; both rely on HotKeyWidth and thus on the
 * text size set beforehand.
 */
#include "app/widgets/HotKeyListBoxes.h"

#include "app/widgets/ButtonKeys.h"
#include "app/widgets/DrawingFunctions.h"
#include "editor/CEqEdit.h"
#include "foundation/UtilAlerts.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/UiBackEnd.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace vorne::widgets {

namespace {

// Rows tall enough for a math clip's picture, and for a toolbar icon.
constexpr short kMacroRowHeight = 49;
constexpr short kButtonRowHeight = 35;
// The shortcut's text size; 0 puts the port's own size back.
constexpr short kShortcutTextSize = 9;
constexpr short kPortTextSize = 0;
// The picture keeps at least this much room for the shortcut on its right,
// and 4 pixels of gap beside a wider shortcut.
constexpr short kShortcutColumn = 68;
// The two cases meet here: 64 + 4 is 68, so the reserved room grows without a jump.
constexpr short kShortcutColumnThreshold = 64;
constexpr short kShortcutGap = 4;
// Between an icon and what follows it.
constexpr short kIconGap = 2;
// Pictures keep 2 pixels from the row's right end, top and bottom.
constexpr short kRowMargin = 2;

// The icons in the order a shortcut draws them, with their modifier bits.
struct IconOfModifier {
  std::uint16_t bit;
  short icon;
};
// Text, width and drawing walk this one table, so their order of icons agrees.
constexpr IconOfModifier kIconOrder[] = {{ui::kCmdKey, kIconCommand},
                                         {ui::kOptionKey, kIconOption},
                                         {ui::kShiftKey, kIconShift},
                                         {ui::kControlKey, kIconControl}};

char ShownCharacter(const HOTKEY& key) {
  // The cast is needed because toupper is undefined for a negative char.
  return static_cast<char>(std::toupper(static_cast<unsigned char>(key.character)));
}

bool HasShortcut(const HOTKEY* key) { return key && (key->modifiers & kHotKeyModifierMask) != 0; }

}  // namespace

HotKeyEdits HotKeyEdits::FromEditor() { return {CEqEdit::m_EqButtonHotKey, CEqEdit::m_EqMacroHotKey}; }

void HotKeyEdits::PutIntoEditor() const {
  CEqEdit::m_EqButtonHotKey = buttons;
  CEqEdit::m_EqMacroHotKey = macros;
}

bool HotKeyIsTaken(const HOTKEY& key, const HotKeyEdits& edits) {
  return CEqEdit::is_menu_hotkey(&key) || CEqEdit::is_default_hotkey(&key) || edits.buttons.Search(key) >= 0 ||
         edits.macros.Search(key) >= 0;
}

std::string HotKeyText(const HOTKEY& key) {
  if (!HasShortcut(&key)) return {};
  std::string text;
  for (const IconOfModifier& m : kIconOrder)
    if (key.modifiers & m.bit) text += ModifierIconText(m.icon);
  return text + ShownCharacter(key);
}

short HotKeyWidth(const Canvas& port, const HOTKEY* key) {
  if (!HasShortcut(key)) return 0;
  int width = 0;
  // Each icon brings its gap: icons of 20 and 25 and a letter of 6 make 20 + 2 + 25 + 2 + 6 = 55.
  for (const IconOfModifier& m : kIconOrder)
    if (key->modifiers & m.bit) width += ModifierIconWidth(port, m.icon) + kIconGap;
  const char c = ShownCharacter(*key);
  return static_cast<short>(width + port.TextWidth(&c, 0, 1));
}

short draw_hotkey(Canvas& port, short h, short v, short align, const HOTKEY* key) {
  if (!HasShortcut(key)) return 0;
  const short width = HotKeyWidth(port, key);
  // h is the left edge, the middle or the right edge, by align; with width 55, right alignment at
  // 200 starts at 145.
  if (align == kAlignCenter) h = static_cast<short>(h - width / 2);
  if (align == kAlignRight) h = static_cast<short>(h - width);
  for (const IconOfModifier& m : kIconOrder)
    if (key->modifiers & m.bit) h = static_cast<short>(h + draw_sicn(port, m.icon, h, v) + kIconGap);
  const char c = ShownCharacter(*key);
  port.MoveTo(h, v);
  port.DrawChar(c);
  return width;
}

CHotKey_ListBox::CHotKey_ListBox(const ui::PaneDescription& description) : CLDEF(description) {}

void CHotKey_ListBox::SetRows(long rows) {
  SetOnlyOne(true);
  // Without the cap 40000 rows would turn into a negative short.
  SetDataSize(static_cast<short>(std::min<long>(rows, SHRT_MAX)), 1);
}

bool CHotKey_ListBox::set_hotkey(MacroHotKey* store) {
  if (!store) return false;
  SetRows(store->Count());
  // The list keeps the pointer, so the store must outlive its use here; a null store has left the
  // earlier one in place.
  m_MacroStore = store;
  return true;
}

bool CHotKey_ListBox::set_hotkey(CHotKey* store) {
  if (!store) return false;
  SetRows(store->Count());
  m_ButtonStore = store;
  return true;
}

long CHotKey_ListBox::StoreRows() const {
  // If both stores are set, the macro store wins, here and in the row methods below.
  if (m_MacroStore) return m_MacroStore->Count();
  if (m_ButtonStore) return m_ButtonStore->Count();
  return 0;
}

const HOTKEY* CHotKey_ListBox::RowKey(long row) const {
  if (m_MacroStore) return m_MacroStore->Get(row) ? &m_MacroStore->Get(row)->key : nullptr;
  if (m_ButtonStore) return m_ButtonStore->Get(row) ? &m_ButtonStore->Get(row)->key : nullptr;
  return nullptr;
}

const std::string* CHotKey_ListBox::RowPicture(long row) const {
  if (m_MacroStore) return m_MacroStore->Get(row) ? &m_MacroStore->Get(row)->picture : nullptr;
  if (m_ButtonStore) return m_ButtonStore->Get(row) ? &m_ButtonStore->Get(row)->picture : nullptr;
  return nullptr;
}

bool CHotKey_ListBox::SetRowKey(long row, const HOTKEY& key) {
  if (m_MacroStore) return m_MacroStore->SetKey(row, key);
  if (m_ButtonStore) return m_ButtonStore->SetKey(row, key);
  return false;
}

// Returning true uses the key up; LCommander gets the keys that this list has no use for. Order
// matters: navigation, then Return and Enter, then plain Delete are sorted out before a key may be
// bound.
bool CHotKey_ListBox::TypeShortcut(const ui::KeyPress& key) {
  if (!m_MacroStore && !m_ButtonStore) return LCommander::HandleKeyPress(key);
  // Judged by character alone, so modifiers do not turn a navigation key into a shortcut.
  if (is_navigation_key(static_cast<unsigned char>(key.character))) return do_navigation_key(key);
  Cell anchor;
  if (!get_last_select_cell(anchor) || key.keyCode == ui::kKeyCodeReturn || key.keyCode == ui::kKeyCodeEnter)
    return LCommander::HandleKeyPress(key);
  const std::uint16_t modifiers = key.modifiers & kHotKeyModifierMask;
  if (modifiers == 0 && (key.keyCode == ui::kKeyCodeDelete || key.keyCode == ui::kKeyCodeForwardDelete)) {
    SetRowKey(anchor.v, HOTKEY{});
    Refresh();
    return true;
  }
  // Keys that cannot be shortcuts move focus or close the dialog instead.
  if (modifiers == 0 || (modifiers == ui::kShiftKey && key.keyCode == ui::kKeyCodeTab))
    return LCommander::HandleKeyPress(key);
  // Looked up by key code because modifiers can change the character a key types.
  const int character = ed_key_code_map().CharacterFor(static_cast<std::uint8_t>(key.keyCode));
  // The cast above drops high bits, so code 0x17E would be looked up as 0x7E; such codes are used
  // up without binding.
  if (character < 0 || key.keyCode > 0xFF) return true;
  const HOTKEY typed{modifiers, static_cast<std::uint8_t>(key.keyCode), static_cast<char>(character)};
  // With edits attached nothing is copied from the editor; without them the shortcuts in force
  // there are the ones to compare with.
  const HotKeyEdits fallback = m_Edits ? HotKeyEdits{} : HotKeyEdits::FromEditor();
  const HotKeyEdits& bound = m_Edits ? *m_Edits : fallback;
  // Option with a button's key presses that toolbar button instead.
  const bool optionButton =
      modifiers == ui::kOptionKey && WhatIsTheButtonNumber(ButtonKeyOf(key.keyCode), {}) != kNoButton;
  if (HotKeyIsTaken(typed, bound) || optionButton) {
    NoteAlertToUser(kHotKeyInUseList, kHotKeyInUseItem);
    return true;
  }
  SetRowKey(anchor.v, typed);
  Refresh();
  return true;
}

Rect CHotKey_ListBox::PictureRect(const Canvas& port, const Rect& cellRect, long row) const {
  const short w = HotKeyWidth(port, RowKey(row));
  Rect r = cellRect;
  r.left = static_cast<std::int16_t>(r.left + PictureInset());
  // For a cell ending at 300, a shortcut 50 wide gives right = 300 - 2 - 68 = 230, and one 70 wide
  // gives 300 - 2 - 74 = 224.
  r.right = static_cast<std::int16_t>(r.right - kRowMargin -
                                      (w > kShortcutColumnThreshold ? w + kShortcutGap : kShortcutColumn));
  r.top = static_cast<std::int16_t>(r.top + kRowMargin);
  r.bottom = static_cast<std::int16_t>(r.bottom - kRowMargin);
  return r;
}

void CHotKey_ListBox::DrawRow(Canvas& port, short message, bool selected, const Rect& cellRect, Cell cell) {
  const long row = cell.v;
  if (StoreRows() == 0 || row >= StoreRows()) return;
  if (message == kListDraw) {
    // Set before anything is measured, since PictureRect and DrawShortcut take widths in the
    // port's current size.
    port.TextSize(kShortcutTextSize);
    port.EraseRect(cellRect);
    DrawShortcut(port, cellRect, row);
    if (const std::string* picture = RowPicture(row))
      draw_picture_center(port, *picture, PictureRect(port, cellRect, row), kAlignLeft, m_FramePictures);
    PenState saved;
    port.GetPenState(saved);
    port.PenPat(kGrayPattern);
    port.MoveTo(cellRect.left, static_cast<short>(cellRect.bottom - 1));
    port.LineTo(static_cast<short>(cellRect.right - 1), static_cast<short>(cellRect.bottom - 1));
    port.SetPenState(saved);
    port.TextSize(kPortTextSize);
    if (!selected) return;
  } else if (message != kListHilite) {
    return;
  }
  port.SetHiliteModeOn(ui::CurrentUiBackEnd().HighlightColour());
  // Inverting toggles: a kListHilite message for a row already highlighted takes the highlight
  // off, and `selected` is not consulted for it.
  port.InvertRect(cellRect);
  port.TextSize(kShortcutTextSize);
  // Inverted text blurs at this size: the shortcut is drawn again over the highlight.
  DrawShortcut(port, cellRect, row);
  if (const std::string* picture = RowPicture(row); picture && RedrawsPictureOnHighlight())
    draw_picture_center(port, *picture, PictureRect(port, cellRect, row), kAlignLeft, m_FramePictures);
  port.TextSize(kPortTextSize);
}

void CHotKey_ListBox::DrawShortcut(Canvas& port, const Rect& cellRect, long row) const {
  const short right = static_cast<short>(cellRect.right - kRowMargin);
  // The baseline lies 2 pixels below the row's middle.
  const short baseline = static_cast<short>(cellRect.top + (cellRect.bottom - cellRect.top) / 2 + 2);
  draw_hotkey(port, right, baseline, kAlignRight, RowKey(row));
}

CMacroHotKeyListBox::CMacroHotKeyListBox(const ui::PaneDescription& description) : CHotKey_ListBox(description) {
  // The newest list takes over this shared pointer and, below, the keyboard target.
  CEqEdit::m_pMacroListBox = this;
  SetCellSize(static_cast<short>(Frame().right - Frame().left), kMacroRowHeight);
  SwitchTarget(this);
}

CMacroHotKeyListBox::~CMacroHotKeyListBox() {
  // A newer list may have taken the pointer, so it is cleared only when it still names this one.
  if (CEqEdit::m_pMacroListBox == this) CEqEdit::m_pMacroListBox = nullptr;
  if (GetTarget() == this) SwitchTarget(GetSuperCommander());
}

void CMacroHotKeyListBox::AttachEdits(HotKeyEdits& edits) {
  CHotKey_ListBox::AttachEdits(edits);
  set_hotkey(&edits.macros);
  // TypeShortcut needs a selected cell, so the first row is chosen at once.
  select_one_cell({0, 0});
}

CButtonHotKeyListBox::CButtonHotKeyListBox(const ui::PaneDescription& description) : CHotKey_ListBox(description) {
  CEqEdit::m_pButtonListBox = this;
  SetCellSize(static_cast<short>(Frame().right - Frame().left), kButtonRowHeight);
  SwitchTarget(this);
}

CButtonHotKeyListBox::~CButtonHotKeyListBox() {
  // As with the macro list, a newer list's registration is left alone.
  if (CEqEdit::m_pButtonListBox == this) CEqEdit::m_pButtonListBox = nullptr;
  if (GetTarget() == this) SwitchTarget(GetSuperCommander());
}

void CButtonHotKeyListBox::AttachEdits(HotKeyEdits& edits) {
  CHotKey_ListBox::AttachEdits(edits);
  // Typed shortcuts now change edits.buttons in place, so edits must last as long as the list uses
  // it.
  set_hotkey(&edits.buttons);
  select_one_cell({0, 0});
}

}  // namespace vorne::widgets
