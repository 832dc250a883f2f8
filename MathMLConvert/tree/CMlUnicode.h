#pragma once
// A single UTF-16 code unit that has no symbol code.
#include <cstdint>

#include "MathMLConvert/tree/CMlBase.h"
#include "MathMLConvert/tree/CMlStrut.h"

class CMlUnicode : public CMlBase {
 public:
  CMlUnicode(unsigned short code, int strutKind) : m_usCode(code), m_iStrutKind(strutKind) {}
  std::string GenerateQxf(const st_import_param& param) override;
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string GenerateAsciiMath(const st_export_param_asciimath& param) override;
  std::string GenerateWolframAlpha(const st_export_param_asciimath& param) override;
  std::string GenerateMathSpeech(const st_export_param_mathspeech& param) override;

  std::uint16_t m_usCode;
  std::int32_t m_iStrutKind;
};
