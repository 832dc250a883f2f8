#pragma once
// The messages the editor's widgets broadcast to their dialogs, and the
// class identifiers window descriptions name them by.
#include "platform/core/FourCharCode.h"
#include "platform/ui/UiTypes.h"

namespace vorne::widgets {

// An edit field was clicked (after the click); the parameter is the field.
inline constexpr ui::MessageT kMsgEditFieldClicked = 1014;
// Return, Tab, Shift+Tab or Enter in an edit field, before the field handles
// it; the parameter is the field.
inline constexpr ui::MessageT kMsgEditFieldLeaveKey = 1015;
// A multi-panel view switched panels; the parameter points to the 16-bit panel number.
inline constexpr ui::MessageT kMsgPanelSwitched = 6502;

inline constexpr ui::ClassIDT kClassUnitEditText = FourCharCodeFromText("HUNT");
inline constexpr ui::ClassIDT kClassPictureRsrcView = FourCharCodeFromText("PicR");
inline constexpr ui::ClassIDT kClassPictureView = FourCharCodeFromText("HPIC");
inline constexpr ui::ClassIDT kClassMultiPanelView = FourCharCodeFromText("mpvw");
inline constexpr ui::ClassIDT kClassFocusPanelView = FourCharCodeFromText("qxpn");
inline constexpr ui::ClassIDT kClassTextButton = FourCharCodeFromText("tXBt");

// Registers the widgets above and the editor's edit field for 'etxt'. Called
// after the toolkit's own classes, so that every edit field is the editor's.
void RegisterWidgetClasses();

}  // namespace vorne::widgets
