#include "MathMLConvert/tree/CMlMultiScript.h"

CMlBox* CMlMultiScript::NewBox() {
  auto* box = AddNewBox();
  return box;
}

CMlMultiScript::CMlMultiScript(int leftColumns, int rightColumns)
    : m_iLeftColumns(leftColumns < 0 ? 0 : leftColumns), m_iRightColumns(rightColumns < 0 ? 0 : rightColumns) {
  m_iType = kMlTypeMultiScript;
  m_pBaseBox = NewBox();
  m_leftTemplateNumbers.assign(m_iLeftColumns, 0);
  m_rightTemplateNumbers.assign(m_iRightColumns, 0);
  for (int i = 0; i < m_iLeftColumns; ++i) {
    m_leftLowerBoxes.push_back(NewBox());
    m_leftUpperBoxes.push_back(NewBox());
  }
  for (int i = 0; i < m_iRightColumns; ++i) {
    m_rightLowerBoxes.push_back(NewBox());
    m_rightUpperBoxes.push_back(NewBox());
  }
}

void CMlMultiScript::SetLeftTemplateNumber(int column, int number) {
  if (column >= 0 && column < m_iLeftColumns) m_leftTemplateNumbers[column] = number;
}

void CMlMultiScript::SetRightTemplateNumber(int column, int number) {
  if (column >= 0 && column < m_iRightColumns) m_rightTemplateNumbers[column] = number;
}
