#pragma once
// An alignment mark ("&" in QXF text, or "\&" for a mark that sets the
// material before it flush right against its stop).
#include "MathMLConvert/tree/CMlBase.h"

class CMlAlign : public CMlBase {
 public:
  explicit CMlAlign(bool flushRightBefore = false) : m_bFlushRightBefore(flushRightBefore) {}
  void AppendQxf(std::string& out, const st_import_param&) override { out += m_bFlushRightBefore ? "\\&" : "&"; }
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  // Whether the mark stands directly in a line of several marked lines,
  // where it cuts the line into cells.
  bool CutsLine() const;
  // Whether nothing follows the mark in its row.
  bool IsLastInLine() const;

  // The material between the previous mark (or the line's start) and this
  // one ends at the stop instead of starting there.
  bool m_bFlushRightBefore;
};
