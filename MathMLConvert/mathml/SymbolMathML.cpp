// Symbols by code; one without a MathML spelling becomes "?" with a warning.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathml/LeafPadding.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlSymbol.h"

using vorne::mathml::AppendElement;

bool CMlSymbol::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                               const st_export_param& param) {
  std::string entity = CMlEntities::GetSymbolEntity(m_iSymbolId, param.entityStyle);
  if (entity == "?") {
    entity = vorne::mathml::kQuestionMarkEntity;
    if (vorne::mathml::WantsWarningComments(param))
      AppendWarningComment(kMlWarnSymbolToQuestion, m_iSymbolId, document, parent);
    CMlSingleton<CMlWarning>::GetInstance()->SetWarning(kMlWarnSymbolToQuestion, m_iSymbolId);
  }
  bool inContent = content;
  CMlXMLElement target = vorne::mathml::OpenPaddedLeaf(*this, m_iStrutKind, inContent, document, parent);
  CMlXMLElement element = AppendElement(document, target, inContent ? "ci" : "mo");
  bool colourChanged = false, sizeChanged = false, faceChanged = false;
  CheckAttributeChange(colourChanged, sizeChanged, faceChanged, false);
  if (inContent && (colourChanged || sizeChanged || faceChanged)) element = AppendElement(document, element, "mi");
  if (m_Attribute.m_iFace > 0 && faceChanged) {
    const std::string face = GetFontFace();
    if (!face.empty()) element.SetAttribute("mathvariant", face);
  }
  if (sizeChanged) element.SetAttribute("mathsize", GetFontSize());
  if (colourChanged && m_Attribute.m_uiColor != 0) element.SetAttribute("mathcolor", GetColor());
  AppendEntityReference(entity, document, element);
  return true;
}
