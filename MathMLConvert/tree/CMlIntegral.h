#pragma once
// Integrals (templates 30 to 34) with their limits.
#include "MathMLConvert/tree/CMlBox.h"

class CMlIntegral : public CMlTemplate {
 public:
  CMlIntegral(int templateNumber, bool integralSymbol, int firstSymbolParameter,
              int secondSymbolParameter)
      : m_iTemplateNumber(templateNumber), m_bIntegralSymbol(integralSymbol),
        m_iFirstSymbolParameter(firstSymbolParameter), m_iSecondSymbolParameter(secondSymbolParameter) {
    m_pBodyBox = AddNewBox();
    m_pUpperBox = AddNewBox();
    m_pLowerBox = AddNewBox();
  }
  std::string GenerateQxf(const st_import_param& param) override;

  std::int32_t m_iTemplateNumber;
  bool m_bIntegralSymbol;  // true: a QXF \I integral symbol; false: a stretchy \V shape
  std::int32_t m_iFirstSymbolParameter;
  std::int32_t m_iSecondSymbolParameter;
  CMlBox* m_pBodyBox;
  CMlBox* m_pUpperBox;
  CMlBox* m_pLowerBox;
};
