/*
 * Defines compile-time command numbers that FindCommandStatus handles in two ways. Many become
 * case labels of its switch, so two constants used there cannot share a value without failing to
 * compile. Others open runs of consecutive numbers, where it subtracts the first number and uses
 * the difference as a size, an alignment or a table index. Those range tests come before the
 * switch, so a constant placed inside a run would never reach its own case. Three runs have no
 * name here and appear in the status code as plain numbers: 10401 to 10408, 10431 to 10436 and
 * 10451 to 10455.
 */
#pragma once
// The commands of the document window, by number: the menus, the toolbar,
// the palettes and the context menu send them down the commander chain.
#include "platform/ui/UiTypes.h"

namespace vorne {

// Edit and clipboard.
inline constexpr ui::CommandT kCmdCut = 12;
inline constexpr ui::CommandT kCmdCopy = 13;
inline constexpr ui::CommandT kCmdPaste = 14;
inline constexpr ui::CommandT kCmdClear = 15;
inline constexpr ui::CommandT kCmdSelectAll = 16;
inline constexpr ui::CommandT kCmdAddMathClip = 10100;
// An on/off item: its mark follows the preference sTolviShortcutKeyON, so it shows the same state
// in every document window.
inline constexpr ui::CommandT kCmdPaletteShortcutKeys = 10101;
inline constexpr ui::CommandT kCmdHotKeyPrefixT = 10120;
inline constexpr ui::CommandT kCmdHotKeyPrefixK = 10121;
inline constexpr ui::CommandT kCmdHotKeyPrefixG = 10122;
// Enabled only while HasTypedTeX finds something to convert, so its state can change with each
// move of the caret.
inline constexpr ui::CommandT kCmdConvertTeX = 10124;
inline constexpr ui::CommandT kCmdPasteAsText = 10131;
inline constexpr ui::CommandT kCmdUndoEdit = 10212;
inline constexpr ui::CommandT kCmdRedoEdit = 10213;

// Copy as.
inline constexpr ui::CommandT kCmdCopyAsTeX = 10123;
inline constexpr ui::CommandT kCmdCopyAsMathML = 10125;
inline constexpr ui::CommandT kCmdCopyAsLaTeXInline = 10126;
inline constexpr ui::CommandT kCmdCopyAsLaTeXDisplay = 10127;
inline constexpr ui::CommandT kCmdCopyAsLaTeXEquation = 10128;
inline constexpr ui::CommandT kCmdCopyAsTeXDisplay = 10129;
inline constexpr ui::CommandT kCmdCopyAsLaTeXUnnumbered = 10130;
inline constexpr ui::CommandT kCmdCopyAsAsciiMath = 10132;
inline constexpr ui::CommandT kCmdCopyAsSpokenText = 10133;
inline constexpr ui::CommandT kCmdCopyAsPDF = 10134;
inline constexpr ui::CommandT kCmdCopyAsQuery = 10135;
inline constexpr ui::CommandT kCmdCopyAsJPEG = 10136;
inline constexpr ui::CommandT kCmdCopyAsLaTeXBracketed = 10137;
// Unlike the copy commands above, this one does not need a selection. It needs an equation that is
// not empty, and its menu text changes with m_BlockOn.
inline constexpr ui::CommandT kCmdSpeak = 10139;
inline constexpr ui::CommandT kCmdKnowledgeQuery = 10140;

// View rate (the presets are in ViewRatePresets.h).
inline constexpr ui::CommandT kCmdZoomOut = 10208;
inline constexpr ui::CommandT kCmdZoomIn = 10209;
inline constexpr ui::CommandT kCmdZoomInLittle = 10225;
inline constexpr ui::CommandT kCmdZoomInOne = 10226;
inline constexpr ui::CommandT kCmdZoomOutLittle = 10235;
inline constexpr ui::CommandT kCmdZoomOutOne = 10236;

// Display flags and view options.
inline constexpr ui::CommandT kCmdLayOutAgain = 10210;
inline constexpr ui::CommandT kCmdShowControl = 10211;
inline constexpr ui::CommandT kCmdShowBaseline = 10220;
inline constexpr ui::CommandT kCmdShowBounds = 10221;
inline constexpr ui::CommandT kCmdShowEmptyBox = 10222;
inline constexpr ui::CommandT kCmdShowCenterLine = 10223;
inline constexpr ui::CommandT kCmdShowBoldLargeSymbol = 10224;
// Depends on the equation's maximum width as well as on its own flag: with no width above zero the
// item is disabled and the flag is cleared.
inline constexpr ui::CommandT kCmdShowMaxWidthLine = 10227;
inline constexpr ui::CommandT kCmdShowExportBaseline = 10228;
inline constexpr ui::CommandT kCmdShowNudgedParts = 10229;
inline constexpr ui::CommandT kCmdGreyDrawing = 10230;
inline constexpr ui::CommandT kCmdShowNestLevel = 10231;
inline constexpr ui::CommandT kCmdShowMasterBaseline = 10232;
inline constexpr ui::CommandT kCmdShowMasterCenterLine = 10233;
inline constexpr ui::CommandT kCmdShowCharInfo = 10234;
inline constexpr ui::CommandT kCmdShowCaret = 10237;
inline constexpr ui::CommandT kCmdRememberShowOptions = 10241;

// Styles, faces and fonts.
inline constexpr ui::CommandT kCmdPlain = 401;
inline constexpr ui::CommandT kCmdBold = 402;
inline constexpr ui::CommandT kCmdItalic = 403;
// Stands for style 0 and sits just below the run that starts at 10401, so it has a case of its
// own. Asking for its status also refreshes the window's style label.
inline constexpr ui::CommandT kCmdDefaultStyle = 10400;
inline constexpr ui::CommandT kCmdBoldItalic = 10411;
inline constexpr ui::CommandT kCmdPlainLargeSymbol = 10413;
inline constexpr ui::CommandT kCmdBoldLargeSymbol = 10414;
inline constexpr ui::CommandT kCmdDefineStyles = 10420;
inline constexpr ui::CommandT kCmdStyleDialog = 10421;
inline constexpr ui::CommandT kCmdNewColour = 10422;
inline constexpr ui::CommandT kCmdSpacingDialogFromPosition = 10430;
// Must stay outside 10431 to 10436. Inside that run it would be taken for an automatic style bit,
// while its real mark comes from the edit.
inline constexpr ui::CommandT kCmdUprightVariablesInWords = 10437;
inline constexpr ui::CommandT kCmdPositionDialog = 10450;
inline constexpr ui::CommandT kCmdNoStyle = 10459;

// Sizes.
inline constexpr ui::CommandT kCmdFirstEqSize = 10500;    // to 10507
// The number gives only the item's place, not its size: the points are read from the menu item's
// text. The item can therefore be reworded without touching the code, but the ten numbers must
// stay consecutive.
inline constexpr ui::CommandT kCmdFirstMenuSize = 10510;  // to 10519
// First number after the ten menu sizes. It is marked when none of those ten is, so its status
// depends on theirs.
inline constexpr ui::CommandT kCmdOtherSize = 10520;
inline constexpr ui::CommandT kCmdDefineSizes = 10521;
inline constexpr ui::CommandT kCmdToolbarSize = 10522;
inline constexpr ui::CommandT kCmdSizeUpOne = 10523;
inline constexpr ui::CommandT kCmdSizeUpTenth = 10524;
inline constexpr ui::CommandT kCmdSizeDownOne = 10525;
inline constexpr ui::CommandT kCmdSizeDownTenth = 10526;
inline constexpr ui::CommandT kCmdSizeUnit = 10530;

// Alignment, nudging, boxes and elements.
inline constexpr ui::CommandT kCmdFirstLineAlign = 10600;  // to 10606
// Top, baseline and bottom must stay consecutive and in this order, because the difference from
// kCmdAlignTop picks an entry of a three-entry table.
inline constexpr ui::CommandT kCmdAlignTop = 10610;
inline constexpr ui::CommandT kCmdAlignBaseline = 10611;
inline constexpr ui::CommandT kCmdAlignBottom = 10612;
inline constexpr ui::CommandT kCmdFormatDialog = 10613;
inline constexpr ui::CommandT kCmdSpacingDialog = 10620;
inline constexpr ui::CommandT kCmdMatrixAndTable = 10630;
inline constexpr ui::CommandT kCmdNudgeLeft = 10631;
inline constexpr ui::CommandT kCmdNudgeRight = 10632;
inline constexpr ui::CommandT kCmdNudgeUp = 10633;
inline constexpr ui::CommandT kCmdNudgeDown = 10634;
inline constexpr ui::CommandT kCmdRemoveNudge = 10636;
inline constexpr ui::CommandT kCmdLineSpacing = 10639;
inline constexpr ui::CommandT kCmdOtherFormat = 10640;
inline constexpr ui::CommandT kCmdRuleAbove = 10641;
// Thin stands for rule value 4 and thick for 8, as BoxRule reports them. Both are enabled only
// where a rule already exists, so kCmdRuleAbove has to come first on a line without one.
inline constexpr ui::CommandT kCmdThinRuleAbove = 10643;
inline constexpr ui::CommandT kCmdThickRuleAbove = 10644;
inline constexpr ui::CommandT kCmdRuleBelow = 10645;
inline constexpr ui::CommandT kCmdThinRuleBelow = 10647;
inline constexpr ui::CommandT kCmdThickRuleBelow = 10648;
inline constexpr ui::CommandT kCmdFenceAlignmentDialog = 10650;
// Next and Cycle share one enabling test, which refuses a selection. The dialog command above uses
// a different search and accepts one.
inline constexpr ui::CommandT kCmdFenceAlignmentNext = 10651;
inline constexpr ui::CommandT kCmdFenceAlignmentCycle = 10652;
inline constexpr ui::CommandT kCmdFenceHeightNatural = 10653;
inline constexpr ui::CommandT kCmdFenceHeightUp = 10654;
inline constexpr ui::CommandT kCmdFenceHeightDown = 10655;
inline constexpr ui::CommandT kCmdFenceHeightDialog = 10656;
inline constexpr ui::CommandT kCmdFenceTypeDialog = 10657;
inline constexpr ui::CommandT kCmdScriptAlignmentDialog = 10661;
inline constexpr ui::CommandT kCmdScriptAlignmentCycle = 10662;
inline constexpr ui::CommandT kCmdTemplateAlignmentDialog = 10663;
inline constexpr ui::CommandT kCmdTemplateAlignmentCycle = 10664;
inline constexpr ui::CommandT kCmdLargeOpAlignmentDialog = 10665;
inline constexpr ui::CommandT kCmdLargeOpAlignmentCycle = 10666;
inline constexpr ui::CommandT kCmdBoxHeightDialog = 10670;
inline constexpr ui::CommandT kCmdBoxHeightCycle = 10671;
inline constexpr ui::CommandT kCmdVariableIntegral = 10672;
inline constexpr ui::CommandT kCmdLimitPosition = 10673;
// Adding and deleting in a matrix, by the editor's column and row kinds.
inline constexpr ui::CommandT kCmdMatrixAddColumnBefore = 10680;
inline constexpr ui::CommandT kCmdMatrixAddColumnAfter = 10681;
inline constexpr ui::CommandT kCmdMatrixAddRowBefore = 10682;
inline constexpr ui::CommandT kCmdMatrixAddRowAfter = 10683;
inline constexpr ui::CommandT kCmdMatrixDeleteColumn = 10684;
inline constexpr ui::CommandT kCmdMatrixDeleteRow = 10685;
inline constexpr ui::CommandT kCmdChangeMatrix = 10686;
inline constexpr ui::CommandT kCmdNewMatrix = 10687;
inline constexpr ui::CommandT kCmdCloseAll = 32110;

}  // namespace vorne
