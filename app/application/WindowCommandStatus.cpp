// Whether each command of the document window is enabled and marked, from
// the editing position, the selection's uniform attributes, the view rate,
// the display flags and the preferences. It also keeps the window's style
// label in step with the selection.
#include "app/application/WindowCommandNumbers.h"
#include "app/application/WindowCommandParts.h"
#include "app/application/CEqApp.h"
#include "app/toolwindows/CNudgeWindow.h"
#include "app/toolwindows/LTopFloatToolbar.h"
#include "app/toolwindows/ToolbarPopups.h"
#include "app/dialogs/DialogPanes.h"
#include "app/view/ViewRatePresets.h"
#include "foundation/TextIds.h"
#include "model/CEqPref.h"
#include "platform/res/StringLists.h"
#include "platform/clip/Scrap.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>

namespace vorne {

namespace {

// Index for the toolbar's style pop-up when the selection mixes faces. It lies just below
// kShownStylePlain, from which the face indexes 10 to 13 are counted.
constexpr std::int32_t kShownStyleMixed = 9;
// The ten menu sizes use indexes 1 to 10, so 11 is the first one free to mean mixed.
constexpr std::int32_t kShownSizeMixed = 11;
constexpr std::int32_t kShownStylePlain = 10;
// Sizes stay below this many points, and at least this many.
constexpr float kLargestSize = 128.0f;
constexpr float kSmallestSize = 3.0f;
// Zoom limits of the step commands, in percent.
constexpr short kZoomOutAbove = 199;
// The limits are compared strictly: 3100 is the last whole rate that leaves Zoom In enabled, 3190
// the last for the little step and 3199 the last for the single step.
constexpr short kZoomInBelow = 3101;
constexpr short kZoomInLittleBelow = 3191;
constexpr short kZoomInOneBelow = 3200;
// The step-down commands mirror the step-up ones: they stay at or above 100
// percent, the lowest rate of the zoom pop-up.
constexpr short kZoomOutLittleAbove = 109;
// With the strict comparison 101 percent still allows this step and 100 does not. For the little
// step above, 110 is the last rate that does.
constexpr short kZoomOutOneAbove = 100;
// A fence taller or shorter than this many steps goes no further.
constexpr short kFenceStepLimit = 9;
// Indexed by command minus 10401. The styles 3 and 4 have no entry, so 10402 gives style 2 but
// 10403 gives style 5. With style 3 or 4 current, none of these eight commands is marked.
constexpr std::int32_t kStatusStyleOfCommand[] = {1, 2, 5, 6, 7, 8, 9, 10};
// Indexed by command minus 10431. Each entry is one bit of sAutoApplyStyle, so 10434 tests bit 8.
constexpr std::int16_t kStatusAutoStyleBits[] = {1, 2, 4, 8, 16, 32};
constexpr std::int32_t kStatusVerticalOfCommand[] = {1, 0, 2};
// The automatic style that makes variables of words upright.
constexpr std::int16_t kWordVariableAutoStyle = 2;
// The clipboard kinds paste reads, in the order they are asked for.
constexpr FourCharCode kPasteFlavors[] = {MakeFourCharCode('Q', 'X', 'F', 'M'), MakeFourCharCode('P', 'I', 'C', 'T'),
                                          MakeFourCharCode('P', 'D', 'F', ' '), MakeFourCharCode('T', 'E', 'X', 'T'),
                                          MakeFourCharCode('Q', 'X', 'L', 'P'), MakeFourCharCode('u', 'r', 'l', 'n')};
// Both kinds also stand in kPasteFlavors, so whenever Paste As Text is enabled, Paste is too. Keep
// it that way when changing either list.
constexpr FourCharCode kTextFlavors[] = {MakeFourCharCode('T', 'E', 'X', 'T'), MakeFourCharCode('u', 'r', 'l', 'n')};

// Asks only for the flags of each kind, never for the data, which keeps this cheap enough for a
// status query. A zero result means the kind is present, and the flags themselves are not used. If
// the clipboard cannot be reached the answer is false, so the paste commands are simply disabled.
bool ClipboardHolds(std::initializer_list<FourCharCode> flavors) {
  ScrapRef scrap = nullptr;
  if (GetCurrentScrap(&scrap) != 0 || !scrap) return false;
  for (FourCharCode f : flavors) {
    ScrapFlavorFlags flags = 0;
    if (GetScrapFlavorFlags(scrap, f, &flags) == 0) return true;
  }
  return false;
}

// The m_Cur values describe the whole selection only while their bit is set in m_CurValid. Test
// the bit before comparing a value, or a mixed selection would be marked with a value that holds
// for just part of it.
bool Uniform(const CEqEdit& edit, std::uint32_t bit) { return (edit.m_CurValid & bit) != 0; }

// Writes the mark even when it is absent, so a mark left in status by an earlier use is cleared.
// The mark does not depend on enabled: an item can be disabled and still checked.
void Mark(ui::CommandStatus& status, bool enabled, bool marked) {
  status.enabled = enabled;
  status.usesMark = true;
  status.mark = marked ? ui::kCheckMark : 0;
}

// m_BlockOn alone is not enough: without a second block box the selection counts as not shown, and
// the cut, copy and nudge commands stay disabled.
bool SelectionShown(const CEqEdit& edit) { return edit.m_BlockOn && edit.m_BlockBox2; }
// Only a missing root or a childless EQ_BOX root counts as empty. A root of another type counts as
// content even without children.
bool EmptyEquation(const CEqEdit& edit) {
  return !edit.m_Root || (edit.m_Root->m_Type == EQ_BOX && !edit.m_Root->m_Child);
}

// Maps a command to the edit's own flag. A new display command needs a case here and a label in
// the matching group of FindCommandStatus. With only the label, the default of 0 would leave the
// item enabled but never marked.
std::uint8_t DisplayFlagOf(const CEqEdit& edit, ui::CommandT command) {
  switch (command) {
    case kCmdShowControl: return edit.m_ShowControl;
    case kCmdShowBaseline: return edit.m_ShowBaseline;
    case kCmdShowBounds: return edit.m_ShowBounds;
    case kCmdShowEmptyBox: return edit.m_ShowEmptyBox;
    case kCmdShowCenterLine: return edit.m_ShowCenterLine;
    case kCmdShowBoldLargeSymbol: return edit.m_ShowBoldLargeSymbol;
    case kCmdShowExportBaseline: return edit.m_ShowBase;
    case kCmdShowNudgedParts: return edit.m_ShowNudgedParts;
    case kCmdGreyDrawing: return edit.m_Gray;
    case kCmdShowNestLevel: return edit.m_ShowNestLevel;
    case kCmdShowMasterBaseline: return edit.m_ShowMasterBaseline;
    case kCmdShowMasterCenterLine: return edit.m_ShowMasterCenterLine;
    default: return 0;
  }
}

// Tries the step on the selection's size and checks the result against one limit, depending on the
// direction. From 127 points a step of +1 gives 128, which is refused, while +0.1 passes. From 4
// points a step of -1 gives 3, which is still allowed, and from 3.5 it gives 2.5, which is not.
bool SizeStepEnabled(CEqEdit& edit, float step) {
  if (!edit.m_BlockOn) return false;
  float size = 0;
  const bool single = edit.ed_block_get_style_font_size(size);
  // A false result does not end the matter: when the sizes are mixed and a positive size still
  // came back, the test goes on with that size.
  if (!single && (Uniform(edit, kValidFontSize) || size <= 0)) return false;
  const float result = size + step;
  return step > 0 ? result < kLargestSize : result >= kSmallestSize;
}

// Accepts either kind of container, a multibox or a row box. The null test has to stay first,
// because there may be no current box.
bool InsideLines(CEqEdit& edit) {
  return edit.m_CurBox &&
         (CEqn::eq_find_type(edit.m_CurBox, EQ_MULTIBOX) || CEqn::eq_find_type(edit.m_CurBox, EQ_ROWBOX));
}

// Accepts null, so callers can pass m_CurBox directly. The rule commands rely on this test
// standing first in their conditions before they follow m_Prev or m_Next.
bool BoxInMultibox(const CEq* box) {
  return box && box->m_Type == EQ_BOX && box->m_Parent && box->m_Parent->m_Type == EQ_MULTIBOX;
}

// The main toolbar's pop-ups follow the selection; a change made here is
// not a choice of the user and must not come back as a command.
void InToolbarPopups(const std::function<void(toolwindows::LTopFloatToolbar&)>& change) {
  // Without an application object or a main toolbar, change is not run at all. It must therefore
  // hold toolbar work only, not anything the window's own state depends on.
  toolwindows::LTopFloatToolbar* toolbar = theApp ? theApp->MainToolbar() : nullptr;
  if (!toolbar) return;
  // The two SetCommandVariable calls must stay paired around the change. A way out between them
  // would leave the toolbar treating the user's later choices as the program's own.
  toolbar->SetCommandVariable(true);
  change(*toolbar);
  toolbar->SetCommandVariable(false);
}

void ShowStyleIndex(std::int32_t index) {
  InToolbarPopups([index](toolwindows::LTopFloatToolbar& t) { t.SetStyleIndex(static_cast<unsigned long>(index)); });
}

void ShowSizeIndex(std::int32_t index) {
  InToolbarPopups([index](toolwindows::LTopFloatToolbar& t) { t.SetSizeIndex(static_cast<unsigned long>(index)); });
}

constexpr long kStatusPointsPerPica = 12;

// The current size in the toolbar's own item: in the equation's size unit,
// picas as picas and points.
std::string ShownSizeText(const CEqEdit& edit) {
  // A size of zero has no meaningful text, so a single space is returned to blank the item.
  if (edit.m_CurFontSize == 0) return " ";
  // The size starts as points and is converted in place, so afterwards size.m_Value and
  // size.m_Unit belong to the equation's unit. The picas and points form below works from the
  // untouched points instead.
  HUnit size(kUnitPoint, edit.m_CurFontSize);
  size.convert_unit(static_cast<char>(edit.m_SizeUnit), const_cast<CEqEdit&>(edit).eq_get_size_full());
  char text[64];
  const double points = edit.m_CurFontSize;
  // Only a whole number of points can be written as picas and points: 30 points give 30 / 12 = 2
  // and 30 % 12 = 6, hence "2p6". A size of 30.5 points goes on to the general form below.
  if (edit.m_SizeUnit == kUnitPica && std::fabs(points - std::round(points)) < 1e-4) {
    // Rounds instead of truncating, because the test above also lets through values such as
    // 29.99999, which would otherwise become 29.
    const long whole = std::lround(points);
    std::snprintf(text, sizeof text, "%ldp%ld", whole / kStatusPointsPerPica, whole % kStatusPointsPerPica);
    return text;
  }
  const std::string unit = dialogs::UnitName(static_cast<char>(size.m_Unit));
  const double value = size.m_Value;
  // Whole values are printed as integers, since three significant digits would turn 1000 into
  // "1e+03". Others are shortened, so 10.125 becomes "10.1". The small tolerance hides the
  // rounding left over from the unit conversion.
  if (std::fabs(value - std::round(value)) < 1e-4)
    std::snprintf(text, sizeof text, "%ld %s", std::lround(value), unit.c_str());
  else
    std::snprintf(text, sizeof text, "%.3g %s", value, unit.c_str());
  return text;
}

}  // namespace

// Goes from the special to the general: window without an edit, zoom presets, runs of numbers,
// single commands, font items, and finally the base class. A query is not free of side effects. It
// also updates m_ShownStyleIndex and m_ShownSizeIndex, the toolbar pop-ups, the style label and
// the nudge window, so the order and choice of commands asked for matters.
void CEqFrameWnd::FindCommandStatus(ui::CommandT command, ui::CommandStatus& status) {
  EquationViewPane* view = View();
  CEqEdit* editPtr = view ? view->Edit() : nullptr;
  if (!editPtr) {
    LWindow::FindCommandStatus(command, status);
    return;
  }
  CEqEdit& edit = *editPtr;
  // Runs whatever the command is, so a mixed selection shows at the next query of any kind. The
  // uniform case is left to the plain, bold and italic commands below, which know the right index.
  if (!Uniform(edit, kValidFace)) {
    m_ShownStyleIndex = kShownStyleMixed;
    ShowStyleIndex(m_ShownStyleIndex);
  }
  if (!Uniform(edit, kValidFontSize)) {
    m_ShownSizeIndex = kShownSizeMixed;
    ShowSizeIndex(m_ShownSizeIndex);
  }
  const short rate = edit.m_ViewRate;
  const bool selection = SelectionShown(edit);

  if (const ViewRatePreset* preset = ViewRatePresetOfCommand(command)) {
    Mark(status, true, rate == preset->rate);
    return;
  }
  // The bounds must match the table's eight entries, since the difference is used as an index
  // without a further check.
  if (command >= 10401 && command <= 10408) {
    const bool on = Uniform(edit, kValidStyle) && edit.m_CurStyle == kStatusStyleOfCommand[command - 10401];
    Mark(status, true, on);
    return;
  }
  // These run straight on from style 33: 10451 tests style 33 and 10455 tests style 37, the same
  // five that SetStyleLabel names from its second table.
  if (command >= 10451 && command <= 10455) {
    Mark(status, true, Uniform(edit, kValidStyle) && edit.m_CurStyle == 33 + (command - 10451));
    return;
  }
  // The marks come from a preference with independent bits, so several of the six can be checked
  // at once, whatever is selected.
  if (command >= 10431 && command <= 10436) {
    Mark(status, true, (CEqPref::sAutoApplyStyle & kStatusAutoStyleBits[command - 10431]) != 0);
    return;
  }
  // The difference is the equation size itself: 10503 is marked when m_CurSize is 3.
  if (command >= kCmdFirstEqSize && command < kCmdFirstEqSize + 8) {
    Mark(status, true, Uniform(edit, kValidSize) && edit.m_CurSize == command - kCmdFirstEqSize);
    return;
  }
  if (command >= kCmdFirstMenuSize && command < kCmdFirstMenuSize + 10) {
    bool marked = false;
    ui::ResIDT menu = 0;
    int item = 0;
    // The lookup gives the menu and item the text is read from. If the command is in no menu, the
    // item just stays unmarked.
    if (Uniform(edit, kValidFontSize) && ui::TheMenuBar().FindMenuItem(command, menu, item)) {
      const float points = SizeOfMenuText(ui::TheMenuBar().FetchMenu(menu)->Item(item)->text, edit.m_SizeUnit);
      // Compares in ten-thousandths of a point, because sizes that went through a unit conversion
      // seldom match exactly as floats. A size of 10.00001 rounds to 100000 and so equals a menu
      // size of 10.
      marked = std::lround(points * 10000.0) == std::lround(edit.m_CurFontSize * 10000.0);
      if (marked) {
        // Toolbar indexes count from 1, so 10512 becomes 3.
        m_ShownSizeIndex = command - kCmdFirstMenuSize + 1;
        ShowSizeIndex(m_ShownSizeIndex);
      }
    }
    Mark(status, true, marked);
    return;
  }
  if (command >= kCmdFirstLineAlign && command <= kCmdFirstLineAlign + 6) {
    Mark(status, InsideLines(edit),
         Uniform(edit, kValidAlignH) && static_cast<int>(edit.m_CurAlignH) == command - kCmdFirstLineAlign);
    return;
  }
  if (command >= kCmdAlignTop && command <= kCmdAlignBottom) {
    EQALIGN_V v{};
    // A false result switches off both the enabling and the mark, so the initial value of v is
    // never mistaken for an alignment.
    const bool got = edit.ed_get_normal_align_v(v);
    Mark(status, got && edit.m_CurBox && CEqn::eq_find_type(edit.m_CurBox, EQ_ROWBOX),
         got && static_cast<int>(v) == kStatusVerticalOfCommand[command - kCmdAlignTop]);
    return;
  }

  // clang-format off
  switch (command) {
    // These commands work on the selection and share one test. A new copy format has to be listed
    // here, or it falls through to the font test and the base class.
    case kCmdCut: case kCmdCopy: case kCmdClear: case kCmdAddMathClip: case kCmdCopyAsTeX:
    case kCmdCopyAsMathML: case kCmdCopyAsLaTeXInline: case kCmdCopyAsLaTeXDisplay: case kCmdCopyAsLaTeXEquation:
    case kCmdCopyAsTeXDisplay: case kCmdCopyAsLaTeXUnnumbered: case kCmdCopyAsAsciiMath: case kCmdCopyAsSpokenText:
    case kCmdCopyAsPDF: case kCmdCopyAsQuery: case kCmdCopyAsJPEG: case kCmdCopyAsLaTeXBracketed:
      status.enabled = selection;
      return;
    case kCmdHotKeyPrefixT: case kCmdHotKeyPrefixK: case kCmdHotKeyPrefixG: case kCmdLayOutAgain:
    case kCmdStyleDialog: case kCmdNewColour: case kCmdCloseAll: case kCmdDefineStyles:
    case kCmdSpacingDialogFromPosition: case kCmdPositionDialog: case kCmdDefineSizes: case kCmdSizeUnit:
    case kCmdFormatDialog: case kCmdSpacingDialog: case kCmdMatrixAndTable: case kCmdOtherFormat: case kCmdNewMatrix:
      status.enabled = true;
      return;
    case kCmdPaste:
      status.enabled = ClipboardHolds({kPasteFlavors[0], kPasteFlavors[1], kPasteFlavors[2], kPasteFlavors[3],
                                       kPasteFlavors[4], kPasteFlavors[5]});
      return;
    case kCmdPasteAsText:
      status.enabled = ClipboardHolds({kTextFlavors[0], kTextFlavors[1]});
      return;
    case kCmdSelectAll: case kCmdKnowledgeQuery:
      status.enabled = !EmptyEquation(edit);
      return;
    case kCmdSpeak:
      status.enabled = !EmptyEquation(edit);
      // Sets the item's text as well as its state, so the menu says whether the selection or the
      // whole equation will be spoken.
      status.name = IndStringForScreen(texts::kWindowMenuList, edit.m_BlockOn ? texts::kSpeakSelection : texts::kSpeakEquation);
      return;
    case kCmdConvertTeX:
      status.enabled = HasTypedTeX(edit);
      return;
    case kCmdPaletteShortcutKeys:
      Mark(status, true, CEqPref::sTolviShortcutKeyON != 0);
      return;
    case kCmdZoomOut: status.enabled = rate > kZoomOutAbove; return;
    case kCmdZoomIn: status.enabled = rate < kZoomInBelow; return;
    case kCmdZoomInLittle: status.enabled = rate < kZoomInLittleBelow; return;
    case kCmdZoomInOne: status.enabled = rate < kZoomInOneBelow; return;
    case kCmdZoomOutLittle: status.enabled = rate > kZoomOutLittleAbove; return;
    case kCmdZoomOutOne: status.enabled = rate > kZoomOutOneAbove; return;
    case kCmdUndoEdit: status.enabled = edit.m_ActionMgr.m_UndoCount != 0; return;
    case kCmdRedoEdit: status.enabled = edit.m_ActionMgr.m_RedoCount != 0; return;
    case kCmdShowControl: case kCmdShowBaseline: case kCmdShowBounds: case kCmdShowEmptyBox: case kCmdShowCenterLine:
    case kCmdShowBoldLargeSymbol: case kCmdShowExportBaseline: case kCmdShowNudgedParts: case kCmdGreyDrawing:
    case kCmdShowNestLevel: case kCmdShowMasterBaseline: case kCmdShowMasterCenterLine:
      Mark(status, true, DisplayFlagOf(edit, command) != 0);
      return;
    case kCmdShowMaxWidthLine: {
      // The width is resolved to a plain value first, so whatever its unit, only a positive result
      // counts. Without one the edit's flag is cleared by this very query, which keeps the item
      // from being both disabled and checked.
      const bool hasWidth = edit.eq_get_value(edit.eq_spacing(SpacingEntry::kMaximumWidth), edit.eq_get_size_full()) > 0;
      if (!hasWidth) edit.m_ShowMaxWidthLine = 0;
      Mark(status, hasWidth, edit.m_ShowMaxWidthLine != 0);
      return;
    }
    case kCmdShowCharInfo: Mark(status, true, CEqPref::sShowCurrentCharInfo != 0); return;
    case kCmdShowCaret: Mark(status, true, CEqPref::sShowCursor != 0); return;
    case kCmdRememberShowOptions: Mark(status, true, CEqPref::sRembemberShowOptions != 0); return;
    case kCmdPlain: {
      // Plain asks for a face of exactly 0, while the three cases below look at the two low bits
      // only. A face of 4 therefore marks none of the four, and a face of 5 marks bold.
      const bool on = Uniform(edit, kValidFace) && edit.m_CurFace == 0;
      if (on) {
        m_ShownStyleIndex = kShownStylePlain;
        ShowStyleIndex(m_ShownStyleIndex);
      }
      Mark(status, true, on);
      return;
    }
    case kCmdBold: case kCmdItalic: case kCmdBoldItalic: {
      // Comparing both bits for equality keeps the three apart: a face of 3 marks only bold
      // italic, not bold or italic as well. The same number gives the pop-up index, 11, 12 or 13.
      const int low = command == kCmdBold ? 1 : command == kCmdItalic ? 2 : 3;
      const bool on = Uniform(edit, kValidFace) && (edit.m_CurFace & 3) == low;
      if (on) {
        m_ShownStyleIndex = kShownStylePlain + low;
        ShowStyleIndex(m_ShownStyleIndex);
      }
      Mark(status, true, on);
      return;
    }
    case kCmdDefaultStyle:
      // Within this function the label is refreshed only here, so it keeps up with the selection
      // only if this command's status is asked for.
      SetStyleLabel(edit);
      Mark(status, true, Uniform(edit, kValidStyle) && edit.m_CurStyle == 0);
      return;
    case kCmdNoStyle: status.enabled = false; return;
    case kCmdUprightVariablesInWords:
      // The preference decides whether the item can be used, the edit whether it is checked. A
      // mark can thus remain while the automatic style is off.
      Mark(status, (CEqPref::sAutoApplyStyle & kWordVariableAutoStyle) != 0, edit.m_noUCVariableForWord != 0);
      return;
    case kCmdPlainLargeSymbol: case kCmdBoldLargeSymbol: {
      CEq* templ = GetLargeSymbolFromCurLoc(&edit);
      if (!templ) {
        status.enabled = false;
        return;
      }
      // The search may return a whole template or the symbol itself. In a template the operator
      // symbol carries the flag and face wanted here, and if none is found the template stands in
      // for it.
      CEq* node = templ->m_Type == EQ_TEMPLATE ? CEqn::eq_find_SymbolOp(templ) : templ;
      if (!node) node = templ;
      const bool second = (node->m_Flags & EQF_FULLNAME) != 0;
      const bool bold = (edit.eq_get_font_face(node) & 1) || second;
      Mark(status, true, command == kCmdPlainLargeSymbol ? !second : bold);
      return;
    }
    case kCmdOtherSize: {
      bool anyMarked = false;
      // Asks this function about each fixed size. The calls go only one level deep, because those
      // ten numbers return from their range test before the switch.
      for (ui::CommandT c = kCmdFirstMenuSize; c < kCmdFirstMenuSize + 10; ++c) {
        ui::CommandStatus sized;
        FindCommandStatus(c, sized);
        anyMarked = anyMarked || sized.mark == ui::kCheckMark;
      }
      Mark(status, true, !anyMarked);
      const std::string shown = ShownSizeText(edit);
      // Comes after the loop on purpose: a matching fixed size has just moved the pop-up to its
      // own index, and this puts it on the item with the size text.
      InToolbarPopups([&shown](toolwindows::LTopFloatToolbar& t) {
        t.SetShownSizeText(shown);
        t.SetSizeIndex(toolwindows::kShownSizeItem);
      });
      return;
    }
    case kCmdSizeUpOne: status.enabled = SizeStepEnabled(edit, 1.0f); return;
    case kCmdSizeUpTenth: status.enabled = SizeStepEnabled(edit, 0.1f); return;
    case kCmdSizeDownOne: status.enabled = SizeStepEnabled(edit, -1.0f); return;
    case kCmdSizeDownTenth: status.enabled = SizeStepEnabled(edit, -0.1f); return;
    case kCmdNudgeLeft: case kCmdNudgeRight: case kCmdNudgeUp: case kCmdNudgeDown:
      status.enabled = selection;
      return;
    case kCmdRemoveNudge: {
      HPoint offset{};
      // Disabled only when one offset is reported for the block and it is zero. If no offset can
      // be reported, the command stays enabled for any selection.
      status.enabled = selection && !(edit.ed_get_block_nudge_offset(offset) && offset.x == 0 && offset.y == 0);
      // The nudge window's buttons follow whether there is a selection to move.
      toolwindows::CNudgeWindow* nudge = theApp ? theApp->NudgeWindow() : nullptr;
      if (nudge && nudge->IsVisible()) {
        if (selection)
          nudge->ActivateItems();
        else
          nudge->DeactivateItems();
      }
      return;
    }
    case kCmdLineSpacing: status.enabled = edit.m_CurBox != nullptr; return;
    case kCmdRuleAbove: case kCmdThinRuleAbove: case kCmdThickRuleAbove: {
      CEq* box = edit.m_CurBox;
      // The rule above a line is kept as the rule of the box before it, so the first line has none
      // to offer. The order of the tests guards each pointer before it is followed.
      const bool possible = BoxInMultibox(box) && box->m_Prev && box->m_Prev->m_Type == EQ_BOX;
      if (command == kCmdRuleAbove) {
        status.enabled = possible;
        status.name = possible && BoxRule(box->m_Prev) ? "Remove Rule Above Line" : "Rule Above Line";
        return;
      }
      const std::int32_t rule = possible ? BoxRule(box->m_Prev) : 0;
      // These two change the weight of a rule that is there and do not add one. With no rule the
      // value is 0, which matches neither 4 nor 8, so nothing is marked.
      Mark(status, possible && rule != 0, rule == (command == kCmdThinRuleAbove ? 4 : 8));
      return;
    }
    case kCmdRuleBelow: case kCmdThinRuleBelow: case kCmdThickRuleBelow: {
      CEq* box = edit.m_CurBox;
      const bool inLines = BoxInMultibox(box);
      if (command == kCmdRuleBelow) {
        // Only adding or removing needs a following line. The thin and thick commands read the
        // rule of the current box itself and do not look at m_Next.
        const bool possible = inLines && box->m_Next && box->m_Next->m_Type == EQ_BOX;
        status.enabled = possible;
        status.name = possible && BoxRule(box) ? "Remove Rule Below Line" : "Rule Below Line";
        return;
      }
      const std::int32_t rule = inLines ? BoxRule(box) : 0;
      Mark(status, inLines && rule != 0, rule == (command == kCmdThinRuleBelow ? 4 : 8));
      return;
    }
    case kCmdFenceAlignmentDialog: case kCmdFenceHeightNatural: case kCmdFenceHeightUp: case kCmdFenceHeightDown:
    case kCmdFenceHeightDialog: case kCmdFenceTypeDialog: {
      // Middle fences take part in the search except for the type dialog.
      const FenceFound found = NearestFence(edit, command != kCmdFenceTypeDialog);
      if (!found.fence) {
        status.enabled = false;
        return;
      }
      // Counts height steps from the natural height at 0, with negative values for a shorter
      // fence. At 9 the up command is still enabled and at 10 it is not; down stops in the same
      // way at -10.
      const short height = found.fence->m_Data.m_Template.m_TempFlag;
      status.enabled = command == kCmdFenceHeightNatural ? height != 0
                       : command == kCmdFenceHeightUp    ? height <= kFenceStepLimit
                       : command == kCmdFenceHeightDown  ? height >= -kFenceStepLimit
                                                         : true;
      return;
    }
    case kCmdFenceAlignmentNext: case kCmdFenceAlignmentCycle:
      // The alignment commands from here on act around the caret, so a selection disables them
      // before any search is made.
      status.enabled = !edit.m_BlockOn && NearestTemplate(edit, {0, 1, 2, 5});
      return;
    case kCmdScriptAlignmentDialog: case kCmdScriptAlignmentCycle:
      status.enabled = !edit.m_BlockOn && NearestTemplate(edit, {15, 16, 17, 18, 19, 20});
      return;
    case kCmdTemplateAlignmentDialog: case kCmdTemplateAlignmentCycle:
      status.enabled = !edit.m_BlockOn && NearestTemplate(edit, {6, 7, 8, 9, 10, 11, 12, 13, 14, 45, 46, 43, 44, 54,
                                                                 55, 60, 3, 4, 57, 61, 62});
      return;
    case kCmdLargeOpAlignmentDialog: case kCmdLargeOpAlignmentCycle:
      status.enabled = !edit.m_BlockOn && NearestTemplate(edit, {30, 31, 32, 33, 34, 35, 36, 37, 38, 39});
      return;
    case kCmdBoxHeightDialog: case kCmdBoxHeightCycle:
      // Takes only the equation sizes 0, 1 and 2, and does not ask whether there is a selection.
      status.enabled = edit.m_CurBox && edit.m_CurSize <= 2;
      return;
    case kCmdVariableIntegral:
      // These kinds are part of the large operator list above, so wherever this command is enabled
      // the large operator alignment is as well.
      status.enabled = !edit.m_BlockOn && NearestTemplate(edit, {30, 31, 32, 33, 34});
      return;
    case kCmdLimitPosition:
      status.enabled = !edit.m_BlockOn && NearestTemplate(edit, {31, 32, 33, 34, 36, 37, 38, 39, 25, 26, 24, 28, 29, 27});
      return;
    case kCmdMatrixAddColumnBefore: case kCmdMatrixAddColumnAfter: case kCmdMatrixAddRowBefore:
    case kCmdMatrixAddRowAfter: case kCmdMatrixDeleteColumn: case kCmdMatrixDeleteRow:
      status.enabled = CEqn::eq_find_template(edit.m_CurBox, EQTEMP_matrix) != nullptr;
      return;
    case kCmdChangeMatrix:
      // Goes through NearestTemplate, like the alignment commands, where the row and column
      // commands search directly from the current box. Unlike the alignment commands it allows a
      // selection.
      status.enabled = NearestTemplate(edit, {EQTEMP_matrix}) != nullptr;
      return;
    default:
      // Font items are tried last because their numbers are not known here. A false result means
      // the command is not a font item either, and the base class decides.
      if (!FontCommandStatus(command, edit, status)) {
        LWindow::FindCommandStatus(command, status);
        return;
      }
      // The toolbar's font pop-up shows the current font, or its blank item.
      InToolbarPopups([&edit](toolwindows::LTopFloatToolbar& t) {
        // The font name may have no text, and building a std::string from a null pointer is
        // undefined, so an empty string is passed instead.
        t.SetFontIndex(std::string(edit.m_CurFontName.text() ? edit.m_CurFontName.text() : ""));
        t.UpdateButtons();
      });
  }
  // clang-format on
}

// Writes the current style's name into the label pane, and does nothing if the window has no such
// pane. Both tables are indexed by the distance from their first style: style 3 gives entry 2,
// "L.C. Greek", and style 34 gives entry 1 of the second table, "Calligraphic".
void CEqFrameWnd::SetStyleLabel(CEqEdit& edit) {
  ui::LPane* label = FindPaneByID(kStyleLabelID);
  if (!label) return;
  // The names of the equation styles 1 to 10 and 33 to 37.
  static const char* const kStyleNames[] = {"Function", "Variable", "L.C. Greek", "U.C. Greek", "Vector",
                                            "Number",   "Text",     "User 1",     "User 2",     "Operator"};
  static const char* const kExtraStyleNames[] = {"Blackboard", "Calligraphic", "Fraktur", "Sans Serif", "Monospace"};
  const std::int32_t style = edit.m_CurStyle;
  // Stays in place for style 0 and for any number outside both ranges, so an unknown style never
  // indexes a table.
  std::string text = "Math";
  // Must be tested before the ranges: for a mixed selection m_CurStyle may still hold a valid
  // number, and the label would name a style that only part of the selection has.
  if (!Uniform(edit, kValidStyle))
    text = "Mixed";
  else if (style >= EQSTYLE_FUNCTION && style <= EQSTYLE_OPERATOR)
    text = kStyleNames[style - EQSTYLE_FUNCTION];
  else if (style >= EQSTYLE_BLACKBOARD && style <= EQSTYLE_MONOSPACE)
    text = kExtraStyleNames[style - EQSTYLE_BLACKBOARD];
  label->SetDescriptor(text);
}

}  // namespace vorne
