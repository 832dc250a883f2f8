#include <gtest/gtest.h>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/convert/ConversionScope.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathmlimport/CMlMathML.h"
#include "MathMLConvert/tests/MathMLImportTestSupport.h"
#include "platform/core/Limits.h"

namespace {

std::string Prepared(const std::string& text, int replaceDoctype, const char* dtdPath = "") {
  st_import_param param = MathMLTarget();
  param.localDTD = static_cast<std::int16_t>(replaceDoctype);
  std::snprintf(param.dtdFolder, sizeof param.dtdFolder, "%s", dtdPath);
  CMlConversionScope scope;
  CMlMathML reader(param);
  std::string prepared;
  if (!reader.PrepareSource(text, prepared)) return "refused";
  return prepared;
}

std::string Nested(const char* element, int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += std::string("<") + element + ">";
  text += "<mi>x</mi>";
  for (int i = 0; i < depth; ++i) text += std::string("</") + element + ">";
  return "<math>" + text + "</math>";
}

}  // namespace

TEST(MathMLImportDriver, PreparesTheTextForTheParser) {
  struct Case {
    const char* text;
    int replace;
    const char* dtdPath;
    const char* prepared;
  };
  // clang-format off
  const Case cases[] = {
      // Only a text that names an entity of the DTD gets the declaration.
      {"<math><mi>x</mi></math>", 0, "", "<math><mi>x</mi></math>"},
      {"<math><mi>&lt;</mi></math>", 0, "", "<math><mi>&lt;</mi></math>"},
      {"<?xml version=\"1.0\"?><math><mi>&alpha;</mi></math>", 0, "",
       "<!DOCTYPE math SYSTEM \"mathml.dtd\">\n<!-- xml removed  --><math><mi>&alpha;</mi></math>"},
      {"<math>&pi;</math>", 0, "C:\\dtd", "<!DOCTYPE math SYSTEM \"C:\\dtd\\mathml.dtd\">\n<math>&pi;</math>"},
      {"<math>&pi;</math>", 0, "C:\\dtd\\MATHML.DTD", "<!DOCTYPE math SYSTEM \"C:\\dtd\\MATHML.DTD\">\n<math>&pi;</math>"},
      // A source declaration is replaced only on request, and so is a style sheet.
      {"<?xml version=\"1.0\"?><!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\" \"x.dtd\">"
       "<?xml-stylesheet href=\"a.xsl\"?><math/>",
       1, "",
       "<?xml version=\"1.0\"?><!DOCTYPE math SYSTEM \"mathml.dtd\">\n<!-- xml-stylesheet removed  --><math/>"},
      {"<!DOCTYPE math PUBLIC \"p\" \"x.dtd\"><?xml-stylesheet href=\"a.xsl\"?><math/>", 0, "",
       "<!DOCTYPE math PUBLIC \"p\" \"x.dtd\"><!-- xml removed  --><math/>"},
      {"<math/><!DOCTYPE math", 1, "", "refused"},
      // A quote in the path cannot end the declaration's literal.
      {"<math>&pi;</math>", 0, "a\"b", "<!DOCTYPE math SYSTEM \"ab\\mathml.dtd\">\n<math>&pi;</math>"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(Prepared(c.text, c.replace, c.dtdPath), c.prepared) << c.text;
}

TEST(MathMLImportDriver, FindsTheNumberedMathElementAndItsPrefix) {
  const std::string page =
      "<html xmlns:m='http://www.w3.org/1998/Math/MathML'><body><p><m:math><m:mi>a</m:mi></m:math></p>"
      "<mml:math xmlns:mml='http://www.w3.org/1998/Math/MathML'><mml:mi>b</mml:mi><mi>c</mi><m:mi>d</m:mi>"
      "</mml:math></body></html>";
  struct Case {
    int number;
    bool ok;
    const char* shapeAndWarnings;
  };
  // clang-format off
  const Case cases[] = {
      {1, true, "\"a\""},
      {2, true, "\"b\" \"c\"The Tag is not supported. Ignored. : m:mi\n"},
      {3, false, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    const MathMLReadResult r = ReadMathMLText(page, MathMLTarget(1, 960, c.number));
    EXPECT_EQ(r.ok, c.ok) << c.number;
    EXPECT_EQ(r.shape + r.warnings, c.shapeAndWarnings) << c.number;
    if (!c.ok) {
      EXPECT_EQ(r.errorFunction, "CMlMathML::ReadMathML");
    }
  }
}

// Inputs the import refuses, with the error and the function that records it.
TEST(MathMLImportDriver, RefusesBadInputWithAClearError) {
  struct Case {
    const char* name;
    std::string text;
    int error;
    const char* function;
  };
  const int tooDeep = vorne::limits::kMaxFormulaNesting + 1;
  // clang-format off
  const Case cases[] = {
      {"not well-formed", "<math><mi>x</mo></math>", kMlErrorParse, "CMlXMLDocument::CreateByXML XML Exception"},
      {"no math element", "<html><p/></html>", kMlErrorIllegalMathML, "CMlMathML::ReadMathML"},
      {"empty math", "<math><mspace width='thick'/></math>", kMlErrorIllegalMathML, "CMlMathML::OutputQxf"},
      {"fraction with one part", "<math><mfrac><mi>x</mi></mfrac></math>", kMlErrorIllegalMathML,
       "CMlMathML::ReadChildNode"},
      {"script without parts", "<math><msup/></math>", kMlErrorIllegalMathML, "CMlMathML::ReadMScript"},
      {"over without a script", "<math><mover><mi>x</mi></mover></math>", kMlErrorIllegalMathML,
       "CMlMathML::ReadMUnderOver"},
      {"fence of a sign that is no delimiter", "<math><mfenced open='&#xA7;'><mi>x</mi></mfenced></math>",
       kMlErrorIllegalMathML, "CMlMathML::CreateFence"},
      {"empty delimiters that are no bra-ket", "<math><mfenced open='' close=''><mi>x</mi></mfenced></math>",
       kMlErrorIllegalMathML, "CMlMathML::CreateFence"},
      {"nesting beyond the limit", Nested("mrow", tooDeep), kMlErrorIllegalMathML,
       "CMlMathML::ReadNode: the MathML is nested too deeply (more than 100 elements)"},
      {"external entity", "<!DOCTYPE math [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><math><mi>&e;</mi></math>",
       kMlErrorIllegalMathML, "CMlMathML::OutputQxf"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string qxf = "untouched";
    EXPECT_FALSE(ImportFromMathML(c.text, qxf, MathMLTarget()));
    EXPECT_EQ(qxf, "untouched");
    const CMlError& error = *CMlSingleton<CMlError>::GetInstance();
    EXPECT_EQ(error.GetErrorCode(), c.error);
    EXPECT_EQ(error.GetFunctionName(), c.function);
  }
}

TEST(MathMLImportDriver, TableCellsAreBounded) {
  std::string row = "<mtr>";
  for (int c = 0; c < 200; ++c) row += "<mtd/>";
  row += "</mtr>";
  std::string table = "<math><mtable>";
  for (int r = 0; r < 60; ++r) table += row;
  table += "</mtable></math>";
  const MathMLReadResult r = ReadMathMLText(table);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.errorFunction, "CMlMathML::ReadMTable");
}

TEST(MathMLImportDriver, LeadingBlanksByteOrderMarkAndNamedEntities) {
  std::string qxf;
  ASSERT_TRUE(ImportFromMathML("\n \t\xEF\xBB\xBF<math><mi>&alpha;</mi><mo>&rarr;</mo></math>", qxf, MathMLTarget()));
  EXPECT_NE(qxf.find("\\S(57)"), std::string::npos) << qxf;
}

TEST(MathMLImportDriver, FormattingReachesTheLeaves) {
  const struct {
    const char* content;
    const char* dump;
  } cases[] = {
      {"<mphantom><mi>x</mi></mphantom>", "Character \"x\" {color=ffffff ci=128 font=\"QXTimes\"}\n"},
      {"<merror mathcolor='blue'><mi>e</mi></merror>", "Character \"e\" {color=ff0000 ci=128 font=\"QXTimes\"}\n"},
      {"<mstyle mathcolor='red'><mi>a</mi><mn>1</mn></mstyle>",
       "Character \"a\" {color=ff0000 ci=128 font=\"QXTimes\"}\n"
       "Character \"1\" {color=ff0000 ci=128 font=\"QXTimes\"}\n"},
      // A font name alone is what the style gives: the letter keeps no
      // formatting; a letter with a size of its own stays italic.
      {"<mi mathsize='150%'>x</mi><mi mathvariant='bold'>y</mi><mi fontfamily='Courier'>z</mi>",
       "Character \"x\" {size=18pt face=4 font=\"QXTimes\"}\nCharacter \"y\" {face=2 font=\"QXTimes\"}\n"
       "Character \"z\"\n"},
  };
  for (const auto& c : cases) {
    const MathMLReadResult r = ReadMathMLText(std::string("<math>") + c.content + "</math>");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.dump, c.dump) << c.content;
  }
}
