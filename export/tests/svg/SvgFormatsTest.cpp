/*
 * Checks the small pieces of text and markup the SVG generator puts together: numbers for
 * attributes and for path data, character references, colours, clip ids and placed glyphs. The
 * number and reference helpers are called directly, while colours, clip ids and glyphs go through
 * a generator, built on a null equation where no equation data is needed. The glyph test lets the
 * generator append to a document and reads the "use" elements back through a helper. It then fills
 * a glyph set of its own to look at the shared definitions.
 */
#include "export/svg/SvgGenerator.h"
#include "platform/fonts/FontRegistry.h"
#include "export/tests/svg/SvgTestSupport.h"

#include <cmath>
#include <limits>

namespace svg::test {
namespace {

// 12.34375 has seven significant digits and is cut to 12.3438, while 1.28125 has exactly six and
// stays whole. Very small and very large values may take exponent form here, unlike in path data.
// Minus zero loses its sign, and values that are not finite become 0, so the attribute still
// parses.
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

// A value that only rounds to zero must lose its sign too: -0.0001 would otherwise print as
// -0.000.
TEST(SvgNumbers, PathDataTakesThreeDecimalsWithoutASignOnZero) {
  EXPECT_EQ(svg_generator::PathNumber(10.1875), "10.188");
  EXPECT_EQ(svg_generator::PathNumber(-3), "-3.000");
  EXPECT_EQ(svg_generator::PathNumber(-0.0001), "0.000");
  EXPECT_EQ(svg_generator::PathNumber(std::nan("")), "0.000");
}

// The marker is an escaped ampersand followed by two hash signs, and it shrinks to an ampersand
// and one hash. It is replaced even where no digits follow, as the third case shows. With a single
// hash the text stays as it is.
TEST(SvgReferences, EscapedMarkersBecomeNumericReferencesAndNothingElseChanges) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"<text>&amp;##8226;</text>", "<text>&#8226;</text>"},
      {"&amp;##1;&amp;##2;", "&#1;&#2;"},
      {"&amp;##&amp;##3;", "&#&#3;"},
      {"&amp;&amp;##4; x", "&amp;&#4; x"},
      {"&amp;#x41;", "&amp;#x41;"},
      {"a &amp; b", "a &amp; b"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(svg_generator::ReplaceAmpUnicode(c.in), c.out) << c.in;
}

// Each 16-bit channel gives its high byte, without rounding: 0x00FF becomes 00 and 0x8000 becomes
// 80.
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
  // A number the table does not hold falls back to black instead of failing.
  EXPECT_EQ(gen.getColorString(0x7FFFFFFF), "#000000");
  eqn->m_Gray = 1;
  const std::string grey = gen.getColorString(static_cast<unsigned>(uid));
  // Only the equality of the three channels is checked, so the weights used for the grey stay free
  // to change.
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

// The "use" elements of the root, in order.
std::vector<CMlXMLNode> Uses(CMlXMLElement& root) {
  // Only direct children of the root are looked at, so an element nested in a definition would not
  // be counted.
  std::vector<CMlXMLNode> uses;
  CMlXMLNodeList children = root.GetNodeList();
  for (int i = 0; i < children.GetLength(); ++i)
    if (children.GetItem(i).GetNodeName() == "use") uses.push_back(children.GetItem(i));
  return uses;
}

// The size does not go into the glyph's identity, so 12 and 24 point share one definition and
// differ in the matrix alone. The scale is the size over 1000: 12 gives 0.012 and 24 gives 0.024,
// followed by the position.
TEST(SvgGlyphs, EachGlyphIsDefinedOnceAndPlacedAtItsSizeInItsColour) {
  vorne::PrepareEquationTables();
  svg_generator gen(nullptr, SvgOptions{});
  CMlXMLDocument doc;
  ASSERT_TRUE(doc.CreateByRoot("svg", ""));
  CMlXMLElement root = doc.GetRootElement();
  gen.svg_char(doc, root, 1, 2, 'A', "QXa Century", 12, 0, 0);
  gen.svg_char(doc, root, 30, 2, 'A', "QXa Century", 24, 0, 0);
  gen.svg_char(doc, root, 60, 2, 'A', "QXa Century", 12, 1, 0);  // bold: a glyph of its own
  gen.svg_char(doc, root, 90, 2, ' ', "QXa Century", 12, 0, 0);  // a blank has no ink and no element
  const std::vector<CMlXMLNode> uses = Uses(root);
  ASSERT_EQ(uses.size(), 3u);
  EXPECT_EQ(uses[0].GetAttrValue("xlink:href"), uses[1].GetAttrValue("xlink:href"));
  EXPECT_NE(uses[0].GetAttrValue("xlink:href"), uses[2].GetAttrValue("xlink:href"));
  EXPECT_EQ(uses[0].GetAttrValue("transform"), "matrix(0.012 0 0 0.012 1 2)");
  EXPECT_EQ(uses[1].GetAttrValue("transform"), "matrix(0.024 0 0 0.024 30 2)");
  EXPECT_EQ(uses[0].GetAttrValue("fill"), "#000000");
  SvgGlyphSet glyphs;
  glyphs.IdOf(GlyphKey{vorne::FontRegistry::Instance().FamilyFromName("QXa Century"), 0, 'A', false});
  glyphs.IdOf(GlyphKey{vorne::FontRegistry::Instance().FamilyFromName("QXa Century"), 0, ' ', false});
  glyphs.AppendDefinitions(doc, root);
  // The definitions are appended last yet must stand first in the root, ahead of the elements
  // already there.
  CMlXMLNode defs = root.GetNodeList().GetItem(0);
  ASSERT_EQ(defs.GetNodeName(), "defs");
  // The blank was given an id as well, but without ink it gets no definition, so one entry is left
  // of two.
  ASSERT_EQ(defs.GetNodeList().GetLength(), 1);
  const std::string d = defs.GetNodeList().GetItem(0).GetAttrValue("d");
  EXPECT_EQ(d.front(), 'M');
  EXPECT_EQ(d.back(), 'Z');
  EXPECT_EQ(d.find("e"), std::string::npos) << "no exponent forms: " << d;
}

}  // namespace
}  // namespace svg::test
