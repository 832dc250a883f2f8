#pragma once
// An alignment mark ("&" in QXF text).
#include "MathMLConvert/tree/CMlBase.h"

class CMlAlign : public CMlBase {
 public:
  CMlAlign() = default;
  std::string GenerateQxf(const st_import_param&) override { return "&"; }
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  std::string GenerateLatex(const st_export_param_ltx& param) override;
};
