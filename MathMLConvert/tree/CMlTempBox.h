#pragma once
// A framed or circled box (template 57).
#include "MathMLConvert/tree/CMlBox.h"

class CMlTempBox : public CMlTemplate {
 public:
  explicit CMlTempBox(int frameKind) : m_iFrameKind(frameKind) { m_pContentBox = AddNewBox(); }
  void AppendQxf(std::string& out, const st_import_param& param) override;
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  bool SizeBelongsToDrawnParts() const override { return true; }
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string GenerateAsciiMath(const st_export_param_asciimath& param) override;
  std::string GenerateWolframAlpha(const st_export_param_asciimath& param) override;
  std::string GenerateMathSpeech(const st_export_param_mathspeech& param) override;

  std::int32_t m_iFrameKind;
  CMlBox* m_pContentBox;
};
