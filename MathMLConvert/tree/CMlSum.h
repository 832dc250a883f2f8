#pragma once
// A large operator with limits (templates 35 to 39).
#include "MathMLConvert/tree/CMlBox.h"

class CMlSum : public CMlTemplate {
 public:
  CMlSum(int templateNumber, int operatorSymbol)
      : m_iTemplateNumber(templateNumber), m_iOperatorSymbol(operatorSymbol) {
    m_pBodyBox = AddNewBox();
    m_pUpperBox = AddNewBox();
    m_pLowerBox = AddNewBox();
  }
  void AppendQxf(std::string& out, const st_import_param& param) override;
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  bool DrawsPartAtOwnSize(const CMlBase* part) const override { return part == m_pBodyBox; }
  bool SizeBelongsToDrawnParts() const override { return true; }
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string GenerateAsciiMath(const st_export_param_asciimath& param) override;
  std::string GenerateWolframAlpha(const st_export_param_asciimath& param) override;
  std::string GenerateMathSpeech(const st_export_param_mathspeech& param) override;
  void SetMathMLScriptFontSize(int& level, const double& size2, const std::string& unit2, const double& size3,
                               const std::string& unit3) override;

  std::int32_t m_iTemplateNumber;
  std::int32_t m_iOperatorSymbol;  // symbol code of the large operator (QXF \L)
  CMlBox* m_pBodyBox;
  CMlBox* m_pUpperBox;
  CMlBox* m_pLowerBox;
};
