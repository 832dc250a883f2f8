#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include "MathMLConvert/tests/LatexTestSupport.h"
TEST(LatexScratch, Print) {
  std::ifstream in("/tmp/latex_inputs.txt");
  std::string t;
  while (std::getline(in, t)) {
    int platform = 1, version = 960;
    if (t.rfind("W:", 0) == 0) { platform = 0; t = t.substr(2); }
    LatexReadResult r = ReadLatexText(t, LatexTarget(platform, version));
    std::printf("=== %s ok=%d err=%d %s\n%s%s", t.c_str(), r.ok, r.error, r.errorFunction.c_str(), r.dump.c_str(), r.warnings.c_str());
  }
}
