#pragma once
// Runs the LaTeX reader on one text and keeps what the tests compare: the
// result, the tree dump, the error and the warnings.
#include <string>

#include "MathMLConvert/ConvertParams.h"

struct LatexReadResult {
  bool ok = false;
  bool handedBack = false;
  std::string handedBackText;
  std::string dump;  // the tree below the root, without the root line
  int error = 0;
  std::string errorFunction;
  std::string warnings;
};

st_import_param LatexTarget(int platform = 1, int version = 960, int segment = 1);
LatexReadResult ReadLatexText(const std::string& text, const st_import_param& param = LatexTarget());
