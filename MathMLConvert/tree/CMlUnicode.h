#pragma once
// A character that has no symbol code, by its Unicode code point (any plane).
#include <cstdint>

#include "MathMLConvert/tree/CMlBase.h"
#include "MathMLConvert/tree/CMlStrut.h"

class CMlUnicode final : public CMlBase {
 public:
  CMlUnicode(std::uint32_t code, int strutKind) : m_uiCode(code), m_iStrutKind(strutKind) {}
  void AppendQxf(std::string& out, const st_import_param& param) override;
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string GenerateAsciiMath(const st_export_param_asciimath& param) override;
  std::string GenerateWolframAlpha(const st_export_param_asciimath& param) override;
  std::string GenerateMathSpeech(const st_export_param_mathspeech& param) override;
  void SetMathMLScriptFontSize(int& level, const double& size2, const std::string& unit2, const double& size3,
                               const std::string& unit3) override;

  // The character's own text, for the writers whose notation takes any
  // character as it stands.
  std::string Utf8() const;
  // Whether the writers whose notation is Unicode text (AsciiMath, the query
  // text, spoken math) write the character as itself where their tables
  // name it not: any character but a control character (replaced, with a
  // warning) and those of the private use areas, which mean nothing outside
  // the font that draws them.
  bool WrittenAsItself() const;

  std::uint32_t m_uiCode;
  std::int32_t m_iStrutKind;
};
