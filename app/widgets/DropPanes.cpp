#include "app/widgets/DropPanes.h"

#include "editor/CEqEdit.h"

#include <cstring>

namespace vorne::widgets {

namespace {

// A clip index is a 32-bit number in the machine's order, as the clip list wrote it.
constexpr std::size_t kClipIndexBytes = 4;
// The drop highlight: a two-pixel ring inside the pane.
constexpr short kHighlightPen = 2;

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
  BroadcastMessage(kMsgClipDropped, &index);
  return true;
}

void CBevelButton::DrawButton(Canvas& port) const {
  const Rect r = LocalFrame(*this);
  port.EraseRect(r);
  port.FrameRect(r);
  if (Highlighted()) DrawHighlight(port, r);
}

void CColorPane::DrawSwatch(Canvas& port) const {
  const Rect r = LocalFrame(*this);
  const RGBColor saved = port.ForeColor();
  port.RGBForeColor(m_Color);
  port.PaintRect(r);
  port.RGBForeColor(saved);
  port.FrameRect(r);
  if (Highlighted()) DrawHighlight(port, r);
}

}  // namespace vorne::widgets
