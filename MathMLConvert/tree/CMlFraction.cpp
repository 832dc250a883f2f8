#include "MathMLConvert/tree/CMlFraction.h"

#include "foundation/QxfFormatNumbers.h"

bool CMlFraction::IsDivisionTemplate(int templateNumber) {
  return templateNumber == EQTEMP_division || templateNumber == EQTEMP_rdivision ||
         templateNumber == EQTEMP_angle_division;
}

CMlFraction::CMlFraction(int templateNumber, int shape) : m_iTemplateNumber(templateNumber), m_iShape(shape) {
  m_iType = kMlTypeFraction;
  m_pNumeBox = AddNewBox();
  if (!IsDivisionTemplate(templateNumber)) {
    m_pDenoBox = AddNewBox();
  }
}
