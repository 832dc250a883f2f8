// The MathML export document: frame, annotations, comment, XHTML page and
// the text passes over the serialised XML.
#include <gtest/gtest.h>

#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tests/MathmlExportSupport.h"
#include "MathMLConvert/tree/CMlSpace.h"
#include "MathMLConvert/tree/CMlSymbol.h"

using namespace mathml_test;
using vorne::mathml::kMathMLNamespace;
using vorne::mathml::MathMLDocumentTexts;

namespace {

TEST(MathmlExportDocument, BareMathElementWithoutTexts) {
  auto root = NewRoot();
  AddText(root.get(), "x");
  EXPECT_EQ(Export(*root, st_export_param{}),
            "<math><semantics><mstyle mathsize=\"12.0pt\"><mi>x</mi></mstyle></semantics></math>");
}

TEST(MathmlExportDocument, AnnotationsInOrderAndEscapedUntouched) {
  for (int mode : {0, 1, 2}) {
    auto root = NewRoot();
    AddText(root.get(), "a&b");
    root->AddChild(new CMlSymbol(450, 0));
    st_export_param param;
    param.namespaceMode = static_cast<std::int16_t>(mode);
    const std::string out = Export(*root, param, {"", "QXF&data", "a &#x41; & b"});
    const std::string p = mode == 1 ? "m:" : "";
    EXPECT_NE(out.find("<" + p + "annotation encoding=\"Quorvitex\">QXF&amp;data</" + p + "annotation><" + p +
                       "annotation encoding=\"TeX\">a &amp;#x41; &amp; b</" + p + "annotation></" + p + "semantics>"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("<" + p + "mi>a</" + p + "mi><" + p + "mo>&amp;</" + p + "mo><" + p + "mi>b</" + p + "mi><" + p +
                       "mo>&#x2211;</" + p + "mo>"),
              std::string::npos)
        << out;
    if (HaveXmllint()) {
      EXPECT_TRUE(WellFormedAndValid(out, mode)) << out;
    }
  }
}

TEST(MathmlExportDocument, OnlyTexAnnotation) {
  auto root = NewRoot();
  const std::string out = Export(*root, st_export_param{}, {"", "", "x^2"});
  EXPECT_EQ(out,
            "<math><semantics><mstyle mathsize=\"12.0pt\"><mspace/></mstyle><annotation encoding=\"TeX\">x^2"
            "</annotation></semantics></math>");
}

TEST(MathmlExportDocument, CommentAheadAndMadeSafe) {
  auto root = NewRoot();
  const std::string out = Export(*root, st_export_param{}, {"made -- by us-", "", ""});
  EXPECT_EQ(out.substr(0, out.find('\n') + 1), "<!-- made - - by us-  -->\n");
  if (HaveXmllint()) {
    EXPECT_TRUE(WellFormedAndValid(out, 0));
  }
}

TEST(MathmlExportDocument, NamespaceModes) {
  auto root = NewRoot();
  st_export_param param;
  param.namespaceMode = 3;
  EXPECT_EQ(Export(*root, param).substr(0, 16), "<math><semantics");
  param.namespaceMode = 1;
  EXPECT_EQ(Export(*root, param).rfind("<m:math xmlns:m=\"" + std::string(kMathMLNamespace) + "\">", 0), 0u);
}

TEST(MathmlExportDocument, FormatOptionIndents) {
  auto root = NewRoot();
  AddText(root.get(), "x");
  st_export_param param;
  param.serializerOption = 1;
  const std::string pretty = Export(*root, param);
  EXPECT_NE(pretty.find('\n'), std::string::npos);
  EXPECT_EQ(pretty.rfind("</math>"), pretty.size() - 7);
  param.serializerOption = 2;
  EXPECT_EQ(Export(*root, param).find('\n'), std::string::npos);
}

TEST(MathmlExportDocument, FailingWriterLeavesOutputUnchanged) {
  auto root = NewRoot();
  root->AddChild(new CMlSpace(999));
  std::string out = "earlier";
  EXPECT_FALSE(vorne::mathml::OutputMathMLDocument(*root, st_export_param{}, {"c", "q", "t"}, out));
  EXPECT_EQ(out, "earlier");
}

TEST(MathmlExportDocument, XhtmlPageWithLocalMathJax) {
  for (int mode : {0, 1, 2}) {
    for (const char* comment : {"", "generator"}) {
      auto root = NewRoot();
      AddText(root.get(), "x");
      st_export_param param;
      param.xhtmlPage = 1;
      param.namespaceMode = static_cast<std::int16_t>(mode);
      const std::string out = Export(*root, param, {comment, "", ""});
      EXPECT_EQ(out.rfind("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1 plus MathML 2.0//EN\"  \"", 0), 0u);
      EXPECT_NE(out.find("src=\"/usr/share/javascript/mathjax/MathJax.js?config=TeX-AMS-MML_HTMLorMML\"></script>"),
                std::string::npos);
      EXPECT_EQ(out.find("http://cdn"), std::string::npos);
      EXPECT_NE(out.find("<title>Quorvitex Equation - "), std::string::npos);
      const std::string bodyStart =
          std::string("<body>\n\n") + (*comment ? "<!-- generator -->\n" : "") + (mode == 1 ? "<m:math" : "<math");
      EXPECT_NE(out.find(bodyStart), std::string::npos) << out;
      const std::string end = (mode == 1 ? "</m:math>" : "</math>") + std::string("\n\n</body>\n</html>\n");
      EXPECT_EQ(out.substr(out.size() - end.size()), end);
      if (HaveXmllint()) {
        // Valid against the XHTML plus MathML DTD (found through the XML
        // catalogue); that DTD reads prefixed MathML only when told so in an
        // internal subset, so the prefixed page is checked for form alone.
        EXPECT_TRUE(XmllintAccepts(out, mode != 1)) << out;
      }
    }
  }
}

TEST(MathmlExportDocument, MathJaxFolderIsASettingAndEscaped) {
  vorne::mathml::SetMathJaxFolder("/opt/mj\"&<x");
  auto root = NewRoot();
  st_export_param param;
  param.xhtmlPage = 1;
  const std::string out = Export(*root, param);
  vorne::mathml::SetMathJaxFolder(vorne::mathml::kDefaultMathJaxFolder);
  EXPECT_NE(out.find("src=\"/opt/mj&quot;&amp;&lt;x/MathJax.js?config="), std::string::npos) << out;
}

TEST(MathmlExportDocument, AmpersandPassStopsAtTheAnnotations) {
  EXPECT_EQ(vorne::mathml::ReplaceAmpUnicode("<mi>&amp;#x41;&amp;amp;</mi><annotation encoding=\"TeX\">&amp;#x41;&amp;"
                                             "</annotation>"),
            "<mi>&#x41;&amp;</mi><annotation encoding=\"TeX\">&amp;#x41;&amp;</annotation>");
  EXPECT_EQ(vorne::mathml::ReplaceAmpUnicode("&amp;amp;&amp;#x2211;"), "&amp;&#x2211;");
}

TEST(MathmlExportDocument, RemoveRootKeepsExactlyTheMathElement) {
  EXPECT_EQ(vorne::mathml::RemoveRoot("<root><math><!-- </math> --></math></root>", 0),
            "<math><!-- </math> --></math>");
  EXPECT_EQ(vorne::mathml::RemoveRoot("<root><m:math/></root>", 1), "<m:math/></root>");
}

TEST(MathmlExportDocument, ControlCharactersNeverBreakTheDocument) {
  auto root = NewRoot();
  AddText(root.get(), std::string("a\x01"
                                  "b")
                          .c_str());
  const std::string out = Export(*root, st_export_param{}, {"c\x02", "q\x03", "t"});
  EXPECT_EQ(out.find('\x01'), std::string::npos);
  if (HaveXmllint()) {
    EXPECT_TRUE(WellFormedAndValid(out, 0)) << out;
  }
}

}  // namespace
