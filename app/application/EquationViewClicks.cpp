// Clicks in the equation pane: a click places the caret, two quick clicks
// close together select a run, a third the whole box; Shift extends; a click
// held and moved drags a selection; a press inside the shown selection that
// moves drags it out of the view; the context click (Control alone, or the right button) opens the
// context menu. The memory of the last click is shared by every view.
#include "app/application/EquationViewPane.h"
#include "app/application/CEqFrameWnd.h"

#include "app/application/MenuBarResource.h"
#include "model/CEqPref.h"
#include "platform/ui/Application.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/UiBackEnd.h"

#include <cstdlib>

namespace vorne {

namespace {

// Two clicks at most this many pixels apart in each direction are close
// enough for a double click.
constexpr int kMultiClickSlop = 4;

bool Near(Point a, Point b) { return std::abs(a.h - b.h) <= kMultiClickSlop && std::abs(a.v - b.v) <= kMultiClickSlop; }

// The caret rectangle in equation coordinates: the current box's inked extent.
bool StrictlyInsideCaret(const CEqEdit& ed, HPoint p) {
  const HRect& f = ed.m_CaretFrame;
  const HRect& b = ed.m_CaretBounds;
  return f.left + b.left < p.x && p.x < f.left + b.right && f.top + b.top < p.y && p.y < f.top + b.bottom;
}

}  // namespace

void EquationViewPane::ClickSelf(const ui::PaneClick& click) {
  ui::LCommander::SwitchTarget(this);
  if (!m_Edit || !m_View) return;
  CEqEdit& ed = *m_Edit;
  ViewClickMemory& memory = SharedViewClicks();
  const HPoint point{click.where.h + m_View->m_ScrollX, click.where.v + m_View->m_ScrollY};
  const bool quick = click.when - memory.lastClickTime < ui::GetDblTime();
  const bool nearLast = Near(click.where, memory.lastClickWhere);
  auto dropDragRegion = [this] {
    vorne::DisposeRgn(m_View->m_DragRgn);
    m_View->m_DragRgn = nullptr;
  };
  auto insideSelection = [this, &click] { return m_View->m_DragRgn && vorne::PtInRgn(click.where, m_View->m_DragRgn); };

  if (click.modifiers & ui::kShiftKey) {
    ed.ed_do_shift_click();
    memory.multiClick = false;
  } else if (click.modifiers == ui::kControlKey) {
    ContextClick(click, point);
  } else if (insideSelection()) {
    // A press in the selection that moves drags it out; one let go is a click.
    if (ClickToDrag(click)) {
      memory.multiClick = false;
      return;
    }
    if (memory.multiClick && quick) {
      ed.ed_do_triple_click();
    } else {
      ed.ed_do_click(point);
      dropDragRegion();
      memory.multiClick = false;
    }
  } else if (m_View->m_DragRgn) {
    if (!ed.ed_do_click(point)) {
      memory.multiClick = false;
    } else {
      dropDragRegion();
      if (quick && nearLast) {
        if (memory.multiClick) {
          ed.ed_do_triple_click();
        } else {
          ed.ed_do_dbl_click();
          memory.multiClick = true;
        }
      } else {
        ed.ed_do_drag();
        memory.multiClick = false;
      }
      ed.m_ActionMgr.m_MergeNext = 0;
    }
  } else {
    if (!ed.ed_do_click(point)) {
      memory.multiClick = false;
    } else {
      if (quick && nearLast && StrictlyInsideCaret(ed, point)) {
        if (memory.multiClick)
          ed.ed_do_triple_click();
        else {
          ed.ed_do_dbl_click();
          memory.multiClick = true;
        }
      } else if (quick && nearLast) {
        memory.multiClick = false;
      } else {
        ed.ed_do_drag();
        memory.multiClick = false;
      }
      ed.m_ActionMgr.m_MergeNext = 0;
    }
  }
  AfterClick(click);
}

void EquationViewPane::AfterClick(const ui::PaneClick& click) {
  CEqEdit& ed = *m_Edit;
  ViewClickMemory& memory = SharedViewClicks();
  // The colour and box last reported; the colour window reads them.
  if (ed.m_CurColor != memory.oldColorIndex || ed.m_CurBox != memory.previousBox) {
    memory.oldColorIndex = ed.m_CurColor;
    memory.previousBox = ed.m_CurBox;
  }
  memory.lastClickTime = click.when;
  memory.lastClickWhere = click.where;
  if (ed.m_ShowNestLevel && ed.m_Root) {
    // The nesting shades mark the current box: all of them are drawn again.
    CEqn::eq_set_all_flag(ed.m_Root, EQF_DRAWN, 0);
    DrawSelf();
  }
  // A click moves the caret as a key does: the character shown follows it.
  if (CEqPref::sShowCurrentCharInfo)
    if (auto* window = dynamic_cast<CEqFrameWnd*>(GetWindow())) window->updateCurrentCharacterInfo();
  ui::LApplication::SetUpdateCommandStatus(true);
  Refresh();
}

void EquationViewPane::ContextClick(const ui::PaneClick& click, HPoint point) {
  if (!m_View->m_DragRgn || !vorne::PtInRgn(click.where, m_View->m_DragRgn)) {
    // Outside the selection the caret moves first; inside it the selection stays.
    m_Edit->ed_do_click(point);
    vorne::DisposeRgn(m_View->m_DragRgn);
    m_View->m_DragRgn = nullptr;
  }
  Refresh();
  EquationContextMenu menu = BuildContextMenu();
  if (!menu.made) return;
  const std::vector<const ui::LMenu*> submenus{&menu.copyAs, &menu.nudge, &menu.alignment};
  const std::int32_t choice = ui::CurrentUiBackEnd().PopUpMenuSelect(*this, menu.main, submenus, click.where);
  if (choice == 0) return;
  const auto menuId = static_cast<ui::ResIDT>(static_cast<std::uint32_t>(choice) >> 16);
  const int item = choice & 0xFFFF;
  const ui::LMenu& chosenMenu = menuId == kContextCopyAsMenuID      ? menu.copyAs
                                : menuId == kContextNudgeMenuID     ? menu.nudge
                                : menuId == kContextAlignmentMenuID ? menu.alignment
                                                                    : menu.main;
  const ui::MenuItem* chosen = chosenMenu.Item(item);
  if (chosen && chosen->command != ui::kCommandNothing) ObeyCommand(chosen->command, nullptr);
}

}  // namespace vorne
