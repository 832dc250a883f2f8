/*
 * Gives nodes their default behaviour: writers that produce nothing, and the shared handling of
 * size, colour and face. A node's formatting counts as changed only against the nearest ancestor
 * carrying its own, and phantom detection builds on that comparison. The thread's preference
 * pointer and symbol settings are reset here too.
 */
#include "MathMLConvert/tree/CMlBase.h"

#include <cstdio>

#include "MathMLConvert/mathml/MathMLLength.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlTemplate.h"

thread_local CMlPreference* CMlBase::m_pPreference = nullptr;

void CMlBase::ResetConversionStatics() {
  m_pPreference = nullptr;
  CMlSymbol::m_iMaxSymbolId = CMlSymbol::kDefaultMaxSymbolId;
  CMlSymbol::m_uiErrorColor = CMlSymbol::kDefaultErrorColor;
}

void CMlBase::ReleasePreference(const CMlPreference* preference) {
  // The test keeps a dying reader from clearing a pointer that another reader has set since.
  if (m_pPreference == preference) m_pPreference = nullptr;
}

bool CMlBase::GenerateMathML(CMlXMLDocument&, CMlXMLElement&, bool, bool, const st_export_param&) { return true; }
void CMlBase::AppendQxf(std::string&, const st_import_param&) {}
std::string CMlBase::GenerateQxf(const st_import_param& param) {
  std::string text;
  AppendQxf(text, param);
  return text;
}
std::string CMlBase::GenerateLatex(const st_export_param_ltx&) { return ""; }
std::string CMlBase::GenerateAsciiMath(const st_export_param_asciimath&) { return ""; }
std::string CMlBase::GenerateWolframAlpha(const st_export_param_asciimath&) { return ""; }
std::string CMlBase::GenerateMathSpeech(const st_export_param_mathspeech&) { return ""; }

void CMlBase::SetMathMLScriptFontSize(int& level, const double& size2, const std::string& unit2, const double& size3,
                                      const std::string& unit3) {
  // Level 1 changes nothing, and a size already set wins. Otherwise level 2 takes size2 and every
  // other level size3.
  if (level == 1 || !m_Attribute.m_bExist || m_Attribute.m_dSize != -1) return;
  if (level == 2) {
    m_Attribute.m_dSize = size2;
    m_Attribute.m_strSizeUnit = unit2;
  } else {
    m_Attribute.m_dSize = size3;
    m_Attribute.m_strSizeUnit = unit3;
  }
}

void CMlBase::SetPhantomColor(unsigned int colour, int colourIndex, bool force) {
  if (!force) return;
  // Without this flag CheckAttributeChange returns early and the phantom colour goes unnoticed.
  m_Attribute.m_bExist = true;
  m_Attribute.m_uiColor = colour;
  m_Attribute.m_iColorIndex = colourIndex;
}

void CMlBase::SetFontFaceDefaultToNone() {
  if (m_Attribute.m_iFace == kMlFaceUnset) m_Attribute.m_iFace = 0;
}

void CMlBase::CheckAttributeChange(bool& colourChanged, bool& sizeChanged, bool& faceChanged, bool compareStyle) const {
  colourChanged = sizeChanged = faceChanged = false;
  if (!m_Attribute.m_bExist) return;
  const CMlAttribute* context = GetExistAttribute();
  if (!context) return;  // a root is its own context
  colourChanged = m_Attribute.m_uiColor != context->m_uiColor;
  // An unset size is inherited, so it is no change; equal numbers in different units are one, such
  // as 2 "em" against 2 "pt".
  sizeChanged = m_Attribute.m_dSize != -1 &&
                (m_Attribute.m_dSize != context->m_dSize || m_Attribute.m_strSizeUnit != context->m_strSizeUnit);
  // Unlike size, an unset face is compared as it stands: -1 against a context's 0 reports a change
  // unless SetFontFaceDefaultToNone ran first.
  faceChanged = m_Attribute.m_iFace != context->m_iFace || (compareStyle && m_Attribute.m_iStyle != context->m_iStyle);
}

bool CMlBase::IsPhantomContent() const {
  bool colourChanged = false, sizeChanged = false, faceChanged = false;
  CheckAttributeChange(colourChanged, sizeChanged, faceChanged, false);
  return IsPhantomColourChange(colourChanged);
}

std::string CMlBase::GetColor() const {
  // Holds exactly "#", six digits and the terminator; the mask below keeps the number to six
  // digits, so 0xFF gives "#0000ff".
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", unsigned(m_Attribute.m_uiColor & 0xFFFFFFu));
  return text;
}

std::string CMlBase::GetFontSize() const {
  return vorne::mathml::LengthText(m_Attribute.m_dSize, m_Attribute.m_strSizeUnit);
}

std::string CMlBase::GetFontFace() const {
  const bool bold = m_Attribute.m_iFace & kMlFaceBold;
  const bool italic = m_Attribute.m_iFace & kMlFaceItalic;
  if (bold && italic) return "bold-italic";
  if (bold) return "bold";
  if (italic) return "italic";
  return "";
}

bool CMlBase::HasSiblingType(int type) const {
  const CMlTemplate* parent = m_pParent ? m_pParent->AsTemplate() : nullptr;
  return parent && parent->HasChildrenType(type);
}
