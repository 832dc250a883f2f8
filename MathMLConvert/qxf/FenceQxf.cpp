// Fences: a template holding the content, then one stretchy item per side,
// each side with its own formatting when it has one.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/tree/CMlFence.h"

namespace {
constexpr int kFenceSecondParameter = 3;
}

std::string CMlFence::GenerateQxf(const st_import_param& param) {
  if (m_iTemplateNumber != EQTEMP_left_right && m_iTemplateNumber != EQTEMP_left && m_iTemplateNumber != EQTEMP_right)
    return "";
  const std::string own = GenerateQxfAttribute(param, kMlAttrModeConstruct, true);
  const std::string leftText =
      m_bHasLeftAttribute ? GenerateQxfAttribute(param, m_LeftAttribute, kMlAttrModeLeaf, true) : own;
  const std::string rightText =
      m_bHasRightAttribute ? GenerateQxfAttribute(param, m_RightAttribute, kMlAttrModeLeaf, true) : own;
  const std::string left = "\\V" + leftText + "(" + std::to_string(m_iLeftShape) + ")";
  const std::string right = "\\V" + rightText + "(" + std::to_string(m_iRightShape) + ")";

  std::string text = QxfTemplateHead(*this, param) + std::to_string(m_iTemplateNumber) + "," +
                     std::to_string(kFenceSecondParameter) + "){" + m_pContentBox->GenerateQxf(param);
  if (m_iTemplateNumber != EQTEMP_right) text += left;
  if (m_iTemplateNumber != EQTEMP_left) text += right;
  return text + "}";
}
