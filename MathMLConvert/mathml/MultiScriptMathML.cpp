// Columns of scripts left and right of a base.
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "foundation/QxfFormatNumbers.h"

using vorne::mathml::AppendElement;
using vorne::mathml::WritePart;

namespace {

// One column: its down and up script, each a box or a "none" placeholder.
bool WriteColumn(CMlMultiScript& node, bool left, int column, CMlXMLDocument& document, CMlXMLElement& scripts,
                 const st_export_param& param) {
  // The template number stored for the column, not the state of the boxes, decides what is
  // written. Within mmultiscripts the scripts are read in pairs, lower before upper, so a column
  // of a known kind must add exactly two children.
  const int number = left ? node.m_leftTemplateNumbers[column] : node.m_rightTemplateNumbers[column];
  const int both = left ? EQTEMP_lsubscript_lsuperscript : EQTEMP_subscript_superscript;
  const int down = left ? EQTEMP_lsubscript : EQTEMP_subscript;
  const int up = left ? EQTEMP_lsuperscript : EQTEMP_superscript;
  CMlBox* downBox = left ? node.GetLeftDownScriptBox(column) : node.GetRightDownScriptBox(column);
  CMlBox* upBox = left ? node.GetLeftUpScriptBox(column) : node.GetRightUpScriptBox(column);
  if (number == both) return WritePart(downBox, document, scripts, param) && WritePart(upBox, document, scripts, param);
  if (number == down) {
    // The placeholder fills the upper slot. Without it the next column's lower script would be
    // read as this column's upper one, and every later pair would shift by one.
    if (!WritePart(downBox, document, scripts, param)) return false;
    AppendElement(document, scripts, "none");
    return true;
  }
  if (number == up) {
    // Here the missing script is the lower one, so the placeholder has to come before the box.
    AppendElement(document, scripts, "none");
    return WritePart(upBox, document, scripts, param);
  }
  return true;  // a column of another kind adds nothing
}

}  // namespace

// The level is passed by reference and shared by the whole walk. The base is visited at the
// caller's level and the scripts one deeper, so a call with level 1 gives the base 1 and the
// scripts 2, and leaves 1 behind for the caller's next node.
void CMlMultiScript::SetMathMLScriptFontSize(int& level, const double& size2, const std::string& unit2,
                                             const double& size3, const std::string& unit3) {
  m_pBaseBox->SetMathMLScriptFontSize(level, size2, unit2, size3, unit3);
  ++level;
  // Both boxes of a column are visited whatever its template number says, so neither pointer may
  // be null even where only one script is written.
  for (int i = 0; i < m_iLeftColumns; ++i) {
    m_leftLowerBoxes[i]->SetMathMLScriptFontSize(level, size2, unit2, size3, unit3);
    m_leftUpperBoxes[i]->SetMathMLScriptFontSize(level, size2, unit2, size3, unit3);
  }
  for (int i = 0; i < m_iRightColumns; ++i) {
    m_rightLowerBoxes[i]->SetMathMLScriptFontSize(level, size2, unit2, size3, unit3);
    m_rightUpperBoxes[i]->SetMathMLScriptFontSize(level, size2, unit2, size3, unit3);
  }
  --level;
}

bool CMlMultiScript::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                                    const st_export_param& param) {
  CMlXMLElement target = MakePresentationSementics(content, document, parent);
  // A single column on the right has an element of its own; two or more columns, one on the left,
  // or no column at all go to mmultiscripts below.
  if (m_iLeftColumns == 0 && m_iRightColumns == 1) {
    const int number = m_rightTemplateNumbers[0];
    const char* name = number == EQTEMP_subscript_superscript ? "msubsup"
                       : number == EQTEMP_subscript           ? "msub"
                       : number == EQTEMP_superscript         ? "msup"
                                                              : nullptr;
    if (name == nullptr) return true;
    // A run of letters before the scripts ("mc" of E=mc^2) stands in the row:
    // only its last token is the base the scripts belong to.
    const auto& baseNodes = m_pBaseBox->Children();
    // The cast rests on the type number checked just before it, and only a base made of one
    // character node can be split.
    CMlCharacter* run = baseNodes.size() == 1 && baseNodes[0]->GetType() == kMlTypeCharacter
                            ? static_cast<CMlCharacter*>(baseNodes[0])
                            : nullptr;
    // Zero means there is nothing to split off, and the whole base box is written further down.
    // For "mc" with the last token starting at 1, "m" goes to the row and "c" becomes the script's
    // first child.
    const std::size_t lastToken = run != nullptr ? run->LastMathMLTokenStart() : 0;
    if (lastToken > 0) {
      const std::string& text = run->m_strText;
      if (!run->GenerateMathMLRun(text.substr(0, lastToken), run, document, target, content, param)) return false;
      CMlXMLElement script = AppendElement(document, target, name);
      if (!run->GenerateMathMLRun(text.substr(lastToken), run, document, script, false, param)) return false;
      // The children must follow the order base, lower, upper. Testing for the opposite kind lets
      // msubsup pass both lines, while msub stops after the lower box and msup skips it.
      if (number != EQTEMP_superscript && !WritePart(m_rightLowerBoxes[0], document, script, param)) return false;
      return number == EQTEMP_subscript || WritePart(m_rightUpperBoxes[0], document, script, param);
    }
    CMlXMLElement script = AppendElement(document, target, name);
    if (!WritePart(m_pBaseBox, document, script, param)) return false;
    if (number != EQTEMP_superscript && !WritePart(m_rightLowerBoxes[0], document, script, param)) return false;
    return number == EQTEMP_subscript || WritePart(m_rightUpperBoxes[0], document, script, param);
  }
  CMlXMLElement scripts = AppendElement(document, target, "mmultiscripts");
  if (!WritePart(m_pBaseBox, document, scripts, param)) return false;
  // Right columns come first because mmultiscripts takes the pairs after the base as right
  // scripts, and those after mprescripts as left ones.
  for (int i = 0; i < m_iRightColumns; ++i)
    if (!WriteColumn(*this, false, i, document, scripts, param)) return false;
  if (m_iLeftColumns > 0) {
    AppendElement(document, scripts, "mprescripts");
    for (int i = 0; i < m_iLeftColumns; ++i)
      if (!WriteColumn(*this, true, i, document, scripts, param)) return false;
  }
  return true;
}
