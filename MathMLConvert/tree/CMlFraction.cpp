#include "MathMLConvert/tree/CMlFraction.h"

#include "MathMLConvert/tree/TemplateNumbers.h"

bool CMlFraction::IsDivisionTemplate(int templateNumber) {
  return templateNumber == kTemplateDivision || templateNumber == kTemplateReverseDivision ||
         templateNumber == kTemplateAngleDivision;
}

CMlFraction::CMlFraction(int templateNumber, int shape) : m_iTemplateNumber(templateNumber), m_iShape(shape) {
  m_iType = kMlTypeFraction;
  m_pNumeBox = AddNewBox();
  if (!IsDivisionTemplate(templateNumber)) {
    m_pDenoBox = AddNewBox();
  }
}
