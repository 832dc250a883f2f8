#pragma once
// Sub- and superscripts, under- and overscripts and operator scripts
// (templates 15 to 29).
#include "MathMLConvert/tree/CMlBox.h"

class CMlScript : public CMlTemplate {
 public:
  explicit CMlScript(int templateNumber) : m_iTemplateNumber(templateNumber) {
    m_iType = kMlTypeScript;
    m_pBaseBox = new CMlBox;
    AddChild(m_pBaseBox);
    m_pLowerBox = new CMlBox;
    AddChild(m_pLowerBox);
    m_pUpperBox = new CMlBox;
    AddChild(m_pUpperBox);
  }
  std::string GenerateQxf(const st_import_param& param) override;

  std::int32_t m_iTemplateNumber;
  CMlBox* m_pBaseBox;
  CMlBox* m_pLowerBox;
  CMlBox* m_pUpperBox;
};
