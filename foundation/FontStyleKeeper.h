#pragma once
// Runs a measurement that changes the port's font and puts the font style
// that was current back afterwards, with the port's whole text state
// (transfer mode included): the saved font alone would come back with the
// text mode reset. The port's text state is the whole of the style, so it
// is kept as it is rather than as a font name that is looked up again.
#include "platform/fonts/TextPort.h"

template <typename Measurement>
void MeasureKeepingFontStyle(Measurement&& measurement) {
  vorne::SavedTextState keep;
  measurement();
}
