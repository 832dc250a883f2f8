#pragma once
// Runs a measurement that changes the port's font and puts the font style
// that was current back afterwards, with the port's whole text state
// (transfer mode included): the saved font alone would come back with the
// text mode reset.
#include "foundation/HFontInfo.h"
#include "platform/fonts/TextPort.h"

template <typename Measurement>
void MeasureKeepingFontStyle(Measurement&& measurement) {
  vorne::SavedTextState keep;
  HFontInfo saved;
  saved.get_current_style();
  measurement();
  saved.set_font();
}
