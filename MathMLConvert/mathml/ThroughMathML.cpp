// Strikes through a box: menclose with the same strokes as a style. A slash
// through one character is that character negated, one token as Unicode
// writes it: the negated character where one exists (≠, ∉), else the
// character with U+0338 COMBINING LONG SOLIDUS OVERLAY.
#include <cstdint>
#include <cstdio>
#include <string>

#include "MathMLConvert/core/MultiByteText.h"
#include "MathMLConvert/mathml/EncloseStyle.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/mathml/TokenKinds.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tables/MathAlphanumerics.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "MathMLConvert/tree/CMlUnicode.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

const char* StrikeNotation(int shape) {
  switch (shape) {
    case 21: return "updiagonalstrike";                     // slash
    case 22: return "verticalstrike";                       // vertical line
    case 23: return "horizontalstrike";                     // line
    case 24: return "verticalstrike";                       // vertical double line
    case 25: return "horizontalstrike";                     // horizontal double line
    case 36: return "downdiagonalstrike";                   // backslash
    case 37: return "updiagonalstrike downdiagonalstrike";  // cross
    default: return nullptr;
  }
}

constexpr std::uint32_t kLongSolidusOverlay = 0x0338;

// The code point of a character struck alone, or 0: a letter of a fixed
// alphabet or a character of its own size or colour is struck by an menclose.
std::uint32_t StruckCharacter(const CMlBase* leaf) {
  if (leaf == nullptr) return 0;
  bool colourChanged = false, sizeChanged = false, faceChanged = false;
  leaf->CheckMathMLAttributeChange(colourChanged, sizeChanged, faceChanged);
  if (colourChanged || sizeChanged) return 0;
  if (leaf->GetType() == kMlTypeSymbol)
    return vorne::mathml::NumericEntityCodePoint(
        CMlEntities::GetSymbolEntity(static_cast<const CMlSymbol*>(leaf)->m_iSymbolId, kEntityStyleNumeric));
  if (const auto* unicode = dynamic_cast<const CMlUnicode*>(leaf)) return unicode->m_uiCode;
  if (leaf->GetType() != kMlTypeCharacter) return 0;
  const auto* run = static_cast<const CMlCharacter*>(leaf);
  const int style = run->GetAttribute().m_iStyle;
  if (run->GetAttribute().m_bExist && style != -1 && (style & kStyleProtected)) return 0;
  const auto characters =
      vorne::mathml::SplitTextCharacters(run->m_bTwoByte ? Cp932ToUtf8(run->m_strText) : run->m_strText);
  return characters.size() == 1 ? characters.front().codePoint : 0;
}

std::string CharacterReference(std::uint32_t code) {
  char reference[16];
  std::snprintf(reference, sizeof reference, "&#x%x;", static_cast<unsigned>(code));
  return reference;
}

// One token: the negated character, or the character and the overlay. A
// letter keeps the face it is drawn with as its mathematical alphanumeric:
// a reader draws a token of two characters upright.
void AppendNegatedCharacter(const CMlBase& leaf, std::uint32_t code, CMlXMLDocument& document, CMlXMLElement& parent) {
  using vorne::convert_tables::MathAlphabet;
  const std::uint32_t negated = CMlEntities::GetNegatedRelation(code);
  const bool digit = vorne::mathml::IsDecimalDigitCode(code);
  const bool identifier = vorne::mathml::IsIdentifierCharacter(code);
  CMlXMLElement token = vorne::mathml::AppendElement(document, parent, digit ? "mn" : identifier ? "mi" : "mo");
  if (negated != 0) {
    vorne::mathml::AppendText(document, token, CharacterReference(negated));
    return;
  }
  // A letter without a face of its own is drawn italic, as a lone letter is.
  const int own = leaf.GetAttribute().m_iFace;
  const int face = vorne::mathml::DrawnFace(leaf);
  // A small Greek letter is italic as the symbol writer draws it.
  const bool greek =
      leaf.GetType() == kMlTypeSymbol && CMlEntities::IsLowerGreek(static_cast<const CMlSymbol&>(leaf).m_iSymbolId);
  const bool italic =
      identifier && vorne::mathml::IsSlantableLetter(code) && (greek || own < 0 || (own & kMlFaceItalic));
  const bool bold = (digit || identifier) && (face & kMlFaceBold);
  std::uint32_t shown = code;
  if (italic || bold)
    if (const std::uint32_t styled =
            vorne::convert_tables::MathAlphanumeric({code, MathAlphabet::kPlain, bold, italic}))
      shown = styled;
  vorne::mathml::AppendText(document, token, CharacterReference(shown) + CharacterReference(kLongSolidusOverlay));
}

}  // namespace

bool CMlThrough::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                                const st_export_param& param) {
  CMlXMLElement target = MakePresentationSementicsColour(content, document, parent);
  if (m_iStrikeShape == EQVAR_slash && !content)
    if (const std::uint32_t code = StruckCharacter(LoneStruckLeaf())) {
      AppendNegatedCharacter(*LoneStruckLeaf(), code, document, target);
      return true;
    }
  const char* notation = StrikeNotation(m_iStrikeShape);
  // A stroke MathML has no notation for: the content stays, unstruck.
  if (notation == nullptr) return vorne::mathml::WritePart(m_pContentBox, document, target, param);
  CMlXMLElement enclose = vorne::mathml::AppendElement(document, target, "menclose");
  enclose.SetNamedAttribute("notation", notation);
  enclose.SetNamedAttribute("style", vorne::mathml::EncloseStyle(notation));
  return vorne::mathml::WritePart(m_pContentBox, document, enclose, param);
}
