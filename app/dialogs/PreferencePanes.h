#pragma once
// Pane numbers of the preference window (window 1901); a control's number
// is also the message it sends.
#include "platform/core/FourCharCode.h"
#include "platform/ui/UiTypes.h"

namespace vorne::dialogs::prefpane {

inline constexpr ui::ResIDT kPreferenceDialogID = 1901;
inline constexpr ui::ClassIDT kClassPreferenceDialog = FourCharCodeFromText("prfW");
inline constexpr ui::ClassIDT kClassSpaceAddition = FourCharCodeFromText("defS");

// The main window.
inline constexpr ui::PaneIDT kTabs = 10000;
inline constexpr ui::PaneIDT kPanels = 10001;
inline constexpr ui::PaneIDT kFactory = 10002;
inline constexpr ui::PaneIDT kSetAsDefault = 10003;
inline constexpr ui::PaneIDT kApply = 10004;
inline constexpr ui::PaneIDT kCancelButton = 10005;
inline constexpr ui::PaneIDT kOKButton = 10006;
inline constexpr ui::PaneIDT kUseDefaults = 10007;
inline constexpr ui::MessageT kMsgTabs = FourCharCodeFromText("tabP");

// Tabs, numbered as the tab control's values.
inline constexpr int kTabSpacing = 1, kTabStyles = 2, kTabSizes = 3, kTabSymbols = 4, kTabGeneral = 5;

// Spacing panel.
inline constexpr ui::PaneIDT kSpacingPicture = FourCharCodeFromText("HPIC");
inline constexpr ui::PaneIDT kSpaceAddition = FourCharCodeFromText("defS");
inline constexpr ui::PaneIDT kSpacingPages = FourCharCodeFromText("EQSP");
inline constexpr ui::PaneIDT kRelationPicture = FourCharCodeFromText("fPIC");
// A spacing field's unit pop-up is the field's number plus this.
inline constexpr ui::PaneIDT kUnitPopupOffset = 1000;
inline constexpr ui::PaneIDT kGapPopup = 2136;        // spacing 121
inline constexpr ui::PaneIDT kNoDivideSwitch = 2128;  // spacing 123
inline constexpr ui::PaneIDT kLineGapSwitch = 2209;   // spacing 133
inline constexpr ui::PaneIDT kTightSwitch = 2179;     // spacing 143
inline constexpr ui::PaneIDT kCountPopup = 2220;      // spacing 145
inline constexpr ui::PaneIDT kRelationRow = 2150;
inline constexpr ui::PaneIDT kRelationColumn = 2151;
inline constexpr ui::PaneIDT kRelationKind = 2152;
inline constexpr ui::PaneIDT kRelationSpecial1 = 2153;
inline constexpr ui::PaneIDT kRelationSpecial2 = 2154;
inline constexpr ui::PaneIDT kRelationApart = 2159;
// The two further relation switches: not 2160 and 2161, which are the unit
// pop-ups of the spacing fields 1160 and 1161 (a field's pop-up is the
// field + 1000), so that each message names one control.
inline constexpr ui::PaneIDT kRelationFlag2 = 2260;
inline constexpr ui::PaneIDT kRelationFlag3 = 2261;
// The relation classes the row and column pop-ups list, and the first of
// the illustrations that show a row (row n shows this + n).
inline constexpr int kRelationClassItems = 11;
inline constexpr int kRelationFigure = 96;

// Styles panel.
inline constexpr ui::PaneIDT kFirstRowFont = 3000;
inline constexpr ui::PaneIDT kEtcFont = 3011;
inline constexpr ui::PaneIDT kFirstRowBold = 3020;
inline constexpr ui::PaneIDT kFirstRowItalic = 3040;
inline constexpr ui::PaneIDT kStyleGroup = 3060;
inline constexpr ui::PaneIDT kStyleGroupNote = 3061;
inline constexpr ui::PaneIDT kFontSet = 3062;
inline constexpr ui::PaneIDT kFontSetCaption = 3063;
inline constexpr ui::PaneIDT kFirstRowPosition = 3070;
inline constexpr ui::PaneIDT kSymbolPosition = 3081;
inline constexpr ui::PaneIDT kEtcPosition = 3082;
inline constexpr ui::PaneIDT kUprightWords = 3090;
inline constexpr int kStyleRows = 11;
// The font-set item that stands for the equation's own fonts.
inline constexpr int kOwnFontSet = 5;

// Sizes panel.
inline constexpr ui::PaneIDT kLargeSizes = 4020;
inline constexpr ui::PaneIDT kSizeInfo = 4023;
inline constexpr ui::PaneIDT kFirstRelationOff = 4101;
// Relation spacing can be switched off at each of the first eight sizes.
inline constexpr int kRelationSizeSwitches = 8;

// Symbols and arrows panel.
inline constexpr ui::PaneIDT kArrowStyle = 4500;
inline constexpr ui::PaneIDT kArrowPreview = 4501;
inline constexpr ui::PaneIDT kArrowHeightText = 4502;
inline constexpr ui::PaneIDT kFirstArrowButton = 4550;
inline constexpr ui::PaneIDT kLastArrowButton = 4559;
inline constexpr ui::PaneIDT kGlyphAccents = 4509;
inline constexpr ui::PaneIDT kSumSymbol = 4510;
inline constexpr ui::PaneIDT kSumPicture = 4511;
inline constexpr ui::PaneIDT kIntegralSymbol = 4520;
inline constexpr ui::PaneIDT kIntegralPicture = 4521;
inline constexpr ui::PaneIDT kSpaceKind = 4530;
inline constexpr ui::PaneIDT kSpaceKindShift = 4531;
inline constexpr ui::PaneIDT kSpaceKindCtrl = 4532;

// General panel.
inline constexpr ui::PaneIDT kViewScale = 5009;
inline constexpr ui::PaneIDT kAutoRecovery = 5012;
inline constexpr ui::PaneIDT kAlertFormat = 5013;
inline constexpr ui::PaneIDT kKeepSelection = 5014;
inline constexpr ui::PaneIDT kImportExport = 5020;
inline constexpr ui::PaneIDT kCaretIntoSlot = 5021;
inline constexpr ui::PaneIDT kCaretAfter = 5022;
inline constexpr ui::PaneIDT kMissingFonts = 5023;
inline constexpr ui::PaneIDT kSaveOnSuspend = 5024;
inline constexpr ui::PaneIDT kCheckUpdate = 5025;
inline constexpr ui::PaneIDT kFontMenuOption = 5030;
inline constexpr ui::PaneIDT kAntiAliasOff = 5031;

}  // namespace vorne::dialogs::prefpane
