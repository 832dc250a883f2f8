// Font faces and letter styles, colours, phantoms and overlaid strokes.
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "MathMLConvert/latex/CMlLatex.h"
#include "MathMLConvert/latex/LatexFaceDeclarations.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlPhantom.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

constexpr int kRomanFace = 1;
constexpr double kRgbScale = 255.0;

int Face(const CMlAttribute& a) { return a.m_iFace < 0 ? 0 : a.m_iFace; }

// The names of the xcolor package's base colours that HTML's sixteen lack.
struct LatexExtraColour {
  std::string_view name;
  std::uint32_t rgb;
};
// clang-format off
constexpr LatexExtraColour kXcolorColours[] = {
    {"cyan", 0x00FFFF},     {"magenta", 0xFF00FF},   {"brown", 0xBF8040}, {"darkgray", 0x404040},
    {"lightgray", 0xBFBFBF}, {"orange", 0xFF8000},   {"pink", 0xFFBFBF},  {"violet", 0x800080},
};
// clang-format on

// "#rgb" or "#rrggbb".
bool LatexHexColour(const std::string& text, std::uint32_t& colour) {
  constexpr std::size_t kShortForm = 4, kLongForm = 7;
  if ((text.size() != kShortForm && text.size() != kLongForm) || text[0] != '#') return false;
  std::uint32_t value = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    const std::uint32_t digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    // A digit of the short form stands for two equal digits.
    value = text.size() == kShortForm ? (value << 8) | (digit << 4) | digit : (value << 4) | digit;
  }
  colour = value;
  return true;
}

// A colour name (HTML's sixteen, then xcolor's) or a "#" form.
bool LatexNamedColour(const std::string& text, std::uint32_t& colour) {
  // The names are views too: most differ from the text in length alone.
  const std::string_view name = text;
  for (const st_latexcolor& row : _astLatexColor)
    if (name == row.name) {
      colour = row.rgb;
      return true;
    }
  for (const LatexExtraColour& row : kXcolorColours)
    if (name == row.name) {
      colour = row.rgb;
      return true;
    }
  return LatexHexColour(text, colour);
}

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
  // In text, and for the text commands math has no counterpart of, the text
  // face commands change the face around them as text mode does: "\textbf"
  // keeps an italic shape, "\emph" turns it.
  const bool textFace = level == kLatexTextLevel || name == "\\emph" || name == "\\textup" || name == "\\textmd" ||
                        name == "\\textnormal";
  if (int face = 0; textFace && LatexTextCommandFace(name, Face(copy), face)) {
    copy.m_bExist = true;
    copy.m_iFace = face;
    return ReadContent(token.Argument(0), copy, container, level, false, false);
  }
  if (name == "\\textsl" || name == "\\textsc" ||
      (level == kLatexTextLevel && (name == "\\textsf" || name == "\\texttt"))) {
    // A family or shape the equation's text has no face for: the text is
    // kept in the face around it, and the loss is said.
    WarnLatexCommandIgnored(name);
    return ReadContent(token.Argument(0), attribute, container, level, false, false);
  }
  if (name == "\\boldsymbol") {
    // Bold math italic: a bold italic x; digits and capital Greek letters
    // stay upright as ever.
    copy.m_bExist = true;
    copy.m_iFace = Face(copy) == kRomanFace ? kMlFaceBold : Face(copy) | kMlFaceBold | kMlFaceItalic;
  } else if (name == "\\mathbf" || name == "\\textbf" || name == "\\bold") {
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
  } else if (name == "\\mathsf" || name == "\\textsf") {
    letterStyle(EQSTYLE_SANSSERIF);
  } else if (name == "\\mathtt" || name == "\\texttt") {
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
  bool known = true;
  if (token.options.empty()) {
    known = LatexNamedColour(colourText, colour);
  } else if (token.options[0] == "rgb") {
    colour = GetAttributeColor(colourText);
  } else if (token.options[0] == "RGB") {
    colour = GetAttributeColor(colourText, kRgbScale);
  } else if (token.options[0] == "html" || token.options[0] == "HTML") {
    known = LatexHexColour("#" + colourText, colour);
  } else {
    known = false;
  }
  if (known) {
    copy.m_uiColor = colour;
    copy.m_iColorIndex = m_preference.GetColorIndex(colour, true, m_param.platform);
  } else {
    // A colour this reader cannot name: the content keeps the colour around
    // it, and the loss is said.
    WarnLatexCommandIgnored(token.name + "{" + colourText + "}");
  }
  return ReadContent(token.Argument(1), copy, container, level, false, false);
}

bool CMlLatex::ReadPhantom(const st_latexconvertcommand& token, const CMlAttribute& attribute, CMlTemplate* container,
                           int level) {
  auto* phantom = Append(new CMlPhantom, container, attribute);
  m_bPhantomMade = true;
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
