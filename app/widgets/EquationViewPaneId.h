#pragma once
// The pane number of a document window's equation view, which panes of
// other windows look up to hand the keyboard back to the equation.
#include "platform/core/FourCharCode.h"
#include "platform/ui/UiTypes.h"

namespace vorne {

inline constexpr ui::PaneIDT kEquationViewPaneID = FourCharCodeFromText("EQVW");

}  // namespace vorne
