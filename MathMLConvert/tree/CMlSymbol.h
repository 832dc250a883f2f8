#pragma once
// A symbol by the editor's symbol code.
#include <cstdint>

#include "MathMLConvert/tree/CMlBase.h"
#include "MathMLConvert/tree/CMlStrut.h"

class CMlSymbol : public CMlBase {
 public:
  CMlSymbol(int id, int strutKind) : m_iSymbolId(id), m_iStrutKind(strutKind) { m_iType = kMlTypeSymbol; }
  void AppendQxf(std::string& out, const st_import_param& param) override;
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string GenerateAsciiMath(const st_export_param_asciimath& param) override;
  std::string GenerateWolframAlpha(const st_export_param_asciimath& param) override;
  std::string GenerateMathSpeech(const st_export_param_mathspeech& param) override;

  std::int32_t m_iSymbolId;
  std::int32_t m_iStrutKind;

  // Highest symbol code the target version knows; the import readers set it
  // from the version tables. Symbols above it are written as a coloured "?".
  // Per thread, as the conversion that sets it.
  static thread_local int m_iMaxSymbolId;
  // Colour of such a replaced symbol.
  static thread_local std::uint32_t m_uiErrorColor;
  static constexpr int kDefaultMaxSymbolId = 715;  // the newest versions know every symbol
  static constexpr std::uint32_t kDefaultErrorColor = 0xFF0000;
};
