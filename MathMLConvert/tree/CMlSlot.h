#pragma once
// A full-sized or symbol-sized slot (templates 58, 59).
#include "MathMLConvert/tree/CMlBox.h"

class CMlSlot : public CMlTemplate {
 public:
  explicit CMlSlot(int templateNumber) : m_iTemplateNumber(templateNumber) { m_pContentBox = AddNewBox(); }
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::int32_t m_iTemplateNumber;
  CMlBox* m_pContentBox;
};
