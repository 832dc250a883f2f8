#pragma once
// A box struck through (template 56), made from a negate template or from an
// accent that strikes.
#include "MathMLConvert/tree/CMlBox.h"

class CMlThrough : public CMlTemplate {
 public:
  // A strike shape of -1 is derived from the accent code.
  CMlThrough(int strikeShape, int accentCode);
  void AppendQxf(std::string& out, const st_import_param& param) override;
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  bool SizeBelongsToDrawnParts() const override { return true; }
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string GenerateAsciiMath(const st_export_param_asciimath& param) override;
  std::string GenerateWolframAlpha(const st_export_param_asciimath& param) override;
  std::string GenerateMathSpeech(const st_export_param_mathspeech& param) override;
  static int StrikeShapeOfAccent(int accentCode);
  // The one character, symbol or Unicode character struck (through boxes
  // that hold only it), or null when the stroke goes through more.
  const CMlBase* LoneStruckLeaf() const;

  std::int32_t m_iAccentCode;   // -1 when made from a negate template
  std::int32_t m_iStrikeShape;  // stretchy kind of the stroke
  CMlBox* m_pContentBox;
};
