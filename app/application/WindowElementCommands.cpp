// The element commands of the document window: rules above and below lines,
// the alignment cycles of fences, scripts, roots and large operators, fence
// heights, box heights, integrals, limits and matrices, and the element
// dialogs. The searches around the editing position are shared with the
// command status.
#include "app/toolwindows/CColorWindow.h"
#include "app/application/WindowCommandNumbers.h"
#include "app/application/WindowCommandParts.h"
#include "app/dialogs/ElementDialogIds.h"
#include "app/dialogs/ElementDialogLoops.h"
#include "app/dialogs/ShapeDialogLoops.h"
#include "editor/PaletteDialogPanes.h"
#include "app/widgets/DialogFailure.h"
#include "model/EqNames.h"
#include "editor/MatrixActions.h"
#include "platform/core/FrameworkException.h"
#include "platform/text/MacRoman.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/Menus.h"
#include "foundation/TextIds.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace vorne {

namespace {

// Shifting the masked flags right by 18 turns bit 20 into 4 and bit 21 into 8, the same numbers as
// kThinRule and kThickRule, so a rule read from a box compares directly with them.
constexpr std::uint32_t kBoxRuleShift = 18;  // rule values 4 and 8 live in bits 20 and 21
constexpr std::uint32_t kBoxRuleBits = 0x300000;
// The height mode sits in the two bits just below the rule bits. Both share the box's m_Flags, so
// a read has to mask before it shifts.
constexpr std::uint32_t kBoxHeightLowBit = 0x40000;   // bit 18
constexpr std::uint32_t kBoxHeightHighBit = 0x80000;  // bit 19
constexpr std::int32_t kThinRule = 4;
constexpr std::int32_t kThickRule = 8;
// The fence alignments cycle through 0 to 5; values above are old ones.
constexpr std::int32_t kLastFenceAlignment = 5;
// Alignments from here up fall outside the cycle; the cycle command maps them back to 3 or 0 by
// the kind of bar the fence has.
constexpr std::int32_t kFirstOldFenceAlignment = 6;
constexpr std::int32_t kOldFenceAlignmentOfLine = 3;
// Stretchy shapes that draw a fence's bar as a line.
constexpr std::int32_t kLineBars[] = {22, 24, 57};

const std::initializer_list<int> kFences = {EQTEMP_left_right, EQTEMP_left, EQTEMP_right, EQTEMP_mid};
// NearestFence takes this list when its caller asks it to pass over mid fences.
const std::initializer_list<int> kFencesWithoutMid = {EQTEMP_left_right, EQTEMP_left, EQTEMP_right};
// These fences lie above or below their content, so the height dialog command opens the width
// dialog for them.
const std::initializer_list<int> kHorizontalFences = {EQTEMP_over, EQTEMP_under, EQTEMP_upper_horizontal,
                                                      EQTEMP_lower_horizontal};
const std::initializer_list<int> kScripts = {15, 16, 17, 18, 19, 20};
const std::initializer_list<int> kAlignmentList = {6,  7,  8,  9,  10, 11, 12, 13, 14, 45, 46,
                                                   43, 44, 54, 55, 60, 3,  4,  57, 61, 62};
const std::initializer_list<int> kLargeOperators = {30, 31, 32, 33, 34, 35, 36, 37, 38, 39};

// The matrix group of the palettes and its new-matrix item.
constexpr short kMatrixPaletteGroup = 13;
constexpr short kNewMatrixItem = 11;

// Accepts null, so a neighbour such as m_Prev can be tested without a check of its own.
bool IsBox(const CEq* n) { return n && n->m_Type == EQ_BOX; }

// The rule a box takes when the command names none. A multibox's lines could
// once ask for the thin one through a layout word that nothing ever set; the
// word is gone with the multibox's other unused words, and the rule stays.
std::int32_t DefaultRule() { return kThickRule; }

// The rule command on a box: toggled (0 when it has one, else the default) or set.
void SetRule(CEqEdit& edit, CEq* box, ui::CommandT command, ui::CommandT toggle, ui::CommandT thin) {
  // The toggle looks at the box's present rule: a box with rule 4 or 8 goes to 0, and one with 0
  // goes to 8. The other two commands set 4 or 8 whatever the box had.
  std::int32_t rule = command == toggle ? (BoxRule(box) ? 0 : DefaultRule()) : command == thin ? kThinRule : kThickRule;
  edit.EBoxUnderline(box, rule);
  FullRelayout(edit);
}

// A missing bar counts as a line. Otherwise the bar must be an EQ_VARIABLE node whose subtype is
// in kLineBars; a node of another type is not a line, whatever its subtype.
bool IsLineBar(const CEq* bar) {
  if (!bar) return true;
  if (bar->m_Type != EQ_VARIABLE) return false;
  for (std::int32_t kind : kLineBars)
    if (bar->m_SubType == kind) return true;
  return false;
}

// The index counts from zero: 0 is the first child. A null node or a chain that ends early gives
// null, which IsLineBar accepts.
CEq* Child(CEq* node, int index) {
  CEq* c = node ? node->m_Child : nullptr;
  for (int i = 0; c && i < index; ++i) c = c->m_Next;
  return c;
}

void Request(CEqFrameWnd& window, ui::CommandT command) {
  window.Requests().Record(WindowRequestKind::ElementDialog, command);
}

// The menu bar's text of a command, without the ellipsis that promises a dialog.
std::string MenuTextOf(ui::CommandT command) {
  // The three UTF-8 bytes of the ellipsis character. Three full stops at the end of an item would
  // not match and would stay.
  constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
  for (const ui::LMenu& menu : ui::TheMenuBar().Menus())
    for (const ui::MenuItem& item : menu.Items())
      if (item.command == command) {
        // The text is copied, so cutting off the ellipsis leaves the menu item as it was.
        std::string text = item.text;
        if (text.ends_with(kEllipsis)) text.resize(text.size() - kEllipsis.size());
        return text;
      }
  // Reached when no item of the menus searched carries the command; the words still fit the
  // sentence built around the name.
  return "This command";
}

// A dialog this version does not have: the user is told so, instead of the
// item doing nothing.
void TellDialogNotAvailable(CEqFrameWnd& window, ui::CommandT command) {
  Request(window, command);
  // The name is joined with curly quotes in UTF-8 and the whole sentence converted once to Mac
  // Roman. It has to be set before ShowAlert, which displays it.
  ParamText(Utf8ToMacRoman("\xE2\x80\x9C" + MenuTextOf(command) + "\xE2\x80\x9D is not available in this version."));
  ShowAlert(AlertKind::Note, texts::kMessageAlertId);
}

std::string ElementName(const CEq* templ) { return templ ? eq_template_name(templ->m_SubType) : std::string(); }

// Runs a dialog loop of the window; a dialog that cannot be made is reported
// and changes nothing.
CommandEnding RunLoop(ui::ResIDT description, const std::function<bool()>& loop) {
  // Starts as false, so a dialog that fails before its loop returns ends as Show and the equation
  // is not laid out again.
  bool refresh = false;
  widgets::RunDialogCommand(description, [&] { refresh = loop(); });
  return refresh ? CommandEnding::Refresh : CommandEnding::Show;
}

// Handles the commands that open an element dialog. An empty result means the command is not one
// of them and ElementCommand goes on to its own switch; Show means it was handled but there was no
// element to work on, or the dialog asked for no refresh.
CommandResult ElementDialogCommand(CEqFrameWnd& window, ui::CommandT command, CEqEdit& edit) {
  switch (command) {
    case kCmdLineSpacing: {
      if (!edit.m_CurBox) return CommandEnding::Show;
      // The session is a local that the lambda holds by reference, so the loop has to finish
      // before this case returns.
      dialogs::ElementDialogSession session = window.DialogSession(edit);
      return RunLoop(dialogs::kLineSpacingDialog, [&] { return dialogs::RunLineSpacingDialog(session); });
    }
    case kCmdFenceAlignmentDialog:
    case kCmdFenceAlignmentNext: {
      CEq* fence = NearestTemplate(edit, kFences);
      if (!fence) return CommandEnding::Show;
      dialogs::ElementDialogSession session = window.DialogSession(edit, ElementName(fence));
      return RunLoop(dialogs::kFenceAlignmentDialog, [&] { return dialogs::RunFenceAlignmentDialog(session, fence); });
    }
    case kCmdFenceHeightDialog: {
      // One search serves both directions: the vertical flag it returns picks the dialog and is
      // also passed to the loop, so the two agree.
      const FenceFound found = NearestFence(edit, true);
      if (!found.fence) return CommandEnding::Show;
      dialogs::ElementDialogSession session = window.DialogSession(edit, ElementName(found.fence));
      return RunLoop(found.vertical ? dialogs::kFenceHeightDialog : dialogs::kShapeWidthDialog,
                     [&] { return dialogs::RunFenceHeightDialog(session, found.fence, found.vertical); });
    }
    case kCmdScriptAlignmentDialog: {
      CEq* script = NearestTemplate(edit, kScripts);
      if (!script) return CommandEnding::Show;
      dialogs::ElementDialogSession session = window.DialogSession(edit, ElementName(script));
      return RunLoop(dialogs::kScriptAlignmentDialog,
                     [&] { return dialogs::RunScriptAlignmentDialog(session, script); });
    }
    case kCmdTemplateAlignmentDialog:
    case kCmdLargeOpAlignmentDialog: {
      // Both commands run the same loop; this flag selects the list searched, the dialog and the
      // loop's behaviour.
      const bool largeOperator = command == kCmdLargeOpAlignmentDialog;
      CEq* templ = NearestTemplate(edit, largeOperator ? kLargeOperators : kAlignmentList);
      if (!templ) return CommandEnding::Show;
      dialogs::ElementDialogSession session = window.DialogSession(edit, ElementName(templ));
      return RunLoop(largeOperator ? dialogs::kLargeOpAlignmentDialog : dialogs::kRootAlignmentDialog,
                     [&] { return dialogs::RunTemplateAlignmentDialog(session, templ, largeOperator); });
    }
    case kCmdFenceTypeDialog: {
      dialogs::ElementDialogSession session = window.DialogSession(edit);
      return RunLoop(palette_dialog::kFenceTypeDialog, [&] { return dialogs::RunFenceTypeCommand(session); });
    }
    case kCmdBoxHeightDialog: {
      if (!edit.m_CurBox) return CommandEnding::Show;
      dialogs::ElementDialogSession session = window.DialogSession(edit);
      // The mode is read from the current box before the dialog opens and is one of 0 to 3.
      const auto mode = static_cast<char>(BoxHeightMode(edit.m_CurBox));
      return RunLoop(dialogs::kBoxHeightDialog, [&] { return dialogs::RunBoxHeightDialog(session, mode); });
    }
    default: return std::nullopt;
  }
}

}  // namespace

// Flags are changed over the whole tree first, so that eq_calc_all does not rely on earlier
// results. An equation without a root is left alone.
void FullRelayout(CEqEdit& edit) {
  if (!edit.m_Root) return;
  CEqn::eq_change_all_flags(edit.m_Root, EQF_RECALC, EQF_CALCED | EQF_DRAWN);
  edit.eq_calc_all(edit.m_Root);
}

// Returns 0, 4 or 8 for a box with at most one rule bit set. For example, flags 0x240000 hold a
// rule and a height bit: the mask leaves 0x200000, and the shift gives 8. Without the mask the
// result would be 9. Null reads as no rule.
std::int32_t BoxRule(const CEq* box) {
  return box ? static_cast<std::int32_t>((box->m_Flags & kBoxRuleBits) >> kBoxRuleShift) : 0;
}

int BoxHeightMode(const CEq* box) {
  if (!box) return 0;
  const bool low = box->m_Flags & kBoxHeightLowBit, high = box->m_Flags & kBoxHeightHighBit;
  // The pair reads as a two-bit number: neither bit gives 0, bit 18 alone 1, bit 19 alone 2, both
  // 3.
  return low && high ? 3 : low ? 1 : high ? 2 : 0;
}

// The current node comes first because it is the closer position; the box stands in when there is
// no node. The result is null when both are.
CEq* SearchStart(CEqEdit& edit) { return edit.m_CurNode ? edit.m_CurNode : edit.m_CurBox; }

// Searches from the editing position for a template of one of the given kinds and returns null if
// there is none. The kinds are copied because eq_find_template takes an array of EQTEMP and a
// count. The depth is optional and lets NearestFence compare two searches.
CEq* NearestTemplate(CEqEdit& edit, std::initializer_list<int> kinds, unsigned* depth) {
  std::vector<EQTEMP> list;
  for (int k : kinds) list.push_back(static_cast<EQTEMP>(k));
  unsigned found = 0;
  CEq* t = CEqn::eq_find_template(SearchStart(edit), list.data(), static_cast<unsigned>(list.size()), &found);
  if (depth) *depth = found;
  return t;
}

FenceFound NearestFence(CEqEdit& edit, bool withMidFence) {
  unsigned verticalDepth = 0, horizontalDepth = 0;
  CEq* vertical = NearestTemplate(edit, withMidFence ? kFences : kFencesWithoutMid, &verticalDepth);
  CEq* horizontal = NearestTemplate(edit, kHorizontalFences, &horizontalDepth);
  // The smaller depth wins and a tie goes to the vertical fence: depths 2 and 1 choose the
  // horizontal one, 1 and 1 the vertical one. Depths matter only when both searches found
  // something.
  if (vertical && (!horizontal || verticalDepth <= horizontalDepth)) return {vertical, true};
  if (horizontal) return {horizontal, false};
  return {};
}

CommandResult ElementCommand(CEqFrameWnd& window, ui::CommandT command, CEqEdit& edit) {
  // This tests whether a result is present, not which one, so a dialog command that ended as Show
  // also stops here.
  if (CommandResult dialog = ElementDialogCommand(window, command, edit)) return dialog;
  switch (command) {
    case kCmdSpacingDialogFromPosition:
    case kCmdPositionDialog:
    case kCmdMatrixAndTable:
    case kCmdOtherFormat:
    case kCmdFormatDialog: TellDialogNotAvailable(window, command); return CommandEnding::Show;
    case kCmdNewColour:
      if (auto* colours = toolwindows::TheColorWindow()) {
        colours->newColor();
        return CommandEnding::Refresh;
      }
      Request(window, command);
      return CommandEnding::Show;
    case kCmdRuleAbove:
    case kCmdThinRuleAbove:
    case kCmdThickRuleAbove: {
      CEq* box = edit.m_CurBox;
      // A rule above a line is stored as the rule of the box before it. The first line has no such
      // box, so the command changes nothing there. The current box is tested first because its
      // m_Prev is read next.
      if (!IsBox(box) || !IsBox(box->m_Prev)) return CommandEnding::Show;
      SetRule(edit, box->m_Prev, command, kCmdRuleAbove, kCmdThinRuleAbove);
      return CommandEnding::Refresh;
    }
    case kCmdRuleBelow:
    case kCmdThinRuleBelow:
    case kCmdThickRuleBelow: {
      CEq* box = edit.m_CurBox;
      if (!IsBox(box)) return CommandEnding::Show;
      SetRule(edit, box, command, kCmdRuleBelow, kCmdThinRuleBelow);
      return CommandEnding::Refresh;
    }
    case kCmdFenceAlignmentCycle: {
      CEq* fence = NearestTemplate(edit, kFences);
      if (!fence) return CommandEnding::Show;
      const std::int32_t a = fence->m_Data.m_Template.m_Param.m_Align;
      std::int32_t next = a + 1;
      if (a == kLastFenceAlignment) next = 0;
      // This overrides the increment. From 0 to 4 the alignment goes up by one and 5 returns to 0,
      // but a 7, say, becomes 3 when the bar is a line and 0 otherwise.
      if (a >= kFirstOldFenceAlignment) {
        // The bar is the third child of a mid fence and the second child of the other kinds.
        CEq* bar = fence->m_SubType == EQTEMP_mid ? Child(fence, 2) : Child(fence, 1);
        next = IsLineBar(bar) ? kOldFenceAlignmentOfLine : 0;
      }
      edit.EFence_Alignment(next);
      return CommandEnding::Refresh;
    }
    case kCmdFenceHeightNatural:
    case kCmdFenceHeightUp:
    case kCmdFenceHeightDown: {
      const FenceFound found = NearestFence(edit, true);
      if (!found.fence) return CommandEnding::Show;
      // For a fence, m_TempFlag holds the height setting, with 0 as the natural height. Up and
      // down move it by one, so down from 0 asks for -1.
      const short height = found.fence->m_Data.m_Template.m_TempFlag;
      const short wanted = command == kCmdFenceHeightNatural ? 0
                           : command == kCmdFenceHeightUp    ? static_cast<short>(height + 1)
                                                             : static_cast<short>(height - 1);
      edit.EFence_Height(found.fence, wanted);
      return CommandEnding::Refresh;
    }
    case kCmdScriptAlignmentCycle: {
      // Without a script template around the caret there is nothing to cycle.
      CEq* script = NearestTemplate(edit, kScripts);
      if (!script) return CommandEnding::Show;
      const std::int32_t a = script->m_Data.m_Template.m_Param.m_Align;
      // The cycle runs 0, 1, 2, 3, 4, 5 and back to 0; a value outside that range restarts at 1.
      const char next = static_cast<char>(a >= 1 && a <= 4 ? a + 1 : a == 5 ? 0 : 1);
      // The template's m_TempFlag is handed back as it stands, so the command asks for a change of
      // alignment alone.
      edit.EScriptBox_Alignment(script, next, script->m_Data.m_Template.m_TempFlag);
      return CommandEnding::Refresh;
    }
    case kCmdTemplateAlignmentCycle: {
      CEq* t = NearestTemplate(edit, kAlignmentList);
      if (!t) return CommandEnding::Show;
      const std::int32_t a = t->m_Data.m_Template.m_Param.m_Align;
      // Cycles 0, 1, 2 and back to 0; other values also go to 0.
      edit.ERoot_Alignment(a == 0 ? 1 : a == 1 ? 2 : 0);
      return CommandEnding::Refresh;
    }
    case kCmdLargeOpAlignmentCycle: {
      CEq* t = NearestTemplate(edit, kLargeOperators);
      if (!t) return CommandEnding::Show;
      // Switches between 0 and 1, with a nonzero value going back to 0.
      edit.ELargeOP_Alignment(t->m_Data.m_Template.m_Param.m_Align == 0 ? 1 : 0);
      return CommandEnding::Refresh;
    }
    case kCmdBoxHeightCycle: {
      if (!edit.m_CurBox) return CommandEnding::Show;
      const int mode = BoxHeightMode(edit.m_CurBox);
      // The order is 0, 3, 1, 2 and back to 0, not numeric: from neither bit to both, then the low
      // one, then the high one.
      edit.EBoxHeight(static_cast<char>(mode == 3 ? 1 : mode == 1 ? 2 : mode == 2 ? 0 : 3));
      return CommandEnding::Refresh;
    }
    case kCmdVariableIntegral: edit.EChange_Variable_Integral(); return CommandEnding::Refresh;
    case kCmdLimitPosition: edit.ELimit_Position(); return CommandEnding::Refresh;
    case kCmdMatrixAddColumnBefore:
    case kCmdMatrixAddColumnAfter:
    case kCmdMatrixAddRowBefore:
    case kCmdMatrixAddRowAfter: {
      // This comparison relies on the command numbers: both column commands must be no greater
      // than kCmdMatrixAddColumnAfter, and both row commands greater. Renumbering them can turn a
      // row command into a column one.
      const auto which = command <= kCmdMatrixAddColumnAfter ? EQMATRIX_COLUMN : EQMATRIX_ROW;
      const bool before = command == kCmdMatrixAddColumnBefore || command == kCmdMatrixAddRowBefore;
      edit.EMatrix_Add(which, before);
      return CommandEnding::Refresh;
    }
    case kCmdMatrixDeleteColumn: edit.EMatrix_Del(EQMATRIX_COLUMN); return CommandEnding::Refresh;
    case kCmdMatrixDeleteRow: edit.EMatrix_Del(EQMATRIX_ROW); return CommandEnding::Refresh;
    case kCmdChangeMatrix: {
      CEq* matrix = NearestTemplate(edit, {EQTEMP_matrix});
      // Without a matrix around the caret Do_Matrix_Change is not called; when it returns false,
      // the equation is not refreshed.
      return matrix && window.Do_Matrix_Change(matrix) ? CommandEnding::Refresh : CommandEnding::Show;
    }
    case kCmdNewMatrix:
      // Goes through the same ETemplate entry as key commands, naming the item by palette group
      // and position, so both constants must follow the palette's arrangement.
      edit.ed_key_commands().ETemplate(kMatrixPaletteGroup, kNewMatrixItem);
      return CommandEnding::Refresh;
    // An empty result lets ObeyCommand try FontCommand next.
    default: return std::nullopt;
  }
}

}  // namespace vorne
