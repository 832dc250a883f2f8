// Character runs: a whole run as one token, or, in an alphabet style
// (double-struck, script, fraktur, sans-serif, monospace), one token per
// letter.
#include <vector>

#include "MathMLConvert/mathml/LeafPadding.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlCharacter.h"

using vorne::mathml::AppendElement;

namespace {

constexpr int kFacePlainByCommand = 1;

bool IsAlphabetStyle(int style) { return style >= EQSTYLE_BLACKBOARD && style <= EQSTYLE_MONOSPACE; }

// The text with every ampersand doubled-escaped: the serialiser escapes it
// again and the export's text pass takes one level off.
std::string PreEscapeAmpersands(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

// The text cut into its characters (a UTF-8 sequence stays whole).
std::vector<std::string> SplitCharacters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
    out.push_back(text.substr(i, length));
    i += length;
  }
  return out;
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool IsOperatorCharacter(char c) { return c == '*' || c == '+' || c == '-' || c == '/' || c == '<' || c == '>'; }

}  // namespace

bool CMlCharacter::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                                  const st_export_param& param) {
  bool inContent = content;
  CMlXMLElement target = vorne::mathml::OpenPaddedLeaf(*this, m_iStrutKind, inContent, document, parent);
  const bool minimal = param.minimizeAttributes != 0;
  const int style = m_Attribute.m_iStyle;

  if (m_Attribute.m_bExist && style != -1 && (style & kStyleProtected) && IsAlphabetStyle(style)) {
    if (style == EQSTYLE_SANSSERIF || style == EQSTYLE_MONOSPACE) m_Attribute.m_iFace = kFacePlainByCommand;
    for (const std::string& letter : SplitCharacters(m_strText)) {
      std::string entity = "?";
      const char c = letter.size() == 1 ? letter[0] : '\0';
      if (style == EQSTYLE_BLACKBOARD) entity = CMlEntities::GetBBEntity(c, param.entityStyle);
      if (style == EQSTYLE_CALLIGRAPHIC) entity = CMlEntities::GetCalEntity(c, param.entityStyle);
      if (style == EQSTYLE_FRAKTUR) entity = CMlEntities::GetFrakEntity(c, param.entityStyle);
      const bool isEntity = entity != "?";
      CMlXMLElement element = AppendElement(document, target, inContent ? "ci" : (isEntity ? "mo" : "mi"));
      bool colourChanged = false, sizeChanged = false, faceChanged = false;
      CheckAttributeChange(colourChanged, sizeChanged, faceChanged, false);
      if (inContent && (colourChanged || sizeChanged)) element = AppendElement(document, element, "mi");
      if ((!isEntity || faceChanged) && m_Attribute.m_iFace > 0 && !minimal) {
        const std::string face = GetFontFace();
        if (!face.empty()) element.SetAttribute("mathvariant", face);
      }
      if (sizeChanged && m_Attribute.m_dSize > 0 && m_Attribute.m_strSizeUnit != "%")
        element.SetAttribute("mathsize", GetFontSize());
      if (colourChanged && m_Attribute.m_uiColor != 0) element.SetAttribute("mathcolor", GetColor());
      if (isEntity)
        AppendEntityReference(entity, document, element);
      else
        vorne::mathml::AppendText(document, element, PreEscapeAmpersands(letter));
    }
    return true;
  }

  const char first = m_strText.empty() ? '\0' : m_strText[0];
  const char* name = "mi";
  if (inContent)
    name = IsDecimalDigit(first) ? "cn" : "ci";
  else if (IsDecimalDigit(first))
    name = "mn";
  else if (IsOperatorCharacter(first))
    name = "mo";
  CMlXMLElement element = AppendElement(document, target, name);
  bool colourChanged = false, sizeChanged = false, faceChanged = false;
  CheckAttributeChange(colourChanged, sizeChanged, faceChanged, false);
  if (inContent && (colourChanged || sizeChanged || faceChanged))
    element = AppendElement(document, element, IsDecimalDigit(first) ? "mn" : "mi");
  if (faceChanged && m_Attribute.m_iFace > 0 && !minimal) {
    const std::string face = GetFontFace();
    if (!face.empty()) element.SetAttribute("mathvariant", face);
  }
  if (sizeChanged && m_Attribute.m_dSize > 0 && m_Attribute.m_strSizeUnit != "%")
    element.SetAttribute("mathsize", GetFontSize());
  if (colourChanged && m_Attribute.m_uiColor != 0) element.SetAttribute("mathcolor", GetColor());
  vorne::mathml::AppendText(document, element, PreEscapeAmpersands(m_strText));
  return true;
}
