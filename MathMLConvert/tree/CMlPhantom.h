#pragma once
// Content that takes space but is not seen: everything under it gets the
// phantom colour, the phantom itself keeps its own.
#include "MathMLConvert/tree/CMlTemplate.h"

class CMlPhantom : public CMlTemplate {
 public:
  CMlPhantom() = default;
  void SetPhantomColor(unsigned int colour, int colourIndex, bool) override {
    for (CMlBase* child : m_children) child->SetPhantomColor(colour, colourIndex, true);
  }
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string GenerateAsciiMath(const st_export_param_asciimath& param) override;
};
