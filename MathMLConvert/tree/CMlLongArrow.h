#pragma once
// A long arrow with text under and/or over it (templates 40 to 42).
#include "MathMLConvert/tree/CMlBox.h"

class CMlLongArrow : public CMlTemplate {
 public:
  CMlLongArrow(int templateNumber, int shape) : m_iTemplateNumber(templateNumber), m_iShape(shape) {
    m_pLowerBox = AddNewBox();
    m_pUpperBox = AddNewBox();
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
  std::int32_t m_iShape;  // stretchy kind of the arrow
  CMlBox* m_pLowerBox;    // used by 40 and 41
  CMlBox* m_pUpperBox;    // used by 40 and 42
};
