#pragma once
// Runs the MathML reader on one text and keeps what the tests compare: the
// result, the tree dump, the error and the warnings.
#include <span>
#include <vector>
#include <string>

#include "MathMLConvert/ConvertParams.h"

struct MathMLReadResult {
  bool ok = false;
  std::string dump;   // the tree below the root, without the root line
  std::string shape;  // the same on one line without attributes: boxes in [], parts of a construct in ()
  int error = 0;
  std::string errorFunction;
  std::string warnings;
};

st_import_param MathMLTarget(int platform = 1, int version = 960, int mathNumber = 1);
MathMLReadResult ReadMathMLText(const std::string& text, const st_import_param& param = MathMLTarget());

// A math element's content, and the shape of the tree below the root
// followed by the warnings the reading gives.
struct MathMLShapeCase {
  const char* content;
  const char* shapeAndWarnings;
};

// Reads each content inside a math element; each must read, giving its
// shape and warnings.
void ExpectMathMLShapes(std::span<const MathMLShapeCase> cases, const st_import_param& param = MathMLTarget());

// The public corpus written by one tool: source name and MathML per formula.
struct MathMLFormula {
  std::string source;
  std::string mathml;
};
// Empty when the fixture is not there; formulas the tool refused are left out.
std::vector<MathMLFormula> LoadMathMLCorpus(const std::string& tool);
