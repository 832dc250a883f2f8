// Bold and italic runs of text: what the LaTeX reader makes of the face
// commands and declarations inside text, and how the MathML and LaTeX
// writers show the runs, each reading back to the same equation.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/tests/MathmlExportSupport.h"
#include "MathMLConvert/tests/QxfReaderTestText.h"

namespace {

using mathml_test::Warnings;

// An imported equation text with the test's setting rows: an import leaves
// the settings to the document.
std::string WithTestSettings(const std::string& qxf) {
  const std::size_t box = qxf.find("\\B", qxf.find("\\CONTENT"));
  if (box == std::string::npos) return "(no content)";
  std::string content = qxf.substr(box, qxf.rfind('}') - box);
  while (!content.empty() && (content.back() == '\n' || content.back() == '\r')) content.pop_back();
  return QxfText(content);
}

std::string ImportedLatex(const std::string& latex) {
  std::string qxf, handedBackText;
  bool handedBack = false;
  if (!ImportFromLatex(latex, qxf, {}, handedBack, handedBackText)) return "(not read)";
  return WithTestSettings(qxf);
}

// The MathML between the formula's outer mstyle tags.
std::string MathMLBody(const std::string& qxf) {
  std::string out, comment, qxfAnnotation, texAnnotation;
  if (!ExportToMathML(qxf, out, {}, comment, qxfAnnotation, texAnnotation)) return "(not written)";
  const std::size_t open = out.find("<mstyle>");
  const std::size_t close = out.rfind("</mstyle>");
  if (open == std::string::npos || close == std::string::npos) return out;
  return out.substr(open + 8, close - open - 8);
}

std::string LatexBody(const std::string& qxf) {
  st_export_param_ltx param;
  std::string out, comment, qxfAnnotation, texAnnotation;
  if (!ExportToLatex(qxf, out, param, comment, qxfAnnotation, texAnnotation)) return "(not written)";
  std::string body;
  for (char c : out)
    if (c != '$' && c != '\r' && c != '\n') body += c;
  return body;
}

// The equation's content, the part a round trip must keep.
std::string Content(const std::string& qxf) {
  const std::size_t at = qxf.find("\\CONTENT");
  return at == std::string::npos ? "(no content)" : qxf.substr(at);
}

struct FaceCase {
  const char* latex;
  const char* mathml;    // the MathML written
  const char* written;   // the LaTeX written
  const char* warnings;  // of the reading
};

constexpr const char* kBold = R"(style="font-weight:bold")";
constexpr const char* kItalic = R"(style="font-style:italic")";

// clang-format off
const FaceCase kFaceCases[] = {
    {R"(\text{a \textbf{b} \textit{c}})",
     "<mtext>a&#xa0;</mtext><mtext BOLD>b</mtext><mtext>&#xa0;</mtext><mtext ITALIC>c</mtext>",
     R"(\mbox{a}\mbox{ }\mbox{\textbf{b}}\mbox{ }\mbox{\textit{c}})", ""},
    {R"(\text{\bf x})", "<mtext BOLD>x</mtext>", R"(\mbox{\textbf{x}})", ""},
    {R"(\text{\emph{y}})", "<mtext ITALIC>y</mtext>", R"(\mbox{\textit{y}})", ""},
    // Emphasis in italic text is upright; a bold command keeps the shape.
    {R"(\text{\itshape a\emph{b}\textbf{c}})",
     R"(<mtext ITALIC>a</mtext><mtext>b</mtext><mtext style="font-weight:bold;font-style:italic">c</mtext>)",
     R"(\mbox{\textit{a}}\mbox{b}\mbox{\textbf{\textit{c}}})", ""},
    // A declaration amid the text switches what follows it in its group.
    {R"(\text{a{\bf b}c\it d})", "<mtext>a</mtext><mtext BOLD>b</mtext><mtext>c</mtext><mtext ITALIC>d</mtext>",
     R"(\mbox{a}\mbox{\textbf{b}}\mbox{c}\mbox{\textit{d}})", ""},
    // The quotes of text are characters of its run, in its face, and are
    // written back as the quotes LaTeX's text makes them of.
    {R"(\text{\it ``a''})", "<mtext ITALIC>\xE2\x80\x9C" "a\xE2\x80\x9D</mtext>",
     R"(\mbox{\textit{``}}\mbox{\textit{a}}\mbox{\textit{''}})", ""},
    // A family or shape the equation has no face for: the text stays, the
    // loss is said.
    {R"(\text{a\textsf{b}\sc c})", "<mtext>abc</mtext>", R"(\mbox{a}\mbox{b}\mbox{c})",
     "The Command was ignored : \\textsf\nThe Command was ignored : \\sc\n"},
};
// clang-format on

std::string WithFaces(std::string text) {
  for (const auto& [name, value] : {std::pair{"BOLD", kBold}, std::pair{"ITALIC", kItalic}})
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at))
      text.replace(at, std::string(name).size(), value);
  return text;
}

TEST(TextFaces, ReadWrittenAndReadBack) {
  for (const FaceCase& c : kFaceCases) {
    SCOPED_TRACE(c.latex);
    const std::string qxf = ImportedLatex(c.latex);
    EXPECT_EQ(Warnings(), c.warnings);
    EXPECT_EQ(MathMLBody(qxf), WithFaces(c.mathml));
    const std::string written = LatexBody(qxf);
    EXPECT_EQ(written, c.written);
    // What the LaTeX writer wrote reads back to the same equation.
    EXPECT_EQ(Content(ImportedLatex(written)), Content(qxf));
  }
}

// MathML's faces of text read back as the same faces.
TEST(TextFaces, MathMLFacesReadBack) {
  for (const char* latex : {R"(\text{a \textbf{b} \textit{c} \textbf{\textit{d}}})", R"(\text{\it ``a''})"}) {
    SCOPED_TRACE(latex);
    const std::string mathml = MathMLBody(ImportedLatex(latex));
    std::string qxf;
    ASSERT_TRUE(ImportFromMathML("<math>" + mathml + "</math>", qxf, {}));
    EXPECT_EQ(MathMLBody(WithTestSettings(qxf)), mathml);
  }
}

}  // namespace
