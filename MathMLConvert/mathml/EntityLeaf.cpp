#include "MathMLConvert/mathml/EntityLeaf.h"

#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathml/LeafPadding.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlBase.h"

namespace vorne::mathml {

void WriteEntityLeaf(CMlBase& node, std::string entity, const char* warning, int number, int spacingKind, bool content,
                     CMlXMLDocument& document, CMlXMLElement& parent, const st_export_param& param) {
  if (entity == "?") {
    entity = kQuestionMarkEntity;
    if (WantsWarningComments(param)) CMlBase::AppendWarningComment(warning, number, document, parent);
    CMlSingleton<CMlWarning>::GetInstance()->SetWarning(warning, number);
  }
  bool inContent = content;
  CMlXMLElement target = OpenPaddedLeaf(node, spacingKind, inContent, document, parent);
  CMlXMLElement element = AppendElement(document, target, inContent ? "ci" : "mo");
  bool colourChanged = false, sizeChanged = false, faceChanged = false;
  node.CheckAttributeChange(colourChanged, sizeChanged, faceChanged, false);
  if (inContent && (colourChanged || sizeChanged || faceChanged)) element = AppendElement(document, element, "mi");
  if (faceChanged && node.GetAttribute().m_iFace > 0) {
    const std::string face = node.GetFontFace();
    if (!face.empty()) element.SetAttribute("mathvariant", face);
  }
  if (sizeChanged) element.SetAttribute("mathsize", node.GetFontSize());
  if (colourChanged && node.GetAttribute().m_uiColor != 0) element.SetAttribute("mathcolor", node.GetColor());
  CMlBase::AppendEntityReference(entity, document, element);
}

}  // namespace vorne::mathml
