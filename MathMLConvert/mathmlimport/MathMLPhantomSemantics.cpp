// Phantoms, written in white in place, and semantics wrappers, read from
// their presentation annotation when they carry one.
#include "MathMLConvert/mathmlimport/CMlMathML.h"

namespace {
constexpr std::uint32_t kMathMLPhantomColor = 0xFFFFFF;
}

bool CMlMathML::ReadMPhantom(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target) {
  CMlAttribute white = OwnAttribute(element, attribute);
  white.m_uiColor = kMathMLPhantomColor;
  white.m_iColorIndex = m_preference.GetColorIndex(kMathMLPhantomColor, true, m_param.platform);
  return ReadNodeList(MathMLChildren(element), white, target, 0, false);
}

bool CMlMathML::ReadSemantics(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target) {
  const MathMLChildren children(element);
  CMlXMLNode annotation;
  if (GetChildElementByName(children, "annotation-xml", -1, 0, annotation) != -1 &&
      annotation.GetAttrValue("encoding") == "MathML-Presentation")
    return ReadNodeList(MathMLChildren(annotation), attribute, target, 0, false);
  return ReadNodeList(children, attribute, target, 0, false);
}
