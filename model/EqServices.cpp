#include "model/EqServices.h"

#include <algorithm>
#include <cstring>

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "foundation/TextIds.h"
#include "foundation/FontNameMemo.h"
#include "foundation/HCharInfo.h"
#include "foundation/HFontInfo.h"
#include "foundation/OpenTypeFontNames.h"
#include "foundation/UtilAlerts.h"
#include "platform/fonts/DesktopFonts.h"
#include "platform/fonts/FontRegistry.h"

namespace {

// The answers of the program's font service.
class PlatformFontService : public EqFontService {
 public:
  bool family_exists(const unsigned char* name) override;
  bool family_on_desktop(const unsigned char* name) override;
  void refresh_desktop_fonts() override { m_Desktop.reset(); }
  bool is_opentype(const unsigned char* name) override;
  bool expand_full_name(const unsigned char* name, int16_t face, unsigned char* fullName, int16_t& fullFace) override;
  bool measure_glyph(const unsigned char* name, int16_t face, float size, uint16_t code, int32_t& advance,
                     HRect& glyphBox) override;

 private:
  // Loading the desktop's configuration reads every font: once per check.
  std::optional<std::set<std::string>> m_Desktop;
};

// A length-prefixed name cut to a font-table slot.
void copy_name(unsigned char* to, const unsigned char* from) {
  const size_t length = std::min<size_t>(from[0], 62);
  to[0] = static_cast<unsigned char>(length);
  std::memcpy(to + 1, from + 1, length);
  to[length + 1] = 0;
}

PlatformFontService gPlatformFontService;
EqFontService* gFontService = &gPlatformFontService;
EqAppHooks gAppHooks;

}  // namespace

EqFontService& eq_font_service() { return *gFontService; }

EqFontService* eq_set_font_service(EqFontService* service) {
  EqFontService* previous = gFontService;
  gFontService = service ? service : &gPlatformFontService;
  return previous == &gPlatformFontService ? nullptr : previous;
}

std::uint32_t eq_font_answers_key() {
  if (gFontService != &gPlatformFontService) return kFontAnswersNotKept;
  // The built-in service's answers change only once the installed fonts are loaded, as its own memos assume.
  constexpr std::uint32_t kBeforeInstalledFonts = 1, kWithInstalledFonts = 2;
  return vorne::FontRegistry::Instance().InstalledFontsLoaded() ? kWithInstalledFonts : kBeforeInstalledFonts;
}

bool PlatformFontService::family_exists(const unsigned char* name) {
  if (!name || name[0] == 0) return false;
  // Asked for every style row of every equation made: the answer for a name is kept.
  thread_local FontNameMemo<bool> known;
  const std::string_view text(reinterpret_cast<const char*>(name + 1), name[0]);
  vorne::FontRegistry& registry = vorne::FontRegistry::Instance();
  return known.Answered(text, registry.InstalledFontsLoaded(),
                        [&] { return registry.Exists(registry.FamilyFromName(text)); });
}

bool PlatformFontService::family_on_desktop(const unsigned char* name) {
  if (!name || name[0] == 0) return false;
  // Only the program's own fonts are ours to install; a family this process
  // finds elsewhere (or by an alias) is the desktop's own business.
  vorne::FontRegistry& registry = vorne::FontRegistry::Instance();
  const vorne::FontFamily family =
      registry.FamilyFromName(std::string(reinterpret_cast<const char*>(name + 1), name[0]));
  if (family == vorne::kNoFontFamily || registry.Face(family).file.rfind(vorne::ProgramFontDirectory(), 0) != 0)
    return true;
  if (!m_Desktop) m_Desktop = vorne::DesktopFontFamilies();
  return m_Desktop->count(std::string(reinterpret_cast<const char*>(name + 1), name[0])) != 0;
}

bool PlatformFontService::is_opentype(const unsigned char* name) {
  thread_local FontNameMemo<bool> known;
  const std::string_view text =
      name ? std::string_view(reinterpret_cast<const char*>(name + 1), name[0]) : std::string_view();
  vorne::FontRegistry& registry = vorne::FontRegistry::Instance();
  return known.Answered(text, registry.InstalledFontsLoaded(), [&] {
    HFontInfo font;
    font.m_FontName.copy(name);
    return font.is_OpenType_font();
  });
}

bool PlatformFontService::expand_full_name(const unsigned char* name, int16_t face, unsigned char* fullName,
                                           int16_t& fullFace) {
  unsigned char family[64] = {};
  copy_name(family, name);
  short expandedFace = face;
  unsigned char out[256] = {};
  if (!Expand_OTF_FamilyAndStyle_Into_Fullname(family, expandedFace, out)) return false;
  copy_name(fullName, out);
  fullFace = expandedFace;
  return true;
}

bool PlatformFontService::measure_glyph(const unsigned char* name, int16_t face, float size, uint16_t code,
                                        int32_t& advance, HRect& glyphBox) {
  HCharInfo glyph;
  unsigned char family[64] = {};
  copy_name(family, name);
  glyph.get_char_info(family, face, static_cast<short>(size), static_cast<char>(code));
  advance = glyph.m_Width;
  glyphBox = glyph.m_GlyphBox;
  return true;
}

EqAppHooks& eq_app_hooks() { return gAppHooks; }

void eq_show_caution_alert(const char* message) {
  unsigned char text[256];
  const size_t length = std::min<size_t>(std::strlen(message), 255);
  text[0] = static_cast<unsigned char>(length);
  std::memcpy(text + 1, message, length);
  CautionAlertToUser(text, texts::kMessageAlertId);
}
