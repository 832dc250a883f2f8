#include "app/document/DocumentFonts.h"

#include "model/CEqn.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/text/MacRoman.h"

#include <algorithm>
#include <cstring>

namespace doc {

namespace {

std::string NameOf(const unsigned char* slot) {
  const std::size_t length = std::min<std::size_t>(slot[0], kFontNameSlotBytes - 1);
  return std::string(reinterpret_cast<const char*>(slot + 1), length);
}

void SetName(unsigned char* slot, const std::string& name) {
  const std::size_t length = std::min<std::size_t>(name.size(), kFontNameSlotBytes - 2);
  slot[0] = static_cast<unsigned char>(length);
  std::memcpy(slot + 1, name.data(), length);
  slot[length + 1] = 0;
}

// The other font of an alternate pair, or empty when the name is in none.
std::string AlternateOf(const std::string& name) {
  for (int i = 0; i < kAlternateFontCount; ++i)
    if (NameOf(_g_AlternateQXFontTbl[i]) == name) return NameOf(_g_AlternateQXFontTbl[i ^ 1]);
  return {};
}

}  // namespace

FontCheck CheckDocumentFonts(CEqn& eqn, const std::function<bool(const std::string&)>& installed) {
  FontCheck check;
  for (int i = kFirstCheckedFontSlot; i < kFontSlotCount; ++i) {
    const std::string name = NameOf(eqn.m_EqFontTbl[i]);
    if (installed(name)) continue;
    if (const std::string partner = AlternateOf(name); !partner.empty() && installed(partner)) {
      SetName(eqn.m_EqFontTbl[i], partner);
      continue;
    }
    check.allInstalled = false;
    bool listed = false;
    for (int earlier = kFirstCheckedFontSlot; earlier < i && !listed; ++earlier)
      listed = NameOf(eqn.m_EqFontTbl[earlier]) == name;
    if (listed) continue;
    if (!check.missing.empty()) check.missing += ", ";
    check.missing += name;
    if (check.missing.size() > kMaxMissingFontsChars) {
      check.missing.resize(kMaxMissingFontsChars - 1);
      check.missing += "...";
      break;
    }
  }
  return check;
}

bool FontInstalled(const std::string& name) {
  const vorne::FontRegistry& fonts = vorne::FontRegistry::Instance();
  const vorne::FontFamily family = fonts.FamilyFromName(vorne::MacRomanToUtf8(name));
  return family != vorne::kNoFontFamily && fonts.Exists(family);
}

}  // namespace doc
