// The document frame and the embedded equation data: what every SVG carries
// and how the data is found again.
#include "export/svg/SvgGenerator.h"
#include "export/tests/svg/SvgTestSupport.h"

#include "model/qxf/QxfWriter.h"

namespace svg::test {
namespace {

// Tests the equation data an SVG carries, first with the comment reader alone on hand-written
// strings, then with whole exports. Export turns equation text into SVG and folds a failed load or
// a failed export into an empty string, so the tests that parse a document need a non-empty one
// first. From there a document is either parsed as XML to look at its frame, or passed to
// QxfTextFromSvg to get the equation text back. Texts from two writings are compared only after
// WithoutDate has cut the date from both.
std::string Linear() { return Slurp(fs::path(VORNE_SOURCE_DIR) / "examples" / "01-linear.qxf"); }

// The text without its writing date, which changes from one writing to the next.
std::string WithoutDate(std::string text) {
  const std::size_t at = text.find("\\DATE(");
  // The count takes in the closing parenthesis: in "a\DATE(x)b" the match is at 1 and the
  // parenthesis at 8, so 8 characters go and "ab" is left.
  if (at != std::string::npos) text.erase(at, text.find(')', at) - at + 1);
  return text;
}

std::string Export(const std::string& qxf, const SvgOptions& options = SvgOptions{}) {
  auto eqn = LoadEquation(qxf);
  if (!eqn) return {};
  return epsf_save_svg(eqn.get(), options).value_or("");
}

// The marker must match in case, stand at the very start of the comment, and the comment must be a
// direct child of the root in a document that parses. An empty payload still counts as found.
TEST(SvgDataComment, FirstRootCommentBeginningWithTheMarkerWins) {
  const struct {
    const char* svg;
    bool found;
    const char* data;
  } cases[] = {
      {"<svg><!--other--><!--QXFDATAabc--></svg>", true, "abc"},
      {"<svg><!--QXFDATAone--><!--QXFDATAtwo--></svg>", true, "one"},
      {"<svg><!--qxfdataabc--></svg>", false, ""},
      {"<svg><!-- QXFDATAabc--></svg>", false, ""},
      {"<svg><!--QXFDATA--></svg>", true, ""},
      {"<svg><g><!--QXFDATAabc--></g></svg>", false, ""},
      {"<!--QXFDATAabc--><svg/>", false, ""},
      {"<svg><!--QXFDATAabc-->", false, ""},
  };
  for (const auto& c : cases) {
    // The preset value shows that a failed search leaves the caller's string as it was, which an
    // empty string could not tell from a found but empty payload.
    std::string data = "unchanged";
    EXPECT_EQ(svg_generator::getQxfDataFromSVG(c.svg, data), c.found) << c.svg;
    EXPECT_EQ(data, c.found ? std::string(c.data) : std::string("unchanged")) << c.svg;
  }
}

TEST(SvgDataComment, ReadingNeverFetchesExternalEntities) {
  std::string data;
  const bool found = svg_generator::getQxfDataFromSVG(
      "<!DOCTYPE svg [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><svg><!--QXFDATAa-->&x;</svg>", data);
  // Either outcome passes, since a parser may reject the document for its entity. If the data is
  // reported as found, it must be the comment's one character with nothing from the entity added.
  if (found) {
    EXPECT_EQ(data, "a");
  }
}

TEST(SvgDocument, RootCarriesDataCommentFirstThenGlyphsThenDrawing) {
  const std::string svg = Export(Linear());
  ASSERT_FALSE(svg.empty());
  // Searching backwards from position 0 can match only at position 0, so this is a test for a
  // prefix.
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);
  CMlXMLDocument doc;
  ASSERT_TRUE(doc.CreateByXML(svg));
  CMlXMLElement root = doc.GetRootElement();
  EXPECT_EQ(root.GetNodeName(), "svg");
  EXPECT_EQ(root.GetAttrValue("xmlns"), "http://www.w3.org/2000/svg");
  std::vector<CMlXMLNode> children;
  CMlXMLNodeList list = root.GetNodeList();
  // Line breaks between elements can parse as text nodes. Leaving them out makes the indexes below
  // count only the comment and the elements.
  for (int i = 0; i < list.GetLength(); ++i)
    if (list.GetItem(i).GetNodeType() != kXmlNodeText) children.push_back(list.GetItem(i));
  ASSERT_GE(children.size(), 3u);
  EXPECT_EQ(children[0].GetNodeType(), kXmlNodeComment);
  EXPECT_EQ(children[0].GetNodeValue().rfind("QXFDATAQXF.", 0), 0u);
  EXPECT_EQ(children[1].GetNodeName(), "defs");
  EXPECT_EQ(children[2].GetNodeName(), "use");
}

TEST(SvgDocument, OptionsDecideHeaderAndLineBreaks) {
  SvgOptions plain;
  plain.addXmlHeader = false;
  plain.formatAndIndent = false;
  const std::string svg = Export(Linear(), plain);
  ASSERT_FALSE(svg.empty());
  EXPECT_EQ(svg.rfind("<svg", 0), 0u);
  // The search covers the data comment too, so the embedded text may not be broken into lines
  // either.
  EXPECT_EQ(svg.find('\n'), std::string::npos);
}

TEST(SvgDocument, ExportScaleSetsOnlyTheOuterSize) {
  SvgOptions twice;
  twice.exportRatePercent = 200;
  CMlXMLDocument once, doubled;
  ASSERT_TRUE(once.CreateByXML(Export(Linear())));
  ASSERT_TRUE(doubled.CreateByXML(Export(Linear(), twice)));
  EXPECT_EQ(once.GetRootElement().GetAttrValue("viewBox"), doubled.GetRootElement().GetAttrValue("viewBox"));
  // The conversion stops at the first character that is not part of the number, so a unit after
  // the width does no harm.
  const double w1 = std::stod(once.GetRootElement().GetAttrValue("width"));
  const double w2 = std::stod(doubled.GetRootElement().GetAttrValue("width"));
  // The slack is for rounding: were widths written to three decimals, doubling w1 could add 0.001
  // and w2 another 0.0005.
  EXPECT_NEAR(w2, 2 * w1, 0.002);
}

TEST(SvgDocument, EquationTextReadBackEqualsTheEquationsText) {
  for (const fs::path& file : ExampleFiles()) {
    auto eqn = LoadEquation(Slurp(file));
    ASSERT_TRUE(eqn) << file;
    HString text;
    // The expected text is written before the export, so it comes from the equation as loaded and
    // not as the export leaves it.
    qxf::QxfWriter(*eqn).eq_save_all(text);
    const std::string expected(text.text(), static_cast<std::size_t>(text.length()));
    const short rate = eqn->m_ViewRate;
    std::optional<std::string> svg = epsf_save_svg(eqn.get(), SvgOptions{});
    ASSERT_TRUE(svg) << file;
    EXPECT_EQ(eqn->m_ViewRate, rate) << "the equation keeps its own view rate";
    std::optional<std::string> back = QxfTextFromSvg(*svg);
    ASSERT_TRUE(back) << file;
    EXPECT_EQ(WithoutDate(*back), WithoutDate(expected)) << file;
  }
}

// An equation dropped after the export need not be laid out again at its own
// rate; the document is the same either way.
TEST(SvgDocument, EquationLeftAtTheExportRateGivesTheSameDocument) {
  // Each export gets its own freshly loaded equation, because the second mode leaves its equation
  // changed.
  auto kept = LoadEquation(Linear());
  auto dropped = LoadEquation(Linear());
  ASSERT_TRUE(kept && dropped);
  const short rate = dropped->m_ViewRate;
  std::optional<std::string> restored = epsf_save_svg(kept.get(), SvgOptions{}, AfterSvg::kRestoreRate);
  std::optional<std::string> left = epsf_save_svg(dropped.get(), SvgOptions{}, AfterSvg::kLeaveAtExportRate);
  ASSERT_TRUE(restored && left);
  EXPECT_EQ(kept->m_ViewRate, rate);
  EXPECT_NE(dropped->m_ViewRate, rate) << "left at the export's rate";
  EXPECT_EQ(WithoutDate(*QxfTextFromSvg(*left)), WithoutDate(*QxfTextFromSvg(*restored)));
  // The first "-->" closes the data comment. The payload before it holds the writing date in
  // encoded form, where WithoutDate can't cut it, so the payloads are compared decoded and only
  // the rest byte by byte.
  const std::size_t dataEnd = restored->find("-->");
  ASSERT_NE(dataEnd, std::string::npos);
  EXPECT_EQ(left->substr(left->find("-->")), restored->substr(dataEnd)) << "the drawing and fonts are the same";
}

// The cases run from no document at all, through XML without data, to framed payloads that yield
// no equation. The empty payload, which getQxfDataFromSVG reports as found, is refused at this
// level.
TEST(SvgDocument, ReadingBackRefusesWhatCarriesNoEquation) {
  const char* cases[] = {"",
                         "not xml",
                         "<svg/>",
                         "<svg><!--QXFDATA--></svg>",
                         "<svg><!--QXFDATAQXF.!!!!.qxf--></svg>",
                         "<svg><!--QXFDATAQXF.0000.qxf--></svg>"};
  for (const char* c : cases) EXPECT_FALSE(QxfTextFromSvg(c)) << c;
}

TEST(SvgDocument, NoEquationGivesNothingAndAnEmptyOneStillCarriesItsData) {
  EXPECT_FALSE(epsf_save_svg(nullptr, SvgOptions{}));
  // This equation is constructed directly and not loaded from text, so the test prepares the
  // tables itself beforehand.
  vorne::PrepareEquationTables();
  CEqn empty;
  std::optional<std::string> svg = epsf_save_svg(&empty, SvgOptions{});
  ASSERT_TRUE(svg);
  EXPECT_NE(svg->find("<!--QXFDATAQXF."), std::string::npos);
  EXPECT_TRUE(QxfTextFromSvg(*svg));
}

}  // namespace
}  // namespace svg::test
