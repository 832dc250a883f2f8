// The layout guides of one node: nest shading, bounds, frames, baselines and
// centre lines, drawn while the equation's display switches ask for them.
#include "app/view/CEqView.h"
#include "app/view/ViewDrawing.h"

using namespace view;

namespace {

// Turns a node's frame, bounds and baseline into overlay marks that depend on the equation's
// display switches. Filled shading goes first so that the thin coloured lines land on top of it.
// The caller's pen state and foreground colour are saved before the first mark and put back after
// the last, so an exit added between those points has to restore them too.
constexpr std::uint16_t kNestCurrentGrey = 0xE700;
constexpr std::uint16_t kNestOtherGrey = 0xD200;
constexpr std::uint16_t kEdgeDarkGrey = 0x8500;
constexpr std::uint16_t kEdgeLightGrey = 0xFD88;
constexpr int kGuideMinimumSize = 4;

}  // namespace

// The bounds are offsets from the frame's top left corner: a frame left of 100 and a bounds left
// of 5 give x 105. The baseline counts down from the frame's top.
void __draw_bound__(CEqn* eqn, vorne::Rect& frameIn, vorne::Rect& bounds, unsigned baseline, CEq* node) {
  if (!eqn || !node) return;
  if (bounds.right - bounds.left < kGuideMinimumSize || bounds.bottom - bounds.top < kGuideMinimumSize) return;
  vorne::Canvas& port = Port();
  vorne::PenState pen;
  port.GetPenState(pen);
  vorne::RGBColor fore = port.ForeColor();
  const bool isRoot = !node->m_Parent || (node == eqn->m_Root && node->m_Type != EQ_ACCENT);
  // A copy, so the accent shift below does not reach the caller's rectangle.
  vorne::Rect frame = frameIn;

  if (eqn->m_ShowNestLevel) {
    if (isRoot && node->m_Type == EQ_MULTIBOX) {
      int grow = eqn->m_ViewRate > 899 ? 5 : 4;
      port.RGBForeColor(Grey(kNestOtherGrey));
      port.FillRect(QdRect(frame.left, frame.top, frame.right + grow, frame.bottom + grow), kGuidePattern);
    } else if (node->m_Type == EQ_BOX) {
      const long l = frame.left + bounds.left, t = frame.top + bounds.top, r = frame.left + bounds.right,
                 b = frame.top + bounds.bottom;
      port.RGBForeColor(Grey(kNestOtherGrey));
      port.FillRect(QdRect(l, t, r, b), kGuidePattern);
      short p = eqn->m_ViewRate > 899 ? 2 : 1;
      port.PenSize(p, p);
      port.PenMode(vorne::patCopy);
      port.RGBForeColor(Grey(kEdgeDarkGrey));
      // Dark runs along the top and left, light along the bottom and right. The last stroke ends p
      // below the dark line's start, so light does not cover that corner.
      port.MoveTo(S16(r + 1), S16(t - 1));
      port.LineTo(S16(l - 1), S16(t - 1));
      port.LineTo(S16(l - 1), S16(b + 1));
      port.RGBForeColor(Grey(kEdgeLightGrey));
      port.LineTo(S16(r + 1), S16(b + 1));
      port.LineTo(S16(r + 1), S16(t - 1 + p));
    }
  }

  port.PenNormal();
  port.PenPat(isRoot ? kGuidePattern : kInnerGuidePattern);
  // An accent on a character gets its parent's top left corner added, unless it has been nudged.
  // All four edges move, so its size stays the same.
  if (node->m_Type == EQ_ACCENT && node->m_Parent && node->m_Parent->m_Type == EQ_CHAR && !node->m_Nudge.x &&
      !node->m_Nudge.y) {
    frame.left = S16(frame.left + node->m_Parent->m_Frame.left);
    frame.right = S16(frame.right + node->m_Parent->m_Frame.left);
    frame.top = S16(frame.top + node->m_Parent->m_Frame.top);
    frame.bottom = S16(frame.bottom + node->m_Parent->m_Frame.top);
  }
  const long l = frame.left + bounds.left, t = frame.top + bounds.top, r = frame.left + bounds.right,
             b = frame.top + bounds.bottom;
  const long y = frame.top + static_cast<long>(baseline);
  if (eqn->m_ShowBounds) {
    port.RGBForeColor(kGuideBlue);
    port.MoveTo(S16(l), S16(t));
    port.LineTo(S16(r), S16(t));
    port.LineTo(S16(r), S16(b));
    port.LineTo(S16(l), S16(b));
    port.LineTo(S16(l), S16(t));
  }
  if (eqn->m_ShowFrames) {
    port.RGBForeColor(kGuideRed);
    port.FrameRect(frame);
  }
  if (eqn->m_ShowBaseline) {
    port.RGBForeColor(kGuideRed);
    Stroke(l - 1, y, frame.right + 1, y);
  }
  if (isRoot && (eqn->m_ShowMasterBaseline || eqn->m_ShowBase)) {
    port.RGBForeColor(kGuideRed);
    Stroke(l, y, frame.right, y);
  }
  // Bounds from 4 to 20 put the centre 12 below the frame's top.
  const long centre = frame.top + Round((bounds.top + bounds.bottom) * 0.5);
  if (eqn->m_ShowCenterLine) {
    port.RGBForeColor(kGuideGreen);
    Stroke(l - 1, centre, r + 1, centre);
  }
  if (isRoot && eqn->m_ShowMasterCenterLine) {
    port.RGBForeColor(kGuideGreen);
    Stroke(l, centre, r, centre);
  }
  port.SetPenState(pen);
  port.RGBForeColor(fore);
}
