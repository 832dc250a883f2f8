// The operations every LaTeX node writer shares: the attribute commands
// around a node's text, the package advice, the warning comment line and the
// grouping of an argument.
#include <array>

#include "foundation/AsciiClasses.h"
#include "MathMLConvert/core/CMlPreference.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/core/NumberText.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlBase.h"

using namespace vorne::latex;

namespace {

struct LatexPackageName {
  std::uint32_t mask;
  const char* name;
};

// The names the advice gives, in the order a document loads the packages;
// the colour package is never advised.
constexpr std::array<LatexPackageName, 11> _astLatexPackage = {{
    {kPackageAms, "AMS-Latex"},
    {kPackageLatexSym, "latexsym"},
    {kPackageMathAbx, "mathabx"},
    {kPackageTxFonts, "txfonts"},
    {kPackagePxFonts, "pxfonts"},
    {kPackageWasySym, "wasysym"},
    {kPackageMnSymbol, "MnSymbol"},
    {kPackageMathDesign, "mathdesign"},
    {kPackageEuroSym, "eurosym"},
    {kPackageTextComp, "textcomp"},
    {kPackageFontEnc, "fontenc"},
}};

// Packages that have a double-struck and a fraktur alphabet.
constexpr std::uint32_t kAlphabetPackages = kPackageAms | kPackageTxFonts | kPackagePxFonts;

// Styles with an alphabet of their own carry this bit.
// Of the equation's text styles, those with this bit set write upright
// letters with \mathrm (the unset style, -1, has it).
constexpr int kStyleUprightLettersBit = 0x2;
// Offsets are kept in units of which 220 make one em or ex.
constexpr double kOffsetUnitsPerEm = 220.0;
constexpr double kColourChannelMax = 255.0;

std::string ColourChannels(std::uint32_t colour) {
  auto channel = [&](int shift) { return FormatShortest6(((colour >> shift) & 0xFF) / kColourChannelMax); };
  return channel(16) + "," + channel(8) + "," + channel(0);
}

// The face step for a plain (non-alphabet) style.
std::string WithPlainFace(const std::string& wrapped, const std::string& text, const CMlAttribute& attribute,
                          bool fullMode) {
  const bool bold = (attribute.m_iFace & kMlFaceBold) != 0;
  const bool italic = (attribute.m_iFace & kMlFaceItalic) != 0;
  if (bold && italic) return fullMode ? "\\mbox{\\boldmath $" + wrapped + "$}" : "\\mathit{" + wrapped + "}";
  if (bold) return "\\mathbf{" + wrapped + "}";
  // A letter is italic already; only a command (a Greek letter) needs it.
  if (italic) return !text.empty() && text[0] == '\\' ? "\\mathit{" + wrapped + "}" : wrapped;
  if (!text.empty() && vorne::IsAsciiLetter(text[0]) && (attribute.m_iStyle & kStyleUprightLettersBit))
    return "\\mathrm{" + wrapped + "}";
  return wrapped;
}

// The face step for an alphabet style.
std::string WithAlphabetStyle(const std::string& wrapped, int style, const st_export_param_ltx& param) {
  const bool fullMode = IsFullMode(param);
  switch (style) {
    case EQSTYLE_BLACKBOARD:
    case EQSTYLE_FRAKTUR: {
      if (!fullMode || Allows(param, kAlphabetPackages))
        return (style == EQSTYLE_BLACKBOARD ? "\\mathbb{" : "\\mathfrak{") + wrapped + "}";
      const std::string message = kMlWarnStyleNotSupported + CMlBase::GetAvailablePackageComment(kAlphabetPackages);
      std::string out = "\\mathrm{" + wrapped + "}";
      if (WantsWarningComments(param))
        out += CMlBase::AppendLatexWarningComment(kMlWarnForBetterOutput, message, LineEnd(param));
      SetWarning(kMlWarnForBetterOutput, message);
      return out;
    }
    case EQSTYLE_CALLIGRAPHIC: return "\\mathcal{" + wrapped + "}";
    case EQSTYLE_SANSSERIF: return "\\mathsf{" + wrapped + "}";
    case EQSTYLE_MONOSPACE: return "\\mathtt{" + wrapped + "}";
    default: return wrapped;
  }
}

// Whether the node's LaTeX sets a size of its own: one that differs from
// the size around it, the nearest ancestor whose size the writer sets. The
// size of a fence, brace, big operator or stretched mark belongs to its
// drawn parts (LaTeX stretches them itself), never to what it holds, so
// such a node neither sets its size nor gives it to what is inside.
bool SetsOwnLatexSize(const CMlBase& node) {
  const CMlAttribute& own = node.GetAttribute();
  if (!own.m_bExist || own.m_dSize == -1 || node.SizeBelongsToDrawnParts()) return false;
  for (const CMlBase* around = node.GetParent(); around; around = around->GetParent()) {
    const CMlAttribute& context = around->GetAttribute();
    if (!context.m_bExist || around->SizeBelongsToDrawnParts()) continue;
    return own.m_dSize != context.m_dSize || own.m_strSizeUnit != context.m_strSizeUnit;
  }
  return false;  // a root is its own context
}

}  // namespace

std::string CMlBase::GenarateLatexAttribute(const std::string& text, const st_export_param_ltx& param,
                                            bool faceWritten) const {
  if (!m_Attribute.m_bExist) return text;
  bool colourChanged = false, sizeChanged = false, faceChanged = false;
  CheckAttributeChange(colourChanged, sizeChanged, faceChanged, true);
  sizeChanged = SetsOwnLatexSize(*this);
  const bool fullMode = IsFullMode(param);
  std::string out = text;

  if (IsPhantomColourChange(colourChanged))
    // The phantom's white would show on any other background, and without
    // the colour package its content would show: \phantom keeps the room
    // unseen everywhere.
    out = "\\phantom{" + out + "}";
  else if (colourChanged && Allows(param, kPackageColor))
    out = "{\\color[rgb]{" + ColourChannels(m_Attribute.m_uiColor) + "}{" + out + "}}";

  if (faceChanged && !faceWritten) {
    const int style = m_Attribute.m_iStyle;
    if (style != -1 && (style & kStyleProtected))
      out = WithAlphabetStyle(out, style, param);
    else if (m_Attribute.m_iFace != kMlFaceUnset)  // an unset face inherits, so it changes nothing
      out = WithPlainFace(out, text, m_Attribute, fullMode);
  }

  if (sizeChanged) {
    if (fullMode) {
      out = "\\mbox{" + LatexSizes().GetLatexFontSize(m_Attribute.m_dSize) + " $" + out + "$}";
    } else {
      const std::string style = LatexSizes().GetLatexFontSizeWiki(m_Attribute.m_dSize);
      if (!style.empty()) out = "{" + style + " " + out + "}";
    }
  }

  if (fullMode && m_Attribute.m_iNudgeY != 0) {
    const double shift = m_Attribute.m_iNudgeY / kOffsetUnitsPerEm;
    if (shift > 0)
      out = "\\lower" + FormatFixed(shift, 1) + "ex\\hbox{$" + out + "$}";
    else
      out = "\\raise" + FormatFixed(-shift, 1) + "ex\\hbox{$" + out + "$}";
  }
  if (fullMode && m_Attribute.m_iNudgeX != 0)
    out = "\\kern" + FormatFixed(m_Attribute.m_iNudgeX / kOffsetUnitsPerEm, 1) + "em" + out;
  return out;
}

std::string CMlBase::GetAvailablePackageComment(const unsigned long& mask) {
  if (mask == 0) return "";
  std::string names;
  for (const LatexPackageName& package : _astLatexPackage) {
    if ((package.mask & mask) == 0) continue;
    if (!names.empty()) names += ",";
    names += package.name;
  }
  return "  Please use " + names + ".";
}

std::string CMlBase::AppendLatexWarningComment(std::string title, std::string message, std::string lineEnd) {
  // A line break inside would end the comment and leave the rest as LaTeX.
  std::string text = title + ":" + message;
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return "%" + text + lineEnd;
}

std::string CMlBase::PutLatexParenthesis(const std::string& text, int kind) {
  if (kind == kBraces) return "{" + text + "}";
  if (kind == kBrackets) return "[" + text + "]";
  return "";
}
