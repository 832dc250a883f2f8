#pragma once
// Fractions, divisions and the build-relation template.
#include "MathMLConvert/tree/CMlBox.h"

class CMlFraction : public CMlTemplate {
 public:
  CMlFraction(int templateNumber, int shape);
  void AppendQxf(std::string& out, const st_import_param& param) override;
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string GenerateAsciiMath(const st_export_param_asciimath& param) override;
  std::string GenerateWolframAlpha(const st_export_param_asciimath& param) override;
  std::string GenerateMathSpeech(const st_export_param_mathspeech& param) override;
  void SetMathMLScriptFontSize(int& level, const double& size2, const std::string& unit2, const double& size3,
                               const std::string& unit3) override;
  // A fraction written in display style and the division signs draw their
  // parts at their own size; a fraction in text style and the forms written
  // as scripts draw them smaller.
  bool DrawsPartAtOwnSize(const CMlBase* part) const override;

  CMlBox* GetNumeBox() const { return m_pNumeBox; }
  // Null for the division templates, which have one box.
  CMlBox* GetDenoBox() const { return m_pDenoBox; }
  // Changes the number only; the boxes stay as built.
  void SetTemplateNumber(int templateNumber) { m_iTemplateNumber = templateNumber; }
  static bool IsDivisionTemplate(int templateNumber);

  std::int32_t m_iTemplateNumber;
  std::int32_t m_iShape;  // stretchy kind of the bar or sign; -1 the template's own
  CMlBox* m_pNumeBox;
  CMlBox* m_pDenoBox = nullptr;
};
