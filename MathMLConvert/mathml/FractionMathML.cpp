// Fractions, long divisions and the relation built over another.
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "foundation/QxfFormatNumbers.h"

using vorne::mathml::AppendElement;
using vorne::mathml::WritePart;

// Only the two script fraction kinds change the level here; every other kind leaves its sizes to
// CMlTemplate. The level is the caller's own variable, so it is raised for the two parts and
// lowered again before returning: a fraction met at level 0 sizes its parts at 1 and hands back 0.
void CMlFraction::SetMathMLScriptFontSize(int& level, const double& size2, const std::string& unit2,
                                          const double& size3, const std::string& unit3) {
  if (m_iTemplateNumber != EQTEMP_script_vertical_fraction && m_iTemplateNumber != EQTEMP_script_diagonal_fraction) {
    CMlTemplate::SetMathMLScriptFontSize(level, size2, unit2, size3, unit3);
    return;
  }
  ++level;
  m_pNumeBox->SetMathMLScriptFontSize(level, size2, unit2, size3, unit3);
  // The denominator is optional here, while the numerator must exist because it is called without
  // a test.
  if (m_pDenoBox) m_pDenoBox->SetMathMLScriptFontSize(level, size2, unit2, size3, unit3);
  --level;
}

// Tells whether a direct part of this fraction keeps the fraction's own size instead of dropping
// to script size. Parts are matched by pointer, so a box nested deeper inside a part gets false.
// The null test comes first because a missing denominator is null too and would otherwise match a
// null part.
bool CMlFraction::DrawsPartAtOwnSize(const CMlBase* part) const {
  if (part == nullptr || (part != m_pNumeBox && part != m_pDenoBox)) return false;
  switch (m_iTemplateNumber) {
    case EQTEMP_vertical_fraction:
      // With a double or triple line the parts are written as under- and overscript of a sign,
      // which a reader shrinks, so only the barred form counts.
      return m_iShape != EQVAR_horizontal_double_line && m_iShape != EQVAR_horizontal_triple_line;
    case EQTEMP_division:
    case EQTEMP_rdivision:
    case EQTEMP_angle_division:
    case EQTEMP_division_quotient:
    case EQTEMP_rdivision_quotient: return true;
    default: return false;
  }
}

// Each template kind builds its own element tree under target and hands the boxes to WritePart in
// the order the element expects its children. The first part that fails ends the work with false;
// elements appended until then are not taken back.
bool CMlFraction::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                                 const st_export_param& param) {
  CMlXMLElement target = MakePresentationSementicsStyle(content, document, parent, param.contentMarkup != 0);
  switch (m_iTemplateNumber) {
    case EQTEMP_vertical_fraction:
      if (m_iShape == EQVAR_horizontal_double_line || m_iShape == EQVAR_horizontal_triple_line) {
        // Equals or identity sign with the parts as under- and overscript.
        CMlXMLElement stack = AppendElement(document, target, "munderover");
        CMlXMLElement sign = AppendElement(document, stack, "mi");
        vorne::mathml::AppendText(document, sign, m_iShape == EQVAR_horizontal_double_line ? "=" : "&#x2261;");
        // The children of munderover are read as base, underscript, overscript, so the denominator
        // goes before the numerator here, the reverse of the mfrac branches.
        if (!WritePart(m_pDenoBox, document, stack, param)) return false;
        return WritePart(m_pNumeBox, document, stack, param);
      }
      {
        // The editor draws both parts at the fraction's own size, as a
        // reader does only in display style.
        CMlXMLElement style = vorne::mathml::OpenDisplayStyle(*this, document, target, param);
        CMlXMLElement fraction = AppendElement(document, style, "mfrac");
        if (!WritePart(m_pNumeBox, document, fraction, param)) return false;
        return WritePart(m_pDenoBox, document, fraction, param);
      }
    case EQTEMP_script_vertical_fraction: {
      // Parts one script size down: what a reader does in text style.
      CMlXMLElement style = target;
      // A reader lowers the parts of an mfrac by one script level only outside display style. The
      // mstyle is therefore added only where display style is in force; elsewhere the mfrac goes
      // straight into target. Either way the parts end one level down, matching the raised level
      // in SetMathMLScriptFontSize.
      if (vorne::mathml::DrawnInDisplayStyle(*this, param)) {
        style = AppendElement(document, target, "mstyle");
        style.SetNamedAttribute("displaystyle", "false");
      }
      CMlXMLElement fraction = AppendElement(document, style, "mfrac");
      if (!WritePart(m_pNumeBox, document, fraction, param)) return false;
      return WritePart(m_pDenoBox, document, fraction, param);
    }
    case EQTEMP_diagonal_fraction:
    case EQTEMP_script_diagonal_fraction:
    case EQTEMP_slash_fraction: {
      CMlXMLElement fraction = AppendElement(document, target, "mfrac");
      // The three slanted kinds share this markup; what sets the script kind apart is the level
      // raised in SetMathMLScriptFontSize.
      fraction.SetNamedAttribute("bevelled", "true");
      if (!WritePart(m_pNumeBox, document, fraction, param)) return false;
      return WritePart(m_pDenoBox, document, fraction, param);
    }
    case EQTEMP_buildrel: {
      CMlXMLElement fraction = AppendElement(document, target, "mfrac");
      // A bar of zero thickness leaves the two parts stacked with no line between them.
      fraction.SetNamedAttribute("linethickness", "0");
      if (!WritePart(m_pNumeBox, document, fraction, param)) return false;
      return WritePart(m_pDenoBox, document, fraction, param);
    }
    case EQTEMP_division: {
      CMlXMLElement enclose = AppendElement(document, target, "menclose");
      enclose.SetNamedAttribute("notation", "longdiv");
      // Only the numerator box is written for this kind; it holds what stands under the division
      // sign.
      return WritePart(m_pNumeBox, document, enclose, param);
    }
    case EQTEMP_rdivision:
    case EQTEMP_angle_division: {
      CMlXMLElement enclose = AppendElement(document, target, "menclose");
      enclose.SetNamedAttribute("notation", "bottom");
      // The row keeps the sign and the part together as one child, so the bottom line runs under
      // both.
      CMlXMLElement row = AppendElement(document, enclose, "mrow");
      CMlXMLElement sign = AppendElement(document, row, "mi");
      vorne::mathml::AppendText(document, sign, m_iTemplateNumber == EQTEMP_rdivision ? ")" : "/");
      return WritePart(m_pNumeBox, document, row, param);
    }
    case EQTEMP_division_quotient: {
      CMlXMLElement table = AppendElement(document, target, "mtable");
      // Without gaps between the rows the quotient sits directly on the line drawn by the menclose
      // below it, and right alignment puts its last digit over the last digit of the number
      // underneath.
      table.SetNamedAttribute("columnspacing", "0pt");
      table.SetNamedAttribute("rowspacing", "0pt");
      CMlXMLElement quotientCell = AppendElement(document, AppendElement(document, table, "mtr"), "mtd");
      quotientCell.SetNamedAttribute("columnalign", "right");
      // Here the numerator box is the quotient on top and the denominator box the framed number;
      // the rdivision kind below frames the numerator box instead.
      if (!WritePart(m_pNumeBox, document, quotientCell, param)) return false;
      CMlXMLElement divisorCell = AppendElement(document, AppendElement(document, table, "mtr"), "mtd");
      divisorCell.SetNamedAttribute("columnalign", "right");
      CMlXMLElement enclose = AppendElement(document, divisorCell, "menclose");
      enclose.SetNamedAttribute("notation", "longdiv");
      return WritePart(m_pDenoBox, document, enclose, param);
    }
    case EQTEMP_rdivision_quotient: {
      CMlXMLElement table = AppendElement(document, target, "mtable");
      table.SetNamedAttribute("columnspacing", "0pt");
      table.SetNamedAttribute("rowspacing", "0pt");
      CMlXMLElement firstCell = AppendElement(document, AppendElement(document, table, "mtr"), "mtd");
      firstCell.SetNamedAttribute("columnalign", "right");
      CMlXMLElement enclose = AppendElement(document, firstCell, "menclose");
      enclose.SetNamedAttribute("notation", "bottom");
      CMlXMLElement row = AppendElement(document, enclose, "mrow");
      CMlXMLElement sign = AppendElement(document, row, "mi");
      vorne::mathml::AppendText(document, sign, ")");
      if (!m_pNumeBox->GenerateMathML(document, row, false, false, param)) return false;
      CMlXMLElement secondCell = AppendElement(document, AppendElement(document, table, "mtr"), "mtd");
      secondCell.SetNamedAttribute("columnalign", "right");
      // The quotient comes from the denominator box and stands in the second row, under the bottom
      // line of the first.
      return WritePart(m_pDenoBox, document, secondCell, param);
    }
    default: return true;  // no other fraction kind is ever read
  }
}
