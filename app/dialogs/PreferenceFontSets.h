#pragma once
// The font sets of the preference window's styles panel: sets 1 to 4, each
// 48 font names in font-table order, shipped as string lists 1201 to 1204 of
// the program's texts. Set 4 is the factory fonts, also built in so that it
// stays at hand when the texts file is not loaded.
#include "model/EqTables.h"

namespace vorne::dialogs {

inline constexpr int kFontSetCount = 4;
// Writes set `set` into `fonts` (each name fitted to its slot); false, with
// `fonts` untouched, for a set that is not shipped or has a missing, empty
// or too long name.
bool ReadFontSet(int set, EqFontName* fonts);
// The first set whose every name matches `fonts` (case ignored), else 5:
// the equation's own fonts.
int MatchingFontSet(const EqFontName* fonts);

}  // namespace vorne::dialogs
