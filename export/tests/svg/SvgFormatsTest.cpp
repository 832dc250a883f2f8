#include "export/svg/SvgGenerator.h"
#include "export/tests/svg/SvgTestSupport.h"

#include <cmath>
#include <limits>

namespace svg::test {
namespace {

TEST(SvgNumbers, AttributesTakeSixSignificantDigitsAndNeverNanOrInf) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {12.0f, "12"},   {12.34375f, "12.3438"}, {0.00001f, "1e-05"}, {1234567.0f, "1.23457e+06"},
      {0.5f, "0.5"},   {1.28125f, "1.28125"},  {-0.0f, "0"},        {std::numeric_limits<float>::quiet_NaN(), "0"},
      {INFINITY, "0"}, {-INFINITY, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(svg_generator::convertToString(c.value), c.text) << c.value;
}

TEST(SvgNumbers, PathDataTakesThreeDecimalsWithoutASignOnZero) {
  EXPECT_EQ(svg_generator::PathNumber(10.1875), "10.188");
  EXPECT_EQ(svg_generator::PathNumber(-3), "-3.000");
  EXPECT_EQ(svg_generator::PathNumber(-0.0001), "0.000");
  EXPECT_EQ(svg_generator::PathNumber(std::nan("")), "0.000");
}

TEST(SvgReferences, EscapedMarkersBecomeNumericReferencesAndNothingElseChanges) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"<text>&amp;##8226;</text>", "<text>&#8226;</text>"},
      {"&amp;##1;&amp;##2;", "&#1;&#2;"},
      {"&amp;#x41;", "&amp;#x41;"},
      {"a &amp; b", "a &amp; b"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(svg_generator::ReplaceAmpUnicode(c.in), c.out) << c.in;
}

TEST(SvgColours, ColourNumbersBecomeHexTriplesFromTheEquationsTable) {
  auto eqn = LoadEquation(Slurp(fs::path(VORNE_SOURCE_DIR) / "examples" / "01-linear.qxf"));
  ASSERT_TRUE(eqn && eqn->m_ColorTable);
  COLOR_UNIT colour{};
  colour.red = 0xFFFF;
  colour.green = 0x00FF;
  colour.blue = 0x8000;
  colour.tint = 1;
  colour.uid = 200;
  colour.name[0] = 1;
  colour.name[1] = 'Q';
  ASSERT_GE(eqn->m_ColorTable->appendWithFixedUID(colour), 0);
  const int uid = colour.uid;
  svg_generator gen(eqn.get(), SvgOptions{});
  EXPECT_EQ(gen.getColorString(static_cast<unsigned>(uid)), "#ff0080");
  EXPECT_EQ(gen.getColorString(0x7FFFFFFF), "#000000");
  eqn->m_Gray = 1;
  const std::string grey = gen.getColorString(static_cast<unsigned>(uid));
  EXPECT_EQ(grey.substr(1, 2), grey.substr(3, 2));
  EXPECT_EQ(grey.substr(1, 2), grey.substr(5, 2));
  svg_generator without(nullptr, SvgOptions{});
  EXPECT_EQ(without.getColorString(1), "#000000");
}

TEST(SvgClipIds, NumberedFromZeroInCallOrder) {
  svg_generator gen(nullptr, SvgOptions{});
  EXPECT_EQ(gen.getClipID(), "clip0");
  EXPECT_EQ(gen.getClipID(), "clip1");
  EXPECT_EQ(gen.getClipID(), "clip2");
}

}  // namespace
}  // namespace svg::test

namespace svg::test {
namespace {

// The text of the one "text" element a character code gives, as serialised.
std::string SerialisedCharacter(std::uint16_t code, const std::string& family) {
  svg_generator gen(nullptr, SvgOptions{});
  CMlXMLDocument doc;
  EXPECT_TRUE(doc.CreateByRoot("svg", ""));
  CMlXMLElement root = doc.GetRootElement();
  gen.svg_char(doc, root, 1, 2, code, family, 12, 3, 0);
  const std::string xml = svg_generator::ReplaceAmpUnicode(doc.GetXML(kXmlOutputCompact));
  const std::size_t open = xml.find('>', xml.find("<text")), close = xml.find("</text>");
  return open == std::string::npos || close == std::string::npos ? std::string()
                                                                 : xml.substr(open + 1, close - open - 1);
}

TEST(SvgCharacters, TextIsWrittenAsValidXmlWhateverTheCode) {
  const struct {
    std::uint16_t code;
    const char* family;
    const char* text;
  } cases[] = {
      {'A', "Times", "A"},         {'&', "Times", "&amp;"},
      {'<', "Times", "&lt;"},      {0xA5, "Times", "&#8226;"},  // Mac OS Roman bullet in an outside font
      {0xA5, "QXa Etc", "&#165;"},                              // the program's fonts carry glyphs under their codes
      {0x01, "Times", ""},                                      // a control code XML cannot hold is left out
      {0x00, "Times", ""},         {0x1F, "QXa Etc", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SerialisedCharacter(c.code, c.family), c.text) << c.code << " " << c.family;
}

TEST(SvgCharacters, FaceBitsBecomeWeightAndStyleAndTheKeyRecordsThem) {
  svg_generator gen(nullptr, SvgOptions{});
  CMlXMLDocument doc;
  ASSERT_TRUE(doc.CreateByRoot("svg", ""));
  CMlXMLElement root = doc.GetRootElement();
  gen.svg_char(doc, root, 1, 2, 'A', "Times", 12, 3, 0);
  CMlXMLNode text = root.GetNodeList().GetItem(0);
  EXPECT_EQ(text.GetAttrValue("font-size"), "12");
  EXPECT_EQ(text.GetAttrValue("font-weight"), "bold");
  EXPECT_EQ(text.GetAttrValue("font-style"), "italic");
  EXPECT_EQ(text.GetAttrValue("fill"), "#000000");
  ASSERT_EQ(gen.UsedFonts().size(), 1u);
  EXPECT_EQ(gen.UsedFonts()[0].key, "Times-bold-italic");
  EXPECT_EQ(gen.UsedFonts()[0].codes, (std::vector<std::uint16_t>{'A'}));
}

}  // namespace
}  // namespace svg::test
