// The attribute bracket that characters, symbols, stretchy items and
// templates carry in QXF text: ten comma-separated positions.
#include <bit>
#include <cstdint>
#include <string>

#include "MathMLConvert/core/NumberText.h"
#include "MathMLConvert/qxf/QxfAttributeGroup.h"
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

// The marker item of texts written for the Mac; older Mac versions expect
// the group, marker alone, even for a node without formatting.
constexpr std::int32_t kMacMarker = 1;

bool AllowsNudges(const st_import_param& p) {
  return IsMacFrom(p, qxf::kMacNudgesFrom) || IsWindowsFrom(p, qxf::kWindowsNudgesFrom);
}

// An attribute that does not exist, written as the marker alone.
bool WritesMarkerAlone(const st_import_param& param) {
  return IsMacTarget(param) && param.version <= qxf::kMacOldAttributeMarkerUpTo;
}

// An attribute that exists but holds nothing the group would write.
bool IsPlainAttribute(const CMlAttribute& a) {
  return a.m_iFace == kPlainFace && a.m_iColorIndex == 0 && a.m_iFontIndex == -1 && a.m_iNudgeX == 0 &&
         a.m_iNudgeY == 0 && a.m_iStyle == -1;
}

// The font size item of a group for the size given: its text as written
// and its value as the reader takes that text back. Writing a size out and
// reading it back take about a thousand instructions, and the sized nodes
// of a formula mostly share one size: the item of the last size asked is
// kept, one for each thread, and handed out again for the same size.
void SetKeptFontSizeItem(QxfAttributeGroup& group, double size) {
  struct KeptItem {
    bool made = false;
    std::uint64_t sizeBits = 0;  // the size's bits: every double, -0 and NaN too, is its own
    std::string text;
    qxf::AttributeItems read;
  };
  thread_local KeptItem kept;
  const auto sizeBits = std::bit_cast<std::uint64_t>(size);
  if (!kept.made || kept.sizeBits != sizeBits) {
    kept.text = FormatShortest6(size);
    kept.read.SetFontSizeText(kept.text);
    kept.sizeBits = sizeBits;
    kept.made = true;
  }
  group.fontSizeText = kept.text;
  group.items.fontSizeGiven = kept.read.fontSizeGiven;
  group.items.fontSize = kept.read.fontSize;
}

// explicitRecord: the form used for a record handed in (the sides of a
// fence), which writes size, face and colour index unconditionally.
QxfAttributeGroup AttributeGroupOf(const st_import_param& param, const CMlAttribute& a, int mode, bool withSize,
                                   bool explicitRecord) {
  QxfAttributeGroup group;
  qxf::AttributeItems& items = group.items;
  if (!a.m_bExist) {
    if (WritesMarkerAlone(param)) {
      group.written = true;
      items.count = kWrittenItemCount;
      items.Set(qxf::kAttributeMacMarker, kMacMarker);
    }
    return group;
  }
  if (IsPlainAttribute(a)) return group;

  group.written = true;
  items.count = kWrittenItemCount;
  const bool templateMode = mode == kMlAttrModeTemplate;
  const bool nudges = (mode == kMlAttrModeLeaf || templateMode) && AllowsNudges(param);
  if (nudges && a.m_iNudgeX != 0) items.Set(qxf::kAttributeNudgeX, a.m_iNudgeX);
  if (nudges && a.m_iNudgeY != 0) items.Set(qxf::kAttributeNudgeY, a.m_iNudgeY);
  if (a.m_iStyle != -1) items.Set(qxf::kAttributeStyle, a.m_iStyle);
  if (templateMode) {
    items.Set(qxf::kAttributeColor, a.m_iColorIndex);
  } else {
    if (a.m_iFontIndex != -1 && (a.m_iStyle == -1 || !(a.m_iStyle & kStyleProtected)))
      items.Set(qxf::kAttributeFont, a.m_iFontIndex);
    if (withSize && (explicitRecord || a.m_dSize != -1)) SetKeptFontSizeItem(group, a.m_dSize);
    if (explicitRecord || a.m_iFace != -1) items.Set(qxf::kAttributeFace, a.m_iFace);
    // An upright leaf's colour goes unwritten, except the phantom colour of
    // a phantom's content: dropped, that content would show.
    const bool phantomInk = a.m_uiColor == kMlPhantomColour && a.m_iColorIndex != 0;
    if (explicitRecord || a.m_iFace != 0 || phantomInk) items.Set(qxf::kAttributeColor, a.m_iColorIndex);
    if (IsMacTarget(param)) items.Set(qxf::kAttributeMacMarker, kMacMarker);
  }
  return group;
}

}  // namespace

QxfAttributeGroup QxfNodeAttributeGroup(const CMlBase& node, const st_import_param& param, int mode, bool withSize) {
  const CMlAttribute& attribute = node.GetAttribute();
  QxfAttributeGroup group = AttributeGroupOf(param, attribute, mode, withSize, false);
  // A leaf's own spacing class is written whether or not it is formatted.
  if (mode == kMlAttrModeLeaf && attribute.m_iSpacingClass != kMlSpacingClassUnset) {
    group.written = true;
    group.items.count = kWrittenItemCount;
    group.items.Set(qxf::kAttributeSpacingClass, attribute.m_iSpacingClass);
  }
  return group;
}

bool QxfNodeAttributeGroupWritten(const CMlBase& node, const st_import_param& param, int mode) {
  const CMlAttribute& attribute = node.GetAttribute();
  if (mode == kMlAttrModeLeaf && attribute.m_iSpacingClass != kMlSpacingClassUnset) return true;
  return attribute.m_bExist ? !IsPlainAttribute(attribute) : WritesMarkerAlone(param);
}

QxfAttributeGroup QxfRecordAttributeGroup(const st_import_param& param, const CMlAttribute& record, int mode,
                                          bool withSize) {
  return AttributeGroupOf(param, record, mode, withSize, true);
}

QxfAttributeGroup QxfTemplateAttributeGroup(const CMlBase& node, const st_import_param& param) {
  return IsMacTarget(param) ? QxfNodeAttributeGroup(node, param, kMlAttrModeTemplate, true) : QxfAttributeGroup{};
}

std::string QxfAttributeGroupText(const QxfAttributeGroup& group) {
  if (!group.written) return "";
  std::string text = "[";
  for (std::size_t i = 0; i < kWrittenItemCount; ++i) {
    if (i) text += ',';
    std::int32_t number = 0;
    if (i == qxf::kAttributeFontSize)
      text += group.fontSizeText;
    else if (group.items.Get(i, number))
      text += std::to_string(number);
  }
  text += ']';
  return text;
}

std::string CMlBase::GenerateQxfAttribute(const st_import_param& param, int mode, bool withSize) const {
  return QxfAttributeGroupText(QxfNodeAttributeGroup(*this, param, mode, withSize));
}

std::string CMlBase::GenerateQxfAttribute(const st_import_param& param, const CMlAttribute& attribute, int mode,
                                          bool withSize) const {
  return QxfAttributeGroupText(QxfRecordAttributeGroup(param, attribute, mode, withSize));
}

std::string CMlBase::GenerateQxfTemplateAttribute(const st_import_param& param) const {
  return QxfAttributeGroupText(QxfTemplateAttributeGroup(*this, param));
}

void AppendQxfTemplateHead(std::string& out, const CMlBase& node, const st_import_param& param) {
  out += "\\T";
  out += node.GenerateQxfTemplateAttribute(param);
  out += '(';
}

void AppendQxfTemplate(std::string& out, const CMlBase& node, const QxfTemplateParts& parts,
                       const st_import_param& param) {
  AppendQxfTemplateHead(out, node, param);
  out += std::to_string(parts.kind);
  out += parts.moreFields;
  out += "){";
  for (const QxfTemplateMember& member : parts.members) {
    if (member.box) {
      member.box->AppendQxf(out, param);
      continue;
    }
    out += member.command;
    out += QxfAttributeGroupText(member.group);
    out += '(';
    out += member.fields;
    out += ')';
  }
  out += '}';
}

void AppendQxfBoxItems(std::string& out, CMlBase& box, const st_import_param& param) {
  const std::size_t start = out.size();
  box.AppendQxf(out, param);
  // The box's text is taken apart where it stands: "\B{" + items + "}".
  constexpr std::size_t kOpening = 3;
  if (out.size() - start >= kOpening + 1 && out.compare(start, kOpening, "\\B{") == 0 && out.back() == '}') {
    out.pop_back();
    out.erase(start, kOpening);
  }
}
