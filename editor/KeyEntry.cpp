// One key press that no shortcut took: a movement (extending the selection
// with Shift), a deletion, Return, Tab, or a typed character, with the two
// typing shortcuts for scripts and TeX.
#include "editor/CEqEdit.h"
#include "editor/PaletteGroups.h"
#include "foundation/UtilEvents.h"
#include "platform/core/FrameworkException.h"
#include "platform/ui/KeyCodes.h"

namespace {

// The virtual key codes the editor acts on.
using vorne::ui::kKeyCodeDelete;
using vorne::ui::kKeyCodeDownArrow;
using vorne::ui::kKeyCodeEnd;
using vorne::ui::kKeyCodeEnter;
using vorne::ui::kKeyCodeEscape;
using vorne::ui::kKeyCodeForwardDelete;
using vorne::ui::kKeyCodeHome;
using vorne::ui::kKeyCodeKeypadClear;
using vorne::ui::kKeyCodeLeftArrow;
using vorne::ui::kKeyCodeOption;
using vorne::ui::kKeyCodePageDown;
using vorne::ui::kKeyCodePageUp;
using vorne::ui::kKeyCodeReturn;
using vorne::ui::kKeyCodeRightArrow;
using vorne::ui::kKeyCodeRightOption;
using vorne::ui::kKeyCodeTab;
using vorne::ui::kKeyCodeUpArrow;

// Escape, the keypad's clear key and the function keys do nothing here.
bool IsIgnoredKey(std::uint8_t code) {
  // clang-format off
  switch (code) {
    case kKeyCodeEscape: case kKeyCodeKeypadClear:
    // the function keys and Help
    case 96: case 97: case 98: case 99: case 100: case 101: case 103: case 105:
    case 107: case 109: case 111: case 113: case 114: case 118: case 120: case 122:
      return true;
    default:
      return false;
  }
  // clang-format on
}

bool IsNavigationKey(std::uint8_t code) {
  return code == kKeyCodeHome || code == kKeyCodePageUp || code == kKeyCodeEnd || code == kKeyCodePageDown ||
         (code >= kKeyCodeLeftArrow && code <= kKeyCodeUpArrow);
}

// Keys whose movement goes back towards the start of the equation.
bool MovesBackward(std::uint8_t code) {
  return code == kKeyCodeHome || code == kKeyCodePageUp || code == kKeyCodeLeftArrow || code == kKeyCodeUpArrow;
}

bool OptionHeld() { return is_pressed(kKeyCodeOption) || is_pressed(kKeyCodeRightOption); }

// Steps of the view rate that Shift with Page Up and Page Down take.
constexpr short kViewRateStep = 100;
constexpr short kLowestViewRate = 100;
constexpr short kHighestViewRate = 3200;

bool IsCharacter(const CEq* node, unsigned char c) {
  return node->m_Type == EQ_CHAR && node->m_SubType == EQCHAR_SINGLE && node->m_Code == c;
}
// Whether any guide (baselines, boxes, frames, nesting) is drawn over the equation.
bool ShowsGuides(const CEqn& e) {
  return e.m_ShowBaseline || e.m_ShowNestLevel || e.m_ShowBounds || e.m_ShowFrames || e.m_ShowCenterLine ||
         e.m_ShowMaxWidthLine || e.m_ShowBase || e.m_ShowMasterBaseline || e.m_ShowMasterCenterLine;
}

bool IsTextNode(const CEq* node) { return node->m_Type == EQ_CHAR || node->m_Type == EQ_SPACE; }

// The paste reads the selected characters as TeX.
void ConvertSelectionAsTeX(CEqEdit& ed) { ed.ed_key_commands().EPaste(true); }

// Shift-Return: the TeX just typed before the caret (from its first '\', '{'
// or '$', or from the letter before a '^' or '_') is selected and converted.
void ConvertTypedTeX(CEqEdit& ed) {
  if (ed.m_BlockOn) {
    ConvertSelectionAsTeX(ed);
    return;
  }
  CEq* last = ed.m_CurNode;
  while (last && !IsTextNode(last)) last = last->m_Prev;
  if (!last) return;
  CEq* start = nullptr;
  for (CEq* node = last; node && IsTextNode(node); node = node->m_Prev) {
    if (IsCharacter(node, '\\') || IsCharacter(node, '{') || IsCharacter(node, '$'))
      start = node;
    else if (IsCharacter(node, '^') || IsCharacter(node, '_'))
      start = node->m_Prev ? node->m_Prev : node;
  }
  if (!start) return;
  ed.m_BlockBox1 = ed.m_BlockBox2 = ed.m_CurBox;
  ed.m_BlockNode1 = start->m_Prev;
  ed.m_BlockNode2 = last;
  ed.m_BlockOn = 1;
  ed.ed_set_current_index();
  ConvertSelectionAsTeX(ed);
}

// Shift-^ and Shift-_ after a node make a script, unless TeX is being typed
// (a '$' or '\' earlier in the run of characters before the caret).
void TypeScriptKey(CEqEdit& ed, unsigned char c) {
  for (CEq* node = ed.m_CurNode; node; node = node->m_Prev) {
    if (node->m_Type == EQ_SPACE) continue;
    if (node->m_Type != EQ_CHAR) break;
    if (IsCharacter(node, '$') || IsCharacter(node, '\\')) {
      ed.ed_key_commands().EChar(c);
      return;
    }
  }
  // Script 0 is the superscript, Script 1 the subscript.
  ed.ed_key_commands().ETemplate(kGroupScript, c == '^' ? 0 : 1);
}

}  // namespace

void CEqEdit::ed_do_key(vorne::ui::EventRecord* event) {
  if (!event) return;
  const short modifiers = static_cast<short>(event->modifiers);
  const auto code = static_cast<std::uint8_t>(get_key_code(static_cast<long>(event->message)));
  const auto c = static_cast<unsigned char>(get_char_code(static_cast<long>(event->message)));
  if (IsIgnoredKey(code)) return;
  const bool shift = is_shift_key(modifiers);
  const bool command = is_command_key(modifiers);
  if (IsNavigationKey(code)) {
    if (shift) {
      m_Extending = 1;
      m_Status |= kStatusSkipTemplates;
      if (m_BlockOn && ed_template_child_selected()) {
        // A selected template part is no caret position to extend from: the
        // extension starts beside the template holding it, on the side away
        // from the movement, so that the first step takes in the template.
        if (MovesBackward(code))
          ed_goto_block_end();
        else
          ed_goto_block_begin();
        m_BlockOn = 0;
      }
      if (!m_BlockOn) {
        m_AnchorBox = m_CurBox;
        m_AnchorNode = m_CurNode;
      }
    } else if (OptionHeld()) {
      return;
    }
  }
  KeyCommands& run = ed_key_commands();
  try {
    if (command) {
      // clang-format off
      switch (code) {
        case kKeyCodeHome: case kKeyCodePageUp: case kKeyCodeUpArrow: run.EMove(kActionTop); break;
        case kKeyCodeEnd: case kKeyCodePageDown: case kKeyCodeDownArrow: run.EMove(kActionBottom); break;
        case kKeyCodeLeftArrow: run.EMove(kActionHome); break;
        case kKeyCodeRightArrow: run.EMove(kActionEnd); break;
        default: break;
      }
      // clang-format on
    } else {
      // clang-format off
      switch (code) {
        case kKeyCodeHome: run.EMove(kActionHome); break;
        case kKeyCodeEnd: run.EMove(kActionEnd); break;
        case kKeyCodePageUp:
          if (!shift)
            run.EMove(kActionTop);
          else if (m_ViewRate + kViewRateStep <= kHighestViewRate)
            run.WindowCommand(kCommandViewRateUp);
          break;
        case kKeyCodePageDown:
          if (!shift)
            run.EMove(kActionBottom);
          else if (m_ViewRate - kViewRateStep >= kLowestViewRate)
            run.WindowCommand(kCommandViewRateDown);
          break;
        case kKeyCodeLeftArrow: run.EMove(kActionLeft); break;
        case kKeyCodeRightArrow: run.EMove(kActionRight); break;
        case kKeyCodeDownArrow: run.EMove(kActionDown); break;
        case kKeyCodeUpArrow: run.EMove(kActionUp); break;
        case kKeyCodeReturn: case kKeyCodeEnter:
          if (shift)
            ConvertTypedTeX(*this);
          else
            run.EReturn();
          break;
        case kKeyCodeTab: run.EMove(shift ? kActionBackTab : kActionTab); break;
        case kKeyCodeDelete: run.EBackDelete(); break;
        case kKeyCodeForwardDelete: run.EDel(); break;
        default:
          if (shift && (c == '^' || c == '_') && m_CurNode)
            TypeScriptKey(*this, c);
          else
            run.EChar(c);
          break;
      }
      // clang-format on
      // The edit marked the nodes it changed to be drawn again, and the view
      // draws again those that moved; the rest it copies from the last image.
      // Guides are drawn across the nodes from every box's extent: with any
      // shown, the whole equation is drawn again.
      if (m_Root && ShowsGuides(*this)) eq_set_all_flag(m_Root, EQF_DRAWN, 0);
    }
    if (m_Extending) {
      ed_set_blocking();
      ed_set_current_index();
    }
    m_Status |= kStatusRestyle;
    ed_set_current_index();
    ed_set_current_style();
    ed_set_caret_pos();
    if (!command && code != kKeyCodeUpArrow && code != kKeyCodeDownArrow) ed_set_ref_caret_pos();
    m_Extending = 0;
    m_Status &= static_cast<std::uint8_t>(~kStatusSkipTemplates);
  } catch (const vorne::FrameworkException&) {
    // The key ends here; what it changed so far stays, and no extension is left half open.
    m_Extending = 0;
    m_Status &= static_cast<std::uint8_t>(~kStatusSkipTemplates);
  }
}
