// The attribute bracket that characters, symbols, stretchy items and
// templates carry in QXF text: ten comma-separated positions.
#include <array>

#include "MathMLConvert/core/NumberText.h"
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/QxfTemplateParts.h"
#include "MathMLConvert/tree/CMlAttribute.h"
#include "MathMLConvert/tree/CMlBase.h"
#include "MathMLConvert/tree/CMlBox.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

// The writer fills the items before the background colour.
constexpr std::size_t kWrittenItemCount = qxf::kAttributeBackColor;

constexpr int kPlainFace = 1;  // the plain face as the format writes it

// Older Mac versions expect the bracket even for a node without formatting.
constexpr const char* kOldMacEmptyAttribute = "[,,,,,,,,,1]";

bool AllowsNudges(const st_import_param& p) {
  return IsMacFrom(p, qxf::kMacNudgesFrom) || IsWindowsFrom(p, qxf::kWindowsNudgesFrom);
}

// explicitRecord: the form used for a record handed in (the sides of a
// fence), which writes size, face and colour index unconditionally.
std::string QxfAttributeText(const st_import_param& param, const CMlAttribute& a, int mode, bool withSize,
                             bool explicitRecord) {
  if (!a.m_bExist)
    return IsMacTarget(param) && param.version <= qxf::kMacOldAttributeMarkerUpTo ? kOldMacEmptyAttribute : "";
  if (a.m_iFace == kPlainFace && a.m_iColorIndex == 0 && a.m_iFontIndex == -1 && a.m_iNudgeX == 0 && a.m_iNudgeY == 0 &&
      a.m_iStyle == -1)
    return "";

  std::array<std::string, kWrittenItemCount> field;
  const bool templateMode = mode == kMlAttrModeTemplate;
  const bool nudges = (mode == kMlAttrModeLeaf || templateMode) && AllowsNudges(param);
  if (nudges && a.m_iNudgeX != 0) field[qxf::kAttributeNudgeX] = std::to_string(a.m_iNudgeX);
  if (nudges && a.m_iNudgeY != 0) field[qxf::kAttributeNudgeY] = std::to_string(a.m_iNudgeY);
  if (a.m_iStyle != -1) field[qxf::kAttributeStyle] = std::to_string(a.m_iStyle);
  if (templateMode) {
    field[qxf::kAttributeColor] = std::to_string(a.m_iColorIndex);
  } else {
    if (a.m_iFontIndex != -1 && (a.m_iStyle == -1 || !(a.m_iStyle & kStyleProtected)))
      field[qxf::kAttributeFont] = std::to_string(a.m_iFontIndex);
    if (withSize && (explicitRecord || a.m_dSize != -1)) field[qxf::kAttributeFontSize] = FormatShortest6(a.m_dSize);
    if (explicitRecord || a.m_iFace != -1) field[qxf::kAttributeFace] = std::to_string(a.m_iFace);
    // An upright leaf's colour goes unwritten, except the phantom colour of
    // a phantom's content: dropped, that content would show.
    const bool phantomInk = a.m_uiColor == kMlPhantomColour && a.m_iColorIndex != 0;
    if (explicitRecord || a.m_iFace != 0 || phantomInk) field[qxf::kAttributeColor] = std::to_string(a.m_iColorIndex);
    if (IsMacTarget(param)) field[qxf::kAttributeMacMarker] = "1";
  }

  std::string text = "[";
  for (std::size_t i = 0; i < kWrittenItemCount; ++i) {
    if (i) text += ',';
    text += field[i];
  }
  text += ']';
  return text;
}

}  // namespace

std::string CMlBase::GenerateQxfAttribute(const st_import_param& param, int mode, bool withSize) const {
  return QxfAttributeText(param, m_Attribute, mode, withSize, false);
}

std::string CMlBase::GenerateQxfAttribute(const st_import_param& param, const CMlAttribute& attribute, int mode,
                                          bool withSize) const {
  return QxfAttributeText(param, attribute, mode, withSize, true);
}

std::string CMlBase::GenerateQxfTemplateAttribute(const st_import_param& param) const {
  return IsMacTarget(param) ? GenerateQxfAttribute(param, kMlAttrModeTemplate, true) : "";
}

std::string QxfTemplateHead(const CMlBase& node, const st_import_param& param) {
  return "\\T" + node.GenerateQxfTemplateAttribute(param) + "(";
}

std::string QxfTemplateText(const CMlBase& node, const QxfTemplateParts& parts, const st_import_param& param) {
  std::string text = QxfTemplateHead(node, param) + std::to_string(parts.kind) + parts.moreFields + "){";
  for (const QxfTemplateMember& member : parts.members)
    text += member.box ? member.box->GenerateQxf(param) : member.command + member.group + "(" + member.fields + ")";
  return text + "}";
}

std::string StripQxfBox(const std::string& boxText) {
  if (boxText.size() >= 4 && boxText.compare(0, 3, "\\B{") == 0 && boxText.back() == '}')
    return boxText.substr(3, boxText.size() - 4);
  return boxText;
}
