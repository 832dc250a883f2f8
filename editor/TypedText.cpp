#include "editor/TypedText.h"

#include "editor/CEqEdit.h"
#include "editor/EditorHooks.h"
#include "platform/text/MacJapanese.h"
#include "platform/text/MacRoman.h"

namespace {

// One code point from the front of `text`; false (consuming one byte) when malformed.
bool NextCodePoint(std::string_view& text, char32_t& out) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || static_cast<int>(text.size()) < length) {
    text.remove_prefix(1);
    return false;
  }
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) {
      text.remove_prefix(1);
      return false;
    }
    c = (c << 6) | (next & 0x3F);
  }
  text.remove_prefix(length);
  out = c;
  return true;
}

// Keeps the input method's script for the bytes of one character.
class ScriptScope {
 public:
  explicit ScriptScope(int script) : saved_(ed_keyboard_script()) { ed_set_keyboard_script(script); }
  ~ScriptScope() { ed_set_keyboard_script(saved_); }
  ScriptScope(const ScriptScope&) = delete;
  ScriptScope& operator=(const ScriptScope&) = delete;

 private:
  int saved_;
};

}  // namespace

int ed_type_text(CEqEdit& editor, std::string_view utf8) {
  int typed = 0;
  while (!utf8.empty()) {
    char32_t c = 0;
    if (!NextCodePoint(utf8, c)) continue;
    if (const std::uint8_t roman = c < 0x80 ? static_cast<std::uint8_t>(c) : vorne::UnicodeToMacRoman(c); roman) {
      ScriptScope roman_script(kScriptRoman);
      editor.EChar(roman);
      ++typed;
    } else if (const std::uint16_t code = vorne::UnicodeToMacJapanese(c); code >= 0x100) {
      ScriptScope japanese(kScriptJapanese);
      editor.EChar(static_cast<unsigned char>(code >> 8));
      editor.EChar(static_cast<unsigned char>(code & 0xFF));
      ++typed;
    }
  }
  return typed;
}
