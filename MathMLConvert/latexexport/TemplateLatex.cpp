// Containers: the root and a bare container write their children one after
// the other; a row adds its own attribute commands around them.
#include "foundation/AsciiClasses.h"
#include "MathMLConvert/latex/LatexTokens.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlBox.h"

namespace {

// Whether the text ends in a command name made of letters ("\alpha"), whose
// name a following letter would lengthen.
bool EndsInControlWord(const std::string& text) {
  std::size_t i = text.size();
  while (i > 0 && vorne::IsAsciiLetter(text[i - 1])) --i;
  if (i == text.size() || i == 0 || text[i - 1] != '\\') return false;
  std::size_t backslashes = 0;
  while (i > 0 && text[i - 1] == '\\') {
    ++backslashes;
    --i;
  }
  return backslashes % 2 == 1;  // "\\abc" is a line break and the letters abc
}

// The math class command of a character or symbol that a class command gave
// its spacing class, or null.
const char* ClassCommandOf(const CMlBase& child) {
  const bool leaf = child.GetType() == kMlTypeCharacter || child.GetType() == kMlTypeSymbol;
  const int spacingClass = child.GetAttribute().m_iSpacingClass;
  return leaf && spacingClass != kMlSpacingClassUnset ? LatexMathClassCommand(spacingClass) : nullptr;
}

void AppendChildLatex(std::string& out, const std::string& text) {
  // A command followed by a letter would read as another command name; a
  // blank after a command name is not typeset.
  if (!text.empty() && vorne::IsAsciiLetter(text[0]) && EndsInControlWord(out)) out += ' ';
  out += text;
}

}  // namespace

std::string CMlTemplate::GenerateLatex(const st_export_param_ltx& param) {
  std::string out;
  for (std::size_t i = 0; i < m_children.size();) {
    const char* classCommand = ClassCommandOf(*m_children[i]);
    if (classCommand == nullptr) {
      AppendChildLatex(out, m_children[i++]->GenerateLatex(param));
      continue;
    }
    // Neighbouring leaves of one class are one atom, as "\mathrel{:=}" reads.
    std::string atom;
    for (; i < m_children.size() && ClassCommandOf(*m_children[i]) == classCommand; ++i)
      AppendChildLatex(atom, m_children[i]->GenerateLatex(param));
    AppendChildLatex(out, std::string(classCommand) + "{" + atom + "}");
  }
  return out;
}

std::string CMlBox::GenerateLatex(const st_export_param_ltx& param) {
  return GenarateLatexAttribute(CMlTemplate::GenerateLatex(param), param);
}
