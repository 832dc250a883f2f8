// The root: one mstyle with the equation's own face, size and colour.
#include "MathMLConvert/mathml/MathMLLength.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlTopEquation.h"

bool CMlTopEquation::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool, bool,
                                    const st_export_param& param) {
  CMlXMLElement style = vorne::mathml::AppendElement(document, parent, "mstyle");
  const bool minimal = param.minimizeAttributes != 0;
  // The equation's face is written by its leaves (styled characters), which
  // is all a reader draws.
  // A size is stated relative to the page's text, and only where the
  // equation has one of its own: a formula read from LaTeX, AsciiMath or
  // speech follows the page it is set in.
  if (!minimal)
    if (const std::string size = vorne::mathml::EquationSizeText(m_Attribute.m_dSize, m_Attribute.m_strSizeUnit);
        !size.empty())
      style.SetNamedAttribute("mathsize", size);
  if (m_Attribute.m_uiColor != 0) style.SetNamedAttribute("mathcolor", GetColor());
  // The top-level row is never gathered into an mrow.
  return CMlTemplate::GenerateMathML(document, style, false, false, param);
}
