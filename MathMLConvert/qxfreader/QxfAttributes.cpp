// Attribute lists: "[nudge x, nudge y, size, style, spacing, font, font size,
// face, colour, ...]" read into a CMlAttribute.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/qxfreader/CMlQxfCore.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

constexpr int kDefaultAttributeStyle = 2;

bool Present(const QxfTextList& items, std::size_t i) { return i < items.size() && !items[i].empty(); }

// Whether the item holds more than blanks: a blank item gives nothing.
bool NotBlank(const QxfTextList& items, std::size_t i) {
  return Present(items, i) && items[i].find_first_not_of(" \t\r\n") != QxfTextView::npos;
}

bool IsSymbolCommand(QxfTextView name) { return name == "\\V" || name == "\\I" || name == "\\L"; }

}  // namespace

bool CMlQxfCore::GetAttribute(QxfTextView list, CMlAttribute& attribute) {
  attribute.m_bExist = false;
  attribute.m_iStyle = -1;
  attribute.m_iSpacingClass = kMlSpacingClassUnset;
  if (list.empty()) return true;
  const QxfTextList items = QxfSplitString(list);
  attribute = GetStyleAttribute(kDefaultAttributeStyle);
  attribute.m_iFace = 0;
  if (NotBlank(items, qxf::kAttributeSpacingClass))
    attribute.m_iSpacingClass = QxfToInt(items[qxf::kAttributeSpacingClass]);
  // A nudge (a LaTeX "\kern" or "\raise" arrives as one) moves the node as
  // the window draws it; MathML writes the move as a padding.
  if (Present(items, qxf::kAttributeNudgeX)) {
    attribute.m_iNudgeX = QxfToInt(items[qxf::kAttributeNudgeX]);
    attribute.m_bExist = true;
  }
  if (Present(items, qxf::kAttributeNudgeY)) {
    attribute.m_iNudgeY = QxfToInt(items[qxf::kAttributeNudgeY]);
    attribute.m_bExist = true;
  }
  if (Present(items, qxf::kAttributeStyle)) {
    attribute.m_iStyle = QxfToInt(items[qxf::kAttributeStyle]);
    attribute.m_bExist = true;
  }
  if (Present(items, qxf::kAttributeFontSize)) {
    attribute.m_dSize = QxfToDouble(items[qxf::kAttributeFontSize]);
    attribute.m_bExist = true;
  }
  if (Present(items, qxf::kAttributeFace)) {
    attribute.m_iFace = QxfToInt(items[qxf::kAttributeFace]);
    attribute.m_bExist = true;
  }
  int colorNumber = 0;
  if (Present(items, qxf::kAttributeColor)) {
    colorNumber = QxfToInt(items[qxf::kAttributeColor]);
    attribute.m_bExist = true;
  }
  if (attribute.m_bExist) {
    std::uint32_t rgb = 0;
    if (!m_pPreference->GetColor(colorNumber, rgb, m_iPlatform)) return false;
    attribute.m_uiColor = rgb;
  }
  return true;
}

bool CMlQxfCore::GetAttributeIfExist(QxfTextView templateAttributes, QxfTextView symbolCommand,
                                     CMlAttribute& attribute) {
  QxfCommandParts parts;
  bool result = true;
  if (!GetCommandInfo(symbolCommand, parts)) {
    attribute.m_bExist = false;
    result = false;
  } else if (IsSymbolCommand(parts.name)) {
    result = GetAttribute(parts.attributes, attribute);
  } else {
    attribute.m_bExist = false;
  }
  CMlAttribute own;
  GetAttribute(templateAttributes, own);
  if (own.m_bExist && (own.m_iNudgeX != 0 || own.m_iNudgeY != 0)) {
    // Only the nudge offsets exist: every other field stays unset.
    if (!attribute.m_bExist) attribute = CMlAttribute();
    if (own.m_iNudgeX != 0) attribute.m_iNudgeX = own.m_iNudgeX;
    if (own.m_iNudgeY != 0) attribute.m_iNudgeY = own.m_iNudgeY;
    attribute.m_bExist = true;
  }
  return result;
}

void CMlQxfCore::SetConstructAttribute(CMlBase* node, QxfTextView attributes, const QxfTextList& subCommands) {
  CMlAttribute attribute;
  if (subCommands.empty()) {
    // No last sub-command to take formatting from: only the template's own
    // nudge offsets can give the node an attribute.
    GetAttributeIfExist(attributes, "#", attribute);
  } else {
    GetAttributeIfExist(attributes, subCommands.back(), attribute);
  }
  node->SetAttribute(attribute);
}
