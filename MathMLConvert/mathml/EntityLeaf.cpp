#include "MathMLConvert/mathml/EntityLeaf.h"

#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathml/LeafPadding.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/mathml/TokenKinds.h"
#include "MathMLConvert/tree/CMlBase.h"

namespace vorne::mathml {

void WriteEntityLeaf(CMlBase& node, std::string entity, std::uint32_t codePoint, const char* warning, int number,
                     int spacingKind, bool italicLetter, bool content, CMlXMLDocument& document, CMlXMLElement& parent,
                     const st_export_param& param) {
  if (entity == "?") {
    entity = kQuestionMarkEntity;
    if (WantsWarningComments(param)) CMlBase::AppendWarningComment(warning, number, document, parent);
    CMlSingleton<CMlWarning>::GetInstance()->SetWarning(warning, number);
  }
  bool inContent = content;
  CMlXMLElement target = OpenPaddedLeaf(node, spacingKind, inContent, document, parent);
  const bool identifier = entity != kQuestionMarkEntity && IsIdentifierCharacter(codePoint);
  CMlXMLElement element = AppendElement(document, target, inContent ? "ci" : (identifier ? "mi" : "mo"));
  bool colourChanged = false, sizeChanged = false, faceChanged = false;
  node.CheckMathMLAttributeChange(colourChanged, sizeChanged, faceChanged);
  if (inContent && (colourChanged || sizeChanged || faceChanged)) element = AppendElement(document, element, "mi");
  std::string variant;
  if (faceChanged && node.GetAttribute().m_iFace > 0) variant = node.GetFontFace();
  const int face = node.GetAttribute().m_iFace;
  const bool letter = identifier && !inContent && IsSlantableLetter(codePoint);
  if (letter && italicLetter) {
    // A reader draws a lone letter italic as the editor does: only boldness
    // is worth saying.
    variant = face > 0 && (face & kMlFaceBold) ? "bold-italic" : "";
  } else if (variant.empty() && letter && face >= 0 && !(face & kMlFaceItalic)) {
    // An upright letter (a capital Greek letter as typeset) says so: a lone
    // letter in mi is drawn italic otherwise.
    variant = "normal";
  } else if (variant == "italic" && letter) {
    variant.clear();  // what a reader does with a lone letter anyway
  }
  if (!variant.empty()) element.SetAttribute("mathvariant", variant);
  // A percentage is the script level's own size, which the reader applies.
  const CMlAttribute& attribute = node.GetAttribute();
  if (sizeChanged && attribute.m_dSize > 0 && attribute.m_strSizeUnit != "%")
    element.SetAttribute("mathsize", node.GetFontSize());
  if (colourChanged && node.GetAttribute().m_uiColor != 0) element.SetAttribute("mathcolor", node.GetColor());
  CMlBase::AppendEntityReference(entity, document, element);
}

}  // namespace vorne::mathml
