// Fences: a template holding the content, then one stretchy item per side,
// each side with its own formatting when it has one.
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/QxfTemplateParts.h"
#include "MathMLConvert/tree/CMlFence.h"

namespace {
// Writes a fence as a template whose head carries the kind and this fixed second field.
// FenceTemplateParts picks the sides from the kind, and AppendQxf hands the parts on to
// AppendQxfTemplate.
constexpr int kFenceSecondParameter = 3;
}

// Returns false, with parts untouched, for a number other than the three fence kinds; AppendQxf
// then adds nothing to the text.
bool FenceTemplateParts(const CMlFence& fence, const st_import_param& param, QxfTemplateParts& parts) {
  const int kind = fence.m_iTemplateNumber;
  if (kind != EQTEMP_left_right && kind != EQTEMP_left && kind != EQTEMP_right) return false;
  const QxfAttributeGroup own = QxfNodeAttributeGroup(fence, param, kMlAttrModeConstruct, true);
  parts.kind = kind;
  parts.moreFields = "," + std::to_string(kFenceSecondParameter);
  parts.members = {QxfTemplateMember{fence.m_pContentBox, {}, ""}};
  if (kind != EQTEMP_right) {
    // A side with its own record never falls back to the fence's formatting, even when that record
    // yields an empty group.
    const QxfAttributeGroup group =
        fence.m_bHasLeftAttribute ? QxfRecordAttributeGroup(param, fence.m_LeftAttribute, kMlAttrModeLeaf, true) : own;
    parts.members.push_back(QxfTemplateMember{nullptr, group, std::to_string(fence.m_iLeftShape)});
  }
  // A left_right fence passes both tests, so its left item always precedes its right one.
  if (kind != EQTEMP_left) {
    const QxfAttributeGroup group = fence.m_bHasRightAttribute
                                        ? QxfRecordAttributeGroup(param, fence.m_RightAttribute, kMlAttrModeLeaf, true)
                                        : own;
    parts.members.push_back(QxfTemplateMember{nullptr, group, std::to_string(fence.m_iRightShape)});
  }
  return true;
}

void CMlFence::AppendQxf(std::string& out, const st_import_param& param) {
  QxfTemplateParts parts;
  if (FenceTemplateParts(*this, param, parts)) AppendQxfTemplate(out, *this, parts, param);
}
