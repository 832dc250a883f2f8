#include "app/toolwindows/CClipWindowList.h"

#include "app/application/EquationDragData.h"
#include "app/application/EquationViewPane.h"
#include "app/widgets/DrawingFunctions.h"
#include "app/widgets/EquationViewPaneId.h"
#include "app/widgets/HotKeyListBoxes.h"
#include "editor/CEqEdit.h"
#include "editor/ClipboardFlavors.h"
#include "editor/MathClipFiles.h"
#include "platform/res/StringLists.h"
#include "model/qxf/QxfEnvironment.h"
#include "model/qxf/QxfReader.h"
#include "platform/core/Limits.h"
#include "platform/text/MacRoman.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/UiBackEnd.h"
#include "platform/ui/Window.h"

#include <cstdlib>
#include <cstring>

namespace vorne::toolwindows {

namespace {

// The clip frame sits this far inside the cell; the clip's picture this far inside the frame.
constexpr short kFrameInset = 4;
constexpr short kPictureInset = 8;
// The frame picture's size: the cell less the room for the name below.
constexpr short kFrameWidth = kClipCellWidth - 2 * kFrameInset;
constexpr short kFrameHeight = 80;
constexpr short kCellTextSize = 9;
// The name's baseline below the frame's bottom, the shortcut's above it.
constexpr short kNameBelowFrame = 10;
constexpr short kShortcutAboveFrame = 7;
constexpr short kShortcutLeft = 10;
// Room left beside the name: the grid and the drag image differ by a pixel.
constexpr short kNameMarginInGrid = 7;
constexpr short kNameMarginInDrag = 6;
// Two clicks this close (and within the double-click time) are a double click.
constexpr int kDoubleClickSlop = 3;
// The pointer pressed on a clip starts a drag once it moves this far.
constexpr int kClipListDragThreshold = 3;
// The highlight is a ring this wide inside the cell.
constexpr short kHighlightRing = 4;
constexpr std::string_view kEllipsis = "...";
// A dragged clip's index: 32 bits in this machine's byte order.
constexpr std::size_t kClipIndexBytes = 4;
// The drag makes its clip's equation at the view rate clips are drawn at.
constexpr short kClipViewRate = 400;

Rect ClipFrame(const Rect& cellRect) {
  return {static_cast<std::int16_t>(cellRect.top + kFrameInset), static_cast<std::int16_t>(cellRect.left + kFrameInset),
          static_cast<std::int16_t>(cellRect.top + kFrameInset + kFrameHeight),
          static_cast<std::int16_t>(cellRect.left + kFrameInset + kFrameWidth)};
}

Rect Inset(const Rect& r, short by) {
  return {static_cast<std::int16_t>(r.top + by), static_cast<std::int16_t>(r.left + by),
          static_cast<std::int16_t>(r.bottom - by), static_cast<std::int16_t>(r.right - by)};
}

// The length of the UTF-8 character at `at` (a broken byte counts alone).
std::size_t CharacterLength(const std::string& s, std::size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  const std::size_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return std::min(n, s.size() - at);
}

short TextWidthOf(const Canvas& port, const std::string& utf8) {
  const std::string drawn = Utf8ToMacRoman(utf8);
  return port.TextWidth(drawn.data(), 0, static_cast<short>(drawn.size()));
}

void DrawUtf8(Canvas& port, const std::string& utf8) {
  const std::string drawn = Utf8ToMacRoman(utf8);
  port.DrawText(drawn.data(), 0, static_cast<short>(drawn.size()));
}

// The clip's equation in an editor of its own, all of it selected.
std::unique_ptr<CEqEdit> ClipEquation(const std::string& text) {
  if (text.empty() || text.size() > limits::kMaxQxfTextBytes) return nullptr;
  auto editor = std::make_unique<CEqEdit>();
  qxf::QxfLoaded loaded = qxf::eq_load(*editor, text.c_str(), EQSIZE_FULL);
  if (!loaded.root) return nullptr;
  qxf::eq_load_style_copy(*editor, loaded.staged);
  editor->m_ViewRate = editor->m_CalcViewRate = kClipViewRate;
  editor->SetContent(loaded.root, 1);
  editor->ESelect_All();
  return editor->m_BlockOn ? std::move(editor) : nullptr;
}

}  // namespace

bool AddClipFromSelection(CEqEdit& editor, const ui::LPane* titled) {
  qxf::QxfEnvironment environment = qxf::CurrentEnvironment();
  environment.hasFrontWindow = true;
  environment.frontWindowTitle = titled ? titled->GetDescriptor() : std::string();
  qxf::ScopedEnvironment scoped(environment);
  return editor.do_add_macro(kClipViewRate);
}

CClipWindowList::CClipWindowList(const ui::PaneDescription& description)
    : CLDEF(description), m_Store(CEqEdit::m_EqMacroHotKey) {
  SetOnlyOne(true);
  SetCellSize(kClipCellWidth, kClipCellHeight);
}

void CClipWindowList::SetNameAndShortcutField(ui::LEditText* nameField, ui::LEditText* hotKeyField) {
  m_NameField = nameField;
  m_HotKeyField = hotKeyField;
  SetHotKeyInfo(1);
}

void CClipWindowList::SetHotKeyInfo(long n) {
  if (n == -1) {
    if (m_NameField) m_NameField->SetText({});
    if (m_HotKeyField) m_HotKeyField->SetText({});
    return;
  }
  if (n < 1 || n > m_Store.Count()) return;
  std::string shortcut;
  if (!GetHotKeyStr(n, shortcut)) shortcut = IndStringForScreen(kNoHotKeyList, kNoHotKeyText);
  if (m_HotKeyField) m_HotKeyField->SetText(shortcut);
  if (m_NameField) m_NameField->SetText(m_Store.Get(n - 1)->name);
}

bool CClipWindowList::GetHotKeyStr(long n, std::string& out) const {
  out.clear();
  const MacroEntry* clip = n >= 1 ? m_Store.Get(n - 1) : nullptr;
  if (!clip || (clip->key.modifiers & kHotKeyModifierMask) == 0) return false;
  out = widgets::HotKeyText(clip->key);
  return !out.empty();
}

FittedName CClipWindowList::CalcEnvNameWidthAndCut(const Canvas& port, const std::string& name, short limit) {
  FittedName fitted;
  int width = 0;
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t length = CharacterLength(name, at);
    const std::string character = name.substr(at, length);
    const int next = width + TextWidthOf(port, character);
    // The first character that reaches the limit ends the name.
    if (next >= limit) {
      fitted.text += kEllipsis;
      fitted.width = static_cast<short>(width);
      return fitted;
    }
    fitted.text += character;
    width = next;
    at += length;
  }
  fitted.width = static_cast<short>(width);
  return fitted;
}

void CClipWindowList::SwapCellByLeft(long a, long b) {
  SwapClips(m_Store, a - 1, b - 1);
  Refresh();
}

long CClipWindowList::NumberOf(widgets::Cell cell) const {
  if (cell.v < 0 || cell.h < 0 || cell.v >= Rows() || cell.h >= Columns()) return 0;
  return static_cast<long>(cell.v) * Columns() + cell.h + 1;
}

widgets::Cell CClipWindowList::CellOf(long number) const {
  const short columns = std::max<short>(Columns(), 1);
  return {static_cast<std::int16_t>((number - 1) / columns), static_cast<std::int16_t>((number - 1) % columns)};
}

long CClipWindowList::SelectedNumber() const {
  widgets::Cell cell;
  return GetFirstSelectCell(cell) ? NumberOf(cell) : 0;
}

bool CClipWindowList::SelectedClip(long& index) const {
  const long n = SelectedNumber();
  if (n < 1 || n > m_Store.Count()) return false;
  index = n - 1;
  return true;
}

bool CClipWindowList::SelectCell(long n) {
  if (n < 1 || n > m_Store.Count()) return false;
  const widgets::Cell cell = CellOf(n);
  if (NumberOf(cell) != n) return false;
  SetHotKeyInfo(n);
  select_one_cell(cell);
  SelectionChanged();
  return true;
}

void CClipWindowList::SelectNone() {
  SetDataSize(Rows(), Columns());
  Refresh();
  SelectionChanged();
}

void CClipWindowList::SelectionChanged() {
  if (SelectedNumber() > 0) {
    BroadcastMessage(kMsgClipSelected, this);
  } else {
    SetHotKeyInfo(-1);
    BroadcastMessage(kMsgClipSelectionEmpty, this);
  }
}

widgets::Cell CClipWindowList::CellAt(Point local) const {
  if (local.h < 0 || local.v < 0) return {-1, -1};
  const Rect visible = VisibleCells();
  return {static_cast<std::int16_t>(visible.top + local.v / kClipCellHeight),
          static_cast<std::int16_t>(visible.left + local.h / kClipCellWidth)};
}

void CClipWindowList::ClickSelf(const ui::PaneClick& click) {
  m_Press.reset();
  const long n = NumberOf(CellAt(click.where));
  // An empty cell takes no selection; the fields keep what they show.
  if (n >= 1 && n <= m_Store.Count()) {
    SetHotKeyInfo(n);
    const bool soon = click.when - m_LastClickTicks < ui::GetDblTime();
    const bool near = std::abs(click.where.h - m_LastClickPlace.h) <= kDoubleClickSlop &&
                      std::abs(click.where.v - m_LastClickPlace.v) <= kDoubleClickSlop;
    if (soon && near && SelectedNumber() == n) {
      m_LastClickTicks = 0;
      BroadcastMessage(kMsgClipDoubleClick, this);
    } else {
      if (!soon) {
        m_LastClickTicks = click.when;
        m_LastClickPlace = click.where;
      }
      SelectCell(n);
      m_Press = click;
    }
  }
  // The grid never keeps the keyboard: it goes back to the front equation.
  if (ui::LWindow* front = ui::UDesktop::FetchTopRegular())
    if (auto* view = dynamic_cast<ui::LCommander*>(front->FindPaneByID(kEquationViewPaneID)))
      ui::LCommander::SwitchTarget(view);
}

void CClipWindowList::DragSelf(const ui::PaneClick& drag) {
  if (!m_Press) return;
  if (std::abs(drag.where.h - m_Press->where.h) < kClipListDragThreshold &&
      std::abs(drag.where.v - m_Press->where.v) < kClipListDragThreshold)
    return;
  const ui::PaneClick press = *m_Press;
  m_Press.reset();
  CreateDragEvent(press);
}

bool CClipWindowList::HandleKeyPress(const ui::KeyPress& key) {
  if ((key.keyCode == ui::kKeyCodeDelete || key.keyCode == ui::kKeyCodeForwardDelete) && SelectedNumber() > 0) {
    BroadcastMessage(kMsgClipDeleteKey, this);
    return true;
  }
  if (!is_navigation_key(static_cast<unsigned char>(key.character))) return CLDEF::HandleKeyPress(key);
  const long before = SelectedNumber();
  if (before == 0 && m_Store.Count() > 0) {
    SelectCell(1);
    return true;
  }
  do_navigation_key(key);
  // Arrows may land on an empty cell past the last clip: the last clip then.
  const long after = SelectedNumber();
  SelectCell(after == 0 || after > m_Store.Count() ? m_Store.Count() : after);
  return true;
}

std::string CClipWindowList::TipAt(Point local) const {
  const long n = NumberOf(CellAt(local));
  const MacroEntry* clip = n >= 1 ? m_Store.Get(n - 1) : nullptr;
  if (!clip) return {};
  std::string shortcut;
  return GetHotKeyStr(n, shortcut) ? clip->name + " (" + shortcut + ")" : clip->name;
}

bool CClipWindowList::ItemIsAcceptable(const ui::DropData& data) {
  return data.FromThisProgram() && data.HasFlavor(ui::kFlavorEquationDrag);
}

bool CClipWindowList::ReceiveDragItem(const ui::DropData& data, const ui::DropPlace&) {
  Refresh();
  if (!ItemIsAcceptable(data)) return false;
  // The marker is the drag's token: only a drag this process runs now names
  // an editor, and only one from an equation view.
  const std::optional<ui::FlavorBytes> token = data.FlavorData(ui::kFlavorEquationDrag);
  const ui::DragItem* item = token ? ui::ResolveDragToken(*token) : nullptr;
  auto* view = item ? dynamic_cast<EquationViewPane*>(item->Source()) : nullptr;
  CEqEdit* editor = view ? view->Edit() : nullptr;
  if (!editor) {
    SysBeep(1);
    return false;
  }
  if (!AddClipFromSelection(*editor, view->GetWindow())) return false;
  const long last = m_Store.Count();
  const widgets::Cell cell = CellOf(last);
  // A clip beyond the last row opens a new one.
  if (cell.v >= Rows() || Columns() == 0) SetDataSize(static_cast<short>(cell.v + 1), std::max<short>(Columns(), 1));
  SelectCell(last);
  make_cell_visible(CellOf(last));
  BroadcastMessage(kMsgClipAddedByDrop, this);
  Refresh();
  return true;
}

std::optional<ui::DragItem> CClipWindowList::MakeClipDrag(long n) {
  const MacroEntry* clip = n >= 1 ? m_Store.Get(n - 1) : nullptr;
  if (!clip) return std::nullopt;
  ui::DragItem item;
  const auto index = static_cast<std::int32_t>(n - 1);
  ui::FlavorBytes indexBytes(kClipIndexBytes);
  std::memcpy(indexBytes.data(), &index, kClipIndexBytes);
  item.AddFlavor(ui::kFlavorClip, std::move(indexBytes));
  item.AddFlavor(clip_flavor::kPict, ui::FlavorBytes(clip->picture.begin(), clip->picture.end()));
  // Other programs take the clip's equation as an equation drag gives it:
  // PNG, LaTeX text and MathML, never the marker that names an editor.
  m_DragEquation = ClipEquation(clip->text);
  if (!m_DragEquation) return item;
  auto alive = std::make_shared<bool>(true);
  std::optional<ui::DragItem> made = MakeEquationDragItem(*m_DragEquation, alive);
  if (!made) return item;
  auto shared = std::make_shared<ui::DragItem>(std::move(*made));
  for (ui::DragFlavor flavor : shared->Flavors()) {
    if (flavor == ui::kFlavorEquationDrag || flavor == clip_flavor::kPict) continue;
    item.AddPromisedFlavor(flavor, [shared, alive, flavor]() -> std::optional<ui::FlavorBytes> {
      if (!*alive) return std::nullopt;
      return shared->FlavorData(flavor);
    });
  }
  return item;
}

void CClipWindowList::CreateDragEvent(const ui::PaneClick& click) {
  const long n = SelectedNumber();
  if (n < 1) return;
  BroadcastMessage(kMsgClipSelected, this);
  std::optional<ui::DragItem> item = MakeClipDrag(n);
  if (!item) return;
  const Rect cellRect = CellRect(CellOf(n));
  CairoCanvas picture(kClipCellWidth, kClipCellHeight);
  const Rect local{0, 0, kClipCellHeight, kClipCellWidth};
  DrawClipCell(picture, n, local, kNameMarginInDrag);
  ui::DragImage image = ui::DragImageOf(picture, local);
  image.hotSpot = {static_cast<std::int16_t>(click.where.v - cellRect.top),
                   static_cast<std::int16_t>(click.where.h - cellRect.left)};
  item->SetImage(std::move(image));
  item->SetStartModifiers(click.modifiers);
  m_LastDragEnd = ui::StartDrag(*this, *item);
  m_DragEquation.reset();
  // The desktop has no trash that takes a clip: let go outside the clip
  // window where nothing took it, the clip is deleted as by the delete button.
  if (m_LastDragEnd == ui::DragEnd::kLetGoOutside) BroadcastMessage(kMsgClipDraggedAway, this);
}

void CClipWindowList::DrawClipCell(Canvas& port, long n, const Rect& cellRect, short nameRoom) {
  port.TextSize(kCellTextSize);
  port.EraseRect(cellRect);
  const MacroEntry* clip = n >= 1 ? m_Store.Get(n - 1) : nullptr;
  if (!clip) return;
  const Rect frame = ClipFrame(cellRect);
  port.FrameRect(frame);
  widgets::draw_picture_center(port, clip->picture, Inset(frame, kPictureInset), widgets::kAlignCenter, false);
  port.TextFont(kSystemFontFamily);
  const short room = static_cast<short>(kFrameWidth - nameRoom);
  const FittedName name = CalcEnvNameWidthAndCut(port, clip->name, room);
  port.MoveTo(static_cast<short>(frame.left + room / 2 - name.width / 2 + 1),
              static_cast<short>(frame.bottom + kNameBelowFrame));
  DrawUtf8(port, name.text);
  std::string shortcut;
  if (GetHotKeyStr(n, shortcut)) {
    port.MoveTo(static_cast<short>(frame.left + kShortcutLeft), static_cast<short>(frame.bottom - kShortcutAboveFrame));
    DrawUtf8(port, shortcut);
  }
}

void CClipWindowList::ldef(Canvas& port, short message, bool selected, const Rect& cellRect, widgets::Cell cell) {
  if (message != widgets::kListDraw && message != widgets::kListHilite) return;
  const long n = NumberOf(cell);
  if (message == widgets::kListDraw) DrawClipCell(port, n, cellRect, kNameMarginInGrid);
  if (!selected || n < 1 || n > m_Store.Count()) return;
  // The highlight is a ring inside the cell, so the clip stays readable.
  port.SetHiliteModeOn(ui::CurrentUiBackEnd().HighlightColour());
  port.InvertRect(
      {cellRect.top, cellRect.left, static_cast<std::int16_t>(cellRect.top + kHighlightRing), cellRect.right});
  port.InvertRect(
      {static_cast<std::int16_t>(cellRect.bottom - kHighlightRing), cellRect.left, cellRect.bottom, cellRect.right});
  port.InvertRect({static_cast<std::int16_t>(cellRect.top + kHighlightRing), cellRect.left,
                   static_cast<std::int16_t>(cellRect.bottom - kHighlightRing),
                   static_cast<std::int16_t>(cellRect.left + kHighlightRing)});
  port.InvertRect({static_cast<std::int16_t>(cellRect.top + kHighlightRing),
                   static_cast<std::int16_t>(cellRect.right - kHighlightRing),
                   static_cast<std::int16_t>(cellRect.bottom - kHighlightRing), cellRect.right});
}

}  // namespace vorne::toolwindows
