// The attribute commands of the document window: equation styles and faces,
// plain and bold large symbols, automatic styles, sizes from the menus and
// the toolbar, line alignment and nudging, and the dialogs of styles, sizes
// and preferences. Also typed TeX before the caret, which a command converts.
#include "app/application/WindowCommandNumbers.h"
#include "app/application/WindowCommandParts.h"
#include "app/dialogs/ElementDialogIds.h"
#include "app/dialogs/ElementDialogLoops.h"
#include "app/dialogs/PreferencePanes.h"
#include "app/widgets/DialogFailure.h"
#include "foundation/HUnit.h"
#include "model/CEqPref.h"
#include "platform/core/FrameworkException.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Menus.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace vorne {

namespace {

// The equation styles of the style commands 10401 to 10408 and 10451 to 10455.
constexpr std::int32_t kStyleOfCommand[] = {1, 2, 5, 6, 7, 8, 9, 10};
constexpr ui::CommandT kFirstStyleCommand = 10401;
constexpr ui::CommandT kFirstExtraStyleCommand = 10451;
constexpr std::int32_t kFirstExtraStyle = 33;
constexpr int kExtraStyleCount = 5;
// The bits of the automatic-style preference that commands 10431 to 10436 switch.
constexpr std::int16_t kAutoStyleBits[] = {1, 2, 4, 8, 16, 32};
constexpr ui::CommandT kFirstAutoStyleCommand = 10431;
// Automatic styles from this bit on change the layout of what they apply to.
constexpr std::int16_t kFirstLayoutAutoStyleBit = 8;
constexpr int kEqSizeCount = 8;
constexpr int kMenuSizeCount = 10;
constexpr int kLineAlignCount = 7;
// Which alignment EAlignment changes: the line's horizontal one or its vertical one.
constexpr unsigned kAlignHorizontal = 1;
constexpr unsigned kAlignVertical = 2;
constexpr std::int32_t kVerticalOfCommand[] = {1, 0, 2};  // top, baseline, bottom
constexpr short kFaceBoldItalic = kFaceBold | kFaceItalic;
// Node flags of the large symbols' boldness set by the user.
constexpr std::uint32_t kUserBold = EQF_FACE;
constexpr std::uint32_t kUserBoldSecond = EQF_FULLNAME;
// Picas have twelve points.
constexpr float kPointsPerPica = 12.0f;

// Where the template's symbol or delimiters stand, by template kind.
std::vector<CEq*> LargeSymbolNodes(CEq* templ) {
  // Counts from zero, so child(1) is the second child; null when the list is shorter.
  auto child = [templ](int index) {
    CEq* c = templ->m_Child;
    for (int i = 0; c && i < index; ++i) c = c->m_Next;
    return c;
  };
  // clang-format off
  switch (templ->m_SubType) {
    case 0:
      if (child(1) && child(2)) return {child(1), child(2)};
      return {};
    case 1: case 2: case 11: case 13: case 45: case 46: case 53: case 54: case 56: case 57: case 60: case 61:
      if (child(1)) return {child(1)};
      return {};
    case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 12: case 14: case 55: case 62:
      if (child(2)) return {child(2)};
      return {};
    default:
      if (CEq* op = CEqn::eq_find_SymbolOp(templ)) return {op};
      return {};
  }
  // clang-format on
}

// Both flags are set or cleared together on each sign, so the two agree after this command. It
// leaves early with Show when the caret gives no template or the template has no sign to change.
CommandResult LargeSymbolCommand(CEqFrameWnd& window, ui::CommandT command, CEqEdit& edit) {
  CEq* templ = window.GetLargeSymbolFromCurLoc(&edit);
  if (!templ || templ->m_Type != EQ_TEMPLATE) return CommandEnding::Show;
  const std::vector<CEq*> nodes = LargeSymbolNodes(templ);
  if (nodes.empty()) return CommandEnding::Show;
  for (CEq* node : nodes) {
    // The user's boldness of a sign lives in its flags: the face flag and the
    // second bold flag that drawing reads.
    if (command == kCmdPlainLargeSymbol)
      node->m_Flags &= ~(kUserBold | kUserBoldSecond);
    else
      node->m_Flags |= kUserBold | kUserBoldSecond;
  }
  CEqn::eq_set_all_flag(edit.m_Root, EQF_CALCED | EQF_DRAWN, 0);
  edit.eq_calc_all(edit.m_Root);
  return CommandEnding::Refresh;
}

}  // namespace

// Reads a menu item's size in the given unit and returns points; text that does not begin with a
// number gives 0. "1p6" reads as 1, then 6 points are added as 6 / 12, making 1.5 in the unit.
float SizeOfMenuText(const std::string& text, int sizeUnit) {
  // Read without the C locale: the desktop's locale may write the decimal
  // point as a comma, the menus never do.
  const char* last = text.data() + text.size();
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), last, value);
  if (ec != std::errc()) return 0;
  // The digit after the p is needed: in "12pt" the p begins a unit name, and the value stays 12.
  if (end + 1 < last && (*end == 'p' || *end == 'P') && std::isdigit(static_cast<unsigned char>(end[1]))) {
    float points = 0;
    std::from_chars(end + 1, last, points);
    value += points / kPointsPerPica;
  }
  HUnit size(static_cast<char>(sizeUnit), value);
  return size.to_point(0);
}

// Turns the signed number at the start of a menu text into a step in points. "+1 pt" is cut to
// "+1" at the space and read as 1; text without a number leaves 0.
float StepOfMenuText(const std::string& text, int sizeUnit) {
  std::string number;
  for (char c : text) {
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.')) break;
    number += c;
  }
  // from_chars takes no leading plus sign.
  const char* first = number.data() + (!number.empty() && number[0] == '+' ? 1 : 0);
  float value = 0;
  std::from_chars(first, number.data() + number.size(), value);
  // Picas step by points.
  const char unit = static_cast<char>(sizeUnit == kUnitPica ? kUnitPoint : sizeUnit);
  const float points = HUnit(unit, std::fabs(value)).to_point(0);
  return value < 0 ? -points : points;
}

// Typed TeX: a run of characters (spaces skipped) before the caret in which
// "$", "\", "^", "_" or "{" stands.
bool HasTypedTeX(CEqEdit& edit) {
  auto isTeXMark = [](const CEq* n) {
    const std::int32_t c = n->m_Code;
    return c == '$' || c == '\\' || c == '^' || c == '_' || c == '{';
  };
  if (!edit.m_BlockOn) {
    // With no selection the scan goes back from the caret. In "x^2" it passes the 2, meets ^ and
    // answers true; a node that is neither character nor space ends it with false.
    for (CEq* n = edit.m_CurNode; n; n = n->m_Prev) {
      if (n->m_Type == EQ_SPACE) continue;
      if (n->m_Type != EQ_CHAR) return false;
      if (isTeXMark(n)) return true;
    }
    return false;
  }
  // m_BlockNode1 is the node before the selection, so the scan starts after it; when it is null
  // the selection begins at the box's first child.
  CEq* start = edit.m_BlockNode1 ? edit.m_BlockNode1->m_Next : edit.m_BlockBox1 ? edit.m_BlockBox1->m_Child : nullptr;
  if (edit.m_BlockBox1 && edit.m_BlockBox1->m_Type == EQ_MULTIBOX) start = edit.m_BlockBox1->m_Child;
  for (CEq* n = start; n; n = n->m_Next) {
    if (n->m_Type == EQ_SPACE) continue;
    if (n->m_Type != EQ_CHAR) return false;
    if (isTeXMark(n)) return true;
  }
  return false;
}

// Makes the typed TeX before the caret the selection, and keeps a selection that is already there.
// False means no TeX mark was found, and the editor's selection is then left as it was.
bool SelectTypedTeX(CEqEdit& edit) {
  if (edit.m_BlockOn) return true;
  CEq* end = edit.m_CurNode;
  while (end && end->m_Type != EQ_CHAR && end->m_Type != EQ_SPACE) end = end->m_Prev;
  if (!end) return false;
  CEq* start = nullptr;
  // The loop does not stop at the first mark it meets, so the leftmost one in the run decides the
  // start. In "\a^2" the ^ first sets the start to a, then the backslash moves it to itself.
  for (CEq* n = end; n && (n->m_Type == EQ_CHAR || n->m_Type == EQ_SPACE); n = n->m_Prev) {
    if (n->m_Type == EQ_SPACE) continue;
    const std::int32_t c = n->m_Code;
    if (c == '\\' || c == '{' || c == '$') start = n;
    // A script needs its base, so the start is the node before the mark: "x^2" is selected from x.
    // Without a node before it the mark itself starts the selection.
    if (c == '^' || c == '_') start = n->m_Prev ? n->m_Prev : n;
  }
  if (!start) return false;
  edit.m_BlockBox1 = edit.m_BlockBox2 = edit.m_CurBox;
  // The first boundary lies before the selected nodes, while the second is the last selected node;
  // a null first boundary means the box's beginning.
  edit.m_BlockNode1 = start->m_Prev;
  edit.m_BlockNode2 = end;
  edit.m_BlockOn = 1;
  return true;
}

// Runs one command and tells the window how to end it: ranges of numbered commands are tested
// first, then single ones. An empty result means the command is not one of these, so callers must
// not take it for Show.
CommandResult AttributeCommand(CEqFrameWnd& window, ui::CommandT command, CEqEdit& edit, void* param) {
  // Styles 3 and 4 have no command here, so a table maps the numbers: 10404 is index 3 and gives
  // style 6.
  if (command >= kFirstStyleCommand && command < kFirstStyleCommand + static_cast<int>(std::size(kStyleOfCommand))) {
    edit.EEq_Style(static_cast<EQSTYLE>(kStyleOfCommand[command - kFirstStyleCommand]));
    return CommandEnding::Refresh;
  }
  if (command >= kFirstExtraStyleCommand && command < kFirstExtraStyleCommand + kExtraStyleCount) {
    edit.EEq_Style(static_cast<EQSTYLE>(kFirstExtraStyle + command - kFirstExtraStyleCommand));
    return CommandEnding::Refresh;
  }
  if (command >= kFirstAutoStyleCommand &&
      command < kFirstAutoStyleCommand + static_cast<int>(std::size(kAutoStyleBits))) {
    const std::int16_t bit = kAutoStyleBits[command - kFirstAutoStyleCommand];
    // Exclusive or switches just this bit: with the preference at 5, command 10433 has bit 4 and
    // leaves 1. The preference is static, so it is not tied to this equation.
    CEqPref::sAutoApplyStyle = static_cast<std::int16_t>(CEqPref::sAutoApplyStyle ^ bit);
    if (bit >= kFirstLayoutAutoStyleBit && edit.m_Root) {
      CEqn::eq_change_all_flags(edit.m_Root, EQF_RECALC | EQF_ADDED, EQF_CALCED | EQF_DRAWN);
    }
    if (edit.m_Root) edit.eq_calc_all(edit.m_Root);
    return CommandEnding::Refresh;
  }
  if (command >= kCmdFirstEqSize && command < kCmdFirstEqSize + kEqSizeCount) {
    // The offset, 0 to 7, is the EQSIZE value itself, so the commands must keep that enum's order.
    edit.EEq_Size(static_cast<EQSIZE>(command - kCmdFirstEqSize));
    return CommandEnding::Refresh;
  }
  if (command >= kCmdFirstMenuSize && command < kCmdFirstMenuSize + kMenuSizeCount) {
    ui::ResIDT menu = 0;
    int item = 0;
    if (!ui::TheMenuBar().FindMenuItem(command, menu, item)) ThrowFramework(kErrNilPointer);
    // The size comes from the item's text, read in the equation's own unit, so changing the menu
    // text changes the size applied.
    const float points = SizeOfMenuText(ui::TheMenuBar().FetchMenu(menu)->Item(item)->text, edit.m_SizeUnit);
    edit.EFont_Size(points, false);
    return CommandEnding::Refresh;
  }
  if (command >= kCmdFirstLineAlign && command < kCmdFirstLineAlign + kLineAlignCount) {
    edit.EAlignment(kAlignHorizontal, static_cast<EQALIGN_H>(command - kCmdFirstLineAlign), EQALIGN_V{});
    return CommandEnding::Refresh;
  }
  if (command >= kCmdAlignTop && command <= kCmdAlignBottom) {
    // The command order differs from the enum's values, so top maps to 1 and baseline to 0.
    edit.EAlignment(kAlignVertical, EQALIGN_H{}, static_cast<EQALIGN_V>(kVerticalOfCommand[command - kCmdAlignTop]));
    return CommandEnding::Refresh;
  }
  switch (command) {
    case kCmdDefaultStyle: edit.EDefault_Style(); return CommandEnding::Refresh;
    case kCmdPlain: edit.EFont_Face(0, true, true); return CommandEnding::Refresh;
    case kCmdBold: edit.EFont_Face(kFaceBold, (edit.m_CurFace & kFaceBold) == 0, true); return CommandEnding::Refresh;
    case kCmdItalic:
      edit.EFont_Face(kFaceItalic, (edit.m_CurFace & kFaceItalic) == 0, true);
      return CommandEnding::Refresh;
    case kCmdBoldItalic:
      // Compared with both bits, so a face that is only bold gains italic; the two are removed
      // only when both are set.
      edit.EFont_Face(kFaceBoldItalic, (edit.m_CurFace & kFaceBoldItalic) != kFaceBoldItalic, true);
      return CommandEnding::Refresh;
    case kCmdPlainLargeSymbol:
    case kCmdBoldLargeSymbol: return LargeSymbolCommand(window, command, edit);
    case kCmdUprightVariablesInWords:
      edit.m_noUCVariableForWord = edit.m_noUCVariableForWord ? 0 : 1;
      FullRelayout(edit);
      return CommandEnding::Refresh;
    case kCmdNoStyle: SysBeep(); return CommandEnding::Show;
    // OpenPreferences redraws the equation itself, so Show is enough.
    case kCmdSpacingDialog: window.OpenPreferences(dialogs::prefpane::kTabSpacing); return CommandEnding::Show;
    case kCmdDefineStyles: window.OpenPreferences(dialogs::prefpane::kTabStyles); return CommandEnding::Show;
    case kCmdDefineSizes: window.OpenPreferences(dialogs::prefpane::kTabSizes); return CommandEnding::Show;
    case kCmdStyleDialog: {
      dialogs::ElementDialogSession session = window.DialogSession(edit);
      widgets::RunDialogCommand(dialogs::kStyleTableDialog, [&] { dialogs::RunStyleTableDialog(session); });
      return CommandEnding::Show;
    }
    case kCmdOtherSize: {
      dialogs::ElementDialogSession session = window.DialogSession(edit);
      // Stays false unless the dialog runs and reports a change, so a dialog that never ran does
      // not refresh the equation.
      bool changed = false;
      widgets::RunDialogCommand(dialogs::kOtherSizeDialog, [&] { changed = dialogs::RunOtherSizeDialog(session); });
      return changed ? CommandEnding::Refresh : CommandEnding::Show;
    }
    case kCmdSizeUnit: {
      dialogs::ElementDialogSession session = window.DialogSession(edit);
      bool changed = false;
      widgets::RunDialogCommand(dialogs::kSizeUnitDialog, [&] { changed = dialogs::RunSizeUnitDialog(session); });
      // The size menu follows the equation's unit.
      if (changed) CEqFrameWnd::SetCurrentSizeMenu(edit);
      return changed ? CommandEnding::Refresh : CommandEnding::Show;
    }
    case kCmdToolbarSize:
      if (param) edit.EFont_Size(*static_cast<const float*>(param), false);
      return CommandEnding::Refresh;
    case kCmdSizeUpOne:
    case kCmdSizeUpTenth:
    case kCmdSizeDownOne:
    case kCmdSizeDownTenth: {
      ui::ResIDT menu = 0;
      int item = 0;
      if (!ui::TheMenuBar().FindMenuItem(command, menu, item)) ThrowFramework(kErrNilPointer);
      const float step = StepOfMenuText(ui::TheMenuBar().FetchMenu(menu)->Item(item)->text, edit.m_SizeUnit);
      float current = 0;
      edit.ed_block_get_style_font_size(current);
      // The step is applied only when the editor reports a size above zero; current starts at 0,
      // so a call that leaves it alone applies nothing.
      if (current > 0) edit.EFont_Size(step, true);
      return CommandEnding::Refresh;
    }
    case kCmdNudgeLeft: edit.ENudge_Left(); return CommandEnding::Refresh;
    case kCmdNudgeRight: edit.ENudge_Right(); return CommandEnding::Refresh;
    case kCmdNudgeUp: edit.ENudge_Up(); return CommandEnding::Refresh;
    case kCmdNudgeDown: edit.ENudge_Down(); return CommandEnding::Refresh;
    case kCmdRemoveNudge: edit.ENudge_Set(0, 0); return CommandEnding::Refresh;
    default: return std::nullopt;
  }
}

}  // namespace vorne
