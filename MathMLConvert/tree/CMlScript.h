#pragma once
// Sub- and superscripts, under- and overscripts and operator scripts
// (templates 15 to 29).
#include "MathMLConvert/tree/CMlBox.h"

class CMlScript : public CMlTemplate {
 public:
  explicit CMlScript(int templateNumber) : m_iTemplateNumber(templateNumber) {
    m_iType = kMlTypeScript;
    m_pBaseBox = AddNewBox();
    m_pLowerBox = AddNewBox();
    m_pUpperBox = AddNewBox();
  }
  void AppendQxf(std::string& out, const st_import_param& param) override;
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string GenerateAsciiMath(const st_export_param_asciimath& param) override;
  std::string GenerateWolframAlpha(const st_export_param_asciimath& param) override;
  std::string GenerateMathSpeech(const st_export_param_mathspeech& param) override;
  // A limit: template 22 or 28 over the word "lim"; on true the query text
  // of the lower box is put into limitText.
  bool CheckGenerateWolframAlphaLimit(const st_export_param_asciimath& param, std::string& limitText);
  void SetMathMLScriptFontSize(int& level, const double& size2, const std::string& unit2, const double& size3,
                               const std::string& unit3) override;

  std::int32_t m_iTemplateNumber;
  CMlBox* m_pBaseBox;
  CMlBox* m_pLowerBox;
  CMlBox* m_pUpperBox;
};
