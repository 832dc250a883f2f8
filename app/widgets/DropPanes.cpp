/*
 * Lets a button take a dragged math clip and a swatch show that it is a colour target. A desktop
 * drag reaches CBevelButton as DropData, is turned into a DragItem by ClipItemOf and goes through
 * DropArea::Drop, which checks it, hands it over and clears the highlight. DropArea keeps the
 * highlight flag that both panes read when they draw, so a change to it shows only after a redraw.
 */
#include "app/widgets/DropPanes.h"

#include "editor/CEqEdit.h"
#include "platform/text/MacRoman.h"

#include <cstring>

namespace vorne::widgets {

namespace {

// A clip index is a 32-bit number in the machine's order, as the clip list wrote it.
constexpr std::size_t kClipIndexBytes = 4;
// The drop highlight: a two-pixel ring inside the pane.
constexpr short kHighlightPen = 2;
// A label's baseline below the button's middle puts the letters' middle there.
constexpr short kLabelBaselineBelowMiddle = 4;
constexpr RGBColor kDisabledLabelColor{0x9999, 0x9999, 0x9999};

Rect LocalFrame(const ui::LPane& pane) {
  return {0, 0, static_cast<std::int16_t>(pane.Frame().bottom - pane.Frame().top),
          static_cast<std::int16_t>(pane.Frame().right - pane.Frame().left)};
}

void DrawHighlight(Canvas& port, const Rect& r) {
  PenState saved;
  port.GetPenState(saved);
  port.PenSize(kHighlightPen, kHighlightPen);
  port.FrameRect(r);
  port.SetPenState(saved);
}

}  // namespace

bool DropArea::Drop(const DragItem& item) {
  const bool taken = ItemIsAcceptable(item) && ReceiveDragItem(item);
  LeaveDropArea();
  return taken;
}

bool CBevelButton::ReceiveDragItem(const DragItem& item) {
  // The index means something only to the math-clip window of this program.
  if (!item.fromThisProgram) return false;
  const auto found = item.flavors.find(kFlavorClipIndex);
  if (found == item.flavors.end() || found->second.size() != kClipIndexBytes) return false;
  std::int32_t index = 0;
  std::memcpy(&index, found->second.data(), kClipIndexBytes);
  if (index < 0 || index >= CEqEdit::m_EqMacroHotKey.Count()) return false;
  Refresh();
  // The parameter points to a local variable, so a listener must copy the index before the
  // broadcast returns.
  BroadcastMessage(kMsgClipDropped, &index);
  return true;
}

namespace {

DragItem ClipItemOf(const ui::DropData& data) {
  DragItem item;
  item.fromThisProgram = data.FromThisProgram();
  // The bytes change key here, from the drag layer's flavour to the one DragItem users look up;
  // without them the map stays empty and the item is refused.
  if (std::optional<ui::FlavorBytes> bytes = data.FlavorData(ui::kFlavorClip))
    item.flavors[kFlavorClipIndex] = std::string(bytes->begin(), bytes->end());
  return item;
}

}  // namespace

bool CBevelButton::ItemIsAcceptable(const ui::DropData& data) {
  // The enabled state is checked here, not in the DragItem form.
  return IsEnabled() && data.FromThisProgram() && data.HasFlavor(ui::kFlavorClip);
}

bool CBevelButton::ReceiveDragItem(const ui::DropData& data, const ui::DropPlace&) {
  return ItemIsAcceptable(data) && Drop(ClipItemOf(data));
}

void CBevelButton::EnterDropArea(const ui::DropData& data) {
  DropArea::EnterDropArea(ClipItemOf(data));
  Refresh();
}

void CBevelButton::LeaveDropArea() {
  // The qualifier matters: without it this method would call itself without end.
  DropArea::LeaveDropArea();
  Refresh();
}

void CBevelButton::ClickSelf(const ui::PaneClick&) {
  if (IsEnabled()) BroadcastMessage(GetPaneID(), this);
}

void CBevelButton::DrawButton(Canvas& port) const {
  const Rect r = LocalFrame(*this);
  port.EraseRect(r);
  port.FrameRect(r);
  if (!GetDescriptor().empty()) {
    // The label, centred, dimmed while the button is off.
    const std::string label = Utf8ToMacRoman(GetDescriptor());
    const short width = port.TextWidth(label.data(), 0, static_cast<short>(label.size()));
    port.RGBForeColor(IsEnabled() ? kBlackColor : kDisabledLabelColor);
    // LocalFrame starts at 0, so right and bottom are the width and height: a 30-pixel label in a
    // pane 80 wide and 20 high starts at 25 on baseline 14.
    port.MoveTo(static_cast<short>((r.right - width) / 2),
                static_cast<short>(r.bottom / 2 + kLabelBaselineBelowMiddle));
    port.DrawText(label.data(), 0, static_cast<short>(label.size()));
    port.RGBForeColor(kBlackColor);
  }
  if (Highlighted()) DrawHighlight(port, r);
}

void CColorPane::DrawSwatch(Canvas& port) const {
  const Rect r = LocalFrame(*this);
  const RGBColor saved = port.ForeColor();
  port.RGBForeColor(m_Color);
  port.PaintRect(r);
  // The port's own colour returns before the frame and the ring are drawn, so they do not take the
  // swatch's colour.
  port.RGBForeColor(saved);
  port.FrameRect(r);
  if (Highlighted()) DrawHighlight(port, r);
}

}  // namespace vorne::widgets
