// Character runs: function names as their commands, other text with the
// characters that LaTeX reads as markup escaped.
#include "MathMLConvert/core/ControlCharacters.h"
#include "MathMLConvert/core/MultiByteText.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "foundation/AsciiClasses.h"

using namespace vorne::latex;

namespace {

// How the characters that no backslash makes literal are spelled; a null
// blank stays a blank.
struct LiteralSpellings {
  const char* backslash;
  const char* caret;
  const char* tilde;
  const char* blank;
};

// The text with every character that LaTeX reads as markup made literal:
// the characters a backslash makes literal get one, the others their spelling.
std::string Escaped(const std::string& text, const LiteralSpellings& spelled) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // clang-format off
    switch (c) {
      case '$': case '%': case '_': case '}': case '&': case '#': case '{':
        out += '\\';
        out += c;
        break;
      case '\\': out += spelled.backslash; break;
      case '^': out += spelled.caret; break;
      case '~': out += spelled.tilde; break;
      case ' ': if (spelled.blank) out += spelled.blank; else out += c; break;
      default:
        // A control character stops LaTeX; it has nothing to show (those
        // other than blanks were replaced, and said, before).
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    }
    // clang-format on
  }
  return out;
}

// Math mode: a backslash, a caret and a tilde become the math symbols that
// show them, so that text never turns into commands; math mode skips blanks,
// so a blank of the text is a space of text.
std::string EscapedText(const std::string& text, bool fullMode) {
  return Escaped(text, {"\\backslash{}", "\\hat{}", "\\sim{}", fullMode ? "\\mbox{ }" : "\\ "});
}

// Text mode: blanks stay blanks, and the characters that would be markup
// there are made literal.
std::string EscapedTextMode(const std::string& text) {
  return Escaped(text, {"\\textbackslash{}", "\\textasciicircum{}", "\\textasciitilde{}", nullptr});
}

// Upright: a face set, without the bold and italic flags (the readers mark
// a face chosen by a command with a further bit).
bool IsUpright(const CMlAttribute& attribute) {
  return attribute.m_iFace != kMlFaceUnset && (attribute.m_iFace & (kMlFaceBold | kMlFaceItalic)) == 0;
}

// Function names of the editor that have no command of their own in LaTeX,
// or whose command there means something else (\Im is the fraktur I).
constexpr const char* kFunctionNamesLatexLacks[] = {"cosec", "cov", "Im", "mod"};

bool LatexLacksFunctionName(const std::string& name) {
  for (const char* lacking : kFunctionNamesLatexLacks)
    if (name == lacking) return true;
  return false;
}

// A function name as LaTeX sets it: its own command where LaTeX has one,
// else an operator name (amsmath) or at least upright letters.
std::string LatexFunctionName(const std::string& name, const st_export_param_ltx& param) {
  if (CMlEntities::IsFaceNoneString(name) && !LatexLacksFunctionName(name)) return "\\" + name;
  return (Allows(param, kPackageAms) ? "\\operatorname{" : "\\mathrm{") + name + "}";
}

// A run the function style makes a function whatever its letters
// ("\\operatorname{sgn}" read, or a name typed in that style): letters
// only, so that they go into a command's argument as they are.
bool IsFunctionStyleName(const CMlCharacter& run) {
  const CMlAttribute& attribute = run.GetAttribute();
  if (!attribute.m_bExist || attribute.m_iStyle != EQSTYLE_FUNCTION || run.m_bTwoByte || run.m_strText.empty())
    return false;
  // A bold or slanted one keeps its face, which a command's name would drop.
  if (attribute.m_iFace != kMlFaceUnset && (attribute.m_iFace & (kMlFaceBold | kMlFaceItalic)) != 0) return false;
  for (const char c : run.m_strText)
    if (!vorne::IsAsciiLetter(c)) return false;
  return true;
}

}  // namespace

std::string CMlCharacter::GenerateLatex(const st_export_param_ltx& param) {
  // Text that happens to spell a function name ("\\text{sin}") stays text.
  if ((m_Attribute.m_bExist && !IsTextStyle() && IsUpright(m_Attribute) && CMlEntities::IsFaceNoneString(m_strText)) ||
      IsFunctionStyleName(*this))
    return LatexFunctionName(m_strText, param);
  const std::string text = WithoutControlCharacters(m_bTwoByte ? Cp932ToUtf8(m_strText) : m_strText);
  // Text stays text, with its blanks, so that it reads back as text.
  if (IsTextStyle())
    return GenarateLatexAttribute("\\mbox{" + WithTextFace(EscapedTextMode(text), m_Attribute.m_iFace) + "}", param,
                                  true);
  const std::string out = GenarateLatexAttribute(EscapedText(text, IsFullMode(param)), param);
  // Next to a command a bare letter would lengthen its name.
  if (HasSiblingType(kMlTypeSymbol) || HasSiblingType(kMlTypeSpace) || HasSiblingType(kMlTypeFence))
    return PutLatexParenthesis(out, kBraces);
  return out;
}
