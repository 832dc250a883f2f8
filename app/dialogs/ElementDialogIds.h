#pragma once
// The numbers of the element dialogs: their window descriptions, the class
// identifiers their windows are made by, the panes the dialogs look up and
// the messages their buttons send (a control's message is its pane number).
#include "platform/core/FourCharCode.h"
#include "platform/ui/UiTypes.h"

namespace vorne::dialogs {

// Window descriptions.
inline constexpr ui::ResIDT kFenceAlignmentDialog = 1103;
inline constexpr ui::ResIDT kRootAlignmentDialog = 1104;
inline constexpr ui::ResIDT kBoxHeightDialog = 1105;
inline constexpr ui::ResIDT kScriptAlignmentDialog = 1106;
inline constexpr ui::ResIDT kFenceHeightDialog = 1107;
inline constexpr ui::ResIDT kLargeOpAlignmentDialog = 1108;
inline constexpr ui::ResIDT kShapeWidthDialog = 1121;  // the height dialog of over and under fences
inline constexpr ui::ResIDT kLineSpacingDialog = 1008;
inline constexpr ui::ResIDT kOtherSizeDialog = 1005;
inline constexpr ui::ResIDT kSizeUnitDialog = 1007;
inline constexpr ui::ResIDT kStyleTableDialog = 1700;

// Window classes.
inline constexpr ui::ClassIDT kClassBoxHeightDialog = FourCharCodeFromText("BXHT");
inline constexpr ui::ClassIDT kClassFenceDialog = FourCharCodeFromText("EDFN");
inline constexpr ui::ClassIDT kClassRootDialog = FourCharCodeFromText("EDRT");
inline constexpr ui::ClassIDT kClassScriptBoxDialog = FourCharCodeFromText("SBXA");
inline constexpr ui::ClassIDT kClassFenceHeightDialog = FourCharCodeFromText("AJFH");
// A unit field that tells its dialog of every change the user types.
inline constexpr ui::ClassIDT kClassLiveUnitEditText = FourCharCodeFromText("HUNl");

// Buttons every element dialog may have beside OK (900) and Cancel (901).
inline constexpr ui::MessageT kMsgApply = 5000;
inline constexpr ui::MessageT kMsgSetDefault = 5001;
inline constexpr ui::MessageT kMsgFactoryDefault = 5002;
inline constexpr ui::MessageT kMsgRevertDefault = 5003;
// Apply in the line-spacing dialog, remember in the size-unit dialog.
inline constexpr ui::MessageT kMsgApplyOrRemember = 15001;

// The first choice button of an alignment or box-height dialog; choice n is pane 1000 + n.
inline constexpr ui::PaneIDT kFirstChoice = 1000;
// The picture of choice n's effect beside it is pane 1200 + n.
inline constexpr ui::PaneIDT kFirstChoicePicture = 1200;
inline constexpr int kFenceAlignmentCount = 6;
inline constexpr int kScriptAlignmentCount = 6;
// Which kind of fence the fence dialog edits.
inline constexpr ui::PaneIDT kOrdinaryFenceMark = 1011;
inline constexpr ui::PaneIDT kBarFenceMark = 1012;
// The script-box dialog's level pop-up, shift field and its unit pop-up.
inline constexpr ui::PaneIDT kScriptLevelPopup = 1100;
inline constexpr ui::PaneIDT kScriptShiftField = 1010;
inline constexpr ui::PaneIDT kScriptShiftUnit = 1011;

// Fence height.
inline constexpr ui::PaneIDT kLevelPopup = 1001;
inline constexpr ui::PaneIDT kStepField = 1002;
inline constexpr ui::PaneIDT kStepUnitPopup = 1003;
inline constexpr ui::PaneIDT kHalfChangeText = 1004;
inline constexpr ui::PaneIDT kDisplayUnitPopup = 1005;
inline constexpr ui::PaneIDT kChangeStepBox = 1006;
inline constexpr ui::PaneIDT kChangeText = 1007;

// Line spacing: three fields, each with its unit pop-up one number above.
inline constexpr ui::PaneIDT kSpaceAboveField = 1000;
inline constexpr ui::PaneIDT kSpaceBelowField = 1002;
inline constexpr ui::PaneIDT kLineGapField = 1004;

// Other size and size unit.
inline constexpr ui::PaneIDT kSizeField = 1000;
inline constexpr ui::PaneIDT kSizeUnitPopup = 1001;

// The style table dialog's list of styles.
inline constexpr ui::PaneIDT kStyleList = 1000;

}  // namespace vorne::dialogs
