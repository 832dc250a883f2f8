#pragma once
// A stretchy shape over or under a box (arrows, bars, under and over boxes).
#include "MathMLConvert/tree/CMlBox.h"

class CMlUnderOver : public CMlTemplate {
 public:
  CMlUnderOver(int templateNumber, int shape) : m_iTemplateNumber(templateNumber), m_iShape(shape) {
    m_iType = kMlTypeUnderOver;
    m_pContentBox = AddNewBox();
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
  std::int32_t m_iShape;
  CMlBox* m_pContentBox;
};
