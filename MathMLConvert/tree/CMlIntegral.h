#pragma once
// Integrals (templates 30 to 34) with their limits.
#include "MathMLConvert/tree/CMlBox.h"

class CMlIntegral : public CMlTemplate {
 public:
  CMlIntegral(int templateNumber, bool integralSymbol, int firstSymbolParameter, int secondSymbolParameter)
      : m_iTemplateNumber(templateNumber),
        m_bIntegralSymbol(integralSymbol),
        m_iFirstSymbolParameter(firstSymbolParameter),
        m_iSecondSymbolParameter(secondSymbolParameter) {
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
  bool m_bIntegralSymbol;  // true: a QXF \I integral symbol; false: a stretchy \V shape
  std::int32_t m_iFirstSymbolParameter;
  std::int32_t m_iSecondSymbolParameter;
  CMlBox* m_pBodyBox;
  CMlBox* m_pUpperBox;
  CMlBox* m_pLowerBox;
};
