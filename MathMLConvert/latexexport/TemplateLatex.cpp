// Containers: the root and a bare container write their children one after
// the other; a row adds its own attribute commands around them.
#include "foundation/AsciiClasses.h"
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

}  // namespace

std::string CMlTemplate::GenerateLatex(const st_export_param_ltx& param) {
  std::string out;
  for (CMlBase* child : m_children) {
    const std::string text = child->GenerateLatex(param);
    // A command followed by a letter would read as another command name; a
    // blank after a command name is not typeset.
    if (!text.empty() && vorne::IsAsciiLetter(text[0]) && EndsInControlWord(out)) out += ' ';
    out += text;
  }
  return out;
}

std::string CMlBox::GenerateLatex(const st_export_param_ltx& param) {
  return GenarateLatexAttribute(CMlTemplate::GenerateLatex(param), param);
}
