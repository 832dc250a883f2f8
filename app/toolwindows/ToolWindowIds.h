#pragma once
// The tool windows' class identifiers, window descriptions and the panes the
// code looks up in them.
#include "platform/core/FourCharCode.h"
#include "platform/ui/UiTypes.h"

namespace vorne::toolwindows {

inline constexpr ui::ClassIDT kClassMainToolbar = FourCharCodeFromText("LTop");
inline constexpr ui::ClassIDT kClassSizeWindow = FourCharCodeFromText("szif");
inline constexpr ui::ClassIDT kClassNudgeWindow = FourCharCodeFromText("nudg");
// A button showing a picture: the desktop theme's icon or a drawn face.
inline constexpr ui::ClassIDT kClassIconControl = FourCharCodeFromText("icnc");

inline constexpr ui::ResIDT kMainToolbarID = 3000;
inline constexpr ui::ResIDT kNudgeWindowID = 1600;
inline constexpr ui::ResIDT kSizeWindowID = 1650;

// Main toolbar: each control sends its own pane number as its message.
namespace toolbar {
inline constexpr ui::PaneIDT kInsertFirst = 1004;
inline constexpr ui::PaneIDT kInsertSecond = 1005;
inline constexpr ui::PaneIDT kAlignLeft = 1006;
inline constexpr ui::PaneIDT kAlignCentre = 1007;
inline constexpr ui::PaneIDT kAlignRight = 1008;
inline constexpr ui::PaneIDT kPreferences = 1009;
inline constexpr ui::PaneIDT kToggleMathClips = 1010;
inline constexpr ui::PaneIDT kToggleUserToolbar = 1011;
inline constexpr ui::PaneIDT kSpacingDown = 1012;
inline constexpr ui::PaneIDT kSpacingUp = 1013;
inline constexpr ui::PaneIDT kSpacingButton = 1014;
inline constexpr ui::PaneIDT kSizeLarger = 1015;
inline constexpr ui::PaneIDT kSizeSmaller = 1016;
inline constexpr ui::PaneIDT kUndo = 1017;
inline constexpr ui::PaneIDT kRedo = 1018;
inline constexpr ui::PaneIDT kRedraw = 1019;
inline constexpr ui::PaneIDT kToggleColour = 1020;
inline constexpr ui::PaneIDT kToggleNudge = 1021;
inline constexpr ui::PaneIDT kTogglePalettes = 1022;
inline constexpr ui::PaneIDT kUndoCount = 2000;
inline constexpr ui::PaneIDT kRedoCount = 2001;
inline constexpr ui::PaneIDT kFontPopup = 10000;
inline constexpr ui::PaneIDT kSizePopup = 10001;
inline constexpr ui::PaneIDT kStylePopup = 10002;
inline constexpr ui::PaneIDT kStyleSetPopup = 10003;
}  // namespace toolbar

// Size window.
namespace sizewin {
inline constexpr ui::PaneIDT kUnitPopup = 11651;
inline constexpr ui::PaneIDT kWidth = 11652;
inline constexpr ui::PaneIDT kHeight = 11653;
inline constexpr ui::PaneIDT kBaseline = 11654;
inline constexpr ui::PaneIDT kTopMargin = 11655;     // spacing entry 59
inline constexpr ui::PaneIDT kLeftMargin = 11656;    // entry 57
inline constexpr ui::PaneIDT kRightMargin = 11657;   // entry 58
inline constexpr ui::PaneIDT kBottomMargin = 11658;  // entry 60
inline constexpr ui::PaneIDT kBoundsBox = 11659;
}  // namespace sizewin

// Nudge window: buttons send the messages 10000 to 10009.
namespace nudgewin {
inline constexpr ui::PaneIDT kSetButton = 1000;
inline constexpr ui::PaneIDT kFirstDirection = 1010;  // to 1018
inline constexpr int kDirectionCount = 9;
inline constexpr ui::PaneIDT kHorizontalField = 1020;
inline constexpr ui::PaneIDT kVerticalField = 1021;
inline constexpr ui::MessageT kSet = 10000;
inline constexpr ui::MessageT kLeft = 10001;
inline constexpr ui::MessageT kRight = 10002;
inline constexpr ui::MessageT kUp = 10003;
inline constexpr ui::MessageT kDown = 10004;
inline constexpr ui::MessageT kReset = 10005;
inline constexpr ui::MessageT kLeftUp = 10006;
inline constexpr ui::MessageT kRightUp = 10007;
inline constexpr ui::MessageT kLeftDown = 10008;
inline constexpr ui::MessageT kRightDown = 10009;
}  // namespace nudgewin

}  // namespace vorne::toolwindows
