#pragma once
// A row of palette pop-up buttons as the window's keys use it: panel 1 of
// the palette views 'EQPN' (first row) and 'EQPs' (second row).
#include "platform/core/FourCharCode.h"
#include "platform/core/GraphicsTypes.h"
#include "platform/ui/UiTypes.h"

namespace vorne {

inline constexpr ui::PaneIDT kFirstPaletteRowID = FourCharCodeFromText("EQPN");
inline constexpr ui::PaneIDT kSecondPaletteRowID = FourCharCodeFromText("EQPs");
inline constexpr ui::PaneIDT kPaletteTabsID = FourCharCodeFromText("EQTB");

class PaletteButtonRow {
 public:
  virtual ~PaletteButtonRow() = default;
  virtual int GetButtonCount() const = 0;
  // Pops up the menu of the button at the row's local point, as a click there would.
  virtual void DoPopButtonKey(Point local) = 0;
  // Draws (or removes) the shortcut of each button over it.
  virtual void PopUpdateForToolTips(bool show, bool flag) = 0;
};

}  // namespace vorne
