#include "foundation/OpenTypeFontNames.h"

#include "foundation/FontNameMemo.h"

#include "platform/fonts/FontRegistry.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr short kBoldBit = 0x01;
constexpr short kItalicBit = 0x02;
constexpr int kMinimumNameLength = 3;
// The most bytes a length-prefixed name holds (its length is one byte).
constexpr std::size_t kPascalNameBytes = 255;

OpenTypeFontList* gApplicationList = nullptr;
// The application's list waits to be filled until a name is expanded with it:
// filling asks for the format of every installed font.
std::atomic<bool> gApplicationListUnfilled{false};
std::mutex gApplicationListFilling;

std::string_view PascalView(const unsigned char* p) { return {reinterpret_cast<const char*>(p + 1), p[0]}; }

bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// Writes a length-prefixed name and the NUL after it into a 256-byte buffer.
void WritePascal(std::string_view text, unsigned char* out) {
  std::size_t n = text.size() > 254 ? 254 : text.size();
  out[0] = static_cast<unsigned char>(n);
  std::memcpy(out + 1, text.data(), n);
  out[1 + n] = 0;
}

bool IsOpenTypeFormat(std::uint32_t format) {
  return format == vorne::kFontFormatOpenTypeCFF || format == vorne::kFontFormatSfnt ||
         format == vorne::kFontFormatTrueType;
}

// True when the platform knows a font family by this name (neither 0 nor the missing value).
bool PlatformKnows(std::string_view name) {
  vorne::FontFamily family = vorne::FontRegistry::Instance().FamilyFromName(name);
  return family != vorne::kNoFontFamily && family != vorne::kSystemFontFamily;
}

short FaceOfStyleWords(std::string_view rest) {
  short face = 0;
  if (Contains(rest, "Bold") || Contains(rest, "Bd")) face |= kBoldBit;
  if (Contains(rest, "Ita")) face |= kItalicBit;
  return face;
}

}  // namespace

OpenTypeFontList& ApplicationOpenTypeFontList() {
  if (gApplicationList) {
    if (gApplicationListUnfilled.load(std::memory_order_acquire)) {
      const std::lock_guard<std::mutex> filling(gApplicationListFilling);
      if (gApplicationListUnfilled.load(std::memory_order_relaxed)) {
        BuildOpenTypeFontList(*gApplicationList);
        gApplicationListUnfilled.store(false, std::memory_order_release);
      }
    }
    return *gApplicationList;
  }
  static OpenTypeFontList* installed = [] {
    auto* list = new OpenTypeFontList;  // kept for the whole run
    BuildOpenTypeFontList(*list);
    return list;
  }();
  return *installed;
}

void SetApplicationOpenTypeFontList(OpenTypeFontList* list) {
  gApplicationList = list;
  gApplicationListUnfilled.store(false, std::memory_order_release);
}

void SetApplicationOpenTypeFontListFilledOnFirstUse(OpenTypeFontList* list) {
  gApplicationList = list;
  gApplicationListUnfilled.store(list != nullptr, std::memory_order_release);
}

void BuildOpenTypeFontList(OpenTypeFontList& list) {
  list.Create(kOpenTypeFontListInitial);
  list.SetStep(kOpenTypeFontListStep);
  for (const std::string& name : vorne::FontRegistry::Instance().InstalledFontNames()) {
    if (name.size() > static_cast<std::size_t>(kOpenTypeFontNameMax)) continue;
    OpenTypeFontEntry entry{};
    entry.name[0] = static_cast<unsigned char>(name.size());
    std::memcpy(entry.name + 1, name.data(), name.size());
    if (!isOpenTypeFont(entry.name, 0, nullptr)) continue;
    list.Append(&entry, 1);
  }
  list.Sort();
}

namespace {

// Whether the font of that name (at most a length-prefixed name's bytes) is
// an OpenType or TrueType font. Every installed face is a family of its own
// here, so a face asked for selects nothing further.
bool IsOpenTypeFontName(std::string_view name, unsigned long* format) {
  if (name.empty()) return false;
  vorne::FontRegistry& registry = vorne::FontRegistry::Instance();
  thread_local FontNameMemo<std::optional<std::uint32_t>> known;
  const std::optional<std::uint32_t> read = known.Answered(name, registry.InstalledFontsLoaded(), [&] {
    std::optional<std::uint32_t> found;
    vorne::FontFamily family = registry.FamilyFromName(name);
    if (family != vorne::kNoFontFamily) found = registry.Format(family);
    return found;
  });
  if (!read) return false;
  if (format) *format = *read;
  return IsOpenTypeFormat(*read);
}

}  // namespace

bool isOpenTypeFont(const unsigned char* name, short, unsigned long* format) {
  return name && IsOpenTypeFontName(PascalView(name), format);
}

bool isOpenTypeFont(const HString& name, short, unsigned long* format) {
  if (name.is_empty()) return false;
  // The name's bytes are read where they stand: layout asks for every glyph,
  // and a copy into a length-prefixed buffer each time bought nothing.
  const auto held = std::min<std::size_t>(static_cast<std::size_t>(name.length()), kPascalNameBytes);
  return IsOpenTypeFontName(std::string_view(name.text(), held), format);
}

bool Simplify_OTF_FullName_Into_FamilyAndFace(const unsigned char* src, short face, unsigned char* dst,
                                              short& outFace) {
  if (!src || !dst || src[0] < kMinimumNameLength) return false;
  // Searched on a copy: the caller's buffer may have no room for a NUL after a 255-byte name.
  std::string text(PascalView(src));
  std::size_t cut = text.size();
  bool styled = false;
  auto cutAt = [&](std::size_t at) {
    if (at != std::string::npos) {
      cut = std::min(cut, at);
      styled = true;
    }
    return at != std::string::npos;
  };
  if (!cutAt(text.find("Regular")) && text.compare(0, 2, "TS") == 0) cutAt(text.find("Roman"));
  short added = 0;
  std::size_t bold = text.find("Bold");
  if (bold == std::string::npos) bold = text.find("Bd");
  if (cutAt(bold)) added |= kBoldBit;
  if (cutAt(text.find("Ita"))) added |= kItalicBit;
  if (!styled) {
    WritePascal(text, dst);
    outFace = face;
    return false;
  }
  std::string_view family(text.data(), cut);
  if (!family.empty() && family.back() == ' ') family.remove_suffix(1);
  WritePascal(family, dst);
  outFace = static_cast<short>(face | added);
  return true;
}

bool Expand_OTF_FamilyAndStyle_Into_Fullname(unsigned char* name, short& face, unsigned char* out) {
  if (!name || !out || name[0] < kMinimumNameLength) return false;
  unsigned char family[256];
  short wanted = face;
  short combined = face;
  if (Simplify_OTF_FullName_Into_FamilyAndFace(name, face, family, combined)) {
    std::memcpy(name, family, family[0] + 2u);
    face = combined;
    wanted = combined;
  } else {
    WritePascal(PascalView(name), family);
  }
  std::string_view familyText = PascalView(family);
  // The factory text face is no machine's font: no installed face's full name
  // stands for it, so the installed fonts are not listed to look for one.
  if (vorne::FontRegistry::IsTextFaceNameNoMachineHas(familyText)) return false;

  OpenTypeFontList& list = ApplicationOpenTypeFontList();
  std::uint32_t count = static_cast<std::uint16_t>(list.Count());
  OpenTypeFontEntry entry;
  for (std::uint32_t i = 0; i < count && list.Get(i, &entry); ++i) {
    std::size_t length = entry.name[0] > kOpenTypeFontNameMax ? kOpenTypeFontNameMax : entry.name[0];
    std::string_view text(reinterpret_cast<const char*>(entry.name + 1), length);
    if (!Contains(text, familyText) || text.compare(0, 3, familyText.substr(0, 3)) != 0) continue;
    std::string_view rest = text.size() > familyText.size() ? text.substr(familyText.size()) : std::string_view();
    if (FaceOfStyleWords(rest) != wanted) continue;

    WritePascal(text, out);
    face = 0;
    if (PlatformKnows(text) || wanted != 0) return true;
    for (const char* suffix : {" Roman", " Regular", " Std"}) {
      std::string withSuffix = std::string(text) + suffix;
      if (PlatformKnows(withSuffix)) {
        WritePascal(withSuffix, out);
        return true;
      }
    }
    WritePascal(text, out);
    return false;
  }
  return false;
}
