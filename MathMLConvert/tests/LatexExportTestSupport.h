#pragma once
// Hand-built trees written as LaTeX: the node under a root as the QXF reader
// leaves it, with the warnings and the error its writing records.
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tests/TreeTestHelpers.h"
#include "MathMLConvert/tree/CMlTopEquation.h"

namespace latex_export_test {

// A root as the QXF reader leaves it: own attribute, 12 pt, upright face.
inline std::unique_ptr<CMlTopEquation> NewLatexRoot() {
  auto root = std::make_unique<CMlTopEquation>();
  CMlAttribute attribute = PresentAttribute();
  attribute.m_dSize = 12;
  attribute.m_iFace = 0;
  root->SetAttribute(attribute);
  return root;
}

struct Written {
  std::string latex;
  std::string warnings;  // "message : detail" lines
  int error = 0;
};

// Writes the node as the only content of a root.
inline Written WriteNode(CMlBase* node, const st_export_param_ltx& param) {
  CMlSingleton<CMlError>::GetInstance()->ResetError();
  CMlSingleton<CMlWarning>::GetInstance()->ResetWarning();
  auto root = NewLatexRoot();
  root->AddChild(node);
  Written out;
  out.latex = node->GenerateLatex(param);
  out.warnings = CMlSingleton<CMlWarning>::GetInstance()->OutputToString();
  out.error = CMlSingleton<CMlError>::GetInstance()->GetErrorCode();
  return out;
}

inline st_export_param_ltx Options(int mode, std::uint32_t packages = 0, int warningComments = 0) {
  st_export_param_ltx param;
  param.outputMode = static_cast<std::int16_t>(mode);
  param.packageBits = packages;
  param.warningComments = static_cast<std::int16_t>(warningComments);
  return param;
}

// One row of a table: a tree, the options, and what its writing gives.
struct NodeCase {
  const char* name;
  std::function<CMlBase*()> build;
  st_export_param_ltx param;
  const char* latex;
  const char* warnings = "";
  int error = 0;
};

inline void PrintTo(const NodeCase& c, std::ostream* os) { *os << c.name; }

template <class Node>
Node* With(Node* node, std::function<void(Node&)> fill) {
  fill(*node);
  return node;
}

}  // namespace latex_export_test
