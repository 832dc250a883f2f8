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
  std::string GenerateQxf(const st_import_param& param) override;

  std::int32_t m_iTemplateNumber;
  CMlBox* m_pBaseBox;
  CMlBox* m_pLowerBox;
  CMlBox* m_pUpperBox;
};
