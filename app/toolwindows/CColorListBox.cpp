#include "app/toolwindows/CColorListBox.h"

#include "app/toolwindows/ColorDrawing.h"
#include "app/toolwindows/ColorFields.h"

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
constexpr short kMarkTextSize = 8;  // the model letter beside the swatch
constexpr short kMarkLeftFromRight = 10;

// 'clri' from the program: the source list's number and the row, 32 bits each, big-endian.
constexpr std::size_t kOwnDragBytes = 8;
// application/x-color: red, green, blue and alpha, 16 bits each, in the sender's byte order.
constexpr std::size_t kOtherProgramColorBytes = 8;

void PutWord(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

std::uint32_t Word(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

char ModelMark(std::int16_t model) {
  switch (model) {
    case kColorModelRGB:
    case kColorModelHexRGB: return 'R';
    case kColorModelCMYK: return 'C';
    case kColorModelGray: return 'G';
    default: return 0;
  }
}

}  // namespace

std::string ColorDragBytes(ColorList source, int row) {
  std::string bytes;
  PutWord(bytes, static_cast<std::uint32_t>(source));
  PutWord(bytes, static_cast<std::uint32_t>(row));
  return bytes;
}

std::optional<ColorDrop> ReadColorDrop(const widgets::DragItem& item, ColorList target) {
  if (target != ColorList::Application && target != ColorList::Document) return std::nullopt;
  ColorDrop drop;
  drop.target = target;
  if (item.fromThisProgram && item.Has(widgets::kFlavorColor)) {
    const std::string& bytes = item.flavors.at(widgets::kFlavorColor);
    if (bytes.size() != kOwnDragBytes) return std::nullopt;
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
    std::memcpy(v, bytes.data(), sizeof v);
    drop.outside = RGBColor{v[0], v[1], v[2]};
    return drop;
  }
  return std::nullopt;
}

CColorListBox::CColorListBox(const ui::PaneDescription& description) : CLDEF(description) {
  SetOnlyOne(true);
  SetCellSize(static_cast<short>(description.frame.right - description.frame.left), kRowHeight);
}

void CColorListBox::setColorListSort(int kind) {
  m_Kind = kind == 1 ? ColorList::Application : kind == 2 ? ColorList::Document : ColorList::None;
}

void CColorListBox::refreshColorList() {
  m_RowCount = m_Table ? static_cast<int>(m_Table->getUsedCount()) : 0;
  SetDataSize(static_cast<short>(std::min(m_RowCount, 0x7FFF)), 1);
  Refresh();
}

int CColorListBox::SelectedRow() const {
  widgets::Cell cell;
  return GetFirstSelectCell(cell) ? cell.v : -1;
}

void CColorListBox::SelectRow(int row) {
  if (row < 0 || row >= Rows()) {
    SetDataSize(Rows(), Columns());
    Refresh();
    return;
  }
  select_one_cell({static_cast<std::int16_t>(row), 0});
}

void CColorListBox::setCurrentColor(unsigned uid) {
  if (!m_Table) return;
  const int index = m_Table->getIndexFromUID(uid);
  if (index >= 0) SelectRow(index);
}

void CColorListBox::autoScroll() {
  const int row = SelectedRow();
  if (row >= 0) make_cell_visible({static_cast<std::int16_t>(row), 0});
}

int CColorListBox::RowAt(Point local) const {
  if (local.v < 0) return -1;
  const int row = VisibleCells().top + local.v / kRowHeight;
  return row < Rows() ? row : -1;
}

void CColorListBox::Announce(ui::MessageT application, ui::MessageT document) {
  if (m_Kind == ColorList::Application) BroadcastMessage(application, this);
  if (m_Kind == ColorList::Document) BroadcastMessage(document, this);
}

void CColorListBox::ClickSelf(const ui::PaneClick& click) {
  if (ui::LCommander::GetTarget() != this) {
    ui::LCommander::SwitchTarget(this);
    Announce(kMsgApplicationListTarget, kMsgDocumentListTarget);
  }
  // A click below the last row keeps the former selection.
  const int row = RowAt(click.where);
  if (row < 0) return;
  SelectRow(row);
  Announce(kMsgApplicationRowChosen, kMsgDocumentRowChosen);
  if (click.clickCount >= 2) Announce(kMsgApplicationDoubleClick, kMsgDocumentDoubleClick);
}

bool CColorListBox::HandleKeyPress(const ui::KeyPress& key) {
  if (!is_navigation_key(static_cast<unsigned char>(key.character))) return CLDEF::HandleKeyPress(key);
  if (SelectedRow() < 0 && Rows() > 0) SelectRow(0);
  do_navigation_key(key);
  Refresh();
  if (SelectedRow() >= 0) Announce(kMsgApplicationRowChosen, kMsgDocumentRowChosen);
  return true;
}

std::string CColorListBox::TipAt(Point local) const {
  COLOR_UNIT colour;
  const int row = RowAt(local);
  if (!m_Table || row < 0 || m_Table->getByIndex(static_cast<unsigned>(row), &colour) != kColorOK) return {};
  return ColorNameText(colour);
}

bool CColorListBox::ItemIsAcceptable(const widgets::DragItem& item) const {
  return ReadColorDrop(item, m_Kind).has_value();
}

bool CColorListBox::ReceiveDragItem(const widgets::DragItem& item) {
  std::optional<ColorDrop> drop = ReadColorDrop(item, m_Kind);
  if (!drop) return false;
  BroadcastMessage(kMsgColorDropped, &*drop);
  return true;
}

void CColorListBox::ldef(Canvas& port, short message, bool selected, const Rect& cellRect, widgets::Cell cell) {
  if (message != widgets::kListDraw && message != widgets::kListHilite) return;
  if (message == widgets::kListDraw) drawMsg(port, cellRect, cell.v);
  if (selected) port.InvertRect(cellRect);
}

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
  DrawNameInWidth(port, colour, static_cast<short>(r.right - r.left - kSwatchRoom));
  const Rect swatch{static_cast<std::int16_t>(r.top + 1), static_cast<std::int16_t>(r.right - kSwatchLeftFromRight),
                    static_cast<std::int16_t>(r.bottom - 1),
                    static_cast<std::int16_t>(r.right - kSwatchRightFromRight)};
  DrawSwatch(port, swatch, ScreenColorOf(colour));
  // The model's letter beside the swatch, underlined for a spot colour.
  if (const char mark = ModelMark(colour.model)) {
    port.TextSize(kMarkTextSize);
    port.TextFace(colour.kind == kColorKindSpot ? 4 : 0);
    port.MoveTo(static_cast<short>(r.right - kMarkLeftFromRight), static_cast<short>(r.top + kNameBaseline));
    port.DrawChar(mark);
    port.TextFace(0);
  }
}

}  // namespace vorne::toolwindows
