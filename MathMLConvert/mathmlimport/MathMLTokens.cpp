// Token elements: identifiers, numbers, operators, text, string literals and
// spaces, read character by character into characters, symbols, Unicode
// characters and spaces; integral and big-operator signs take the element
// that follows as their body.
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/util/XMLString.hpp>

#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathmlimport/CMlMathML.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tables/MathAlphanumerics.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/tree/CMlSpace.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "MathMLConvert/tree/CMlUnicode.h"
#include "foundation/QxfFormatNumbers.h"
#include "MathMLConvert/xml/XmlText.h"

namespace {

constexpr std::uint16_t kMathAlphanumericHigh = 0xD835;
// The blank a text writes where a reader would drop an ordinary one.
constexpr std::uint16_t kNoBreakSpaceUnit = 0x00A0;
// COMBINING LONG SOLIDUS OVERLAY: strikes the character before it through.
constexpr std::uint16_t kLongSolidusOverlayUnit = 0x0338;
constexpr int kSlashThroughAccent = 0;  // the editor's slash through a character
const char* const kDefaultQuote = "\"";
const char* const kUnknownCharacter = "?";

bool IsLowSurrogate(std::uint16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool IsHighSurrogate(std::uint16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsVariationSelector(std::uint16_t unit) { return unit >= 0xFE00 && unit <= 0xFE0F; }
bool IsAsciiLetterUnit(std::uint16_t unit) { return (unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z'); }

// The letter style a mathvariant names for letters, or -1.
int LetterStyleOfVariant(const std::string& variant) {
  if (variant == "double-struck") return kMathMLLetterDoubleStruck;
  if (variant == "script") return kMathMLLetterScript;
  if (variant == "fraktur") return kMathMLLetterFraktur;
  return -1;
}

CMlAttribute WithLetterStyle(const CMlAttribute& attribute, int letterStyle) {
  CMlAttribute copy = attribute;
  copy.m_bExist = true;
  copy.m_iStyle = letterStyle;
  return copy;
}

struct CodeMapping {
  std::uint16_t from;
  std::uint16_t to;
};

// Characters other editors write for signs this one spells differently.
// clang-format off
constexpr CodeMapping kOmmlCodes[] = {
    {0x2127, 0x025B}, {0x03FC, 0x0131}, {0x2107, 0x0131}, {0x2129, 0x03B9},
    {0x212E, 0x2135}, {0x21C7, 0x03B5}, {0x220E, 0x25AA}, {0x2219, 0x00B7}, {0x22C6, 0x2605}, {0x2A05, 0x2293},
};
// clang-format on

const XMLCh* RawValue(const CMlXMLNode& node) { return node.IsEmpty() ? nullptr : node.GetDOMNode()->getNodeValue(); }

// The text as ASCII with each no-break space a blank; false when it holds any
// other character beyond ASCII (or nothing).
bool PlainTextWithBlanks(const XMLCh* value, std::string& plain) {
  if (value == nullptr) return false;
  for (; *value != 0; ++value) {
    if (*value == kNoBreakSpaceUnit)
      plain += ' ';
    else if (*value <= vorne::xml::kLastSevenBitCode &&
             (*value >= ' ' || *value == '\t' || *value == '\n' || *value == '\r'))
      plain += static_cast<char>(*value);
    else
      return false;
  }
  return !plain.empty();
}

}  // namespace

std::uint16_t CMlMathML::ReplaceOmmlCode(std::uint16_t code) {
  for (const CodeMapping& mapping : kOmmlCodes)
    if (mapping.from == code) return mapping.to;
  return code;
}

bool CMlMathML::ReadMToken(const CMlXMLNode& element, const CMlAttribute& inherited, CMlTemplate* target,
                           const CMlXMLNode* following, bool* consumed) {
  const CMlAttribute own = OwnAttribute(element, inherited);
  const std::string mathvariant = element.GetAttrValue("mathvariant");
  const MathMLChildren children(element);
  for (int i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.GetItem(i);
    bool ok = true;
    if (child.GetNodeType() == kXmlNodeEntityReference) {
      const int symbol = CMlEntities::GetSymbolId(child.GetNodeName());
      if (symbol != -1) {
        ok = CreateSymbol(symbol, 0, own, target);
      } else {
        // A name the symbol table lacks is read as the characters it stands for.
        const MathMLChildren expansion(child);
        for (int k = 0; ok && k < expansion.GetLength(); ++k)
          if (expansion.GetItem(k).GetNodeType() == kXmlNodeText)
            ok = ReadTextNode(expansion.GetItem(k), own, target, following, consumed, mathvariant);
      }
    } else if (child.GetNodeType() == kXmlNodeText) {
      ok = ReadTextNode(child, own, target, following, consumed, mathvariant);
    } else if (child.GetNodeType() == kXmlNodeElement) {
      // Markup inside a token (an operator built as an mover, say) is not
      // MathML's, but its content is the equation's: read, not dropped.
      ok = ReadNode(child, own, target, nullptr, nullptr, false);
    }
    if (!ok) return false;
  }
  return true;
}

bool CMlMathML::ReadFollowing(const CMlXMLNode* following, bool* consumed, const CMlAttribute& attribute,
                              CMlTemplate* body) {
  if (following == nullptr) return true;
  if (!ReadNode(*following, attribute, body, nullptr, nullptr, false)) return false;
  if (consumed) *consumed = true;
  return true;
}

bool CMlMathML::ReadTextNode(const CMlXMLNode& text, const CMlAttribute& attribute, CMlTemplate* target,
                             const CMlXMLNode* following, bool* consumed, const std::string& mathvariant) {
  const int variantStyle = LetterStyleOfVariant(mathvariant);
  const bool keepBlanks = attribute.m_iStyle == kMathMLStyleText;
  if (keepBlanks && text.IsMultiByte()) {
    // Text whose only characters beyond ASCII are no-break spaces is one
    // run with its blanks, as the text was before it was written.
    if (std::string plain; PlainTextWithBlanks(RawValue(text), plain))
      return CreateCharacter(plain, 0, attribute, target);
  }
  if (!text.IsMultiByte()) {
    const std::string value = keepBlanks ? text.GetNodeValue() : RemoveSpace(text.GetNodeValue());
    if (value.empty()) return true;
    const bool letter = IsAsciiLetterUnit(static_cast<unsigned char>(value[0]));
    return CreateCharacter(value, 0,
                           letter && variantStyle != -1 ? WithLetterStyle(attribute, variantStyle) : attribute, target);
  }
  const XMLCh* value = RawValue(text);
  const std::size_t length = value == nullptr ? 0 : xercesc::XMLString::stringLen(value);
  const int platform = m_param.platform, version = m_param.version;
  for (std::size_t i = 0; i < length; ++i) {
    std::uint16_t code = value[i];
    if (keepBlanks && code == kNoBreakSpaceUnit) code = ' ';
    if (code < vorne::xml::kFirstPrintableCode && !(keepBlanks && code == ' ')) continue;
    // A character beyond the first plane is a pair of units, kept whole.
    const bool pair = IsHighSurrogate(code) && i + 1 < length && IsLowSurrogate(value[i + 1]);
    if (!pair && i + 1 < length && value[i + 1] == kLongSolidusOverlayUnit) {
      // A character struck through by the overlay after it: the negated
      // character where Unicode composes one (=, U+0338 is U+2260), else the
      // character inside the editor's slash through it.
      ++i;
      if (const std::uint32_t negated = CMlEntities::GetNegatedRelation(code); negated != 0) {
        code = static_cast<std::uint16_t>(negated);  // every such composition lies in the first plane
      } else {
        auto* through = Append(new CMlThrough(-1, kSlashThroughAccent), target, attribute);
        if (!ReadStruckCharacter(code, attribute, variantStyle, through->m_pContentBox)) return false;
        continue;
      }
    }
    const std::string ownText = code == ' ' ? std::string(" ") : vorne::xml::ToUtf8(value + i, pair ? 2 : 1);
    if (code <= vorne::xml::kLastSevenBitCode) {
      const bool letter = IsAsciiLetterUnit(code);
      if (!CreateCharacter(ownText, 0,
                           letter && variantStyle != -1 ? WithLetterStyle(attribute, variantStyle) : attribute, target))
        return false;
      continue;
    }
    if (code == kMathAlphanumericHigh && pair) {
      // A styled letter or digit of the mathematical alphanumerics: the
      // plain one in its alphabet and face.
      const std::uint32_t full =
          0x10000 + ((static_cast<std::uint32_t>(code) - 0xD800) << 10) + (value[i + 1] - 0xDC00);
      vorne::convert_tables::StyledCharacter styled{};
      if (vorne::convert_tables::PlainOfMathAlphanumeric(full, styled)) {
        ++i;
        if (!ReadStyledCharacter(styled, attribute, target)) return false;
        continue;
      }
      ++i;  // the low unit belongs to ownText
    } else if (pair) {
      ++i;  // the low unit belongs to ownText
    }
    if (IsVariationSelector(code)) {
      // It picks a glyph of the character before it, which the editor draws
      // in its own one way: said, not dropped without a word.
      CMlSingleton<CMlWarning>::GetInstance()->SetWarning(kMlWarnUnicodeNotConverted,
                                                          CMlEntities::GetCharacterNameForMessage(code));
      continue;
    }
    // Another editor's spelling of a sign stands for this one's only where
    // the character is no sign of the symbol table itself: U+21C7 is the
    // paired arrows, never an epsilon.
    if (CMlEntities::GetSymbolId(code) == -1) code = ReplaceOmmlCode(code);
    st_convertintegraldata integral;
    st_convertsumdata sum;
    int spaceKind = 0;
    if (CMlEntities::GetImportIntegralData(code, platform, version, integral)) {
      auto* node = new CMlIntegral(EQTEMP_int_box, integral.signFlag != 0, integral.kind, integral.count);
      AppendNode(node, target);
      if (!ReadFollowing(following, consumed, attribute, node->m_pBodyBox)) return false;
      following = nullptr;  // one body per element
    } else if (CMlEntities::GetImportSumData(code, platform, version, sum)) {
      auto* node = new CMlSum(EQTEMP_op_box, sum.symbol);
      AppendNode(node, target);
      if (!ReadFollowing(following, consumed, attribute, node->m_pBodyBox)) return false;
      following = nullptr;
    } else if (CMlEntities::GetAsciiFromUnicode(code, platform, version) != 0) {
      // A character of the text style's font, at the size and colour around
      // it: in a script it is as small as the script.
      CMlAttribute textual = m_styleAttributes[kMathMLStyleText];
      if (attribute.m_dSize != m_styleAttributes[kMathMLStyleText].m_dSize) {
        textual.m_dSize = attribute.m_dSize;
        textual.m_strSizeUnit = attribute.m_strSizeUnit;
      } else {
        textual.m_dSize = -1;  // the size around it, a script's among them
      }
      textual.m_uiColor = attribute.m_uiColor;
      textual.m_iColorIndex = attribute.m_iColorIndex;
      // In text ("“a”" in an mtext) it is a character of the text, in its
      // face, which a writer writes with the text around it.
      if (attribute.m_bExist && attribute.m_iStyle == kMathMLStyleText) {
        textual.m_bExist = true;
        textual.m_iStyle = kMathMLStyleText;
        if (attribute.m_iFace > 0 && (attribute.m_iFace & (kMlFaceBold | kMlFaceItalic)) != 0)
          textual.m_iFace = attribute.m_iFace;
      }
      Append(new CMlUnicode(code, 0), target, textual);
      m_preference.ChangeTextStyleFontName(m_param.platform, m_param.version);
    } else if (const int symbol = CMlEntities::GetSymbolId(code); symbol != -1) {
      if (!CreateSymbol(symbol, 0, attribute, target)) return false;
    } else if (CMlEntities::GetImportSpaceData(code, platform, version, spaceKind)) {
      AppendNode(new CMlSpace(spaceKind), target);
    } else if (!ReadUnknownCharacter(code, ownText, attribute, target)) {
      return false;
    }
  }
  return true;
}

bool CMlMathML::ReadStruckCharacter(std::uint16_t code, const CMlAttribute& attribute, int variantStyle,
                                    CMlTemplate* box) {
  if (code <= vorne::xml::kLastSevenBitCode) {
    const bool letter = IsAsciiLetterUnit(code);
    return CreateCharacter(std::string(1, static_cast<char>(code)), 0,
                           letter && variantStyle != -1 ? WithLetterStyle(attribute, variantStyle) : attribute, box);
  }
  if (const int symbol = CMlEntities::GetSymbolId(code); symbol != -1) return CreateSymbol(symbol, 0, attribute, box);
  Append(new CMlUnicode(code, 0), box, attribute);
  return true;
}

bool CMlMathML::ReadStyledCharacter(const vorne::convert_tables::StyledCharacter& styled, const CMlAttribute& attribute,
                                    CMlTemplate* target) {
  using vorne::convert_tables::MathAlphabet;
  CMlAttribute faced = attribute;
  faced.m_bExist = true;
  if (styled.bold || styled.italic)
    faced.m_iFace = (styled.bold ? kMlFaceBold : 0) | (styled.italic ? kMlFaceItalic : 0);
  if (styled.plain >= 0x80) {
    // A Greek letter: the symbol of its plain form, in the face.
    const int symbol = CMlEntities::GetSymbolId(styled.plain);
    return symbol == -1 || CreateSymbol(symbol, 0, faced, target);
  }
  switch (styled.alphabet) {
    case MathAlphabet::kDoubleStruck: faced.m_iStyle = EQSTYLE_BLACKBOARD; break;
    case MathAlphabet::kScript: faced.m_iStyle = EQSTYLE_CALLIGRAPHIC; break;
    case MathAlphabet::kFraktur: faced.m_iStyle = EQSTYLE_FRAKTUR; break;
    case MathAlphabet::kSansSerif: faced.m_iStyle = EQSTYLE_SANSSERIF; break;
    case MathAlphabet::kMonospace: faced.m_iStyle = EQSTYLE_MONOSPACE; break;
    case MathAlphabet::kPlain: break;
  }
  return CreateCharacter(std::string(1, static_cast<char>(styled.plain)), 0, faced, target);
}

// Letterlike capitals of the three alphabets, else the character's stand-in text.
bool CMlMathML::ReadUnknownCharacter(std::uint16_t code, const std::string& ownText, const CMlAttribute& attribute,
                                     CMlTemplate* target) {
  const int platform = m_param.platform, version = m_param.version;
  const struct {
    char letter;
    int letterStyle;
  } alphabets[] = {
      {CMlEntities::GetBBCharacter(code, platform, version), kMathMLLetterDoubleStruck},
      {CMlEntities::GetCalCharacter(code, platform, version), kMathMLLetterScript},
      {CMlEntities::GetFrakCharacter(code, platform, version), kMathMLLetterFraktur},
  };
  for (const auto& alphabet : alphabets)
    if (alphabet.letter != 0)
      return CreateCharacter(std::string(1, alphabet.letter), 0, WithLetterStyle(attribute, alphabet.letterStyle),
                             target);
  const std::string replacement = CMlEntities::GetReplaceableText(code);
  if (replacement.empty()) return true;
  if (replacement != kUnknownCharacter) return CreateCharacter(replacement, 0, attribute, target);
  // The character itself, which the character maker keeps as a two-byte or
  // Unicode character; a lone surrogate half has "?" as its own text.
  return CreateCharacter(ownText.empty() ? kUnknownCharacter : ownText, 0, attribute, target);
}

bool CMlMathML::GetCharacterValue(const CMlXMLNode& element, std::string& first, std::uint16_t& code, int& count) {
  const MathMLChildren children(element);
  for (int i = 0; i < children.GetLength() && count < 2; ++i) {
    const CMlXMLNode child = children.GetItem(i);
    if (child.GetNodeType() == kXmlNodeElement) {
      GetCharacterValue(child, first, code, count);
      continue;
    }
    if (child.GetNodeType() != kXmlNodeText) continue;
    const XMLCh* value = RawValue(child);
    for (; value != nullptr && *value != 0 && count < 2; ++value) {
      if (*value < vorne::xml::kFirstPrintableCode) continue;
      if (count == 0) {
        first = vorne::xml::ToUtf8(value, 1);
        code = *value;
      }
      ++count;
    }
  }
  return true;
}

bool CMlMathML::ReadMSpace(const CMlXMLNode& element, CMlTemplate* target) {
  const std::string width = element.GetAttrValue("width");
  if (width.empty()) return true;
  const int kind = CMlSpace::GetEqSpace(width, m_param.platform, m_param.version);
  if (kind >= 0) AppendNode(new CMlSpace(kind), target);
  return true;
}

bool CMlMathML::ReadMS(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target) {
  const std::string opening = element.GetAttrValue("lquote");
  const std::string closing = element.GetAttrValue("rquote");
  return CreateCharacter(opening.empty() ? kDefaultQuote : opening, 0, attribute, target) &&
         ReadMToken(element, attribute, target, nullptr, nullptr) &&
         CreateCharacter(closing.empty() ? kDefaultQuote : closing, 0, attribute, target);
}
