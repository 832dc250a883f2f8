#pragma once
// Square roots and roots with an index (templates 11, 12, 61, 62).
#include "MathMLConvert/tree/CMlBox.h"

class CMlRoot : public CMlTemplate {
 public:
  explicit CMlRoot(int templateNumber) : m_iTemplateNumber(templateNumber) {
    m_pRadicandBox = AddNewBox();
    m_pIndexBox = AddNewBox();
  }
  void AppendQxf(std::string& out, const st_import_param& param) override;
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string GenerateAsciiMath(const st_export_param_asciimath& param) override;
  std::string GenerateWolframAlpha(const st_export_param_asciimath& param) override;
  std::string GenerateMathSpeech(const st_export_param_mathspeech& param) override;
  // A reader draws the radicand at the root's size, only the index smaller.
  bool DrawsPartAtOwnSize(const CMlBase* part) const override { return part == m_pRadicandBox; }

  std::int32_t m_iTemplateNumber;
  CMlBox* m_pRadicandBox;
  CMlBox* m_pIndexBox;  // used by 12 and 62
};
