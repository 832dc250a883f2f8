// The LaTeX export reader's output step: the tree's LaTeX, framed bare,
// between math delimiters, as MediaWiki's "<math>" or as a whole document.
#include <array>

#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/qxf/CMlLineString.h"
#include "MathMLConvert/qxfreader/CMlQxf.h"

using namespace vorne::latex;

namespace {

struct PackageLines {
  std::uint32_t mask;
  const char* lines;  // one or two lines, separated by a line feed
};

// In the order a document loads them.
constexpr std::array<PackageLines, 12> kPackageLines = {{
    {kPackageAms, "\\usepackage{amsmath}\n\\usepackage{amssymb}"},
    {kPackageColor, "\\usepackage{color}"},
    {kPackageLatexSym, "\\usepackage{latexsym}"},
    {kPackageMathAbx, "\\usepackage{mathabx}"},
    {kPackageTxFonts, "\\usepackage{txfonts}"},
    {kPackagePxFonts, "\\usepackage{pxfonts}"},
    {kPackageWasySym, "\\usepackage{wasysym}"},
    {kPackageMnSymbol, "\\usepackage{MnSymbol}"},
    {kPackageMathDesign, "\\usepackage[utopia]{mathdesign}"},
    {kPackageEuroSym, "\\usepackage{eurosym}"},
    {kPackageTextComp, "\\usepackage{textcomp}"},
    {kPackageFontEnc, "\\usepackage{fontenc}"},
}};

void AddPackageLines(CMlLineString& lines, std::uint32_t packages) {
  for (const PackageLines& package : kPackageLines) {
    if ((packages & package.mask) == 0) continue;
    std::string text = package.lines;
    for (std::size_t start = 0;;) {
      const std::size_t end = text.find('\n', start);
      lines.AddLine(text.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
}

}  // namespace

bool CMlQxfLtx::OutputLatex(std::string& out, short mode) {
  const std::string lineEnd = LineEnd(m_stParam);
  CMlTopEquation* root = GetTopEquation();
  std::string body = root ? root->GenerateLatex(m_stParam) : std::string();
  // A body that ends in a comment line ends in a line end already; another
  // would leave an empty line, which ends the paragraph inside the math.
  if (!lineEnd.empty() && body.size() >= lineEnd.size() &&
      body.compare(body.size() - lineEnd.size(), lineEnd.size(), lineEnd) == 0)
    body.resize(body.size() - lineEnd.size());
  CMlLineString lines(lineEnd);
  // The texts of the caller go in as comment lines, which they never leave.
  auto addComment = [&](const char* prefix, const std::string& text) {
    if (text.empty()) return;
    for (const std::string& line : SplitLines(text)) lines.AddLine(prefix + line);
  };
  // Between math delimiters an empty line would end the paragraph: an empty
  // body writes none.
  auto addBody = [&] {
    if (!body.empty()) lines.AddLine(body);
  };
  const bool display = m_stParam.delimiter != 0;
  const char* opener = display ? "\\[" : "$";
  const char* closer = display ? "\\]" : "$";
  const auto recordMode = static_cast<std::uint16_t>(m_stParam.outputMode);
  if (mode == kModeBodyOnly) {
    lines.AddLine(body);
  } else if (recordMode == kModeMediaWiki) {
    lines.AddLine("<math>");
    lines.AddLine(body);
    lines.AddLine("</math>");
  } else if (recordMode > kModeMediaWiki) {
    lines.AddLine(opener);
    addBody();
    lines.AddLine(closer);
  } else {
    const bool wholeDocument = m_stParam.wholeDocument == kWholeDocumentOn;
    if (wholeDocument) {
      const int baseSize = GetPreference() ? GetPreference()->GetLatexBaseSize() : LatexSizes().GetLatexBaseSize();
      lines.AddLine("\\documentclass[" + std::to_string(baseSize) + "pt]{article}");
      AddPackageLines(lines, m_stParam.packageBits);
      lines.AddLine("\\begin{document}");
    }
    lines.AddLine(opener);
    addComment("%Translator ", m_strComment);
    addBody();
    addComment("%Quorvitex ", m_strQxfAnnotation);
    addComment("%TeX ", m_strTexAnnotation);
    lines.AddLine(closer);
    if (wholeDocument) lines.AddLine("\\end{document}");
  }
  out = lines.GetString();
  return true;
}
