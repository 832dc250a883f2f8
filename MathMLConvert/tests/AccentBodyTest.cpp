// An accent command marks one character, as the editor reads it: whatever
// else its braces hold stands after the accent. A LaTeX accent over several
// letters becomes the upper-accent template, which keeps its whole body.
#include <gtest/gtest.h>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/tests/QxfReaderCaseSupport.h"

namespace {

TEST(AccentBody, OnlyTheFirstCharacterOfTheBodyIsAccented) {
  const struct {
    const char* body;
    const char* dump;
  } cases[] = {
      {"\\C(a)\\C(b)\\C(c)",
       "  Accent t=-1 placement=2 code=2\n    Box\n      Character \"a\"\n  Character \"b\"\n  Character \"c\"\n"},
      {"\\C(abc)", "  Accent t=-1 placement=2 code=2\n    Box\n      Character \"a\"\n  Character \"bc\"\n"},
      {"\\C(x)\\S(57)", "  Accent t=-1 placement=2 code=2\n    Box\n      Character \"x\"\n  Symbol 57"},
  };
  for (const auto& c : cases) {
    const std::string dump = ContentDump(ReadWith<CMlQxfLtx>(Plain(std::string("\\A(2,2){") + c.body + "}")));
    EXPECT_EQ(dump.rfind(c.dump, 0), 0u) << c.body << "\n" << dump;
  }
}

TEST(AccentBody, LatexBarOverSeveralLettersReachesMathML) {
  std::string qxf, mathml, comment, qxfAnnotation, texAnnotation, handedBackText;
  bool handedBack = false;
  ASSERT_TRUE(ImportFromLatex("\\bar{abc}", qxf, st_import_param(), handedBack, handedBackText));
  // The import leaves the sizes to the document; the test's rows stand in.
  const std::size_t box = qxf.find("\\B", qxf.find("\\CONTENT"));
  ASSERT_NE(box, std::string::npos) << qxf;
  std::string content = qxf.substr(box, qxf.rfind('}') - box);
  while (!content.empty() && (content.back() == '\n' || content.back() == '\r')) content.pop_back();
  ASSERT_TRUE(ExportToMathML(QxfText(content), mathml, st_export_param(), comment, qxfAnnotation, texAnnotation))
      << qxf;
  EXPECT_NE(mathml.find("<mover accent=\"true\"><mrow><mi>a</mi><mi>b</mi><mi>c</mi></mrow>"), std::string::npos)
      << mathml;
}

}  // namespace
