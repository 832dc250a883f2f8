#pragma once
// One row of nodes: the content of every slot of a construct.
#include "MathMLConvert/tree/CMlTemplate.h"

class CMlBox : public CMlTemplate {
 public:
  CMlBox() { m_iType = kMlTypeBox; }
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  // Exactly one child, and it is a symbol or a character run.
  bool HasSingleLetter() const;
  // The row rules of the query text: limits, logarithm bases, derivatives.
  std::string GenerateWolframAlpha(const st_export_param_asciimath& param) override;
};
