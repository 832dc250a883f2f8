#include "app/dialogs/PreferenceFontSets.h"

#include "model/CEqn.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vorne::dialogs {

namespace {

// The set the factory settings choose: the program's own fonts.
constexpr int kFactoryFontSet = 4;

bool SameName(const unsigned char* a, const unsigned char* b) {
  if (a[0] != b[0]) return false;
  return std::equal(a + 1, a + 1 + a[0], b + 1,
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

bool ReadFontSet(int set, EqFontName* fonts) {
  if (set != kFactoryFontSet) return false;
  for (int slot = 0; slot < kFontSlotCount; ++slot) {
    std::memcpy(fonts[slot], CEqn::m_FactoryEqFontTbl[slot], kFontNameSlotBytes);
    CEqn::FIX_VARF_FONT_NAME(fonts[slot], slot);
  }
  return true;
}

int MatchingFontSet(const EqFontName* fonts) {
  for (int set = 1; set <= kFontSetCount; ++set) {
    EqFontName names[kFontSlotCount] = {};
    if (!ReadFontSet(set, names)) continue;
    bool all = true;
    for (int slot = 0; slot < kFontSlotCount && all; ++slot) all = SameName(names[slot], fonts[slot]);
    if (all) return set;
  }
  return kFontSetCount + 1;
}

}  // namespace vorne::dialogs
