// The MathML export document: frame, annotations, comment, XHTML page and
// the text passes over the serialised XML.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/mathml/MathTextWriter.h"
#include "MathMLConvert/mathml/XmlForbiddenCharacters.h"
#include "MathMLConvert/tests/MathmlExportSupport.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "MathMLConvert/tree/CMlSpace.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlUnicode.h"
#include "MathMLConvert/xml/CMlXMLDocument.h"

using namespace mathml_test;
using vorne::mathml::kMathMLNamespace;
using vorne::mathml::MathMLDocumentTexts;

namespace {

TEST(MathmlExportDocument, BareMathElementWithoutTexts) {
  auto root = NewRoot();
  AddText(root.get(), "x");
  EXPECT_EQ(Export(*root, st_export_param{}), "<math><semantics><mstyle><mi>x</mi></mstyle></semantics></math>");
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
            "<math><semantics><mstyle><mspace/></mstyle><annotation encoding=\"TeX\">x^2"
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
  root->AddChild(new CMlScript(99));  // a script kind the writer has no form of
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
      // A page is read as XML: its math is in the MathML namespace whatever
      // the mode asked for a bare equation.
      const std::string bodyStart =
          std::string("<body>\n\n") + (*comment ? "<!-- generator -->\n" : "") +
          (mode == 1 ? "<m:math xmlns:m=" : "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"");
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

// The two ampersand passes as they were first written: replaced in place and
// searched again a fixed step after each replacement's start. The one-pass
// form must give the same bytes for every text.
void ReplaceInPlaceBefore(std::string& text, const std::string& from, const std::string& to, std::size_t bound,
                          std::size_t step) {
  for (std::size_t at = text.find(from); at != std::string::npos && at < bound; at = text.find(from, at + step)) {
    text.replace(at, from.size(), to);
    if (bound != std::string::npos) bound -= from.size() - to.size();
  }
}

std::size_t FirstAnnotationOf(const std::string& text) {
  return std::min(text.find("<annotation encoding="), text.find("<m:annotation encoding="));
}

std::string AmpersandPassesInPlace(std::string text) {
  ReplaceInPlaceBefore(text, "&amp;#x", "&#x", FirstAnnotationOf(text), 3);
  ReplaceInPlaceBefore(text, "&amp;", "&", FirstAnnotationOf(text), 2);
  return text;
}

TEST(MathmlExportDocument, AmpersandPassesInOneGoMatchReplacingInPlace) {
  const std::string longRun = [] {
    std::string run;
    for (int i = 0; i < 500; ++i) run += i % 3 == 0 ? "&amp;#x2211;" : (i % 3 == 1 ? "&amp;amp;" : "x&amp;");
    return run;
  }();
  const char* const texts[] = {
      "",
      "&",
      "&amp;",
      "&amp;&amp;",
      "&amp;&amp;&amp;",
      "&amp;amp;&amp;amp;",
      "&amp;#x41;&amp;#x42;",
      "&amp;#x&amp;#x",
      "&amp;&amp;#x41;",
      "&amp;#x41;&amp;&amp;",
      "x&amp;y&amp;",
      "&amp",
      "&amp;#",
      "<mi>&amp;</mi><annotation encoding=\"TeX\">&amp;&amp;#x41;</annotation>",
      "<m:mi>&amp;&amp;</m:mi><m:annotation encoding=\"Quorvitex\">&amp;</m:annotation>&amp;",
      "&amp;<annotation encoding=\"TeX\">",
      "<annotation encoding=\"TeX\">&amp;</annotation>",
      "&amp;&lt;&gt;&quot;\xF0\x9D\x91\x8E&amp;",
      "&amp;#x41;&amp;#x42;&amp;<annotation encoding=\"TeX\">&amp;#x43;&amp;</annotation>",
      "&amp;#x41;&amp;<m:annotation encoding=\"TeX\">&amp;</m:annotation><annotation encoding=\"Q\">&amp;</annotation>",
  };
  for (const char* text : texts)
    EXPECT_EQ(vorne::mathml::ReplaceAmpUnicode(text), AmpersandPassesInPlace(text)) << text;
  EXPECT_EQ(vorne::mathml::ReplaceAmpUnicode(longRun), AmpersandPassesInPlace(longRun));
}

TEST(MathmlExportDocument, RemoveRootWithoutEitherTag) {
  struct Case {
    const char* text;
    int mode;
    const char* kept;
  };
  const Case cases[] = {
      {"", 0, ""},
      {"<root/>", 0, "<root/>"},
      {"</math><math>x", 0, "<math>x"},
      {"<root><math>x", 0, "<math>x"},
      {"<math/>tail</math>", 0, "<math/>tail</math>"},
      {"<root><math>x</math></root>", 1, "<root><math>x</math></root>"},
  };
  for (const Case& c : cases) EXPECT_EQ(vorne::mathml::RemoveRoot(c.text, c.mode), c.kept) << c.text;
}

// Characters the serialiser and the ampersand passes each have rules for,
// in a token and in an annotation (UTF-8 as it stands).
TEST(MathmlExportDocument, TrickyCharactersKeepTheirMeaning) {
  struct Case {
    const char* text;
    std::uint32_t code;      // a Unicode node instead of the text when nonzero
    const char* token;       // what the equation part holds
    const char* annotation;  // the TeX annotation as written
  };
  const Case cases[] = {
      {"\"", 0, "<mo>\"</mo>", "\""},
      {"'", 0, "<mo>'</mo>", "'"},
      {"<", 0, "<mo>&lt;</mo>", "&lt;"},
      {">", 0, "<mo>&gt;</mo>", "&gt;"},
      {"&", 0, "<mo>&amp;</mo>", "&amp;"},
      {"&amp;", 0, "<mo>&amp;</mo><mi>a</mi><mi>m</mi><mi>p</mi><mo>;</mo>", "&amp;amp;"},
      {"\xF0\x9D\x91\x8E", 0x1D44E, "<mi>&#x1d44e;</mi>", "\xF0\x9D\x91\x8E"},
  };
  for (const Case& c : cases) {
    auto root = NewRoot();
    if (c.code != 0)
      root->AddChild(new CMlUnicode(c.code, 0));
    else
      AddText(root.get(), c.text);
    const std::string out = Export(*root, st_export_param{}, {"", "", c.text});
    EXPECT_NE(out.find(c.token), std::string::npos) << c.text << "\n" << out;
    EXPECT_NE(out.find(std::string("<annotation encoding=\"TeX\">") + c.annotation + "</annotation>"),
              std::string::npos)
        << c.text << "\n"
        << out;
    if (HaveXmllint()) {
      EXPECT_TRUE(WellFormedAndValid(out, 0)) << out;
    }
  }
}

TEST(MathmlExportDocument, LongAnnotationAndEmptyEquationInOneDocument) {
  std::string annotation;
  for (int i = 0; i < 4000; ++i) annotation += "a&b<c>\"";
  auto root = NewRoot();
  const std::string out = Export(*root, st_export_param{}, {"", annotation, ""});
  std::string escaped;
  for (int i = 0; i < 4000; ++i) escaped += "a&amp;b&lt;c&gt;\"";
  EXPECT_EQ(out, "<math><semantics><mstyle><mspace/></mstyle><annotation encoding=\"Quorvitex\">" + escaped +
                     "</annotation></semantics></math>");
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

// Every character XML forbids, however the equation came to hold it, is
// written as '?' with a warning: the document always parses.
TEST(MathmlExportDocument, CharactersXmlForbidsAreReplacedAndSaid) {
  std::vector<std::uint32_t> forbidden = {0xFFFE, 0xFFFF, 0xD800};
  for (std::uint32_t code = 0; code < 0x20; ++code)
    if (code != '\t' && code != '\n' && code != '\r') forbidden.push_back(code);
  for (const std::uint32_t code : forbidden) {
    SCOPED_TRACE(code);
    ResetRecords();
    auto root = NewRoot();
    AddText(root.get(), "x");
    root->AddChild(new CMlUnicode(code, 0));
    std::string out = Export(*root, st_export_param{});
    std::string first;
    EXPECT_EQ(vorne::mathml::ReplaceForbiddenXmlCharacters(out, first), 0u) << out;
    if (code >= 0xD800) {
      EXPECT_NE(out.find("<mo>?</mo>"), std::string::npos) << out;
      EXPECT_NE(Warnings().find("Converted to '?'"), std::string::npos) << Warnings();
    }
    if (HaveXmllint()) {
      EXPECT_TRUE(XmllintAccepts(out, false)) << out;
    }
  }
  // Allowed characters pass untouched, raw or referred to.
  std::string first;
  std::string allowed = "&#x9;&#xd7ff;&#xe000;&#xfffd;&#x10000;&#65;\t\xEF\xBF\xBD&amp;#x1;";
  const std::string kept = allowed;
  EXPECT_EQ(vorne::mathml::ReplaceForbiddenXmlCharacters(allowed, first), 0u);
  EXPECT_EQ(allowed, kept);
  std::string raw = "a\xEF\xBF\xBE\x01&#8;&#x110000;b";
  EXPECT_EQ(vorne::mathml::ReplaceForbiddenXmlCharacters(raw, first), 4u);
  EXPECT_EQ(raw, "a????b");
  EXPECT_EQ(first, "U+FFFE");
  // The writer's text holds no raw forbidden character: its references alone are replaced.
  std::string references = allowed + "&#8;&#x110000;b";
  EXPECT_EQ(vorne::mathml::ReplaceForbiddenCharacterReferences(references, first), 2u);
  EXPECT_EQ(references, kept + "??b");
  EXPECT_EQ(first, "U+0008");
}

// The size of an equation is stated relative to the page's text, and only
// where it differs from the size a formula without one is set in.
TEST(MathmlExportDocument, EquationSizeFollowsThePage) {
  struct Case {
    double size;
    const char* unit;
    const char* top;  // the top style as written
  };
  const Case cases[] = {
      {12, "pt", "<mstyle>"},
      {24, "pt", "<mstyle mathsize=\"200%\">"},
      {3.5, "mm", "<mstyle mathsize=\"82.7%\">"},
      {14, "q", "<mstyle mathsize=\"82.7%\">"},
      {1.5, "em", "<mstyle mathsize=\"1.5em\">"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    auto root = NewRoot();
    CMlAttribute attribute = root->GetAttribute();
    attribute.m_dSize = c.size;
    attribute.m_strSizeUnit = c.unit;
    root->SetAttribute(attribute);
    AddText(root.get(), "x");
    const std::string out = Export(*root, st_export_param{});
    EXPECT_NE(out.find(c.top), std::string::npos) << out;
  }
}

// The export's math text written in one pass must be, byte for byte, the
// XML writer's text after the ampersand passes and the forbidden-reference
// pass; what it leaves to them it refuses.
// A math element as the export builds it: a token holding the text, an
// attribute holding it too, and an annotation holding it after them.
struct MathTextDocument {
  CMlXMLDocument document;
  CMlXMLElement math;

  MathTextDocument(const std::string& prefix, std::string_view text) {
    if (!prefix.empty()) document.SetPrefix(prefix);
    document.CreateByRoot("root", "");
    CMlXMLElement root = document.GetRootElement();
    math = document.AppendElement(root, "math");
    CMlXMLElement semantics = document.AppendElement(math, "semantics");
    CMlXMLElement token = document.AppendElement(semantics, "mi");
    token.SetAttribute("alttext", text);
    document.AppendTextNode(token, std::string(text));
    CMlXMLElement annotation = document.AppendElement(semantics, "annotation");
    annotation.SetAttribute("encoding", "TeX");
    document.AppendTextNode(annotation, std::string(text));
    document.AppendTextNode(document.AppendElement(semantics, "mo"), std::string(text));
  }
};

struct PassedMathText {
  std::string text;
  vorne::mathml::ForbiddenReferences forbidden;
};

PassedMathText MathTextBySeparatePasses(CMlXMLDocument& document, const CMlXMLElement& math) {
  PassedMathText passed;
  passed.text = vorne::mathml::ReplaceAmpUnicode(document.GetElementXML(math));
  passed.forbidden.count = vorne::mathml::ReplaceForbiddenCharacterReferences(passed.text, passed.forbidden.first);
  return passed;
}

bool MathTextInOneGo(const CMlXMLElement& math, std::string& room, PassedMathText& written) {
  std::string_view text;
  if (!vorne::mathml::WriteMathText(*math.GetStore(), math.GetStoreIndex(), room, text, written.forbidden))
    return false;
  written.text = std::string(text);
  return true;
}

TEST(MathmlExportDocument, MathTextMatchesTheSeparatePasses) {
  const char* const texts[] = {
      "",
      "x",
      "&",
      "&&",
      "&&&",
      "&&&&x",
      "a&b&",
      "&amp;",
      "&amp;&",
      "&#x41;",
      "&&#x41;",
      "&#x41;&",
      "&#x41;&&#x42;",
      "&#x",
      "&#",
      "&#x2061;x&#xa0;",
      "&#65;",
      "&#X41;",
      "&#x0;",
      "&#0;",
      "&#X1;a",
      "&&#x1;",
      "&&#1;",
      "&#xD800;&#xFFFE;&#x110000;",
      "&#x00000000000000041;",
      "&#x41",
      "<>\"'\t\n\r",
      "&<&>&\r&\"",
      "\xC3\xA9&\xF0\x9D\x91\x8E&#x1d44e;",
      "annotation encoding=",
      "<annotation encoding=\"TeX\">&",
  };
  std::string room;
  for (const std::string prefix : {"", "m"}) {
    for (const char* text : texts) {
      MathTextDocument built(prefix, text);
      const PassedMathText expected = MathTextBySeparatePasses(built.document, built.math);
      PassedMathText written;
      ASSERT_TRUE(MathTextInOneGo(built.math, room, written)) << text;
      EXPECT_EQ(written.text, expected.text) << text;
      EXPECT_EQ(written.forbidden.count, expected.forbidden.count) << text;
      EXPECT_EQ(written.forbidden.first, expected.forbidden.first) << text;
    }
  }
}

// What the XML writer refuses (it then gives no text) or what a pass could
// read across two nodes is left to the separate passes.
TEST(MathmlExportDocument, MathTextRefusesWhatItLeavesToThePasses) {
  struct Case {
    const char* name;
    void (*build)(CMlXMLDocument&, CMlXMLElement&);
  };
  const Case cases[] = {
      {"two texts side by side",
       [](CMlXMLDocument& d, CMlXMLElement& mi) {
         d.AppendTextNode(mi, "&");
         d.AppendTextNode(mi, "#x0;");
       }},
      {"a comment",
       [](CMlXMLDocument& d, CMlXMLElement& mi) {
         CMlXMLComment comment = d.CreateComment("<annotation encoding=");
         mi.AppendChild(comment);
       }},
      {"an entity reference",
       [](CMlXMLDocument& d, CMlXMLElement& mi) {
         CMlXMLEntityReference reference = d.CreateEntityReference("amp");
         mi.AppendChild(reference);
       }},
      {"a control character", [](CMlXMLDocument& d, CMlXMLElement& mi) { d.AppendTextNode(mi, "\x01"); }},
      {"U+FFFF", [](CMlXMLDocument& d, CMlXMLElement& mi) { d.AppendTextNode(mi, "\xEF\xBF\xBF"); }},
      {"U+FFFE in an attribute", [](CMlXMLDocument& d, CMlXMLElement& mi) { mi.SetAttribute("a", "\xEF\xBF\xBE"); }},
  };
  std::string room;
  for (const Case& c : cases) {
    CMlXMLDocument document;
    document.CreateByRoot("root", "");
    CMlXMLElement root = document.GetRootElement();
    CMlXMLElement math = document.AppendElement(root, "math");
    CMlXMLElement mi = document.AppendElement(math, "mi");
    c.build(document, mi);
    PassedMathText written;
    written.forbidden.count = 1;
    EXPECT_FALSE(MathTextInOneGo(math, room, written)) << c.name;
    EXPECT_EQ(written.forbidden.count, 1u) << c.name;
  }
}

// The room is the caller's and kept: a shorter text written into room a
// longer one left is the shorter text alone.
TEST(MathmlExportDocument, MathTextWritesAgainIntoRoomAnotherTextLeft) {
  std::string room;
  PassedMathText written;
  MathTextDocument longer("", "a long text of many characters & more");
  ASSERT_TRUE(MathTextInOneGo(longer.math, room, written));
  const std::size_t roomLeft = room.size();
  MathTextDocument shorter("", "x");
  ASSERT_TRUE(MathTextInOneGo(shorter.math, room, written));
  EXPECT_EQ(written.text, MathTextBySeparatePasses(shorter.document, shorter.math).text);
  EXPECT_EQ(room.size(), roomLeft);
}

}  // namespace
