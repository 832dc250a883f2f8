// Roots: presentation markup, or content markup when the export asks for it.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlRoot.h"
#include "foundation/QxfFormatNumbers.h"

using vorne::mathml::AppendElement;
using vorne::mathml::WritePart;

bool CMlRoot::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                             const st_export_param& param) {
  const bool withIndex = m_iTemplateNumber == EQTEMP_root_of || m_iTemplateNumber == EQTEMP_rroot_of;
  const bool known = withIndex || m_iTemplateNumber == EQTEMP_sqrt || m_iTemplateNumber == EQTEMP_rsqrt;
  if (!known) {
    SetError(kMlErrorIllegalQxf, "CMlRoot::GenerateMathML");
    return false;
  }
  if (param.contentMarkup != 0) {
    CMlXMLElement apply = AppendElement(document, parent, "apply");
    AppendElement(document, apply, "root");
    if (withIndex) {
      CMlXMLElement degree = AppendElement(document, apply, "degree");
      if (!m_pIndexBox->GenerateMathML(document, degree, true, true, param)) return false;
    }
    return m_pRadicandBox->GenerateMathML(document, apply, true, true, param);
  }
  // A root set in a size of its own is that size whole, sign and radicand,
  // as one style around it.
  CMlXMLElement target = MakePresentationSementicsStyle(content, document, parent, param.contentMarkup != 0);
  if (m_iTemplateNumber == EQTEMP_rsqrt || m_iTemplateNumber == EQTEMP_rroot_of) {
    target = AppendElement(document, target, "mrow");
    target.SetNamedAttribute("dir", "rtl");
  }
  CMlXMLElement root = AppendElement(document, target, withIndex ? "mroot" : "msqrt");
  if (!WritePart(m_pRadicandBox, document, root, param)) return false;
  return !withIndex || WritePart(m_pIndexBox, document, root, param);
}
