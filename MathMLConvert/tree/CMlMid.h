#pragma once
// Two boxes divided by a stretchy middle bar (template 5).
#include "MathMLConvert/tree/CMlBox.h"

class CMlMid : public CMlTemplate {
 public:
  explicit CMlMid(int separatorShape) : m_iSeparatorShape(separatorShape) {
    m_pLeftBox = AddNewBox();
    m_pRightBox = AddNewBox();
  }
  void AppendQxf(std::string& out, const st_import_param& param) override;
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  bool SizeBelongsToDrawnParts() const override { return true; }
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string GenerateAsciiMath(const st_export_param_asciimath& param) override;
  std::string GenerateWolframAlpha(const st_export_param_asciimath& param) override;
  std::string GenerateMathSpeech(const st_export_param_mathspeech& param) override;

  std::int32_t m_iSeparatorShape;
  CMlBox* m_pLeftBox;
  CMlBox* m_pRightBox;
};
