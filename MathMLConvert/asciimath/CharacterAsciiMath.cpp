// Character runs, written so that AsciiMath readers take every character
// back as itself: letters one by one (a bare "in" or "nu" would read as a
// symbol), the characters AsciiMath gives a meaning of its own quoted or
// escaped, upright words quoted, bold and alphabet variants marked per
// character. Phantom content is left out: AsciiMath has no unseen room.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/core/ControlCharacters.h"
#include "MathMLConvert/core/MultiByteText.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "foundation/AsciiClasses.h"
#include "foundation/QxfFormatNumbers.h"

using vorne::asciimath::IsBareWord;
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

// Each character with its own prefix, blanks between them: a prefix reads
// the one character after it, and "cc" followed by the letter c would
// otherwise read as a second prefix.
std::string InVariant(const std::string& text, int style) {
  const std::string prefix = VariantPrefix(style);
  if (prefix.empty()) return "";
  std::string rewritten;
  for (char c : text) rewritten += (rewritten.empty() ? "" : " ") + prefix + c;
  return rewritten;
}

bool IsNumberPart(const std::string& text, std::size_t i) {
  const char c = text[i];
  if (vorne::IsAsciiDigit(c)) return true;
  // A point between digits belongs to the number ("3.5").
  return c == '.' && i > 0 && i + 1 < text.size() && vorne::IsAsciiDigit(text[i - 1]) &&
         vorne::IsAsciiDigit(text[i + 1]);
}

// One character outside quotes: the slash is the literal slash "//" (a bare
// one makes a fraction); characters AsciiMath reads as operators or scripts
// ("*" a dot, "^" and "_" scripts, "'" a prime, "~" and "@" relations, "\"
// an escape) are quoted.
std::string PlainCharacter(char c) {
  switch (c) {
    case '/': return "//";
    case '*':
    case '^':
    case '_':
    case '\'':
    case '~':
    case '@':
    case '\\': return std::string("\"") + c + "\"";
    default: return std::string(1, c);
  }
}

// A run outside quotes: numbers kept whole, every other character a piece
// of its own, pieces that would join into a name ("in", "oo", "->", "<=")
// kept apart by a blank.
std::string Spelled(const std::string& text) {
  std::string spelled;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    std::string piece;
    if (static_cast<unsigned char>(text[i]) >= 0x80) {
      length = Utf8CharacterLength(text, i);
      piece = text.substr(i, length);
    } else if (IsNumberPart(text, i)) {
      while (i + length < text.size() && IsNumberPart(text, i + length)) ++length;
      piece = text.substr(i, length);
    } else {
      piece = PlainCharacter(text[i]);
    }
    vorne::asciimath::AppendApart(spelled, piece);
    i += length;
  }
  return spelled;
}

bool Quotable(const std::string& text) { return text.find('"') == std::string::npos; }

// A bold run with each letter and each number in a bold group of its own
// and the characters between as they are: "bbb" would read as the
// double-struck prefix, and a bold group of several letters as a word.
std::string BoldPieces(const std::string& text) {
  std::string marked;
  std::string between;  // characters that are neither letters nor digits
  for (std::size_t i = 0; i < text.size();) {
    if (!IsLetter(text[i]) && !IsNumberPart(text, i)) {
      between += text[i++];
      continue;
    }
    std::size_t length = 1;
    while (IsNumberPart(text, i) && i + length < text.size() && IsNumberPart(text, i + length)) ++length;
    vorne::asciimath::AppendApart(marked, Spelled(between));
    between.clear();
    vorne::asciimath::AppendApart(marked, "bb(" + text.substr(i, length) + ")");
    i += length;
  }
  vorne::asciimath::AppendApart(marked, Spelled(between));
  return marked;
}

// A text starting with a letter, or a bold one starting with a digit, marked
// by its face. AsciiMath sets a bare letter in italic, so upright text other
// than a function name is quoted. It has bold only upright: bold italic is
// written bold, with a warning.
std::string ByFace(const std::string& text, int face) {
  switch (face) {
    case kMlFaceBold: return Quotable(text) && IsLetter(text.front()) ? "bb\"" + text + "\"" : BoldPieces(text);
    case kFaceBoldItalic: SetWarning(kMlWarnStyleNotSupported, "bold italic"); return BoldPieces(text);
    case kMlFaceItalic: return Spelled(text);
    default:
      if (IsBareWord(text)) return text;
      return Quotable(text) ? "\"" + text + "\"" : Spelled(text);
  }
}

}  // namespace

std::string CMlCharacter::GenerateAsciiMath(const st_export_param_asciimath&) {
  if (vorne::asciimath::LeftOutAsPhantom(*this)) return "";
  const int style = m_Attribute.m_iStyle;
  // Two-byte text is Shift JIS in the equation text; AsciiMath is UTF-8.
  const std::string characters = WithoutControlCharacters(m_bTwoByte ? Cp932ToUtf8(m_strText) : m_strText);
  const bool bold = m_Attribute.m_iFace != kMlFaceUnset && (m_Attribute.m_iFace & kMlFaceBold) != 0;
  std::string text;
  if (m_Attribute.m_bExist && style != -1 && (style & kStyleProtected)) text = InVariant(characters, style);
  // Text is quoted whole with its blanks and signs (a command kept as it
  // was written stays "\\superr"), as it shows.
  else if (IsTextStyle() && !bold && !characters.empty() && Quotable(characters))
    text = "\"" + characters + "\"";
  else if (!characters.empty() && (IsLetter(characters.front()) || (vorne::IsAsciiDigit(characters.front()) && bold)))
    text = ByFace(characters, m_Attribute.m_iFace);
  else
    text = Spelled(characters);
  return vorne::asciimath::SetOffLetters(text);
}
