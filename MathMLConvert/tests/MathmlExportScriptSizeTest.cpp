// Sizes inside scripts are written relative to the text around the formula
// (or left to the reader's script level), so that a page that sets its text
// larger sets the whole formula larger with it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "MathMLConvert/Convert.h"

namespace {

std::string ExampleMathML(const char* name) {
  std::ifstream in(std::string(VORNE_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  const std::string qxf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string mathml, comment, qxfAnnotation, texAnnotation;
  EXPECT_TRUE(ExportToMathML(qxf, mathml, st_export_param{}, comment, qxfAnnotation, texAnnotation)) << name;
  return mathml;
}

TEST(MathmlExportScriptSize, ScriptsStateTheirSizeRelativeToTheirConstruct) {
  const struct {
    const char* example;
    const char* written;  // a part of the MathML
  } cases[] = {
      // A script of several tokens is one style, sized against the base.
      {"09-scripts.qxf", "<msup><mi>e</mi><mstyle mathsize=\"50%\"><mi>i</mi>"},
      // A big operator's body is drawn at the operator's size.
      {"03-sum-with-limits.qxf", "<msup><mi>k</mi><mn mathsize=\"50%\">2</mn></msup>"},
      {"03-sum-with-limits.qxf", "<mstyle mathsize=\"50%\"><mi>k</mi><mo>&#x3d;</mo><mn>1</mn></mstyle>"},
  };
  for (const auto& c : cases) {
    const std::string mathml = ExampleMathML(c.example);
    EXPECT_NE(mathml.find(c.written), std::string::npos) << c.example << ": " << mathml;
  }
  // No size of that formula is a fixed length.
  const std::string sum = ExampleMathML("03-sum-with-limits.qxf");
  EXPECT_EQ(sum.find("mm\""), std::string::npos) << sum;
}

}  // namespace
