#include "export/svg/SvgTextFonts.h"

#include "model/CEqn.h"
#include "platform/text/MacRoman.h"

namespace svg {

namespace {

std::string Utf8Of(const HString& name) {
  const char* text = name.text();
  return text ? vorne::MacRomanToUtf8(std::string_view(text, static_cast<std::size_t>(name.length()))) : std::string();
}

}  // namespace

std::string FontNameOf(CEqn& eqn, CEq* node) { return Utf8Of(eqn.eq_get_font_name(node)); }

std::string FontSlotName(CEqn& eqn, int slot) {
  const unsigned char* name = eqn.eq_get_font_slot(slot);
  if (!name) return {};
  return vorne::MacRomanToUtf8(std::string_view(reinterpret_cast<const char*>(name + 1), name[0]));
}

}  // namespace svg
