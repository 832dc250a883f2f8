#include "MathMLConvert/mathml/EntityLeaf.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathml/AtomSpacing.h"
#include "MathMLConvert/mathml/LeafPadding.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/mathml/TokenKinds.h"
#include "MathMLConvert/tables/EntitySpelling.h"
#include "MathMLConvert/tables/MathAlphanumerics.h"
#include "MathMLConvert/tree/CMlBase.h"

namespace {

// The characters MathML readers stretch to the height of their row unless
// told otherwise (brackets, bars and the vertical arrows of the operator
// dictionary). As a symbol of its own the editor draws each at its size.
// In ascending order: every operator symbol written is looked for by halves.
constexpr std::uint32_t kStretching[] = {
    0x28,   0x29,   0x5B,   0x5D,   0x7B,   0x7C,   0x7D,   0x2016, 0x2191, 0x2193, 0x2195, 0x21BE, 0x21BF, 0x21C2,
    0x21C3, 0x21C5, 0x21C8, 0x21CA, 0x21D1, 0x21D3, 0x21D5, 0x21F5, 0x2308, 0x2309, 0x230A, 0x230B, 0x2329, 0x232A,
    0x27E6, 0x27E7, 0x27E8, 0x27E9, 0x27EA, 0x27EB, 0x2980, 0x2983, 0x2984, 0x3014, 0x3015, 0x301A, 0x301B,
};
static_assert(std::is_sorted(std::begin(kStretching), std::end(kStretching)));

bool StretchesToItsRow(std::uint32_t codePoint) {
  return std::binary_search(std::begin(kStretching), std::end(kStretching), codePoint);
}

}  // namespace

namespace vorne::mathml {

void WriteEntityLeaf(CMlBase& node, std::string_view entity, std::uint32_t codePoint, const char* warning,
                     vorne::FunctionRef<std::string()> subject, int spacingKind, bool italicLetter, bool content,
                     CMlXMLDocument& document, CMlXMLElement& parent, const st_export_param& param) {
  if (entity == "?") {
    entity = kQuestionMarkEntity;
    const std::string named = subject();
    if (WantsWarningComments(param)) CMlBase::AppendWarningComment(warning, named, document, parent);
    CMlSingleton<CMlWarning>::GetInstance()->SetWarning(warning, named);
  }
  bool colourChanged = false, sizeChanged = false, faceChanged = false;
  node.CheckMathMLAttributeChange(colourChanged, sizeChanged, faceChanged);
  const bool phantom = node.IsPhantomColourChange(colourChanged);
  bool inContent = content;
  CMlXMLElement target = OpenPaddedLeaf(node, phantom, spacingKind, inContent, document, parent);
  const bool identifier = entity != kQuestionMarkEntity && IsIdentifierCharacter(codePoint);
  // An operator carries its atom's spaces itself; a letter stands between them.
  const AtomSpaces spaces = inContent ? AtomSpaces{} : AtomSpacesOf(node);
  const AtomSpaces aroundLetter = identifier ? spaces : AtomSpaces{};
  CMlXMLElement atom = OpenSpacedAtom(aroundLetter, document, target);
  CMlXMLElement element = AppendElement(document, atom, inContent ? "ci" : (identifier ? "mi" : "mo"));
  if (!identifier) SetOperatorSpaces(element, spaces);
  if (inContent && (colourChanged || sizeChanged || faceChanged)) element = AppendElement(document, element, "mi");
  const int face = node.GetAttribute().m_iFace;
  const bool bold = DrawnFace(node) & kMlFaceBold;
  const bool letter = identifier && !inContent && IsSlantableLetter(codePoint);
  // A letter the editor draws italic: a lone one is drawn so by a reader too.
  const bool slanted = letter && (italicLetter || face < 0 || (face & kMlFaceItalic));
  // A bold letter is its own character of the mathematical alphanumerics;
  // readers draw no bold mathvariant.
  std::uint32_t styled = 0;
  char styledSpelling[vorne::convert_tables::kNumericEntityRoom];
  if (bold && identifier) {
    styled = convert_tables::MathAlphanumeric({codePoint, convert_tables::MathAlphabet::kPlain, true, slanted});
    if (styled == 0 && slanted)
      styled = convert_tables::MathAlphanumeric({codePoint, convert_tables::MathAlphabet::kPlain, true, false});
  }
  if (styled != 0) {
    entity = vorne::convert_tables::NumericEntityIn(styled, styledSpelling);
  } else {
    // An upright letter (a capital Greek letter as typeset) says so: a lone
    // letter in mi is drawn italic otherwise.
    if (letter && !slanted) element.SetNamedAttribute("mathvariant", "normal");
    if (bold && !inContent) element.SetNamedAttribute("style", FaceStyle(true, false));
  }
  if (!identifier && !inContent && StretchesToItsRow(codePoint)) element.SetNamedAttribute("stretchy", "false");
  // A percentage is the script level's own size, which the reader applies.
  const CMlAttribute& attribute = node.GetAttribute();
  if (sizeChanged && attribute.m_dSize > 0 && attribute.m_strSizeUnit != "%")
    element.SetNamedAttribute("mathsize", node.GetMathMLFontSize());
  if (colourChanged && node.GetAttribute().m_uiColor != 0 && !phantom)
    element.SetNamedAttribute("mathcolor", node.GetColor());
  CMlBase::AppendEntityReference(entity, document, element);
  CloseSpacedAtom(aroundLetter, document, atom);
}

}  // namespace vorne::mathml
