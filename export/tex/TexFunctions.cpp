#include <string>

#include "export/tex/TexCommandTable.h"
#include "export/tex/TexWriter.h"
#include "model/CEqn.h"

namespace vorne::tex {
namespace {

bool IsLetterCode(int32_t code) { return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'); }

// A letter in the function style, the kind of character written as a function name.
bool IsFunctionLetter(const CEq* node) {
  return node && node->m_Type == EQ_CHAR && node->m_SubType == EQCHAR_SINGLE &&
         (node->m_Style & 0xFF) == EQSTYLE_FUNCTION && IsLetterCode(node->m_Code);
}

// The word the function-style letters from `first` spell, backslash first.
std::string FunctionWord(CEq* first, bool sameStyleFlags) {
  constexpr int32_t kStyleFlag = 0x4;  // the style-fixed bit the symbol names must agree on
  std::string word = "\\";
  for (CEq* node = first; IsFunctionLetter(node) && !node->GetAccentInfo()->m_AllAccents; node = node->m_Next) {
    if (sameStyleFlags && (node->m_Flags & kStyleFlag) != (first->m_Flags & kStyleFlag)) break;
    word += static_cast<char>(node->m_Code);
  }
  return word;
}

}  // namespace

bool TexWriter::eq_is_function_command(CEq* first, long* row) {
  *row = yy_is_tex_command(FunctionWord(first, false).c_str());
  return *row >= 0;
}

bool TexWriter::eq_is_function_symbol(CEq* first, long* index) {
  *index = yy_is_symbol(FunctionWord(first, true).c_str());
  return *index >= 0;
}

CEq* TexWriter::tex_save_function(CEq* first, CEq* last) {
  if (!IsFunctionLetter(first)) return first;
  const uint32_t foreign = ~first->m_Flags & kAttributeMask;
  CEq* stop = last ? last->m_Next : nullptr;
  long length = 0;
  CEq* after = first;
  while (after && after != stop && IsFunctionLetter(after) && EffectiveSize(after) == EffectiveSize(first) &&
         after->m_Class == first->m_Class && !(after->m_Flags & foreign)) {
    ++length;
    after = after->m_Next;
  }

  const STYLE_TABLE* functionStyle = m_Eqn->eq_get_style_row(EQSTYLE_FUNCTION);
  const int16_t face = functionStyle ? static_cast<int16_t>(functionStyle->m_Face & ~0x80) : kRowFacePlain;
  // A face without its own command keeps the plain one, so braces stay balanced.
  const char* open = face == kRowFaceBold         ? "\\bf{"
                     : face == kRowFaceItalic     ? "\\it{"
                     : face == kRowFaceBoldItalic ? "\\it{\\bf{"
                                                  : "\\rm{";
  const char* close = face == kRowFaceBoldItalic ? "}}" : "}";

  CEq* node = first;
  long position = 0;
  auto advance = [&](long by) {
    for (long i = 0; i < by && position < length; ++i, ++position) node = node->m_Next;
  };
  while (position < length) {
    long row = -1;
    if (eq_is_function_command(node, &row)) {
      const char* text = CommandTbl()[row].text + 1;
      Append(open);
      Append(text);
      Append(close);
      advance(static_cast<long>(std::char_traits<char>::length(text)));
      continue;
    }
    if (eq_is_function_symbol(node, &row)) {
      const char* text = CEqn::eq_get_symbol(row)->m_Name + 1;
      Append(open);
      Append(text);
      Append(close);
      advance(static_cast<long>(std::char_traits<char>::length(text)));
      continue;
    }
    Append('\\');
    long index = 0, nameLength = 0;
    if (m_Eqn->eq_is_function(node, index, nameLength) && index >= 0 && index < kFunctionCount && nameLength > 0) {
      Append(FunctionTbl()[index].name);
      advance(nameLength);
      continue;
    }
    // Neither command, symbol nor function: a control word of the letters.
    for (; position < length; ++position, node = node->m_Next) tex_save_type_char(node);
  }
  if ((after && after->m_Type == EQ_CHAR && after->m_SubType == EQCHAR_SINGLE && IsLetterCode(after->m_Code)) ||
      (!after && first->m_Parent && first->m_Parent->m_Parent))
    Append(' ');
  return after;
}

}  // namespace vorne::tex
