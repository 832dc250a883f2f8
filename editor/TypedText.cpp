#include "editor/TypedText.h"

#include "editor/CEqEdit.h"
#include "editor/EditorHooks.h"
#include "editor/InsertRecord.h"
#include "model/CEqn.h"
#include "model/EqTables.h"
#include "model/UnicodeCharacter.h"
#include "platform/text/MacJapanese.h"
#include "platform/text/MacRoman.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Beep.h"

#include <cstdint>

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

// The character of every symbol, by symbol number (not by table row: the
// table is ordered by name); 0 where a symbol has none.
constexpr char32_t kSymbolCharactersByNumber[] = {
#include "fonts/SymbolCodePoints.inc"
};
static_assert(std::size(kSymbolCharactersByNumber) == kSymbolCount, "one character per symbol number");

}  // namespace

int ed_symbol_row_of(char32_t character) {
  if (character == 0) return -1;
  for (std::size_t number = 0; number < std::size(kSymbolCharactersByNumber); ++number)
    if (kSymbolCharactersByNumber[number] == character) {
      // A node holds the symbol's table row; the number only names it.
      CEqn::Initial_SymbolTbl_Hash();
      return CEqn::m_EqSymbolIndexTbl[number];
    }
  return -1;
}

namespace {

// A character that no other kind holds is kept by its code point.
unsigned char MakeUnicodeCharacter(CEqEdit& ed, do_info_t* info, char32_t code) {
  if (!info) return 0;
  info->ref = nullptr;
  info->node = nullptr;
  CEq* node = eq_create_node_unicode(code);
  if (!node) return 0;
  ed.ed_stamp(node, ed.m_CurSize, true, EQF_OWN_ATTRIBUTES_COLOR);
  node->m_Style = EQSTYLE_TEXT;
  return ed.ed_insert_node(info, node, kInsertCharacter);
}

void TypeUnicode(CEqEdit& editor, char32_t character) {
  editor.ESymbol(PaletteItem([character](CEqEdit* ed, do_info_t* info) -> unsigned char {
    return MakeUnicodeCharacter(*ed, info, character);
  }));
}

}  // namespace

bool ed_type_character(CEqEdit& editor, char32_t character) {
  if (character < 0x80) {
    // The key path types ASCII itself; a control character or NUL is no text.
    if (character < 0x20 || character == 0x7F) {
      vorne::SysBeep();
      return false;
    }
    ScriptScope roman_script(kScriptRoman);
    editor.EChar(static_cast<unsigned char>(character));
    return true;
  }
  if (const int row = ed_symbol_row_of(character); row >= 0) {
    editor.ESymbol(PaletteItem([row](CEqEdit* ed, do_info_t* info) -> unsigned char {
      return ed->ed_make_temp_symbol(info, static_cast<unsigned short>(row));
    }));
    return true;
  }
  if (const std::uint8_t roman = vorne::UnicodeToMacRoman(character); roman) {
    ScriptScope roman_script(kScriptRoman);
    editor.EChar(roman);
    return true;
  }
  if (const std::uint16_t code = vorne::UnicodeToMacJapanese(character); code >= 0x100) {
    ScriptScope japanese(kScriptJapanese);
    editor.EChar(static_cast<unsigned char>(code >> 8));
    editor.EChar(static_cast<unsigned char>(code & 0xFF));
    return true;
  }
  if (vorne::IsCharacterCodePoint(character)) {
    TypeUnicode(editor, character);
    return true;
  }
  vorne::SysBeep();
  return false;
}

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
    } else if (c >= 0x20 && vorne::IsCharacterCodePoint(c)) {
      TypeUnicode(editor, c);
      ++typed;
    }
  }
  return typed;
}
