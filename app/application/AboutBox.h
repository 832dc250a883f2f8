#pragma once
// The about box: the program's name and version line and an OK button.
#include "platform/ui/PaneDescription.h"

namespace vorne {

inline constexpr ui::ResIDT kAboutDialogID = 2003;
// The caption that shows the version line.
inline constexpr ui::PaneIDT kAboutVersionPaneID = 1001;

ui::WindowDescription AboutBoxDescription();

}  // namespace vorne
