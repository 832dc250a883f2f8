#pragma once
// A wide accent over a box (template 53).
#include "MathMLConvert/tree/CMlBox.h"

class CMlWide : public CMlTemplate {
 public:
  explicit CMlWide(int wideAccentId) : m_iWideAccentId(wideAccentId) { m_pContentBox = AddNewBox(); }
  void AppendQxf(std::string& out, const st_import_param& param) override;
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  bool SizeBelongsToDrawnParts() const override { return true; }
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string GenerateAsciiMath(const st_export_param_asciimath& param) override;
  std::string GenerateWolframAlpha(const st_export_param_asciimath& param) override;
  std::string GenerateMathSpeech(const st_export_param_mathspeech& param) override;

  std::int32_t m_iWideAccentId;
  CMlBox* m_pContentBox;
};
