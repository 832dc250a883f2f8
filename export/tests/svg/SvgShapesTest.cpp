// The per-kind shape writers on made-up items: every kind writes, nothing
// malformed reaches the path data, and the rules of single shapes hold.
#include "export/svg/SvgGenerator.h"
#include "export/svg/SvgShapes.h"
#include "export/tests/svg/SvgTestSupport.h"

#include <cmath>
#include <functional>

namespace svg::test {
namespace {

// What a writer wrote, read back from its serialised document (which the
// elements belong to, so it lives as long as they do).
struct Written {
  std::unique_ptr<CMlXMLDocument> document = std::make_unique<CMlXMLDocument>();
  std::vector<CMlXMLNode> elements;
  std::string text;
};

// Tests build bare nodes with Shape, link them through Draw or DrawKind, and check the elements
// parsed back from the XML text, so they judge what a reader of the document would get. The
// equation is loaded afresh for each test and handed to the writers as context; the nodes drawn
// are never inserted into it.
class SvgShapes : public ::testing::Test {
 protected:
  void SetUp() override {
    eqn_ = LoadEquation(Slurp(fs::path(VORNE_SOURCE_DIR) / "examples" / "01-linear.qxf"));
    // A fatal failure here keeps the test body from running, so no writer is handed a null
    // equation.
    ASSERT_TRUE(eqn_);
    // The writers run on an equation laid out at the export rate.
    eqn_->m_CalcViewRate = 3200;
    eqn_->eq_set_view_rate(3200);
  }

  // A stretchy node of the kind, its frame in points and its line thickness in internal units.
  std::unique_ptr<CEq> Shape(std::int32_t kind, double l, double t, double r, double b, std::int32_t thickness) {
    auto node = std::make_unique<CEq>();
    node->m_Type = EQ_VARIABLE;
    node->m_SubType = kind;
    node->m_RuleThickness = thickness;
    node->m_Size = EQSIZE_FULL;
    node->m_Frame = HRect{Units(l), Units(t), Units(r), Units(b)};
    // A reversed frame such as 40 to 10 still gets a positive width of 30 points, 960 units, while
    // the frame itself keeps its reversed sides.
    node->m_CharInfo.m_Width = Units(std::abs(r - l));
    return node;
  }

  Written Draw(const std::vector<CEq*>& chain,
               const std::function<void(svg_generator&, CMlXMLDocument&, CMlXMLElement&, const SvgItem*)>& draw) {
    // The vector gets its full size up front because the items point at one another; growing it
    // later would leave the next pointers dangling.
    std::vector<SvgItem> items(chain.size());
    for (std::size_t i = 0; i < chain.size(); ++i) {
      items[i].frame = chain[i]->m_Frame;
      items[i].node = chain[i];
      items[i].next = i + 1 < chain.size() ? &items[i + 1] : nullptr;
    }
    svg_generator gen(eqn_.get(), SvgOptions{});
    CMlXMLDocument doc;
    EXPECT_TRUE(doc.CreateByRoot("svg", ""));
    CMlXMLElement root = doc.GetRootElement();
    // Glyphs are placed by links, whose prefix the document's root declares.
    root.SetAttribute("xmlns:xlink", "http://www.w3.org/1999/xlink");
    draw(gen, doc, root, items.empty() ? nullptr : &items[0]);
    Written w;
    // The text is parsed into a second document, since doc ends with this call and the returned
    // nodes must not. CollectElements leaves the root out, so an empty list means that the writer
    // added no element.
    w.text = doc.GetXML(kXmlOutputCompact);
    EXPECT_TRUE(w.document->CreateByXML(w.text));
    CollectElements(w.document->GetRootElement(), w.elements);
    return w;
  }

  Written DrawKind(const std::vector<CEq*>& chain) {
    return Draw(chain, [&](svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& root, const SvgItem* item) {
      gen.svg_variable(doc, root, eqn_.get(), item);
    });
  }

  // Points to internal units, 32 to the point, rounded to the nearest: 0.5 gives 16, while 0.01
  // gives 0.32 and so rounds to 0.
  static std::int32_t Units(double points) { return static_cast<std::int32_t>(std::lround(points * 32)); }

  std::unique_ptr<CEqn> eqn_;
};

std::vector<std::string> Names(const Written& w) {
  std::vector<std::string> names;
  for (const CMlXMLNode& e : w.elements) names.push_back(e.GetNodeName());
  return names;
}

TEST_F(SvgShapes, EveryKindWritesItsShape) {
  std::vector<std::int32_t> silent;
  for (std::int32_t kind = 0; kind < kSvgShapeTableSize; ++kind) {
    ASSERT_NE(__svg_variable_tbl[kind], nullptr) << kind;
    auto node = Shape(kind, 10, 10, 40, 30, 16);
    const Written w = DrawKind({node.get()});
    if (w.elements.empty() && kind != EQVAR_transparent_hline) silent.push_back(kind);
  }
  EXPECT_TRUE(silent.empty()) << "kinds that wrote nothing: " << ::testing::PrintToString(silent);
}

TEST_F(SvgShapes, OddFramesNeverGiveMalformedNumbers) {
  // In order: a plain frame, one reversed on both axes, an empty one without a line, one at
  // negative coordinates, one 0.5 points wide with a line of 200 units or 6.25 points, one whose
  // height rounds to zero, and one with a negative thickness.
  const struct {
    double l, t, r, b;
    std::int32_t thickness;
  } frames[] = {{10, 10, 40, 30, 16}, {40, 30, 10, 10, 16}, {10, 10, 10, 10, 0},  {-20, -5, -2, -1, 1},
                {0, 0, 0.5, 40, 200}, {0, 0, 500, 0.01, 0}, {10, 10, 40, 30, -32}};
  auto malformed = [](const std::string& text) {
    // The whole document text is searched. A doubled minus would come from a sign put before a
    // negative number, an exponent from a value too large for plain notation.
    for (const char* bad : {"--", "nan", "inf", "e+"})
      if (text.find(bad) != std::string::npos) return true;
    return false;
  };
  for (const auto& f : frames)
    for (std::int32_t kind = 0; kind < kSvgShapeTableSize; ++kind) {
      auto node = Shape(kind, f.l, f.t, f.r, f.b, f.thickness);
      for (std::int32_t style : {0, 11, 14, 29, 36, 37}) {
        if (kind != EQVAR_box && style != 0) continue;
        node->GetVariableInfo()->m_BoxStyle = style;
        const Written w = DrawKind({node.get()});
        EXPECT_FALSE(malformed(w.text)) << "kind " << kind << " style " << style << ": " << w.text;
      }
    }
}

TEST_F(SvgShapes, RulesCoverTheirRectanglesExactly) {
  // A thickness of 2 units is 2 / 32 = 0.0625 points, so the right rule starts at 20 - 0.0625 =
  // 19.9375 and ends on the frame's edge. The stroke width must be zero because a stroke would
  // paint beyond the rectangle.
  auto vertical = Shape(EQVAR_vertical_double_line, 10, 0, 20, 5, 2);
  const Written w = DrawKind({vertical.get()});
  ASSERT_EQ(Names(w), (std::vector<std::string>{"rect", "rect"}));
  EXPECT_EQ(w.elements[0].GetAttrValue("x"), "10");
  EXPECT_EQ(w.elements[1].GetAttrValue("x"), "19.9375");
  EXPECT_EQ(w.elements[1].GetAttrValue("width"), "0.0625");
  EXPECT_EQ(w.elements[1].GetAttrValue("stroke-width"), "0");

  // Here 16 units are 0.5 points, and the second rule is expected at 10 + 3 * 0.5 = 11.5, not in
  // the middle of the frame.
  auto triple = Shape(EQVAR_vertical_triple_line, 10, 0, 20, 5, 16);
  EXPECT_EQ(DrawKind({triple.get()}).elements[1].GetAttrValue("x"), "11.5");

  auto transparent = Shape(EQVAR_transparent_hline, 10, 0, 20, 5, 16);
  EXPECT_TRUE(DrawKind({transparent.get()}).elements.empty());
}

TEST_F(SvgShapes, ChainsDrawEveryItemInOrder) {
  auto a = Shape(EQVAR_cross, 0, 0, 10, 10, 16), b = Shape(EQVAR_cross, 20, 0, 30, 10, 16);
  const Written w = DrawKind({a.get(), b.get()});
  ASSERT_EQ(w.elements.size(), 4u);
  // Both slashes, then both backslashes.
  EXPECT_EQ(w.elements[0].GetAttrValue("d"), "M 10.000 0.000 L 0.000 10.000");
  EXPECT_EQ(w.elements[1].GetAttrValue("d"), "M 30.000 0.000 L 20.000 10.000");
  EXPECT_EQ(w.elements[2].GetAttrValue("d"), "M 0.000 0.000 L 10.000 10.000");
}

TEST_F(SvgShapes, UnknownKindsAndStylesShowARedMark) {
  auto unknown = Shape(96, 0, 0, 10, 10, 16);
  const Written w = DrawKind({unknown.get()});
  ASSERT_EQ(w.elements.size(), 1u);
  EXPECT_EQ(w.elements[0].GetAttrValue("stroke"), "#FF0000");
  // The mark's width is not taken from the node, whose 16 units would give 0.5.
  EXPECT_EQ(w.elements[0].GetAttrValue("stroke-width"), "0.25");

  auto box = Shape(EQVAR_box, 0, 0, 10, 10, 16);
  box->GetVariableInfo()->m_BoxStyle = 37;
  const Written marked = DrawKind({box.get()});
  ASSERT_EQ(marked.elements.size(), 1u);
  EXPECT_EQ(marked.elements[0].GetAttrValue("stroke"), "#FF0000");

  auto outside = Shape(120, 0, 0, 10, 10, 16);
  EXPECT_TRUE(DrawKind({outside.get()}).elements.empty());
}

TEST_F(SvgShapes, FrameSidesArePaintedAreasInTheirOrder) {
  // Just the x values are compared, in writing order. The line is 32 units or 1 point thick, so a
  // right side lies inside the frame at 100 - 1 = 99.
  const struct {
    std::int32_t style;
    std::vector<std::string> xs;
  } cases[] = {{0, {"0", "0", "99", "0"}}, {2, {"0", "99"}}, {3, {"0", "0"}}, {6, {"0", "99"}}};
  for (const auto& c : cases) {
    auto box = Shape(EQVAR_box, 0, 0, 100, 20, 32);
    box->GetVariableInfo()->m_BoxStyle = c.style;
    const Written w = DrawKind({box.get()});
    std::vector<std::string> xs;
    for (const CMlXMLNode& e : w.elements) xs.push_back(e.GetAttrValue("x"));
    EXPECT_EQ(xs, c.xs) << c.style;
  }
  auto none = Shape(EQVAR_box, 0, 0, 100, 20, 0);
  EXPECT_TRUE(DrawKind({none.get()}).elements.empty()) << "a frame without a line draws nothing";
}

TEST_F(SvgShapes, AccentBarsFollowTheirFrame) {
  auto accent = std::make_unique<CEq>();
  accent->m_Type = EQ_ACCENT;
  accent->m_Data.m_AccentKind = 22;
  accent->m_Fixed = 32;
  // These are internal units: in points the frame is 10, 20, 30, 25. The first bar is 20 wide and
  // 32 / 32 = 1 high at the top; the second starts one bar height above the bottom, at 25 - 1 =
  // 24.
  accent->m_Frame = HRect{320, 640, 960, 800};
  const Written w = Draw({accent.get()}, [&](svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& root,
                                             const SvgItem* item) { gen.svg_accent(doc, root, eqn_.get(), item); });
  ASSERT_EQ(w.elements.size(), 2u);
  const std::vector<std::string> first{w.elements[0].GetAttrValue("x"), w.elements[0].GetAttrValue("y"),
                                       w.elements[0].GetAttrValue("width"), w.elements[0].GetAttrValue("height")};
  EXPECT_EQ(first, (std::vector<std::string>{"10", "20", "20", "1"}));
  EXPECT_EQ(w.elements[1].GetAttrValue("y"), "24");
}

// The sign's hook width and stroke thinning are what layout stored on it:
// the writer works none of them out from the template around the sign.
TEST_F(SvgShapes, RadicalsDrawWhatLayoutDecided) {
  // Stroke widths and paths are joined into one string, so a change in either one makes two signs
  // differ.
  auto written = [&](const RadicalSignLayout& decided) {
    auto sign = Shape(EQVAR_sqrt, 0, 0, 40, 30, 16);
    sign->m_Radical = decided;
    std::string out;
    for (const CMlXMLNode& e : DrawKind({sign.get()}).elements)
      out += e.GetAttrValue("stroke-width") + " " + e.GetAttrValue("d") + "\n";
    return out;
  };
  RadicalSignLayout thinned;
  thinned.m_ScriptThinningPercent = 60;
  // Copied from thinned, so that the flag is the one difference between the two signs compared
  // below.
  RadicalSignLayout smallest = thinned;
  smallest.m_SmallestScript = true;
  RadicalSignLayout hooked;
  hooked.m_HookWidth = static_cast<float>(Units(12));
  const std::string full = written({});
  EXPECT_NE(written(thinned), full);
  EXPECT_NE(written(smallest), written(thinned));
  EXPECT_NE(written(hooked), full);
}

TEST_F(SvgShapes, ExtendersOfNoHeightEndTheirRun) {
  // A fence built from pieces in a frame far taller than any extender run is cut short.
  auto tall = Shape(EQVAR_lparen, 0, 0, 10, 30000, 16);
  // The frame is 30000 * 32 = 960000 units tall. The lower bound shows that the fence is still
  // drawn in pieces, the upper one that the run does not grow with the frame.
  const Written w = DrawKind({tall.get()});
  EXPECT_GE(w.elements.size(), 3u);
  EXPECT_LE(w.elements.size(), 4100u);
}

}  // namespace
}  // namespace svg::test
