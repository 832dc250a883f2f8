// Clicks and drags: a click places the caret (or picks a template part), a
// double click selects a run of one kind, a triple click the whole box, and
// a drag or Shift-click selects from the anchor to the mouse, scrolling the
// view when the mouse leaves it.
#include "editor/CEqEdit.h"
#include "editor/EditorHooks.h"
#include "editor/EditorMouse.h"
#include "editor/HitAreas.h"
#include "editor/TreeSteps.h"
#include "foundation/UtilEvents.h"
#include "model/CEqDraw.h"
#include "platform/core/FrameworkException.h"

#include <algorithm>
#include <cstdlib>

using namespace tree_steps;

namespace {

// A click on a template part selects it only when it is quick and still.
constexpr std::uint32_t kPartClickTicks = 60;
constexpr std::int32_t kPartClickSlop = 2;  // pixels the mouse may move

// Automatic scrolling while dragging outside the view: steps grow with the distance.
constexpr std::int32_t kScrollStepNear = 5;
constexpr std::int32_t kScrollStepFar = 10;
constexpr std::int32_t kScrollStepFarther = 15;
constexpr std::int32_t kScrollBandFar = 50;
constexpr std::int32_t kScrollBandFarther = 100;

bool OptionKeyHeld() { return is_pressed(vorne::ui::kKeyCodeOption) || is_pressed(vorne::ui::kKeyCodeRightOption); }

bool IsTemplatePart(const CEq* node) {
  return node && node->m_Parent && (node->m_Parent->m_Type == EQ_TEMPLATE || node->m_Parent->m_Type == EQ_CHAR);
}

bool QuickStillClick() {
  EditorMouse& mouse = ed_mouse();
  EditorClock& clock = ed_clock();
  const std::uint32_t start = clock.TickCount();
  const HPoint first = mouse.WhereInView();
  while (mouse.StillDown()) {
    const HPoint now = mouse.WhereInView();
    if (std::abs(now.x - first.x) > kPartClickSlop || std::abs(now.y - first.y) > kPartClickSlop) return false;
    if (clock.TickCount() - start > kPartClickTicks) return false;
  }
  return clock.TickCount() - start <= kPartClickTicks;
}

std::int32_t ScrollStep(std::int32_t at, std::int32_t low, std::int32_t high) {
  auto step = [](std::int32_t distance) {
    if (distance > kScrollBandFarther) return kScrollStepFarther;
    if (distance > kScrollBandFar) return kScrollStepFar;
    return kScrollStepNear;
  };
  if (at < low) return -step(low - at);
  if (at > high) return step(at - high);
  return 0;
}

// From s up to the node that stands directly in `box`, or in a line of the
// multibox that holds `box` when it is a line; null when s is not inside.
CEq* ClimbTo(CEq* s, CEq* box) {
  CEq* lines = box->m_Parent && box->m_Parent->m_Type == EQ_MULTIBOX ? box->m_Parent : nullptr;
  for (CEq* node = s; node && node->m_Parent; node = node->m_Parent) {
    CEq* parent = node->m_Parent;
    if (lines ? (parent->m_Parent == lines && IsBox(parent)) : parent == box) return node;
  }
  return nullptr;
}

bool LinesOfOneMultibox(const CEq* a, const CEq* b) {
  return a && b && a->m_Parent && a->m_Parent == b->m_Parent && a->m_Parent->m_Type == EQ_MULTIBOX;
}

// Selects the nodes after `before` up to `last` in one box, anchored at the
// box's start, and shows the result.
void SelectRunInBox(CEqEdit& ed, CEq* box, CEq* before, CEq* last) {
  ed.m_BlockOn = 1;
  ed.m_BlockBox1 = ed.m_BlockBox2 = box;
  ed.m_BlockNode1 = before;
  ed.m_BlockNode2 = last;
  ed.m_CurNode = nullptr;
  ed.m_AnchorBox = box;
  ed.m_AnchorNode = nullptr;
  ed.ed_refresh_after_change();
  ed.ed_show_caret();
}

}  // namespace

void CEqEdit::ed_set_blocking() {
  m_BlockBox2 = m_CurBox;
  m_BlockNode2 = m_CurNode;
  if (m_AnchorBox && m_AnchorBox == m_CurBox && !m_CurBox->m_Child) {
    m_AnchorBox = m_AnchorNode = nullptr;
    m_Extending = 0;
    m_BlockOn = 0;
    return;
  }
  if (!m_CurBox) return;
  // Without an anchor that the caret's box holds (a selection made whole, a
  // template filled with a kept selection), there is nothing to extend from:
  // the selection would join two unrelated ends. The caret stays where it is.
  auto noExtension = [this] {
    m_AnchorBox = m_AnchorNode = nullptr;
    m_BlockOn = 0;
  };
  if (!m_AnchorBox) {
    noExtension();
    return;
  }
  if (LinesOfOneMultibox(m_AnchorBox, m_CurBox)) {
    m_BlockBox1 = m_AnchorBox;
    m_BlockNode1 = m_AnchorNode;
  } else {
    CEq* s = m_AnchorNode ? m_AnchorNode : (m_AnchorBox->m_Child ? m_AnchorBox->m_Child : m_AnchorBox->m_Parent);
    CEq* e = ClimbTo(s, m_CurBox);
    if (!e) {
      noExtension();
      return;
    }
    m_BlockBox1 = e->m_Parent;
    m_BlockNode1 = (e->m_Parent == m_AnchorBox && !m_AnchorNode) ? nullptr : e;
  }
  if (m_BlockBox1 == m_BlockBox2 && m_BlockNode1 == m_BlockNode2) {
    m_AnchorBox = m_AnchorNode = nullptr;
    m_Extending = 0;
    m_BlockOn = 0;
  } else {
    m_BlockOn = 1;
  }
}

bool CEqEdit::ed_do_click(HPoint pt) {
  if (!m_Root) {
    m_AnchorBox = m_AnchorNode = nullptr;
    ed_show_caret();
    return false;
  }
  ed_hide_caret();
  const bool option = OptionKeyHeld();
  const unsigned char objects = option ? 1 : 0;
  CEq* box = nullptr;
  CEq* node = nullptr;
  bool hit = false;

  // Nudged nodes are hit where they are drawn, before anything else.
  for (CEqNudgeNode* item = m_NudgeList.First(); item && !hit; item = m_NudgeList.Next(item)) {
    CEq* nudged = item->m_Eq;
    vorne::ThrowIfNot(nudged != nullptr);
    HRect origin = nudged->m_Frame, bounds;
    if (nudged->m_Parent) eq_get_frame_nudge(nudged->m_Parent, origin, bounds);
    const hit_areas::Area drawn = hit_areas::Offset(
        hit_areas::Area::Of(nudged->m_Frame), eq_scale_nudge(nudged->m_Nudge.x), eq_scale_nudge(nudged->m_Nudge.y));
    hit = hit_areas::HitFrame(nudged, drawn, hit_areas::Area::Of(origin), pt, objects, true, box, node);
  }
  if (hit) {
    if (IsTemplatePart(node)) {
      m_BlockBox1 = m_BlockBox2 = m_BlockNode1 = m_BlockNode2 = nullptr;
      m_BlockOn = 1;
    } else {
      m_BlockOn = 0;
    }
  } else {
    CEq* partBox = nullptr;
    CEq* part = nullptr;
    const bool inside = ed_get_node_in_frame(partBox, part, m_Root, m_Root->m_Frame, pt, 1);
    if (inside && IsTemplatePart(part) && (option || QuickStillClick())) {
      box = partBox;
      node = part;
      m_BlockBox1 = m_BlockBox2 = partBox;
      m_BlockNode1 = m_BlockNode2 = part;
      m_BlockOn = 1;
    } else if (option) {
      if (!inside) {
        m_AnchorBox = m_AnchorNode = nullptr;
        ed_show_caret();
        return false;
      }
      // Away from the parts, Option selects the whole box under the click.
      box = partBox;
      node = nullptr;
      m_BlockBox1 = m_BlockBox2 = partBox;
      m_BlockNode1 = m_BlockNode2 = nullptr;
      m_BlockOn = 1;
    } else {
      if (!ed_get_node_in_frame(box, node, m_Root, m_Root->m_Frame, pt, 0)) {
        m_AnchorBox = m_AnchorNode = nullptr;
        ed_show_caret();
        return false;
      }
      m_BlockOn = 0;
    }
  }
  if (box) m_CurBox = box;
  m_CurNode = node;
  m_AnchorBox = box;
  m_AnchorNode = node;
  ed_refresh_after_change();
  ed_show_caret();
  return true;
}

bool CEqEdit::ed_do_dbl_click() {
  CEq* box = m_CurBox;
  if (!box || !box->m_Child) return false;
  CEq* node = m_CurNode ? m_CurNode : box->m_Child;
  // On a selected template part the run is that of the template (or character) holding it.
  if (IsTemplatePart(node) && node->m_Parent->m_Parent == box) node = node->m_Parent;
  if (node->m_Parent != box) return false;
  CEq* first = node;
  while (first->m_Prev && first->m_Prev->m_Type == node->m_Type) first = first->m_Prev;
  CEq* last = node;
  while (last->m_Next && last->m_Next->m_Type == node->m_Type) last = last->m_Next;
  SelectRunInBox(*this, box, first->m_Prev, last);
  return true;
}

bool CEqEdit::ed_do_triple_click() {
  CEq* box = m_CurBox;
  if (!box) return false;
  SelectRunInBox(*this, box, nullptr, LastChild(box));
  return true;
}

bool CEqEdit::ed_do_shift_click() {
  m_Extending = 1;
  if (!m_BlockOn) {
    m_AnchorBox = m_CurBox;
    m_AnchorNode = m_CurNode;
  }
  ed_do_drag();
  m_Extending = 0;
  return true;
}

bool CEqEdit::ed_do_drag() {
  if (!m_Draw || (m_BlockOn && ed_template_child_selected())) return false;
  CEq* const startBox = m_CurBox;
  CEq* const startNode = m_CurNode;
  auto backToStartingCaret = [&] {
    m_BlockOn = 0;
    m_CurBox = startBox;
    m_CurNode = startNode;
  };
  EditorMouse& mouse = ed_mouse();
  bool firstPass = true;
  HPoint last;
  while (mouse.StillDown()) {
    const HPoint where = mouse.WhereInView();
    const std::int32_t scrollX = m_Draw->m_ScrollX, scrollY = m_Draw->m_ScrollY;
    const std::int32_t dx = ScrollStep(where.x, m_WorkRect.left, m_WorkRect.right);
    const std::int32_t dy = ScrollStep(where.y, m_WorkRect.top, m_WorkRect.bottom);
    if (dx || dy) m_Draw->eq_offset_scroll(dx, dy);
    const bool scrolled = m_Draw->m_ScrollX != scrollX || m_Draw->m_ScrollY != scrollY;
    if (scrolled) {
      ed_hide_caret();
      m_Draw->eq_draw_equation(1);
      ed_show_caret();
    }
    ed_caret();
    if (!firstPass && where == last && !scrolled) continue;
    firstPass = false;
    last = where;

    const HPoint point{std::max(0, where.x + m_Draw->m_ScrollX), std::max(0, where.y + m_Draw->m_ScrollY)};
    ed_hide_caret();
    CEq* box = nullptr;
    CEq* node = nullptr;
    if (ed_get_ascend_node(box, node, m_AnchorBox, point)) {
      CEq* anchor = m_AnchorBox;
      if (box == anchor && (!anchor->m_Child || node == m_AnchorNode)) {
        backToStartingCaret();
      } else {
        m_BlockBox2 = box;
        m_BlockNode2 = node;
        if (LinesOfOneMultibox(anchor, box)) {
          m_BlockBox1 = anchor;
          m_BlockNode1 = m_AnchorNode;
        } else {
          CEq* s = m_AnchorNode ? m_AnchorNode : (anchor->m_Child ? anchor->m_Child : anchor->m_Parent);
          CEq* e = ClimbTo(s, box);
          if (!e) {
            // The anchor is not inside what the pointer reached: no selection joins them.
            m_BlockBox1 = nullptr;
          } else {
            m_BlockBox1 = e->m_Parent;
            m_BlockNode1 = (e->m_Parent == anchor && !m_AnchorNode) ? nullptr : e;
            // An anchor in the left half of a structure selects the structure whole.
            if (m_BlockNode1) {
              HRect sFrame, eFrame, bounds;
              eq_get_rect(s, sFrame, bounds);
              eq_get_rect(e, eFrame, bounds);
              if (sFrame.right < (eFrame.left + eFrame.right) / 2) m_BlockNode1 = e->m_Prev;
            }
          }
        }
        if (!m_BlockBox1 || (m_BlockBox1 == m_BlockBox2 && m_BlockNode1 == m_BlockNode2))
          backToStartingCaret();
        else
          m_BlockOn = 1;
      }
    }
    ed_refresh_after_change();
    ed_show_caret();
  }
  if (m_BlockOn && !ed_template_child_selected()) {
    if (m_BlockBox2) m_CurBox = m_BlockBox2;
    m_CurNode = m_BlockNode2;
  }
  ed_refresh_after_change();
  // New nodes take the colour of what was selected; no node's own colour changes.
  CEqn::m_CurColor = static_cast<std::int32_t>(m_CurColor);
  return true;
}
