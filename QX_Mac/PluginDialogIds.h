#pragma once
// The plug-in's dialogs: their window descriptions' numbers and the widgets
// in them. A widget's pane number is also the message it broadcasts.
#include "platform/ui/UiTypes.h"

namespace vorne::qxplugin {

inline constexpr ui::ResIDT kPreferencesDialogId = 13000;
inline constexpr ui::ResIDT kConversionPrefDialogId = 14000;
inline constexpr ui::ResIDT kShiftBaselineDialogId = 15000;
inline constexpr ui::ResIDT kAboutDialogId = 11000;

// The OK and Cancel buttons of every dialog.
inline constexpr ui::PaneIDT kDialogOKButton = ui::kMessageOK;
inline constexpr ui::PaneIDT kDialogCancelButton = ui::kMessageCancel;

namespace prefs_widget {
inline constexpr ui::PaneIDT kApplicationPath = 0x7D208;
inline constexpr ui::PaneIDT kChooseApplication = 0x7D20B;
inline constexpr ui::PaneIDT kEmbedEquations = 0x7D209;
inline constexpr ui::PaneIDT kClearUnlinked = 0x7D218;
inline constexpr ui::PaneIDT kSecondCleanUp = 0x7D226;
inline constexpr ui::PaneIDT kPreview = 0x7D227;
inline constexpr ui::PaneIDT kBesideDocument = 0x7D21B;
inline constexpr ui::PaneIDT kInEpsFolder = 0x7D21C;
inline constexpr ui::PaneIDT kEpsFolder = 0x7D21D;
inline constexpr ui::PaneIDT kChooseEpsFolder = 0x7D21E;
inline constexpr ui::PaneIDT kTimestampNames = 0x7D220;
inline constexpr ui::PaneIDT kFormatNames = 0x7D221;
inline constexpr ui::PaneIDT kNameFormat = 0x7D222;
inline constexpr ui::PaneIDT kCounter = 0x7D223;
}  // namespace prefs_widget

namespace conversion_widget {
inline constexpr ui::PaneIDT kTextToEquation = 0x7D233;
// Per delimiter pair: start field, end field, check box.
struct PairWidgets {
  ui::PaneIDT start;
  ui::PaneIDT end;
  ui::PaneIDT inUse;
};
inline constexpr PairWidgets kPairs[] = {
    {0x7D23A, 0x7D23B, 0x7D23C}, {0x7D23E, 0x7D23F, 0x7D240}, {0x7D242, 0x7D243, 0x7D244},
    {0x7D246, 0x7D247, 0x7D248}, {0x7D24A, 0x7D24B, 0x7D24C},
};
inline constexpr ui::PaneIDT kEquationToText = 0x7D24D;
inline constexpr ui::PaneIDT kTargetList = 0x7D250;
inline constexpr ui::PaneIDT kDefaults = 0x7D24F;
}  // namespace conversion_widget

namespace shift_widget {
inline constexpr ui::PaneIDT kPosition = 0x7D208;
inline constexpr ui::PaneIDT kShowBaseline = 0x7D209;
inline constexpr ui::PaneIDT kReset = 0x7D20B;
inline constexpr ui::PaneIDT kBaselineText = 0x7D215;
inline constexpr ui::PaneIDT kHeightText = 0x7D216;
inline constexpr ui::PaneIDT kWidthText = 0x7D217;
}  // namespace shift_widget

namespace about_widget {
inline constexpr ui::PaneIDT kAboutButton = 0x7D202;
}  // namespace about_widget

// Registers the dialogs' window descriptions with the toolkit; the host has
// registered the standard control classes.
void RegisterPluginDialogs();

}  // namespace vorne::qxplugin
