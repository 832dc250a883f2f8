/*
 * Keeps a bar of user-chosen palette buttons and turns presses, drags and drops on it into
 * insertions, moves and removals. The base class does the drawing, hit testing and drop handling
 * against an abstract list, and the concrete class at the end binds it to the shared list
 * CEqEdit::m_EqButtonHotKey. Changes made here end in ItemsChanged, which records the list,
 * rebuilds the rectangles, broadcasts and redraws; SpendTime compares that record with the live
 * list to find changes made elsewhere. The rectangles are a cache indexed by button number, so
 * they have to be rebuilt after the list changes and before they are used.
 */
#include "app/toolwindows/CUserItemToolbar.h"

#include "app/application/CEqFrameWnd.h"
#include "app/application/DropRecords.h"
#include "app/palettes/CPopButtonList.h"
#include "app/palettes/PaletteGeometry.h"
#include "app/palettes/PaletteItemInsertion.h"
#include "editor/CEqEdit.h"
#include "editor/EditorMouse.h"
#include "editor/UserItemFile.h"
#include "foundation/TextIds.h"
#include "foundation/UtilAlerts.h"
#include "model/CEqPref.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Menus.h"
#include "platform/ui/UiBackEnd.h"
#include "platform/ui/Window.h"

#include <cairo.h>
#include <cstdlib>

namespace vorne::toolwindows {

namespace {

// A press that moves this far on either axis drags its button; less is a click.
constexpr int kUserItemDragThreshold = 3;
// The bar's face, the buttons' outline and light edge (the palettes' greys).
constexpr double kBarGrey = 0.93;
// A 16-bit grey level brought to cairo's range of 0 to 1, about 0.613.
constexpr double kOutlineGrey = 40192.0 / 65535.0;
constexpr double kUserItemWhite = 1.0;
// The question before a button is removed (list 201).
constexpr unsigned short kUserButtonRemoveAsk = 96;
// The context menu's one item.
constexpr int kRemoveItem = 1;

// Half-open test: the right and bottom edges are outside, so two rectangles that share an edge
// never both hold the same point.
bool UserItemHolds(const Rect& r, Point p) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

// The map holds one bit per key code, lowest bit first: code 59 is bit 3 of element 7 (59 / 8 = 7,
// 59 % 8 = 3).
bool IsKeyDown(const KeyMap& keys, std::uint16_t code) { return (keys[code / 8] >> (code % 8) & 1) != 0; }

// Control held without Command and Option: the labels show.
bool ControlAloneHeld() {
  KeyMap keys{};
  GetKeys(keys);
  const bool control = IsKeyDown(keys, ui::kKeyCodeControl) || IsKeyDown(keys, ui::kKeyCodeRightControl);
  const bool command = IsKeyDown(keys, ui::kKeyCodeCommand);
  const bool option = IsKeyDown(keys, ui::kKeyCodeOption) || IsKeyDown(keys, ui::kKeyCodeRightOption);
  return control && !command && !option;
}

// Paints the part (x, y, w, h) of `source`, a picture drawn at `scale`,
// with its top-left at (left, top) of a context that counts in points.
void PaintPart(cairo_t* cr, const CairoCanvas& source, int scale, int x, int y, int w, int h, double left, double top) {
  // A picture that could not be made is skipped, and the rest of the button is still drawn.
  if (!source.Valid()) return;
  cairo_save(cr);
  // The clip is set while the context still counts in points, because w and h are points. The save
  // and restore around it keep the clip and the scale from reaching later drawing.
  cairo_rectangle(cr, left, top, w, h);
  cairo_clip(cr);
  cairo_translate(cr, left, top);
  cairo_scale(cr, 1.0 / scale, 1.0 / scale);
  // After the scaling one unit is one pixel of the source, so the part's corner is multiplied by
  // the scale. At scale 2 a part at x = 30 starts at pixel 60, and each of its pixels covers half
  // a point.
  cairo_set_source_surface(cr, source.Surface(), -x * scale, -y * scale);
  cairo_paint(cr);
  cairo_restore(cr);
}

void Line(cairo_t* cr, double grey, double x0, double y0, double x1, double y1) {
  // Through pixel centres, end pixels included, as the old pen drew.
  cairo_set_source_rgb(cr, grey, grey, grey);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, x0 + 0.5, y0 + 0.5);
  cairo_line_to(cr, x1 + 0.5, y1 + 0.5);
  cairo_stroke(cr);
}

// The path runs half a pixel inside the rectangle, so the one-pixel line fills its outermost
// pixels and stays within it: for edges 0 and 20 the path goes from 0.5 to 19.5.
void Outline(cairo_t* cr, const Rect& r) {
  cairo_set_source_rgb(cr, kOutlineGrey, kOutlineGrey, kOutlineGrey);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.right - r.left - 1, r.bottom - r.top - 1);
  cairo_stroke(cr);
}

enum class Look { kFlat, kRaised, kPressed };

// Draws the bevel one pixel inside the outline. The local r and bt are the last pixel column and
// row, since a Rect's right and bottom lie outside: for a button from 0 to 20 the outline is at
// column 19 and the bevel at column 18.
void DrawLook(cairo_t* cr, const Rect& b, Look look) {
  const int l = b.left, t = b.top, r = b.right - 1, bt = b.bottom - 1;
  switch (look) {
    case Look::kPressed:
      Line(cr, kOutlineGrey, l + 1, bt - 1, l + 1, t + 1);
      Line(cr, kOutlineGrey, l + 1, t + 1, r - 1, t + 1);
      break;
    case Look::kRaised:
      Line(cr, kUserItemWhite, l + 1, bt - 1, l + 1, t + 1);
      Line(cr, kUserItemWhite, l + 1, t + 1, r - 1, t + 1);
      Line(cr, kOutlineGrey, r - 1, t + 1, r - 1, bt - 1);
      Line(cr, kOutlineGrey, r - 1, bt - 1, l + 1, bt - 1);
      break;
    case Look::kFlat: break;
  }
}

}  // namespace

// The group is checked before it is used as an index, and the item against that group's own count.
// CellCanBeButton is asked last, for a cell known to exist.
bool UserItemCellAllowed(const palettes::PalettePictureSet& pictures, int group, int item) {
  const palettes::PaletteManifest& manifest = pictures.Manifest();
  if (group < 0 || static_cast<std::size_t>(group) >= manifest.groups.size()) return false;
  return item >= 0 && item < manifest.groups[static_cast<std::size_t>(group)].items &&
         palettes::CellCanBeButton(group, item);
}

CUserItemToolbarBase::CUserItemToolbarBase(const ui::PaneDescription& description)
    : LPane(description), m_Pictures(&palettes::PalettePictureSet::Program()) {
  // SpendTime depends on this idling; without it neither the key labels nor changes made elsewhere
  // would be noticed.
  StartIdling();
}

// There is one slot more than there are buttons, because a drop can go in front of each button or
// behind the last: 3 buttons give slots 0 to 3.
void CUserItemToolbarBase::MakeButtonRects() {
  m_ButtonRects.clear();
  m_SlotRects.clear();
  const long n = ButtonCount();
  for (long i = 0; i < n; ++i) m_ButtonRects.push_back(UserButtonRect(static_cast<int>(i)));
  for (long i = 0; i <= n; ++i) m_SlotRects.push_back(UserSlotRect(static_cast<int>(i)));
}

// Tests the rectangles as last built, so the answer follows the list as it was at that time.
long CUserItemToolbarBase::ButtonAt(Point local) const {
  for (std::size_t i = 0; i < m_ButtonRects.size(); ++i)
    if (UserItemHolds(m_ButtonRects[i], local)) return static_cast<long>(i);
  return -1;
}

// A clicked button goes before the one under the pointer. The index is checked against the live
// count because the list may have shrunk elsewhere before SpendTime has dropped the old index.
long CUserItemToolbarBase::FocusedButton() const {
  const long focused = m_ClickedButton >= 0 ? m_ClickedButton : m_HoverIndex;
  return focused < ButtonCount() ? focused : -1;
}

// Compares palette cells only, so a changed hot key alone is not seen as a change. A list that
// grew is announced as an addition; a shorter one, or one of the same length with other cells or
// another order, goes out as a removal.
void CUserItemToolbarBase::SpendTime() {
  std::vector<std::pair<short, short>> items;
  for (long i = 0; i < ButtonCount(); ++i) items.emplace_back(Button(i)->group, Button(i)->item);
  if (items != m_SeenItems) {
    // Has to be worked out before the next line overwrites the old list.
    const bool added = items.size() > m_SeenItems.size();
    m_SeenItems = std::move(items);
    ItemsChanged(added ? kMessageUserItemAdded : kMessageUserItemRemoved);
  }
  // A window given a new size from outside (its stored bounds, the
  // desktop) lays its panes out again.
  if (ui::LWindow* window = GetWindow()) {
    const int width = window->Frame().right - window->Frame().left;
    // The stored width starts at -1, so the first pass with a window broadcasts once and gets the
    // panes laid out.
    if (width != m_WindowWidth) {
      m_WindowWidth = width;
      m_Message = kMessageUserToolbarDrawn;
      BroadcastValueMessage();
    }
  }
  const bool show = CEqPref::sTolviShortcutKeyON != 0 && ControlAloneHeld();
  // Redraws on a change of state only; otherwise the bar would be repainted on each idle call.
  if (show != m_LabelsShown) DrawToolTips(show);
}

void CUserItemToolbarBase::DrawToolTips(bool show) {
  m_LabelsShown = show;
  Refresh();
}

void CUserItemToolbarBase::RememberItems() {
  m_SeenItems.clear();
  for (long i = 0; i < ButtonCount(); ++i) m_SeenItems.emplace_back(Button(i)->group, Button(i)->item);
}

// Call this after the list has changed, since each step reads the live list. Recording the items
// first keeps SpendTime from announcing the same change again, and the rectangles are rebuilt
// before the broadcast so that a listener that asks for them gets the new ones. Hover and click
// indexes past the new end are dropped.
void CUserItemToolbarBase::ItemsChanged(ui::MessageT message) {
  RememberItems();
  if (m_HoverIndex >= ButtonCount()) m_HoverIndex = -1;
  if (m_ClickedButton >= ButtonCount()) m_ClickedButton = -1;
  MakeButtonRects();
  m_Message = message;
  BroadcastValueMessage();
  Refresh();
}

// Does the whole bookkeeping of a changed list, not just the broadcast, so the new item must
// already be in the list.
void CUserItemToolbarBase::sendMessageAddItem() { ItemsChanged(kMessageUserItemAdded); }

void CUserItemToolbarBase::BroadcastValueMessage() {
  // Zero means that no message has been set yet.
  if (m_Message != 0) BroadcastMessage(m_Message, &m_MessageValue);
}

void CUserItemToolbarBase::DrawImage(CairoCanvas& image) { DrawScaled(image, 1); }

void CUserItemToolbarBase::DrawScaled(CairoCanvas& image, int scale) {
  if (!image.Valid()) return;
  // Built anew for each drawing, because DrawButtonFace indexes the rectangles by button number
  // and the list may have grown since they were last made.
  MakeButtonRects();
  cairo_t* cr = cairo_create(image.Surface());
  // From here on coordinates are points; the scale is passed on separately so that the faces can
  // be cut from pictures of the same resolution.
  cairo_scale(cr, scale, scale);
  cairo_set_source_rgb(cr, kBarGrey, kBarGrey, kBarGrey);
  cairo_paint(cr);
  for (long i = 0; i < ButtonCount(); ++i) DrawButtonFace(cr, scale, i);
  const int marked = m_Tracking.MarkedSlot();
  if (marked >= 0 && static_cast<std::size_t>(marked) < m_SlotRects.size()) {
    // The place a drop goes: a black line 2 pixels wide just in front of the slot.
    const Rect& s = m_SlotRects[static_cast<std::size_t>(marked)];
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, s.left - kSlotMarkOffset, s.top, 2, s.bottom - 2 - s.top);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  // Only noted here; drawing itself broadcasts nothing.
  m_Message = kMessageUserToolbarDrawn;
}

// Draws in layers: face, outline, bevel, then key label. Without a picture for the group the
// button still gets its outline and bevel.
void CUserItemToolbarBase::DrawButtonFace(cairo_t* cr, int scale, long n) {
  const Rect& b = m_ButtonRects[static_cast<std::size_t>(n)];
  const UserItemEntry* entry = Button(n);
  const bool pressed = n == m_PressedButton;
  const CairoCanvas* grid = m_Pictures && entry ? m_Pictures->SubPicture(entry->group, scale) : nullptr;
  if (grid && grid->Valid()) {
    // The cell is a pixel smaller than the button: centred, it leaves the
    // top and left line free; pressed, it moves a pixel down and right.
    const palettes::CellSquare square = palettes::ButtonSquareOfItem(grid->Width() / scale, entry->item);
    const int w = square.right - square.left, h = square.bottom - square.top;
    // The halves are rounded down: a 19-wide cell in a 20-wide button at 10 starts at 10 + 10 - 9
    // = 11, or at 12 when pressed.
    const int left = b.left + (b.right - b.left) / 2 - w / 2 + (pressed ? 1 : 0);
    const int top = b.top + (b.bottom - b.top) / 2 - h / 2 + (pressed ? 1 : 0);
    PaintPart(cr, *grid, scale, square.left, square.top, w, h, left, top);
  }
  // Drawn after the face, because the centred cell can reach the button's last column and row and
  // would cover the line there.
  Outline(cr, b);
  if (pressed)
    DrawLook(cr, b, Look::kPressed);
  else if (n == m_HoverIndex && m_DraggedButton < 0)
    DrawLook(cr, b, Look::kRaised);
  if (!m_LabelsShown || n >= kUserLabelCount || !m_Pictures) return;
  // Label n names the key that runs button n with Control and Shift; the
  // shift mark stands just left of it.
  const CairoCanvas* labels = m_Pictures->BadgeStrip(scale);
  if (!labels) return;
  // The label sits in the bottom right corner, just inside the outline; label n is cut from the
  // strip at n times the pitch.
  const int labelLeft = b.right - 1 - palettes::kBadgeSide, labelTop = b.bottom - 1 - palettes::kBadgeSide;
  PaintPart(cr, *labels, scale, palettes::kBadgePitch * static_cast<int>(n), 0, palettes::kBadgeSide,
            palettes::kBadgeSide, labelLeft, labelTop);
  if (const CairoCanvas* mark = m_Pictures->ShiftMark(scale))
    PaintPart(cr, *mark, scale, 0, 0, palettes::kShiftMarkWidth, palettes::kShiftMarkHeight,
              labelLeft - palettes::kShiftMarkWidth - 1, labelTop + 1);
}

void CUserItemToolbarBase::PointerMoved(Point local, std::uint16_t, std::uint32_t) {
  const long n = ButtonAt(local);
  // Movement within one button changes nothing, so it causes no redraw.
  if (n == m_HoverIndex) return;
  m_HoverIndex = static_cast<int>(n);
  Refresh();
}

void CUserItemToolbarBase::PointerLeft() {
  if (m_HoverIndex < 0) return;
  m_HoverIndex = -1;
  Refresh();
}

std::string CUserItemToolbarBase::TipAt(Point local) const {
  const long n = ButtonAt(local);
  const UserItemEntry* entry = n >= 0 ? Button(n) : nullptr;
  if (!entry || !m_Pictures || !m_Pictures->Ready()) return {};
  const palettes::PaletteGroupPictures& group = m_Pictures->Manifest().groups[static_cast<std::size_t>(entry->group)];
  if (entry->item < 0 || static_cast<std::size_t>(entry->item) >= group.cells.size()) return {};
  std::string tip = group.cells[static_cast<std::size_t>(entry->item)].name;
  if (entry->key.modifiers != 0) {
    // A hot key stored without a character is named by its key code instead. The result reads like
    // "name (shortcut)", and a key without modifiers is left out.
    const char key = entry->key.character ? entry->key.character : ui::CharacterForKeyCode(entry->key.keyCode);
    const std::string shortcut = ui::LinuxShortcutText({key, entry->key.modifiers});
    if (!shortcut.empty()) tip += " (" + shortcut + ")";
  }
  return tip;
}

// Follows the press until it is released or becomes a drag. The context menu is tested for first
// and needs Control as the sole modifier, so Control together with Command goes on as an ordinary
// press.
void CUserItemToolbarBase::ClickSelf(const ui::PaneClick& click) {
  const long n = ButtonAt(click.where);
  if (n < 0) return;
  m_ClickedButton = n;
  // Control alone is the desktop's context click.
  if (click.modifiers == ui::kControlKey) {
    ContextMenu(n, click.where);
    return;
  }
  m_PressedButton = n;
  Refresh();
  EditorMouse& mouse = ed_mouse();
  bool dragged = false;
  while (mouse.StillDown()) {
    const HPoint at = mouse.WhereInView();
    // Each axis is measured on its own: 2 pixels right and 2 down is still a click, 3 in either
    // direction is a drag.
    if (std::abs(at.x - click.where.h) >= kUserItemDragThreshold ||
        std::abs(at.y - click.where.v) >= kUserItemDragThreshold) {
      // Cleared before the drag starts, because FaceImage draws through DrawButtonFace and would
      // otherwise show the button pressed.
      m_PressedButton = -1;
      DragButton(n, click.modifiers);
      dragged = true;
      break;
    }
  }
  m_PressedButton = -1;
  Refresh();
  if (!dragged) Button_Click(n, click);
}

// Command alone removes the button. Adding Shift, Option or Control makes it an insertion, as does
// a click without modifiers.
void CUserItemToolbarBase::Button_Click(long n, const ui::PaneClick& click) {
  const std::uint16_t m = click.modifiers;
  const bool command = (m & ui::kCmdKey) != 0 && (m & (ui::kShiftKey | ui::kOptionKey)) == 0;
  if (command && (m & ui::kControlKey) == 0)
    Button_Do_Delete(n);
  else
    Button_Do(n);
}

void CUserItemToolbarBase::ContextMenu(long n, Point where) {
  ui::LMenu menu(0, "");
  ui::MenuItem remove;
  remove.text = "Remove";
  remove.enabled = true;
  menu.AppendCommand(remove);
  const std::int32_t choice = ui::CurrentUiBackEnd().PopUpMenuSelect(*this, menu, {}, where);
  // The item number is in the low 16 bits of the choice; any other value leaves the button where
  // it is.
  if ((choice & 0xFFFF) == kRemoveItem) Button_Do_Delete(n);
}

void CUserItemToolbarBase::DragButton(long n, std::uint16_t modifiers) {
  const UserItemEntry* entry = Button(n);
  if (!entry) return;
  ButtonRecord record;
  // For a button of the bar the item field carries its index and not a palette cell.
  // ReceiveDragItem tells the two apart by the kind.
  record.group = -1;
  record.item = static_cast<std::int32_t>(n);
  record.kind = kButtonKindUser;
  record.palette = 0;
  ui::DragItem item;
  item.AddFlavor(ui::kFlavorButton, ButtonRecordBytes(record));
  const Rect& b = m_ButtonRects[static_cast<std::size_t>(n)];
  item.SetImage(FaceImage(n));
  item.SetRect(b);
  item.SetStartModifiers(modifiers);
  // Set for the length of the drag: it suppresses the raised look under the pointer and tells
  // InsideDropArea which button is being moved.
  m_DraggedButton = n;
  // The desktop has no trash that takes a button: as on the desktop's own
  // toolbars, a button let go outside the bar's window where nothing took it
  // is removed (after the same question as every removal). A drop on the bar
  // moves it.
  const ui::DragEnd end = ui::StartDrag(*this, item);
  m_DraggedButton = -1;
  if (end == ui::DragEnd::kLetGoOutside) Button_Do_Delete(n);
  Refresh();
}

ui::DragImage CUserItemToolbarBase::FaceImage(long n) {
  // The drag shows the button as the bar draws it.
  ui::DragImage image;
  const Rect& b = m_ButtonRects[static_cast<std::size_t>(n)];
  CairoCanvas face(b.right - b.left, b.bottom - b.top);
  if (!face.Valid()) return image;
  cairo_t* cr = cairo_create(face.Surface());
  cairo_set_source_rgb(cr, kBarGrey, kBarGrey, kBarGrey);
  cairo_paint(cr);
  // Moves the button's corner to the canvas origin, so DrawButtonFace can use its usual pane
  // coordinates.
  cairo_translate(cr, -b.left, -b.top);
  DrawButtonFace(cr, 1, n);
  cairo_destroy(cr);
  cairo_surface_t* s = face.Surface();
  // Cairo may still hold pending drawing; it has to be flushed before the pixels are read
  // directly.
  cairo_surface_flush(s);
  image.width = cairo_image_surface_get_width(s);
  image.height = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // Without an alpha channel the top byte of a pixel is undefined, so it is set to opaque below:
  // 0x00A0A0A0 becomes 0xFFA0A0A0.
  const bool opaque = cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32;
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    // Rows are found by the stride in bytes, which may be larger than the width times 4.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < image.width; ++x)
      image.pixels[static_cast<std::size_t>(y) * image.width + x] = row[x] | (opaque ? 0xFF000000u : 0u);
  }
  // The vertical part comes first; the pointer holds the picture at its centre.
  image.hotSpot = {static_cast<std::int16_t>(image.height / 2), static_cast<std::int16_t>(image.width / 2)};
  return image;
}

bool CUserItemToolbarBase::ItemIsAcceptable(const ui::DropData& data) {
  return data.FromThisProgram() && data.HasFlavor(ui::kFlavorButton);
}

void CUserItemToolbarBase::EnterDropArea(const ui::DropData&) {
  m_Tracking.Enter();
  Refresh();
}

void CUserItemToolbarBase::InsideDropArea(const ui::DropData&, Point local) {
  // The tracking counts in the window: the pane lies scrolled to the left.
  const Point inWindow{local.v, static_cast<std::int16_t>(local.h - m_Scroll)};
  // The dragged index is -1 when the drag did not start on this bar. The pane is redrawn only when
  // Track reports a change.
  if (m_Tracking.Track(inWindow, TrackMode::kOverButtons, m_Scroll, static_cast<int>(ButtonCount()), m_DraggedButton))
    Refresh();
}

void CUserItemToolbarBase::LeaveDropArea() {
  // The position stays what the last slot inside made it; the mark goes.
  m_Tracking.ClearMark();
  Refresh();
}

// Handles two kinds of record: one of the bar's own buttons is moved within the list, any other is
// taken as a palette cell and added through RegisterButton. A record that cannot be read changes
// nothing and returns false.
bool CUserItemToolbarBase::ReceiveDragItem(const ui::DropData& data, const ui::DropPlace&) {
  const std::optional<ui::FlavorBytes> bytes =
      data.FromThisProgram() ? data.FlavorData(ui::kFlavorButton) : std::nullopt;
  const palettes::PalettePictureSet* pictures = m_Pictures;
  auto itemsOf = [pictures](int group) {
    // Answers 0 items for an unknown group, so the manifest is never indexed outside its groups.
    if (!pictures || group < 0 || static_cast<std::size_t>(group) >= pictures->Manifest().groups.size()) return 0;
    return pictures->Manifest().groups[static_cast<std::size_t>(group)].items;
  };
  const std::optional<ButtonRecord> record = bytes ? ReadButtonRecord(*bytes, itemsOf) : std::nullopt;
  const int position = m_Tracking.DropPosition();
  bool done = false;
  if (record && record->kind == kButtonKindUser) {
    if (record->item < ButtonCount()) {
      if (position >= 0 && position <= kLargestMoveSlot) {
        // The entries are copied, so the new order is built while the live list stays as it was.
        // With a position out of range the order is kept, yet the drop still counts as taken.
        std::vector<UserItemEntry> buttons;
        for (long i = 0; i < ButtonCount(); ++i) buttons.push_back(*Button(i));
        ReplaceButtons(MovedButton(buttons, record->item, position));
      }
      done = true;
    }
  } else if (record) {
    done = RegisterButton(record->group, record->item, InsertionForDrop(position, ButtonCount()));
  }
  // Runs whether or not the drop succeeded, and reads the count again because an addition may have
  // changed it.
  m_Tracking.Finish(static_cast<int>(ButtonCount()));
  MakeButtonRects();
  Refresh();
  return done;
}

// Done here and not in the base constructor, where ButtonCount and Button are still pure virtual.
// Recording the items now keeps the first SpendTime from announcing the existing buttons as added.
CUserItemToolbar::CUserItemToolbar(const ui::PaneDescription& description) : CUserItemToolbarBase(description) {
  MakeButtonRects();
  RememberItems();
}

// Asks the shared list each time, so a change made elsewhere counts at once, even before the
// rectangles are rebuilt.
long CUserItemToolbar::ButtonCount() const { return CEqEdit::m_EqButtonHotKey.Count(); }

const UserItemEntry* CUserItemToolbar::Button(long n) const { return CEqEdit::m_EqButtonHotKey.Get(n); }

// The front window is looked up at the moment of the call. If it is not an equation window, has no
// editable equation or the index is out of range, the user hears a beep and nothing is inserted.
bool CUserItemToolbar::Button_Do(long n) {
  auto* window = dynamic_cast<CEqFrameWnd*>(ui::UDesktop::FetchTopRegular());
  CEqEdit* ed = window ? window->EditableEquation() : nullptr;
  if (!ed || n < 0 || n >= ButtonCount()) {
    SysBeep();
    return false;
  }
  return palettes::InsertPaletteItem(
      *ed, [&] { return ed->ed_key_commands().EUser(n); }, [&] { window->RefreshEquation(); });
}

bool CUserItemToolbar::Button_Do_Delete(long n) {
  // Checked before the question, so the user is not asked about a button that does not exist.
  if (n < 0 || n >= ButtonCount()) return false;
  // The second button keeps the button. No equation is needed: removing a
  // button changes none.
  if (CautionAlertToUser(texts::kMessageList, kUserButtonRemoveAsk, texts::kConfirmAlertId) == 2) return true;
  CEqEdit::m_EqButtonHotKey.Remove(n);
  ItemsChanged(kMessageUserItemRemoved);
  return true;
}

bool CUserItemToolbar::RegisterButton(int group, int cell, long position) {
  CHotKey& store = CEqEdit::m_EqButtonHotKey;
  const palettes::PalettePictureSet* pictures = Pictures();
  // A full bar, absent pictures and a cell that may not be a button all end in the same beep. The
  // list is not touched until every check has passed.
  if (store.Count() >= kMaxUserItems || !pictures || !UserItemCellAllowed(*pictures, group, cell)) {
    SysBeep();
    return false;
  }
  if (store.searchWithTopAndSubIndex(group, cell)) {
    NoteAlertToUser(texts::kMessageList, texts::kAlreadyOnToolbar);
    return false;
  }
  UserItemEntry entry;
  entry.picture = pictures->ButtonPicture(group, cell);
  // A cell without a button picture is refused silently, with neither beep nor alert.
  if (entry.picture.empty()) return false;
  entry.group = static_cast<short>(group);
  entry.item = static_cast<short>(cell);
  InsertUserItem(store, position, std::move(entry));
  sendMessageAddItem();
  return true;
}

void CUserItemToolbar::ReplaceButtons(std::vector<UserItemEntry> buttons) {
  SetUserItems(CEqEdit::m_EqButtonHotKey, std::move(buttons));
  // Sent as a redraw and not as an addition, for which the window would scroll to the end.
  // ItemsChanged also records the new order, which SpendTime would otherwise announce as a
  // removal.
  ItemsChanged(kMessageUserToolbarDrawn);
}

}  // namespace vorne::toolwindows
