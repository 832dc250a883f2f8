#include "MathMLConvert/core/ControlCharacters.h"
#include "MathMLConvert/core/MultiByteText.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "export/tex/TexWriter.h"
#include "model/CEqn.h"
#include "model/EqTables.h"
#include "model/UnicodeCharacter.h"
#include "platform/text/MacRoman.h"
#include "platform/text/Utf8.h"

#include <cstdio>
#include <string>

namespace vorne::tex {
namespace {

bool IsTemplateOfKind(const CEq* node, int32_t lowest, int32_t highest) {
  return node && node->m_Type == EQ_TEMPLATE && node->m_SubType >= lowest && node->m_SubType <= highest;
}

bool IsTextCharacter(const CEq* node) {
  return node && node->m_Type == EQ_CHAR && (node->m_SubType == EQCHAR_SINGLE || node->m_SubType == EQCHAR_DOUBLE);
}

// TeX's special characters, written with a backslash before them.
bool IsEscaped(char c) { return c == '$' || c == '&' || c == '^' || c == '_' || c == '{' || c == '}'; }

// The command of the symbol that stands for a character, or null when no
// symbol does: a character typed as two-byte text that is also a symbol
// (an arrow, a Greek letter) is written as the symbol's command, which
// every TeX reads.
const char* SymbolCommandOf(std::uint32_t codePoint) {
  const int number = CMlEntities::GetSymbolId(codePoint);
  if (number < 0 || number >= kSymbolCount) return nullptr;
  CEqn::Initial_SymbolTbl_Hash();
  const EQ_SYMBOL* symbol = CEqn::eq_get_symbol(CEqn::m_EqSymbolIndexTbl[number]);
  return symbol && symbol->m_Name && symbol->m_Name[0] == '\\' ? symbol->m_Name : nullptr;
}

}  // namespace

void TexWriter::tex_save_type_char(CEq* node) {
  const bool accented = node->GetAccentInfo()->m_AllAccents != nullptr;
  // A script must take the accented character as a whole.
  const bool wrap = accented && (IsTemplateOfKind(node->m_Next, EQTEMP_subscript_superscript, EQTEMP_superscript) ||
                                 IsTemplateOfKind(node->m_Prev, EQTEMP_lsubscript_lsuperscript, EQTEMP_lsuperscript));
  if (wrap) Append('{');
  switch (node->m_SubType) {
    case EQCHAR_SINGLE: tex_save_english(node); break;
    case EQCHAR_DOUBLE: tex_save_twobyte(node); break;
    case EQCHAR_SYMBOL: tex_save_symbol(node); break;
    case EQCHAR_UNICODE: tex_save_unicode(node); break;
    default: break;
  }
  if (wrap) Append('}');
}

void TexWriter::tex_save_english(CEq* node) {
  // "\alpha" followed by x must not read as "\alphax".
  if (!IsTextCharacter(node->m_Prev) && EndsWithLetter()) Append(' ');
  const char c = static_cast<char>(node->m_Code & 0xFF);
  CEq* first = node->GetAccentInfo()->m_AllAccents;
  if (first) tex_save_accent_lbrace(node, first);
  if (IsEscaped(c)) {
    Append('\\');
    Append(c);
  } else if (c == '\\') {
    Append("\\backslash ");
  } else if (IsControlCodePoint(static_cast<unsigned char>(c))) {
    WarnControlCharacter(static_cast<unsigned char>(c));
    Append('?');
  } else if (static_cast<unsigned char>(c) >= 0x80) {
    // A single-byte code from 128 up is a Mac OS Roman character; the TeX
    // text is UTF-8.
    std::string character;
    vorne::AppendUtf8(character, vorne::MacRomanToUnicode(static_cast<std::uint8_t>(c)));
    if (first && first->m_SubType != EQACCENT_RIGHT) Append(' ');
    Append(character.c_str());
  } else {
    // An accent command before the letter needs a blank to end its name.
    if (first && first->m_SubType != EQACCENT_RIGHT) Append(' ');
    Append(c);
  }
  if (first) tex_save_accent_rbrace(node, first);
}

void TexWriter::tex_save_unicode(CEq* node) {
  // The text is in the program's own byte encoding, which has no byte for
  // this character: TeX's \char names it by its code point, which Unicode
  // engines (XeTeX, LuaTeX) typeset. The blank ends the number.
  CEq* first = node->GetAccentInfo()->m_AllAccents;
  if (first) tex_save_accent_lbrace(node, first);
  if (IsControlCodePoint(node->m_Code)) {
    WarnControlCharacter(node->m_Code);
    Append('?');
    if (first) tex_save_accent_rbrace(node, first);
    return;
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "\\char\"%X ", static_cast<unsigned>(node->m_Code));
  Append(hex);
  if (first) tex_save_accent_rbrace(node, first);
}

void TexWriter::tex_save_twobyte(CEq* node) {
  if (!IsTextCharacter(node->m_Prev) && EndsWithLetter()) Append(" ");
  CEq* first = node->GetAccentInfo()->m_AllAccents;
  if (first) tex_save_accent_lbrace(node, first);
  // The equation holds the character's two-byte (Shift JIS) code; the TeX
  // text is UTF-8, and the TeX reader takes it back to the code.
  const char code[] = {static_cast<char>((node->m_Code >> 8) & 0xFF), static_cast<char>(node->m_Code & 0xFF), 0};
  const std::string character = Cp932ToUtf8(code);
  if (const char* command = SymbolCommandOf(Utf8CodePoint(character))) {
    // The blank ends the command's name before a letter that follows.
    Append(command);
    Append(' ');
  } else {
    if (first && first->m_SubType != EQACCENT_RIGHT) Append(' ');
    Append(character.c_str());
  }
  if (first) tex_save_accent_rbrace(node, first);
}

void TexWriter::tex_save_symbol(CEq* node) {
  const EQ_SYMBOL* symbol = CEqn::eq_get_symbol(node->m_Code);
  const char* name = symbol && symbol->m_Name ? symbol->m_Name : "";
  CEq* first = node->GetAccentInfo()->m_AllAccents;
  if (first) {
    tex_save_accent_lbrace(node, first);
    Append(name);
    tex_save_accent_rbrace(node, first);
    return;
  }
  switch (node->m_Code) {
    case kRowEqual: Append('='); return;
    case kRowMinus: Append('-'); return;
    case kRowPlus: Append('+'); return;
    default: Append(name); return;
  }
}

}  // namespace vorne::tex
