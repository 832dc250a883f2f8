#pragma once
// Several lines stacked, each a box (the QXF multibox \M(h,v)).
#include <utility>
#include <vector>

#include "MathMLConvert/tree/CMlBox.h"

// The horizontal alignment of the lines (the first number of \M(h,v)).
enum MultiLineAlignment : int {
  kMultiLineFlushLeft = 0,
  kMultiLineCentred = 1,
  kMultiLineFlushRight = 2,
  // Every line moved so that its first relation stands under the others'.
  kMultiLineAtRelation = 3,
};

class CMlMultiLine : public CMlTemplate {
 public:
  CMlMultiLine(int horizontalAlignment, int verticalAlignment, int lines);
  void AppendQxf(std::string& out, const st_import_param& param) override;
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string GenerateAsciiMath(const st_export_param_asciimath& param) override;
  std::string GenerateWolframAlpha(const st_export_param_asciimath& param) override;
  std::string GenerateMathSpeech(const st_export_param_mathspeech& param) override;
  // The row that holds line i's items: its box, or the box a box alone in
  // it holds, as a line read from the editor's nodes has it; null for no
  // line.
  const CMlTemplate* LineItems(std::size_t i) const;
  CMlTemplate* LineItems(std::size_t i) { return const_cast<CMlTemplate*>(std::as_const(*this).LineItems(i)); }
  // For a node built with 0 lines whose line boxes were added as ordinary
  // children afterwards: the children become the lines.
  void SetLinesLater();

  std::int32_t m_iHorizontalAlignment;
  std::int32_t m_iVerticalAlignment;
  std::int32_t m_iLines;
  std::vector<CMlBase*> m_lineBoxes;  // not owning; the children are
};
