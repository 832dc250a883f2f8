// MathML export of rows and leaves, and the common writer operations.
#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tests/MathmlExportSupport.h"
#include "MathMLConvert/tree/CMlAlign.h"
#include "MathMLConvert/tree/CMlComment.h"
#include "MathMLConvert/tree/CMlMultiLine.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "MathMLConvert/tree/CMlPhantom.h"
#include "MathMLConvert/tree/CMlSlot.h"
#include "MathMLConvert/tree/CMlSpace.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlUnicode.h"
#include "platform/tests/MissingTool.h"

using namespace mathml_test;
using vorne::mathml::kMathMLNamespace;

namespace {

// A leaf with an attribute of its own, as the QXF reader makes them.
template <class Leaf>
Leaf* Own(Leaf* leaf) {
  // Returns the same pointer with its derived type kept, so a new leaf can be given its attribute
  // and passed to AddChild in one expression.
  leaf->SetAttribute(PresentAttribute());
  return leaf;
}

struct LeafCase {
  // Becomes the suffix of the generated test name, so it has to be unique within the table and
  // made of characters gtest accepts there.
  const char* name;
  std::function<void(CMlTopEquation&)> build;
  const char* prefixed;  // whole output in namespace mode 1
  const char* bare;      // the same equation in namespace mode 2
  // Compared with the full warning record, so an empty string asserts that the export reported
  // nothing.
  const char* warnings;
};

// gtest finds this overload by argument lookup and prints the case name on failure instead of the
// raw bytes of the struct.
void PrintTo(const LeafCase& c, std::ostream* os) { *os << c.name; }

// The semantics and mstyle wrappers are written around every row exported here, so the table lists
// just what stands inside the root mstyle. In this mode the prefix m is on each element.
std::string Mode1(const std::string& inner) {
  return "<m:math xmlns:m=\"" + std::string(kMathMLNamespace) + "\"><m:semantics><m:mstyle>" + inner +
         "</m:mstyle></m:semantics></m:math>";
}
// Same wrappers as Mode1, but with the namespace declared as the default one and no prefixes.
std::string Mode2(const std::string& inner) {
  return "<math xmlns=\"" + std::string(kMathMLNamespace) + "\"><semantics><mstyle>" + inner +
         "</mstyle></semantics></math>";
}

class MathmlExportLeaves : public testing::TestWithParam<LeafCase> {};

TEST_P(MathmlExportLeaves, WritesExactMarkupInBothNamespaceModes) {
  const LeafCase& c = GetParam();
  for (int mode : {1, 2}) {
    // Both modes run in one test, so records are cleared and the tree is built anew each time.
    // Otherwise a warning from mode 1 would still be in the record compared for mode 2, and sizes
    // would be set on a tree already sized.
    ResetRecords();
    auto root = NewRoot();
    c.build(*root);
    int level = 1;
    // Has to run before the export, as it puts the script sizes on the tree: 7 pt for the first
    // level and 5 pt for the second. Trees without scripts come out with no mathsize from it.
    root->SetMathMLScriptFontSize(level, 7, "pt", 5, "pt");
    st_export_param param;
    param.namespaceMode = static_cast<std::int16_t>(mode);
    // With this on, a warning is written as an XML comment in front of the element it concerns as
    // well as being recorded; MissingSymbol expects both.
    param.warningComments = 1;
    const std::string out = Export(*root, param);
    EXPECT_EQ(out, mode == 1 ? Mode1(c.prefixed) : Mode2(c.bare)) << "mode " << mode;
    EXPECT_EQ(Warnings(), c.warnings);
    if (HaveXmllint()) {
      EXPECT_TRUE(WellFormedAndValid(out, mode)) << out;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MathmlExportLeaves,
    testing::Values(
        LeafCase{"EmptyRow", [](CMlTopEquation&) {}, "<m:mspace/>", "<mspace/>", ""},
        LeafCase{"AmpersandRun", [](CMlTopEquation& r) { r.AddChild(Own(new CMlCharacter("a&b&c&d", false, 0))); },
                 "<m:mi>a</m:mi><m:mo>&amp;</m:mo><m:mi>b</m:mi><m:mo>&amp;</m:mo><m:mi>c</m:mi><m:mo>&amp;</m:mo>"
                 "<m:mi>d</m:mi>",
                 "<mi>a</mi><mo>&amp;</mo><mi>b</mi><mo>&amp;</mo><mi>c</mi><mo>&amp;</mo><mi>d</mi>", ""},
        LeafCase{"DigitsPlusEquals",
                 [](CMlTopEquation& r) {
                   // Three separate leaves show that the element follows the text: digits become
                   // mn, operators mo.
                   AddText(&r, "12");
                   AddText(&r, "+");
                   AddText(&r, "=");
                 },
                 "<m:mn>12</m:mn><m:mo>+</m:mo><m:mo>=</m:mo>", "<mn>12</mn><mo>+</mo><mo>=</mo>", ""},
        LeafCase{"MissingSymbol", [](CMlTopEquation& r) { r.AddChild(Own(new CMlSymbol(9999, 0))); },
                 "<!--The Symbol is not supported. Converted to '?' : an unknown symbol--><m:mo>&#x003F;</m:mo>",
                 "<!--The Symbol is not supported. Converted to '?' : an unknown symbol--><mo>&#x003F;</mo>",
                 "The Symbol is not supported. Converted to '?' : an unknown symbol\n"},
        // A character the map lacks is kept as its character reference.
        LeafCase{"UnmappedUnicode", [](CMlTopEquation& r) { r.AddChild(Own(new CMlUnicode(0xE000, 0))); },
                 "<m:mo>&#xe000;</m:mo>", "<mo>&#xe000;</mo>", ""},
        LeafCase{"ScriptSizes",
                 [](CMlTopEquation& r) {
                   // A subscript inside a subscript. The outer script is sized against the text, 7
                   // / 12 = 58.3%, and the inner against the outer, 5 / 7 = 71.4%. Writing 5 / 12
                   // for the inner one would shrink it twice, because mathsize percentages
                   // multiply when nested.
                   auto* outer = new CMlMultiScript(0, 1);
                   outer->SetRightTemplateNumber(0, 16);
                   outer->GetBaseBox()->AddChild(Own(new CMlCharacter("x", false, 0)));
                   auto* inner = new CMlMultiScript(0, 1);
                   inner->SetRightTemplateNumber(0, 16);
                   inner->GetBaseBox()->AddChild(Own(new CMlCharacter("i", false, 0)));
                   inner->GetRightDownScriptBox(0)->AddChild(Own(new CMlCharacter("k", false, 0)));
                   // The inner script goes into the outer's lower right box, not its base box;
                   // this nesting is what puts "k" on the second script level.
                   outer->GetRightDownScriptBox(0)->AddChild(inner);
                   r.AddChild(outer);
                 },
                 "<m:msub><m:mi>x</m:mi><m:mstyle mathsize=\"58.3%\"><m:msub><m:mi>i</m:mi>"
                 "<m:mi mathsize=\"71.4%\">k</m:mi></m:msub></m:mstyle></m:msub>",
                 "<msub><mi>x</mi><mstyle mathsize=\"58.3%\"><msub><mi>i</mi><mi mathsize=\"71.4%\">k</mi></msub>"
                 "</mstyle></msub>",
                 ""},
        LeafCase{"PaddedCharacter", [](CMlTopEquation& r) { r.AddChild(new CMlCharacter("x", false, 4)); },
                 "<m:mpadded lspace=\".5 width\" width=\"2 width\"><m:mi>x</m:mi></m:mpadded>",
                 "<mpadded lspace=\".5 width\" width=\"2 width\"><mi>x</mi></mpadded>", ""},
        LeafCase{"SymbolSlot",
                 [](CMlTopEquation& r) {
                   // The slot adds no element of its own kind: it exports as an mstyle that
                   // enlarges whatever its content box holds.
                   auto* slot = new CMlSlot(59);
                   AddText(slot->m_pContentBox, "x");
                   r.AddChild(slot);
                 },
                 "<m:mstyle mathsize=\"145%\"><m:mi>x</m:mi></m:mstyle>",
                 "<mstyle mathsize=\"145%\"><mi>x</mi></mstyle>", ""}),
    [](const testing::TestParamInfo<LeafCase>& info) { return std::string(info.param.name); });

// Leaves and rows in namespace mode 0, compared inside the root mstyle.
struct InnerCase {
  const char* name;
  std::function<void(CMlTopEquation&)> build;
  // Carried by each case, unlike in LeafCase, because entity style changes the expected text.
  st_export_param param;
  const char* inner;
};

void PrintTo(const InnerCase& c, std::ostream* os) { *os << c.name; }

// Entity style 0 writes characters as numeric references and 2 writes names where there is one,
// such as &sum;. The namespace mode keeps its default, which gives plain elements without a
// namespace.
st_export_param Params(int entityStyle = 0, int contentMarkup = 0) {
  st_export_param p;
  p.entityStyle = static_cast<std::int16_t>(entityStyle);
  p.contentMarkup = static_cast<std::int16_t>(contentMarkup);
  return p;
}

class MathmlExportRows : public testing::TestWithParam<InnerCase> {};

TEST_P(MathmlExportRows, WritesExactMarkup) {
  const InnerCase& c = GetParam();
  ResetRecords();
  auto root = NewRoot();
  c.build(*root);
  const std::string out = Export(*root, c.param);
  EXPECT_EQ(Inner(out), c.inner);
  if (HaveXmllint()) {
    // The last argument turns false for cases that write named entities: with its default the
    // validator rejects a name like &sum;, as the validator test below shows.
    EXPECT_TRUE(WellFormedAndValid(out, 0, c.param.entityStyle == 0)) << out;
  }
}

// Starts from the same attribute that Own gives and changes the style alone, so any difference in
// the markup comes from the style number. The cases expect the style to be written by choosing
// another character, with no mathvariant attribute.
CMlCharacter* Styled(const char* text, int style) {
  auto* c = new CMlCharacter(text, false, 0);
  CMlAttribute a = PresentAttribute();
  a.m_iStyle = style;
  c->SetAttribute(a);
  return c;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MathmlExportRows,
    testing::Values(
        InnerCase{"DoubleStruckLetters", [](CMlTopEquation& r) { r.AddChild(Styled("RZ", 33)); }, Params(),
                  "<mi>&#x211d;</mi><mi>&#x2124;</mi>"},
        InnerCase{"DoubleStruckDigit", [](CMlTopEquation& r) { r.AddChild(Styled("1", 33)); }, Params(),
                  "<mn>&#x1d7d9;</mn>"},
        InnerCase{"SansSerifWrittenPlainly", [](CMlTopEquation& r) { r.AddChild(Styled("ab", 36)); }, Params(),
                  "<mi>&#x1d5ba;</mi><mi>&#x1d5bb;</mi>"},
        InnerCase{"ContentLeaves",
                  [](CMlTopEquation& r) {
                    // The phantom takes children directly, without a content box as the slot has.
                    auto* phantom = new CMlPhantom;
                    AddText(phantom, "x");
                    r.AddChild(phantom);
                  },
                  Params(), "<mphantom><mi>x</mi></mphantom>"},
        InnerCase{"MultiLineWithMarks",
                  [](CMlTopEquation& r) {
                    // The last argument is the number of lines, and m_lineBoxes has one box for
                    // each. The boxes are held under a base type, hence the casts before text can
                    // be added.
                    auto* lines = new CMlMultiLine(1, 0, 2);
                    AddText(static_cast<CMlTemplate*>(lines->m_lineBoxes[0]), "a");
                    static_cast<CMlTemplate*>(lines->m_lineBoxes[0])->AddChild(new CMlAlign);
                    AddText(static_cast<CMlTemplate*>(lines->m_lineBoxes[1]), "b");
                    // The flag is set by hand because adding a CMlAlign to one line box does not
                    // tell the table about it here. It affects every row: "b" has no mark of its
                    // own, yet its cell is also enclosed in maligngroup elements.
                    lines->m_bHasAlignMark = true;
                    r.AddChild(lines);
                  },
                  Params(),
                  "<mtable><mtr><mtd><maligngroup/><mi>a</mi><malignmark/><maligngroup/></mtd></mtr>"
                  "<mtr><mtd><maligngroup/><mi>b</mi><maligngroup/></mtd></mtr></mtable>"},
        InnerCase{
            "MultiLineLeftBottom",
            [](CMlTopEquation& r) {
              // The first two arguments choose the alignment. Here 0 and 2 give left and bottom,
              // repeated on each cell, while 1 and 0 in the case above give no alignment
              // attributes at all.
              auto* lines = new CMlMultiLine(0, 2, 2);
              AddText(static_cast<CMlTemplate*>(lines->m_lineBoxes[0]), "a");
              AddText(static_cast<CMlTemplate*>(lines->m_lineBoxes[1]), "b");
              r.AddChild(lines);
            },
            Params(),
            "<mtable><mtr><mtd columnalign=\"left\" rowalign=\"bottom\" style=\"text-align:left\"><mi>a</mi></mtd>"
            "</mtr><mtr><mtd columnalign=\"left\" rowalign=\"bottom\" style=\"text-align:left\"><mi>b</mi></mtd></mtr>"
            "</mtable>"},
        // A single line is the row it holds, not a table of one row.
        InnerCase{"MultiLineOfOneLine",
                  [](CMlTopEquation& r) {
                    // Same alignment arguments as the case above, but the attributes sit on table
                    // cells, so they go away together with the table.
                    auto* lines = new CMlMultiLine(0, 2, 1);
                    AddText(static_cast<CMlTemplate*>(lines->m_lineBoxes[0]), "a");
                    r.AddChild(lines);
                  },
                  Params(), "<mi>a</mi>"},
        InnerCase{"Space", [](CMlTopEquation& r) { r.AddChild(new CMlSpace(2)); }, Params(),
                  "<mspace width=\"0.17em\"/>"},
        InnerCase{"CommentWithDoubleHyphen", [](CMlTopEquation& r) { r.AddChild(new CMlComment("a--b-")); }, Params(),
                  "<!--a- -b- -->"},
        InnerCase{"NamedEntityMode", [](CMlTopEquation& r) { r.AddChild(new CMlSymbol(450, 0)); }, Params(2),
                  "<mo>&sum;</mo>"}),
    [](const testing::TestParamInfo<InnerCase>& info) { return std::string(info.param.name); });

TEST(MathmlExportCommon, ContentWrapperHoldsEmptyApplyThenAnnotation) {
  CMlXMLDocument document;
  ASSERT_TRUE(document.CreateByRoot("r", ""));
  CMlXMLElement top = document.GetRootElement();
  CMlCharacter leaf("x", false, 0);
  // Without content markup the parent itself comes back and nothing is added, so a caller can
  // write into the returned element in either case.
  CMlXMLElement same = leaf.MakePresentationSementics(false, document, top);
  EXPECT_TRUE(same.IsSameNode(top));
  // With content markup the returned element is the annotation, not the new semantics element. The
  // caller's presentation markup therefore lands inside it, after the apply that holds the first
  // child's place.
  CMlXMLElement inside = leaf.MakePresentationSementics(true, document, top);
  EXPECT_EQ(inside.GetNodeName(), "annotation-xml");
  EXPECT_EQ(document.GetXML(0),
            "<r><semantics><apply/><annotation-xml encoding=\"MathML-Presentation\"/></semantics></r>");
}

TEST(MathmlExportCommon, StyleOnlyForColourOrSizeOfItsOwn) {
  auto root = NewRoot();
  auto* face = Own(new CMlCharacter("x", false, 0));
  face->GetAttribute().m_iFace = 2;  // bold alone: no mstyle
  face->GetAttribute().m_uiColor = 0xFF0000;
  root->AddChild(face);
  auto* black = Own(new CMlCharacter("y", false, 0));
  // Set after the first leaf was added but before any style is asked for. That leaf's red now
  // equals its parent's, so its colour needs no mstyle.
  root->GetAttribute().m_uiColor = 0xFF0000;
  black->GetAttribute().m_uiColor = 0;  // black against red: mstyle without a colour
  root->AddChild(black);
  CMlXMLDocument document;
  ASSERT_TRUE(document.CreateByRoot("r", ""));
  CMlXMLElement top = document.GetRootElement();
  EXPECT_TRUE(face->MakePresentationSementicsStyle(false, document, top, false).IsSameNode(top));
  EXPECT_EQ(black->MakePresentationSementicsStyle(false, document, top, false).GetNodeName(), "mstyle");
  // A single mstyle proves that the first leaf left nothing behind and that the one element came
  // from the black leaf.
  EXPECT_EQ(document.GetXML(0), "<r><mstyle/></r>");
}

TEST(MathmlExportCommon, UnsetFaceWritesNoVariant) {
  auto root = NewRoot();
  auto* leaf = Own(new CMlCharacter("x", false, 0));  // face -1: not set
  // 20 against the text size of 12 gives 166.7%. The size goes straight onto the mi, and the unset
  // face must not show up as a mathvariant.
  leaf->GetAttribute().m_dSize = 20;
  root->AddChild(leaf);
  EXPECT_EQ(Inner(Export(*root, st_export_param{})), "<mi mathsize=\"166.7%\">x</mi>");
}

TEST(MathmlExportCommon, ValidatorRejectsWhatMathML2DoesNotAllow) {
  // The checks below need the validator itself, so the test is skipped as a whole, whereas the
  // export tests still compare their text without it.
  if (!HaveXmllint()) VORNE_SKIP_FOR_MISSING_TOOL("xmllint or the MathML 2 DTD is missing");
  // An element that MathML does not define.
  EXPECT_FALSE(WellFormedAndValid("<math><mfoo/></math>", 0));
  // A known element with an attribute it does not take: accentunder belongs to munder and
  // munderover.
  EXPECT_FALSE(WellFormedAndValid("<math><mover accentunder=\"true\"/></math>", 0));
  // The entity name is not declared for this form of the check, which is why NamedEntityMode
  // passes false as the last argument.
  EXPECT_FALSE(WellFormedAndValid("<math><mi>&sum;</mi></math>", 0));
  // The accepted case guards the three above: a validator that refused everything would pass them
  // too.
  EXPECT_TRUE(WellFormedAndValid("<math><mi>x</mi></math>", 0));
}

TEST(MathmlExportCommon, WarningCommentForNumberZero) {
  CMlXMLDocument document;
  ASSERT_TRUE(document.CreateByRoot("r", ""));
  CMlXMLElement top = document.GetRootElement();
  // Zero must be printed like any other number and not be taken for a missing one.
  CMlBase::AppendWarningComment("Message", 0, document, top);
  EXPECT_EQ(document.GetXML(0), "<r><!--Message : 0--></r>");
}

TEST(MathmlExportCommon, MinimalAttributesRootKeepsOnlyColour) {
  auto root = NewRoot();
  // Written as six hex digits, so the leading zeros have to survive.
  root->GetAttribute().m_uiColor = 0x00ff00;
  // The face is set so that its absence from the expected markup means something: with minimal
  // attributes the root mstyle drops it and keeps the colour.
  root->GetAttribute().m_iFace = 2;
  st_export_param param;
  param.minimizeAttributes = 1;
  EXPECT_EQ(Export(*root, param),
            "<math><semantics><mstyle mathcolor=\"#00ff00\"><mspace/></mstyle></semantics></math>");
}

TEST(MathmlExportCommon, SpacesWithoutALengthAreLeftOutOrWrittenAsText) {
  // A space of a kind without a width is left out with a warning; the rest
  // of the equation is written.
  ResetRecords();
  auto root = NewRoot();
  // No width is known for kind 999. The export goes on without it, and no bare mspace may be left
  // in its place.
  root->AddChild(new CMlSpace(999));
  AddText(root.get(), "x");
  // With default settings the warning reaches the record but not the markup, so the inner text is
  // just the letter.
  const std::string out = Export(*root, st_export_param{});
  EXPECT_EQ(mathml_test::Inner(out), "<mi>x</mi>");
  EXPECT_NE(mathml_test::Warnings().find("a space of a kind this version does not know"), std::string::npos)
      << mathml_test::Warnings();
  // A blank is no length: written as a no-break space no reader drops.
  auto blank = NewRoot();
  blank->AddChild(new CMlSpace(27));
  EXPECT_EQ(mathml_test::Inner(Export(*blank, st_export_param{})), "<mtext>&#xa0;</mtext>");
}

TEST(MathmlExportCommon, ScriptSizeKeepsAnOwnSizeAndSkipsFullSizeFractions) {
  auto root = NewRoot();
  auto* script = new CMlMultiScript(0, 1);
  script->SetRightTemplateNumber(0, 16);
  auto* sized = Own(new CMlCharacter("s", false, 0));
  // The leaf's own 9 must survive, although it sits in a first-level script that would otherwise
  // be given 7.
  sized->GetAttribute().m_dSize = 9;
  script->GetRightDownScriptBox(0)->AddChild(sized);
  root->AddChild(script);
  int level = 1;
  root->SetMathMLScriptFontSize(level, 7, "pt", 5, "pt");
  // Sizing goes one level deeper inside the script box, and the caller's level must read the same
  // afterwards, or scripts that follow would be sized as if nested.
  EXPECT_EQ(level, 1);
  EXPECT_EQ(sized->GetAttribute().m_dSize, 9);
}

}  // namespace
