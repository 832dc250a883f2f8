// Character runs: alphabet variants letter by letter ("bbbR"), bold and
// upright text marked, every run holding a letter set off by blanks.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "foundation/QxfFormatNumbers.h"

using vorne::asciimath::IsLetter;

namespace {

constexpr int kFaceBoldItalic = kMlFaceBold | kMlFaceItalic;

// The prefix that puts one character in the alphabet; empty for a variant
// AsciiMath has none for, whose characters are then dropped.
std::string VariantPrefix(int style) {
  switch (style) {
    case EQSTYLE_BLACKBOARD: return "bbb";
    case EQSTYLE_CALLIGRAPHIC: return "cc";
    case EQSTYLE_FRAKTUR: return "fr";
    case EQSTYLE_SANSSERIF: return "sf";
    case EQSTYLE_MONOSPACE: return "tt";
    default: return "";
  }
}

std::string InVariant(const std::string& text, int style) {
  const std::string prefix = VariantPrefix(style);
  if (prefix.empty()) return "";
  std::string rewritten;
  for (char c : text) rewritten += prefix + c;
  return rewritten;
}

// A text starting with a letter, marked by its face. AsciiMath sets a bare
// letter run in italic, so upright text other than a function name is quoted.
std::string ByFace(const std::string& text, int face) {
  switch (face) {
    case kMlFaceBold: return "bb\"" + text + "\"";
    case kFaceBoldItalic: return text.size() == 1 ? "bb" + text : "bb(" + text + ")";
    case kMlFaceItalic: return text;
    default: return CMlEntities::IsFaceNoneString(text) ? text : "\"" + text + "\"";
  }
}

}  // namespace

std::string CMlCharacter::GenerateAsciiMath(const st_export_param_asciimath&) {
  const int style = m_Attribute.m_iStyle;
  std::string text;
  if (m_Attribute.m_bExist && style != -1 && (style & kStyleProtected))
    text = InVariant(m_strText, style);
  else if (!m_strText.empty() && IsLetter(m_strText.front()))
    text = ByFace(m_strText, m_Attribute.m_iFace);
  else
    text = m_strText;
  return vorne::asciimath::SetOffLetters(text);
}
