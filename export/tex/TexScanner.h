// The plain TeX scanner: TeX text into the grammar's tokens, with macros
// ("\def", "\gdef") expanded in place and font definitions ("\font") kept.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "export/tex/TexTokens.h"

namespace vorne::tex {

// One token and its value: a count, index, byte or code in `value`, a name
// or character run in `text`.
struct TexTokenValue {
  int32_t code = TK_STOP;
  int32_t value = 0;
  std::string text;
};

// Rewrites every \sqrt[n] as \root{n}\of, the form the grammar reads.
void RewriteBracketRoots(std::string& text);

class TexScanner {
 public:
  explicit TexScanner(std::string text);

  // The next token. TK_STOP when nothing more can be read; `Error()` then
  // tells why when the text was refused rather than merely ended.
  TexTokenValue C1_yylex();

  // Style environments: the grammar opens one per group; macros defined
  // with "\def" live until their group closes.
  void PushEnvironment() { m_Environments.emplace_back(); }
  // The formula's own environment, alone, as a parse starts it.
  void ResetEnvironments() { m_Environments.assign(1, MacroList{}); }
  void PopEnvironment() {
    if (!m_Environments.empty()) m_Environments.pop_back();
  }
  // Bit 0 set when "\mathstyle" was returned; the grammar clears it.
  uint16_t& StyleFlag() { return m_StyleFlag; }

  const std::string& Error() const { return m_Error; }
  const std::string& Text() const { return m_Text; }

 private:
  using MacroList = std::vector<std::pair<std::string, std::string>>;  // newest last

  TexTokenValue Return(int32_t code, int32_t value = 0, std::string text = {});
  TexTokenValue Stop(const char* why = nullptr);
  bool AtEnd(long pos) const { return pos >= static_cast<long>(m_Text.size()) || m_Text[pos] == 0; }
  unsigned char At(long pos) const { return pos < static_cast<long>(m_Text.size()) ? m_Text[pos] : 0; }
  bool InMathMode() const { return m_Mode == TK_MATH_OPEN; }

  long yy_skip_control_char(long pos) const;
  long yy_get_command(long pos, std::string& command) const;
  long yy_get_body(long pos, char open, char close, std::string& body) const;
  float yy_get_digits(long& pos) const;
  int yy_get_unit(long& pos) const;
  const std::string* yy_is_all_def(const std::string& name) const;
  bool yy_def_replace(long pos, const std::string& args, const std::string& body);

  bool ReadRun(std::string& run, bool math);
  TexTokenValue TextMode();
  TexTokenValue MathMode(bool& again);
  TexTokenValue Backslash(bool& again);
  TexTokenValue TableCommand(int32_t token, const std::string& command, bool& again);
  TexTokenValue LineBreak();
  TexTokenValue TwoByte();
  TexTokenValue CharacterByCode(long pos);
  TexTokenValue WideCharacterOf(char32_t code);
  bool ReadDefinition(bool global);
  bool ReadFontDefinition();

  std::string m_Text;
  long m_Pos = -1;
  int32_t m_Mode = TK_MATH_CLOSE;  // the last math shift: text mode until one opens
  int32_t m_Previous = 0;
  uint16_t m_StyleFlag = 0;
  int m_Expansions = 0;
  size_t m_ExpansionWork = 0;  // bytes read, built and moved by macro expansions
  std::vector<MacroList> m_Environments;
  MacroList m_Globals;
  std::vector<std::pair<std::string, std::string>> m_Fonts;  // command name without backslash, font name
  std::string m_Error;
};

}  // namespace vorne::tex
