#pragma once
// An accent over a box: either a bare \A command around the content or an
// accent template holding it.
#include "MathMLConvert/tree/CMlBox.h"

class CMlAccent : public CMlTemplate {
 public:
  CMlAccent(int accentPlacement, int accentCode, int templateNumber)
      : m_iPlacement(accentPlacement), m_iAccentCode(accentCode), m_iTemplateNumber(templateNumber) {
    m_iType = kMlTypeAccent;
    m_pContentBox = AddNewBox();
  }
  void AppendQxf(std::string& out, const st_import_param& param) override;
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string GenerateAsciiMath(const st_export_param_asciimath& param) override;
  std::string GenerateWolframAlpha(const st_export_param_asciimath& param) override;
  std::string GenerateMathSpeech(const st_export_param_mathspeech& param) override;
  // The marked content is the base its mark stands over, under or beside.
  bool DrawsPartAtOwnSize(const CMlBase* part) const override { return part == m_pContentBox; }
  // Below 1 (the QXF reader gives -1): the accent stands without a template.
  bool HasTemplate() const { return m_iTemplateNumber >= 1; }

  std::int32_t m_iPlacement;   // first \A parameter
  std::int32_t m_iAccentCode;  // second \A parameter
  std::int32_t m_iTemplateNumber;
  CMlBox* m_pContentBox;
};
