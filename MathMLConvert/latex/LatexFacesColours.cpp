// Font faces and letter styles, colours, phantoms and overlaid strokes.
#include <cctype>

#include "MathMLConvert/latex/CMlLatex.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlPhantom.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

constexpr int kRomanFace = 1;
constexpr double kRgbScale = 255.0;

int Face(const CMlAttribute& a) { return a.m_iFace < 0 ? 0 : a.m_iFace; }

}  // namespace

bool CMlLatex::ReadFontFace(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                            int level) {
  CMlAttribute copy = attribute;
  const std::string& name = token.name;
  const bool letterStyles = (m_param.platform == 0 && m_param.version >= qxf::kWindowsLetterStylesFrom) ||
                            (m_param.platform == 1 && m_param.version >= qxf::kMacLetterStylesFrom);
  auto letterStyle = [&](int style) {
    if (!letterStyles) return;
    copy.m_bExist = true;
    copy.m_iFace = kRomanFace;
    copy.m_iStyle = style;
  };
  if (name == "\\mathbf" || name == "\\textbf") {
    copy.m_bExist = true;
    copy.m_iFace = (Face(copy) & ~(kMlFaceBold | kMlFaceItalic)) | kMlFaceBold;
  } else if (name == "\\mathit" || name == "\\textit") {
    copy.m_bExist = true;
    copy.m_iFace = Face(copy) | kMlFaceItalic;
  } else if (name == "\\mathrm" || name == "\\textrm") {
    copy.m_bExist = true;
    copy.m_iFace = kRomanFace;
  } else if (name == "\\mathbb") {
    letterStyle(EQSTYLE_BLACKBOARD);
  } else if (name == "\\mathcal") {
    letterStyle(EQSTYLE_CALLIGRAPHIC);
  } else if (name == "\\mathfrak") {
    letterStyle(EQSTYLE_FRAKTUR);
  } else if (name == "\\mathsf") {
    letterStyle(EQSTYLE_SANSSERIF);
  } else if (name == "\\mathtt") {
    letterStyle(EQSTYLE_MONOSPACE);
  }
  return ReadContent(token.Argument(0), copy, container, level, false, false);
}

bool CMlLatex::ReadColor(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                         int level) {
  CMlAttribute copy = attribute;
  std::string colourText = token.Argument(0);
  if (!colourText.empty() && colourText[0] == '{') {
    std::size_t position = 0;
    colourText = GetInside(2, colourText, position);
  }
  for (char& c : colourText) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::uint32_t colour = 0;
  if (token.options.empty()) {
    for (const st_latexcolor& row : _astLatexColor)
      if (colourText == row.name) colour = row.rgb;
  } else if (token.options[0] == "rgb") {
    colour = GetAttributeColor(colourText);
  } else if (token.options[0] == "RGB") {
    colour = GetAttributeColor(colourText, kRgbScale);
  }
  copy.m_uiColor = colour;
  copy.m_iColorIndex = m_preference.GetColorIndex(colour, true, m_param.platform);
  return ReadContent(token.Argument(1), copy, container, level, false, false);
}

bool CMlLatex::ReadPhantom(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                           int level) {
  auto* phantom = Append(new CMlPhantom, container, attribute);
  return ReadContent(token.Argument(0), attribute, phantom, level, false, false);
}

bool CMlLatex::IsLapStroke(const std::string& argument) {
  const std::string overlay = RemoveBlank(argument);
  return overlay == "{/}" || overlay == "{--}";
}

bool CMlLatex::ReadLap(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                       int level) {
  const std::string overlay = RemoveBlank(token.Argument(0));
  std::string base = RemoveBlank(token.Argument(1));
  if (!base.empty() && base[0] == '{') {
    std::size_t position = 0;
    base = GetInside(2, base, position);
  }
  const bool knownBase =
      base.size() == 1 || (!base.empty() && base[0] == '\\' && CMlEntities::GetSymbolIdByLatex(base) != -1);
  const int stroke = !IsLapStroke(overlay) ? -1 : overlay == "{/}" ? EQVAR_slash : EQVAR_hline;
  if (!knownBase || stroke == -1) {
    // No template lays one over the other: both are kept side by side and
    // the overlap is named in a warning.
    WarnLatexCommandIgnored(token.name);
    if (!ReadContent(token.Argument(0), attribute, container, level, false, false)) return false;
    return token.arguments.size() < 2 || ReadContent(token.Argument(1), attribute, container, level, false, false);
  }
  auto* through = Append(new CMlThrough(stroke, -1), container, attribute);
  return ReadArgument(base, attribute, through->m_pContentBox, level);
}
