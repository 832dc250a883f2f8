/*
 * Shows one colour table as a single column of named rows with swatches, and turns presses, keys
 * and drops into messages for the window. A press records the row and where it stood; a later move
 * past the drag distance sends that row out as a drag item. A drop is decoded into a ColorDrop and
 * broadcast, not applied here, and both drop interfaces end in the same decoder. Setting a table
 * does not size the list, so refreshColorList has to follow. Until the list has a kind it
 * announces nothing, drags nothing out and accepts no drop.
 */
#include "app/toolwindows/CColorListBox.h"

#include "app/toolwindows/ColorDrawing.h"
#include "app/toolwindows/ColorFields.h"
#include "app/toolwindows/ColorModelPictures.h"

#include <cstdlib>
#include <cstring>

namespace vorne::toolwindows {

namespace {

// One row: the name at size 10 with room for a swatch at the right.
constexpr short kRowHeight = 16;
constexpr short kNameLeft = 3;
constexpr short kNameBaseline = 12;
constexpr short kNameTextSize = 10;
constexpr short kSwatchRoom = 27;           // kept free for the swatch and its mark
constexpr short kSwatchLeftFromRight = 22;  // the swatch's frame, from the row's right edge
constexpr short kSwatchRightFromRight = 12;
// The swatch's painted inside, from the row's right edge and its top and bottom.
constexpr short kPaintedLeftFromRight = 21;
constexpr short kPaintedRightFromRight = 13;
constexpr short kPaintedInset = 2;
// The spot mark sits inside the painted swatch; the model picture beside it,
// a little taller than the paint and moved right past the swatch.
constexpr short kSpotInsetH = 2, kSpotInsetV = 4;
constexpr short kModelWiden = 1, kModelNarrow = 1, kModelShift = 11;

// A press moved this far on either axis drags its row; less is a click.
constexpr int kDragDistance = 3;
// The drop highlight: a ring this wide inside the list.
constexpr short kDropRingPen = 2;

// 'clri' from the program: the source list's number and the row, 32 bits each, big-endian.
constexpr std::size_t kOwnDragBytes = 8;
// application/x-color: red, green, blue and alpha, 16 bits each, in the sender's byte order.
constexpr std::size_t kOtherProgramColorBytes = 8;

// Writes the high byte first whatever the machine's own order, so row 258 becomes 00 00 01 02.
// Word below must keep the same order.
void PutWord(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The caller must make sure four bytes exist from `at`, as nothing is checked here. The cast to
// unsigned char matters: where char is signed, a byte such as 0x90 would otherwise widen to a
// negative number and set all the higher bits.
std::uint32_t Word(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

}  // namespace

std::string ColorDragBytes(ColorList source, int row) {
  std::string bytes;
  PutWord(bytes, static_cast<std::uint32_t>(source));
  PutWord(bytes, static_cast<std::uint32_t>(row));
  return bytes;
}

// An item from this program is judged by the program's own flavour alone, and one from elsewhere
// by the other flavour alone. Once the own flavour is found, malformed data ends the search
// instead of falling through.
std::optional<ColorDrop> ReadColorDrop(const widgets::DragItem& item, ColorList target) {
  if (target != ColorList::Application && target != ColorList::Document) return std::nullopt;
  ColorDrop drop;
  drop.target = target;
  if (item.fromThisProgram && item.Has(widgets::kFlavorColor)) {
    const std::string& bytes = item.flavors.at(widgets::kFlavorColor);
    // The exact size is tested before Word reads at offsets 0 and 4.
    if (bytes.size() != kOwnDragBytes) return std::nullopt;
    // A row of -1 would read back as 4294967295, so the 0x7FFF limit below also refuses negative
    // rows. What passes fits the 16-bit row of a cell.
    const std::uint32_t source = Word(bytes, 0), row = Word(bytes, 4);
    if (source != static_cast<std::uint32_t>(ColorList::Application) &&
        source != static_cast<std::uint32_t>(ColorList::Document))
      return std::nullopt;
    // A colour dropped on its own list is no copy.
    if (static_cast<ColorList>(source) == target || row > 0x7FFF) return std::nullopt;
    drop.source = static_cast<ColorList>(source);
    drop.row = static_cast<int>(row);
    return drop;
  }
  if (!item.fromThisProgram && item.Has(kFlavorOtherProgramColor)) {
    const std::string& bytes = item.flavors.at(kFlavorOtherProgramColor);
    if (bytes.size() != kOtherProgramColorBytes) return std::nullopt;
    std::uint16_t v[4];
    // Copied as it stands because these words are in the sender's byte order, unlike the
    // big-endian words of the program's own drag. The fourth word, alpha, is read but not used.
    std::memcpy(v, bytes.data(), sizeof v);
    // Source and row keep their defaults of None and -1 here, so a filled `outside` is what tells
    // this drop from a row of a list.
    drop.outside = RGBColor{v[0], v[1], v[2]};
    return drop;
  }
  return std::nullopt;
}

// Copies just the two colour flavours. One that is offered but yields no data is left out, so the
// decoder treats it as not offered.
widgets::DragItem ColorItemOf(const ui::DropData& data) {
  widgets::DragItem item;
  item.fromThisProgram = data.FromThisProgram();
  for (std::uint32_t flavor : {widgets::kFlavorColor, kFlavorOtherProgramColor})
    if (data.HasFlavor(flavor))
      if (std::optional<ui::FlavorBytes> bytes = data.FlavorData(flavor))
        item.flavors[flavor] = std::string(bytes->begin(), bytes->end());
  return item;
}

CColorListBox::CColorListBox(const ui::PaneDescription& description) : CLDEF(description) {
  SetOnlyOne(true);
  SetCellSize(static_cast<short>(description.frame.right - description.frame.left), kRowHeight);
}

void CColorListBox::setColorListSort(int kind) {
  m_Kind = kind == 1 ? ColorList::Application : kind == 2 ? ColorList::Document : ColorList::None;
}

void CColorListBox::refreshColorList() {
  // Refilling keeps the rows where they are on the screen: the list scrolls
  // only when its selection would leave the view.
  const int firstShown = VisibleCells().top;
  m_RowCount = m_Table ? static_cast<int>(m_Table->getUsedCount()) : 0;
  // Cell rows are 16-bit, so the count is held to 32767; 40000 would come out of the cast as
  // -25536. m_RowCount keeps the full count.
  SetDataSize(static_cast<short>(std::min(m_RowCount, 0x7FFF)), 1);
  ScrollCells(0, firstShown);
  Refresh();
}

int CColorListBox::SelectedRow() const {
  widgets::Cell cell;
  return GetFirstSelectCell(cell) ? cell.v : -1;
}

// A row outside the list clears the selection, so SelectRow(-1) is a way to select nothing.
void CColorListBox::SelectRow(int row) {
  if (row < 0 || row >= Rows()) {
    ClearSelection();
    return;
  }
  select_one_cell({static_cast<std::int16_t>(row), 0});
}

void CColorListBox::setCurrentColor(unsigned uid) {
  if (!m_Table) return;
  const int index = m_Table->getIndexFromUID(uid);
  // A uid the table does not hold leaves the present selection alone.
  if (index >= 0) SelectRow(index);
}

void CColorListBox::autoScroll() {
  const int row = SelectedRow();
  if (row >= 0) make_cell_visible({static_cast<std::int16_t>(row), 0});
}

int CColorListBox::RowAt(Point local) const {
  // Tested before the division, which rounds towards zero: -5 / 16 is 0 and would count as the top
  // visible row.
  if (local.v < 0) return -1;
  // With row 5 at the top, a point at v = 40 gives 5 + 40 / 16 = 7.
  const int row = VisibleCells().top + local.v / kRowHeight;
  return row < Rows() ? row : -1;
}

void CColorListBox::Announce(ui::MessageT application, ui::MessageT document) {
  if (m_Kind == ColorList::Application) BroadcastMessage(application, this);
  if (m_Kind == ColorList::Document) BroadcastMessage(document, this);
}

void CColorListBox::ClickSelf(const ui::PaneClick& click) {
  // The row under the pointer as the user saw it: the window answers the
  // announcements below by refilling the lists, which may scroll them.
  const int row = RowAt(click.where);
  // Stays -1 for a press below the last row, which keeps DragSelf from starting anything.
  m_PressedRow = row;
  m_PressedAt = click.where;
  // Kept from before the announcements, since a scroll they cause would move the row. Row 7 with
  // row 5 at the top gives 32. For a press on no row the number means nothing and is not used.
  m_PressedRowTop = static_cast<std::int16_t>((row - VisibleCells().top) * kRowHeight);
  if (ui::LCommander::GetTarget() != this) {
    ui::LCommander::SwitchTarget(this);
    Announce(kMsgApplicationListTarget, kMsgDocumentListTarget);
  }
  // A click below the last row keeps the former selection.
  if (row < 0) return;
  SelectRow(row);
  Announce(kMsgApplicationRowChosen, kMsgDocumentRowChosen);
  // The row is chosen and announced first, so the window hears of the selection before the double
  // click.
  if (click.clickCount >= 2) Announce(kMsgApplicationDoubleClick, kMsgDocumentDoubleClick);
}

void CColorListBox::DragSelf(const ui::PaneClick& drag) {
  // Tested again because the list may have been refilled with fewer rows since the press.
  if (m_PressedRow < 0 || m_PressedRow >= Rows()) return;
  // Both axes must stay under 3 for the press to remain a click: a move of 2 across and 2 down
  // does nothing, 3 on either axis drags.
  if (std::abs(drag.where.h - m_PressedAt.h) < kDragDistance && std::abs(drag.where.v - m_PressedAt.v) < kDragDistance)
    return;
  const int row = m_PressedRow;
  // One drag per press.
  m_PressedRow = -1;
  DragRow(row, drag);
}

void CColorListBox::DragRow(int row, const ui::PaneClick& drag) {
  if (m_Kind == ColorList::None) return;
  ui::DragItem item;
  const std::string bytes = ColorDragBytes(m_Kind, row);
  item.AddFlavor(ui::kFlavorColor, ui::FlavorBytes(bytes.begin(), bytes.end()));
  // The row as it is drawn follows the pointer.
  const auto width = static_cast<std::int16_t>(Frame().right - Frame().left);
  // The image is optional: when the canvas cannot be made, the drag still runs with its data and
  // rectangle.
  CairoCanvas picture(width, kRowHeight);
  if (picture.Valid()) {
    drawMsg(picture, Rect{0, 0, kRowHeight, width}, row);
    ui::DragImage image = ui::DragImageOf(picture, Rect{0, 0, kRowHeight, width});
    // The pointer's place inside the row, so the image does not jump when the drag starts: pressed
    // at v = 40 on a row whose top was 32, the hot spot is 8 down. The horizontal place needs no
    // change because the row starts at 0.
    image.hotSpot = {static_cast<std::int16_t>(m_PressedAt.v - m_PressedRowTop), m_PressedAt.h};
    item.SetImage(std::move(image));
  }
  const std::int16_t top = m_PressedRowTop;
  item.SetRect(Rect{top, 0, static_cast<std::int16_t>(top + kRowHeight), width});
  item.SetStartModifiers(drag.modifiers);
  m_LastDragEnd = ui::StartDrag(*this, item);
}

bool CColorListBox::HandleKeyPress(const ui::KeyPress& key) {
  if (!is_navigation_key(static_cast<unsigned char>(key.character))) return CLDEF::HandleKeyPress(key);
  // With nothing selected, the first row is selected to give the key a place to move from.
  if (SelectedRow() < 0 && Rows() > 0) SelectRow(0);
  do_navigation_key(key);
  Refresh();
  // Sent after every navigation key that leaves a row selected, even when the row is the same as
  // before.
  if (SelectedRow() >= 0) Announce(kMsgApplicationRowChosen, kMsgDocumentRowChosen);
  return true;
}

std::string CColorListBox::TipAt(Point local) const {
  COLOR_UNIT colour;
  const int row = RowAt(local);
  // The order counts: the row is known not to be negative before it is cast to unsigned, and
  // `colour` is read only after kColorOK.
  if (!m_Table || row < 0 || m_Table->getByIndex(static_cast<unsigned>(row), &colour) != kColorOK) return {};
  return ColorNameText(colour);
}

bool CColorListBox::ItemIsAcceptable(const widgets::DragItem& item) const {
  return ReadColorDrop(item, m_Kind).has_value();
}

bool CColorListBox::ReceiveDragItem(const widgets::DragItem& item) {
  std::optional<ColorDrop> drop = ReadColorDrop(item, m_Kind);
  if (!drop) return false;
  // The listener gets the address of a local object, so it must copy whatever it needs after the
  // broadcast. True is returned whatever the window does with the drop.
  BroadcastMessage(kMsgColorDropped, &*drop);
  return true;
}

bool CColorListBox::ItemIsAcceptable(const ui::DropData& data) { return ItemIsAcceptable(ColorItemOf(data)); }

void CColorListBox::EnterDropArea(const ui::DropData& data) {
  // DrawImage draws the ring from the highlight state, so entering and leaving both need a repaint
  // to show it or take it away.
  widgets::DropArea::EnterDropArea(ColorItemOf(data));
  Refresh();
}

void CColorListBox::LeaveDropArea() {
  widgets::DropArea::LeaveDropArea();
  Refresh();
}

bool CColorListBox::ReceiveDragItem(const ui::DropData& data, const ui::DropPlace&) {
  return ReceiveDragItem(ColorItemOf(data));
}

void CColorListBox::DrawImage(CairoCanvas& image) {
  DrawCells(image);
  if (!Highlighted()) return;
  // The ring goes over the finished cells, and the pen is put back so that later drawing on this
  // image does not inherit its width or colour.
  PenState saved;
  image.GetPenState(saved);
  image.PenSize(kDropRingPen, kDropRingPen);
  image.RGBForeColor(kBlackColor);
  image.FrameRect(Rect{0, 0, static_cast<std::int16_t>(Frame().bottom - Frame().top),
                       static_cast<std::int16_t>(Frame().right - Frame().left)});
  image.SetPenState(saved);
}

void CColorListBox::ldef(Canvas& port, short message, bool selected, const Rect& cellRect, widgets::Cell cell) {
  if (message != widgets::kListDraw && message != widgets::kListHilite) return;
  if (message == widgets::kListDraw) drawMsg(port, cellRect, cell.v);
  // Inverting has to come after drawMsg, which begins by filling the row with white.
  if (selected) port.InvertRect(cellRect);
}

// Draws both the list's cells and the drag image, so every place is taken from `r`. The row is
// cleared first; without a table or a colour for the row it stays blank.
void CColorListBox::drawMsg(Canvas& port, const Rect& r, int row) {
  port.RGBForeColor(kWhiteColor);
  port.PaintRect(r);
  port.RGBForeColor(kBlackColor);
  COLOR_UNIT colour;
  if (!m_Table || m_Table->getByIndex(static_cast<unsigned>(row), &colour) != kColorOK) return;
  port.TextFont(kSystemFontFamily);
  port.TextFace(0);
  port.TextSize(kNameTextSize);
  port.MoveTo(static_cast<short>(r.left + kNameLeft), static_cast<short>(r.top + kNameBaseline));
  // In a row 200 wide the name gets 173 from 3, so it ends by 176, short of the swatch's frame at
  // 178.
  DrawNameInWidth(port, colour, static_cast<short>(r.right - r.left - kSwatchRoom));
  const Rect swatch{static_cast<std::int16_t>(r.top + 1), static_cast<std::int16_t>(r.right - kSwatchLeftFromRight),
                    static_cast<std::int16_t>(r.bottom - 1),
                    static_cast<std::int16_t>(r.right - kSwatchRightFromRight)};
  DrawSwatch(port, swatch, ScreenColorOf(colour));
  // One unit inside the frame on each side: in the same row the frame spans 178 to 188 and the
  // paint 179 to 187.
  const Rect painted{
      static_cast<std::int16_t>(r.top + kPaintedInset), static_cast<std::int16_t>(r.right - kPaintedLeftFromRight),
      static_cast<std::int16_t>(r.bottom - kPaintedInset), static_cast<std::int16_t>(r.right - kPaintedRightFromRight)};
  if (colour.kind == kColorKindSpot)
    DrawColorPicture(
        port, kSpotColorPictureID,
        {static_cast<std::int16_t>(painted.top + kSpotInsetV), static_cast<std::int16_t>(painted.left + kSpotInsetH),
         static_cast<std::int16_t>(painted.bottom - kSpotInsetV),
         static_cast<std::int16_t>(painted.right - kSpotInsetH)});
  // A picture number of 0 means the model has none. In a row 200 wide the picture spans 189 to
  // 199, just right of the swatch's frame.
  if (const short picture = ModelPictureID(colour.model))
    DrawColorPicture(port, picture,
                     {static_cast<std::int16_t>(painted.top + kModelNarrow),
                      static_cast<std::int16_t>(painted.left - kModelWiden + kModelShift),
                      static_cast<std::int16_t>(painted.bottom - kModelNarrow),
                      static_cast<std::int16_t>(painted.right + kModelWiden + kModelShift)});
}

}  // namespace vorne::toolwindows
