#pragma once
// The root of a tree. Its attribute is present, so every upward search for
// formatting ends here at the latest.
#include "MathMLConvert/tree/CMlTemplate.h"

class CMlTopEquation : public CMlTemplate {
 public:
  CMlTopEquation() { m_iType = kMlTypeTopEquation; }
  // The \CONTENT block.
  void AppendQxf(std::string& out, const st_import_param& param) override;
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  std::string GenerateMathSpeech(const st_export_param_mathspeech& param) override;
};
