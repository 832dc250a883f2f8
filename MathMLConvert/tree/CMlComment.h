#pragma once
// A comment of the source; MathML writes it as an XML comment, QXF drops it.
#include <string>
#include <utility>

#include "MathMLConvert/tree/CMlBase.h"

class CMlComment : public CMlBase {
 public:
  explicit CMlComment(std::string text) : m_strText(std::move(text)) {}
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string m_strText;
};
