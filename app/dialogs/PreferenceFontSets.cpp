#include "app/dialogs/PreferenceFontSets.h"

#include "model/CEqn.h"
#include "platform/res/ProgramTexts.h"
#include "platform/res/StringLists.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vorne::dialogs {

namespace {

// The set the factory settings choose: the program's own fonts.
constexpr int kFactoryFontSetNumber = 4;
// Set m is string list 1200 + m.
constexpr std::int16_t kFontSetListBase = 1200;
// A slot keeps a length byte, the name and a closing zero.
constexpr unsigned char kLongestFontName = kFontNameSlotBytes - 2;

void FactoryFonts(EqFontName* fonts) {
  for (int slot = 0; slot < kFontSlotCount; ++slot) {
    std::memcpy(fonts[slot], CEqn::m_FactoryEqFontTbl[slot], kFontNameSlotBytes);
    CEqn::FIX_VARF_FONT_NAME(fonts[slot], slot);
  }
}

bool SameName(const unsigned char* a, const unsigned char* b) {
  if (a[0] != b[0]) return false;
  return std::equal(a + 1, a + 1 + a[0], b + 1,
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

bool ReadFontSet(int set, EqFontName* fonts) {
  if (set < 1 || set > kFontSetCount || !fonts) return false;
  const auto list = static_cast<std::int16_t>(kFontSetListBase + set);
  std::vector<std::uint8_t> stored;
  if (!ProgramTextResource(kStringListType, list, stored)) {
    // The factory set is built in; only a texts file without it falls back.
    if (set != kFactoryFontSetNumber) return false;
    FactoryFonts(fonts);
    return true;
  }
  // A set with a missing, empty or too long name is refused whole: half a
  // set would leave the equation with fonts of two sets.
  EqFontName read[kFontSlotCount] = {};
  for (int slot = 0; slot < kFontSlotCount; ++slot) {
    unsigned char name[256];
    GetIndString(name, list, static_cast<std::int16_t>(slot + 1));
    if (name[0] == 0 || name[0] > kLongestFontName) return false;
    std::memcpy(read[slot], name, 1 + name[0]);
    CEqn::FIX_VARF_FONT_NAME(read[slot], slot);
  }
  std::memcpy(fonts, read, sizeof read);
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
