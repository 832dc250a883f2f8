#pragma once
// A space of the editor by kind, and the table that maps kinds to widths,
// LaTeX commands and back.
#include <string>

#include "MathMLConvert/tree/CMlBase.h"

class CMlSpace : public CMlBase {
 public:
  explicit CMlSpace(int kind) : m_iKind(kind), m_strWidth(GetSpaceWidth(kind)) { m_iType = kMlTypeSpace; }
  void AppendQxf(std::string& out, const st_import_param& param) override;
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string GenerateAsciiMath(const st_export_param_asciimath& param) override;
  std::string GenerateWolframAlpha(const st_export_param_asciimath& param) override;

  // Texts of the first table row of that kind; empty when there is none.
  static std::string GetSpaceWidth(int kind);
  static std::string GetLatexSpace(int kind);
  static std::string GetWikiSpace(int kind);
  // Number of blanks the AsciiMath and spoken-math writers emit; 0 when none.
  static int GetAsciiMathSpaceCount(int kind);
  // Kind of the first row with that text that the target (platform 0
  // Windows, 1 Mac) knows at that version; -1 when none.
  static int GetEqSpace(const std::string& width, int platform, int version);
  static int GetEqSpaceByLatex(const std::string& latex, int platform, int version);
  // Kind of the smallest space at least that large ("em" or "pt"); -1 when none.
  static int GetEqSpaceBySize(const std::string& size, const std::string& unit, int platform, int version);

  std::int32_t m_iKind;
  std::string m_strWidth;
};
