// Unicode characters without a symbol code, by the character map.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathml/LeafPadding.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlUnicode.h"

using vorne::mathml::AppendElement;

bool CMlUnicode::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                                const st_export_param& param) {
  std::string entity = CMlEntities::GetMathMLEntityFromUnicode(m_usCode, param.entityStyle);
  if (entity == "?") {
    entity = vorne::mathml::kQuestionMarkEntity;
    if (vorne::mathml::WantsWarningComments(param))
      AppendWarningComment(kMlWarnUnicodeToQuestion, m_usCode, document, parent);
    CMlSingleton<CMlWarning>::GetInstance()->SetWarning(kMlWarnUnicodeToQuestion, m_usCode);
  }
  bool inContent = content;
  CMlXMLElement target = vorne::mathml::OpenPaddedLeaf(*this, m_iStrutKind, inContent, document, parent);
  CMlXMLElement element = AppendElement(document, target, inContent ? "ci" : "mo");
  bool colourChanged = false, sizeChanged = false, faceChanged = false;
  CheckAttributeChange(colourChanged, sizeChanged, faceChanged, false);
  if (inContent && (colourChanged || sizeChanged || faceChanged)) element = AppendElement(document, element, "mi");
  if (faceChanged && m_Attribute.m_iFace > 0) {
    const std::string face = GetFontFace();
    if (!face.empty()) element.SetAttribute("mathvariant", face);
  }
  if (sizeChanged) element.SetAttribute("mathsize", GetFontSize());
  if (colourChanged && m_Attribute.m_uiColor != 0) element.SetAttribute("mathcolor", GetColor());
  AppendEntityReference(entity, document, element);
  return true;
}
