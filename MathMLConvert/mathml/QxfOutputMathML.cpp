// The MathML export reader's output step: the tree it read, written as a
// MathML document with the texts it was given.
#include "MathMLConvert/mathml/MathMLDocument.h"
#include "MathMLConvert/qxfreader/CMlQxf.h"

bool CMlQxf::OutputMathML(std::string& out) {
  CMlTopEquation* root = GetTopEquation();
  if (root == nullptr) return false;
  const vorne::mathml::MathMLDocumentTexts texts{m_strComment, m_strQxfAnnotation, m_strTexAnnotation};
  return vorne::mathml::OutputMathMLDocument(*root, m_stParam, texts, out);
}

std::string CMlQxf::ReplaceAmpUnicode(std::string text) { return vorne::mathml::ReplaceAmpUnicode(std::move(text)); }

std::string CMlQxf::RemoveRoot(std::string text) {
  return vorne::mathml::RemoveRoot(std::move(text), m_stParam.namespaceMode);
}
