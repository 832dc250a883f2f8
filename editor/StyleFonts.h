#pragma once
// The program's own font families that the fixed letter styles need, and the
// warning shown when one of them is not installed.
#include "model/EqTypes.h"

// The family a style needs, or null when it needs none.
const char* ed_font_of_style(EQSTYLE style);
// Shows the caution alert naming the family when the style's family is
// missing (and the preferences ask for the check).
void ed_warn_if_style_font_missing(EQSTYLE style);
