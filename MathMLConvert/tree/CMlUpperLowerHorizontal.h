#pragma once
// A horizontal brace above (template 3) or below (4) a box, with a label.
#include "MathMLConvert/tree/CMlBox.h"

class CMlUpperLowerHorizontal : public CMlTemplate {
 public:
  CMlUpperLowerHorizontal(int templateNumber, int shape) : m_iTemplateNumber(templateNumber), m_iShape(shape) {
    m_pBaseBox = AddNewBox();
    m_pLabelBox = AddNewBox();
  }
  void AppendQxf(std::string& out, const st_import_param& param) override;
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  bool SizeBelongsToDrawnParts() const override { return true; }
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string GenerateAsciiMath(const st_export_param_asciimath& param) override;
  std::string GenerateWolframAlpha(const st_export_param_asciimath& param) override;
  std::string GenerateMathSpeech(const st_export_param_mathspeech& param) override;

  std::int32_t m_iTemplateNumber;
  std::int32_t m_iShape;  // stretchy kind of the brace
  CMlBox* m_pBaseBox;
  CMlBox* m_pLabelBox;
};
