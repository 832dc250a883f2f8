/*
 * Turns a font record of name, face and size into the current port's text settings, and reads the
 * font's metrics back. Names are the lasting key: family numbers are looked up from them through
 * the registry, with the answers remembered per thread. The set_font calls leave the port changed,
 * whereas get_font_info wraps the same steps in MeasureKeepingFontStyle. The format tests guide
 * set_font, which may swap an OpenType family and face for the full name of a separate font.
 */
#include "foundation/HFontInfo.h"

#include "foundation/FontNameMemo.h"
#include "foundation/FontStyleKeeper.h"

#include "foundation/OpenTypeFontNames.h"
#include "platform/fonts/FontMeasure.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/fonts/TextPort.h"

#include "platform/core/PString.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

std::string NameOf(const HString& s) { return s.is_empty() ? std::string() : std::string(s.text(), s.length()); }

// The view points into the string's own text, so it must not outlive a change of the name.
std::string_view NameViewOf(const HString& s) {
  return s.is_empty() ? std::string_view() : std::string_view(s.text(), static_cast<std::size_t>(s.length()));
}

// Emptied first, so an empty text clears the name instead of leaving the old one.
void SetName(HString& s, std::string_view text) {
  s.empty();
  if (!text.empty()) s.ncopy(text.data(), static_cast<long>(text.size()));
}

// Asked each time a character is measured or drawn, for the same few names:
// the answer for a name is kept, as the registry's lookup copies and hashes it.
vorne::FontFamily FamilyOf(std::string_view name) {
  // One memo per thread, so lookups need no lock around it.
  thread_local FontNameMemo<vorne::FontFamily> known;
  const vorne::FontRegistry& registry = vorne::FontRegistry::Instance();
  return known.Answered(name, registry.InstalledFontsLoaded(), [&] { return registry.FamilyFromName(name); });
}

std::optional<std::uint32_t> FormatOf(const HString& name) {
  if (name.is_empty()) return std::nullopt;
  // Asked for every character laid out: the answer for a name is kept.
  thread_local FontNameMemo<std::optional<std::uint32_t>> known;
  const std::string_view text(name.text(), static_cast<std::size_t>(name.length()));
  vorne::FontRegistry& registry = vorne::FontRegistry::Instance();
  return known.Answered(text, registry.InstalledFontsLoaded(), [&] {
    std::optional<std::uint32_t> format;
    const vorne::FontFamily family = FamilyOf(text);
    // An unknown family and the system font have no format, so both the OpenType and the Type 1
    // test answer false for them.
    if (family != vorne::kNoFontFamily && family != vorne::kSystemFontFamily) format = registry.Format(family);
    return format;
  });
}

}  // namespace

HFontInfo::HFontInfo(const HFontInfo& src) { from_copy(src); }

// Copies font and metrics, passing the name through the registry: name to family number, then back
// to that family's name.
void HFontInfo::from_copy(const HFontInfo& src) {
  if (src.m_FontName.is_empty()) {
    m_FontName.empty();
  } else {
    // Normalised to the name under which the font is installed.
    vorne::FontRegistry& registry = vorne::FontRegistry::Instance();
    SetName(m_FontName, registry.FamilyName(registry.FamilyFromName(NameOf(src.m_FontName))));
  }
  m_Face = src.m_Face;
  // A source without a size leaves the present one, so a record that has a size does not lose it.
  if (src.m_PointSize > 0) m_PointSize = src.m_PointSize;
  m_Ascent = src.m_Ascent;
  m_Descent = src.m_Descent;
  m_WidMax = src.m_WidMax;
  m_Leading = src.m_Leading;
}

HFontInfo HFontInfo::operator=(const HFontInfo& src) {
  if (this != &src) from_copy(src);
  return *this;
}

// Applies the record to the current port and does not restore it; callers that only measure wrap
// it in MeasureKeepingFontStyle.
void HFontInfo::set_font() {
  vorne::TextState& port = vorne::CurrentTextPort().text;
  std::string_view name = NameViewOf(m_FontName);
  // Declared outside the block because name may become a view into it and is still read at the
  // family lookup.
  std::string fullName;
  short face = m_Face;
  if (m_Face != 0 && is_OpenType_font()) {
    // The face may be a font of its own: use its full name with a plain face.
    unsigned char family[256];
    unsigned char full[256];
    vorne::PStringFromText(name, family);
    // A copy is handed over, so m_Face stays as set whatever the call does with it.
    short expandedFace = m_Face;
    if (Expand_OTF_FamilyAndStyle_Into_Fullname(family, expandedFace, full)) {
      fullName = vorne::PStringToString(full);
      name = fullName;
      // The full name already carries the style; leaving the bits set would ask for bold or italic
      // on top of it.
      face = 0;
    }
  }
  port.family = FamilyOf(name);
  port.face = face;
  // The port takes whole sizes, so the fraction is cut: 10.5 becomes 10, while m_PointSize keeps
  // 10.5.
  port.size = static_cast<std::int16_t>(m_PointSize);
  port.mode = vorne::kTextModeSourceOr;
}

// Records the font, then applies it. A null name becomes an empty one, and a size of 0 or less
// keeps the size already held.
void HFontInfo::set_font(const unsigned char* name, short face, float size) {
  SetName(m_FontName, name ? vorne::PStringView(name) : std::string_view());
  m_Face = face;
  if (size > 0) m_PointSize = size;
  set_font();
}

void HFontInfo::set_font(short family, short face, float size) {
  SetName(m_FontName, vorne::FontRegistry::Instance().FamilyName(family));
  m_Face = face;
  if (size > 0) m_PointSize = size;
  set_font();
}

void HFontInfo::set_font_name(short family) { SetName(m_FontName, vorne::FontRegistry::Instance().FamilyName(family)); }

short HFontInfo::get_font_num() const { return FamilyOf(NameViewOf(m_FontName)); }

// The reverse of set_font: fills the record from the port. The face is cut to its low eight bits,
// and a port size below 1 leaves the old size.
void HFontInfo::get_current_style() {
  const vorne::TextState& port = vorne::CurrentTextPort().text;
  SetName(m_FontName, vorne::FontRegistry::Instance().FamilyName(port.family));
  m_Face = static_cast<std::int16_t>(port.face & 0xFF);
  if (port.size >= 1) m_PointSize = port.size;
}

// Measures whatever font the port has, so set_font must run first for the metrics to belong to
// this record.
void HFontInfo::read_port_font_info() {
  vorne::FontInfo info = vorne::MeasureFont(vorne::CurrentPortRequest());
  m_Ascent = info.ascent;
  m_Descent = info.descent;
  m_WidMax = info.widMax;
  m_Leading = info.leading;
}

void HFontInfo::get_font_info() {
  MeasureKeepingFontStyle([&] {
    set_font();
    read_port_font_info();
  });
}

void HFontInfo::get_font_info(short family, short face, float size) {
  MeasureKeepingFontStyle([&] {
    set_font(family, face, size);
    read_port_font_info();
  });
}

bool HFontInfo::is_OpenType_font() const {
  auto format = FormatOf(m_FontName);
  return format && (*format == vorne::kFontFormatOpenTypeCFF || *format == vorne::kFontFormatSfnt ||
                    *format == vorne::kFontFormatTrueType);
}

bool HFontInfo::is_Type1PS_font() const {
  auto format = FormatOf(m_FontName);
  return format && *format == vorne::kFontFormatType1;
}

// Joins the installed face's flags with hints in the name. A name containing "Bd" and "Ita" gives
// 1 | 2 = 3 even if both flags are off. The search is case-sensitive, so "italic" is no hint.
short HFontInfo::get_font_face_from_OpenType_name() const {
  if (!is_OpenType_font()) return 0;
  vorne::FontFamily family = FamilyOf(NameViewOf(m_FontName));
  const vorne::FontFace& installed = vorne::FontRegistry::Instance().Face(family);
  short face = static_cast<short>((installed.bold ? kFaceBold : 0) | (installed.italic ? kFaceItalic : 0));
  std::string name = NameOf(m_FontName);
  if (name.find("Bold") != std::string::npos || name.find("Bd") != std::string::npos) face |= kFaceBold;
  if (name.find("Ita") != std::string::npos) face |= kFaceItalic;
  return face;
}

// The metrics are left out, so a measured and an unmeasured record of the same font are equal.
bool operator==(const HFontInfo& a, const HFontInfo& b) {
  return a.m_FontName == b.m_FontName && a.m_Face == b.m_Face && a.m_PointSize == b.m_PointSize;
}
