// MathML export of every construct, one row per template and form.
#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tests/LatexExportTestSupport.h"
#include "MathMLConvert/tests/MathMLImportTestSupport.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tests/MathmlExportSupport.h"
#include "MathMLConvert/tree/CMlAccent.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/tree/CMlLongArrow.h"
#include "MathMLConvert/tree/CMlMatrix.h"
#include "foundation/QxfFormatNumbers.h"
#include "MathMLConvert/tree/CMlMid.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "MathMLConvert/tree/CMlRoot.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "MathMLConvert/tree/CMlSpace.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlTempBox.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "MathMLConvert/tree/CMlUnderOver.h"
#include "MathMLConvert/tree/CMlUnicode.h"
#include "MathMLConvert/tree/CMlUpperLowerHorizontal.h"
#include "MathMLConvert/tree/CMlWide.h"

using namespace mathml_test;

namespace {

// Builds small formula trees by hand, converts them and compares the resulting text with literals.
// Table rows hold a builder function, so each tree is made inside the running test, hung under a
// fresh root with AddChild and exported to MathML. The later tests use the same scheme to read the
// markup back, to write the same construct as LaTeX, and to check the wording of warnings.
// Warnings collect in shared records, so the MathML export tests call ResetRecords before a
// conversion and read Warnings after it. Expected strings are compared whole in nearly every case,
// so a change in attribute order or entity form fails a row.
struct ConstructCase {
  // Becomes the last part of the GoogleTest name, so it may hold just letters, digits and
  // underscores and must be unique within its instantiation.
  const char* name;
  // Runs inside the test body, after the records are reset, and returns a newly allocated node
  // that goes straight to the root. Helpers returning a derived pointer fit, since std::function
  // converts the result to CMlBase*.
  std::function<CMlBase*()> build;
  // With 0 a row expects numeric references such as &#x2211;, with 2 it expects names such as
  // &sum;. The value also decides the last argument of the validity check.
  int entityStyle;
  // With 1 the row asks for content elements such as apply, ci and cn. A construct may still come
  // out as presentation markup, as the union row shows.
  int contentMarkup;
  const char* inner;  // "FAILED" when the export must fail
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ConstructCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const ConstructCase& c, std::ostream* os) { *os << c.name; }

template <class Node>
Node* With(Node* node, std::function<void(Node&)> fill) {
  fill(*node);
  return node;
}

// Each denominator entry is added by its own AddText call, so {"b", "c"} gives two children and
// the exporter has to group them in an mrow. The division forms 13, 54 and 60 pass an empty list
// because they show just one operand.
CMlFraction* Fraction(int number, int shape, const char* numerator, std::initializer_list<const char*> denominator) {
  auto* f = new CMlFraction(number, shape);
  AddText(f->GetNumeBox(), numerator);
  // A fraction without a denominator box is accepted here, and denominator texts given for it
  // would then be dropped silently. The numerator box has no such check, so each number used must
  // provide one.
  if (f->GetDenoBox())
    for (const char* text : denominator) AddText(f->GetDenoBox(), text);
  return f;
}

// Fills all three boxes whatever the template number is. The expected markup therefore shows which
// boxes a template writes: 22 gives x with a, 23 gives x with b, and 21 gives both.
CMlScript* Script(int number) {
  auto* s = new CMlScript(number);
  AddText(s->m_pBaseBox, "x");
  AddText(s->m_pLowerBox, "a");
  AddText(s->m_pUpperBox, "b");
  return s;
}

// Both limits are filled even for templates that show fewer, so a row proves that the unused ones
// are left out. Number 35 writes neither limit, 36 the lower one and 39 both.
CMlSum* Sum(int number, int symbol) {
  auto* s = new CMlSum(number, symbol);
  AddText(s->m_pBodyBox, "k");
  AddText(s->m_pLowerBox, "1");
  AddText(s->m_pUpperBox, "n");
  return s;
}

// As with Sum, both limits are present in the tree and the template number decides what appears:
// 30 writes none, 33 just the lower, 32 and 34 both. With counted true the sign follows from kind
// and count; the arrow row passes counted false and gives 43 as its kind.
CMlIntegral* Integral(int number, bool counted, int kind, int count) {
  auto* i = new CMlIntegral(number, counted, kind, count);
  AddText(i->m_pBodyBox, "f");
  AddText(i->m_pLowerBox, "a");
  AddText(i->m_pUpperBox, "b");
  return i;
}

// Takes the right columns first, while the CMlMultiScript constructor takes the left count first,
// so mind the order when changing either. The length of each list sets the number of columns, and
// each entry is the template number of one column.
CMlMultiScript* MultiScript(std::vector<int> right, std::vector<int> left) {
  auto* m = new CMlMultiScript(static_cast<int>(left.size()), static_cast<int>(right.size()));
  AddText(m->GetBaseBox(), "x");
  // Every right column gets both texts, d for down and u for up, followed by its index. The
  // template number then picks what is written: 15 shows both, 16 just the lower, 17 just the
  // upper. A text such as d0 comes out as an mi and an mn inside an mrow.
  for (std::size_t i = 0; i < right.size(); ++i) {
    m->SetRightTemplateNumber(static_cast<int>(i), right[i]);
    AddText(m->GetRightDownScriptBox(static_cast<int>(i)), ("d" + std::to_string(i)).c_str());
    AddText(m->GetRightUpScriptBox(static_cast<int>(i)), ("u" + std::to_string(i)).c_str());
  }
  // Left columns use l for down and v for up, so that a script landing on the wrong side is
  // visible in the markup. Number 19 shows the lower one and 20 the upper one.
  for (std::size_t i = 0; i < left.size(); ++i) {
    m->SetLeftTemplateNumber(static_cast<int>(i), left[i]);
    AddText(m->GetLeftDownScriptBox(static_cast<int>(i)), ("l" + std::to_string(i)).c_str());
    AddText(m->GetLeftUpScriptBox(static_cast<int>(i)), ("v" + std::to_string(i)).c_str());
  }
  return m;
}

// A template because it needs just a member called m_pContentBox, which the accent, under-over,
// frame and strike nodes all have. Returning the same pointer type lets it wrap a new expression
// inside a row.
template <class Node>
Node* Content(Node* node, const char* text) {
  AddText(node->m_pContentBox, text);
  return node;
}

// Leaves the index box empty, which suits template 11. Rows for 12 and 62 use the returned pointer
// to fill the index themselves.
CMlRoot* Radicand(CMlRoot* root, const char* text) {
  AddText(root->m_pRadicandBox, text);
  return root;
}

// Both delimiters are passed even when the template number shows just one. An empty content list
// is allowed and leaves the box empty, which the export fills with an mspace.
CMlFence* Fence(int number, int left, int right, std::initializer_list<const char*> content) {
  auto* f = new CMlFence(number, left, right);
  for (const char* text : content) AddText(f->m_pContentBox, text);
  return f;
}

// Cells are labelled with a row letter and a column digit, so a 2 by 2 matrix holds a0, a1, b0 and
// b1, and swapped rows and columns show up in the markup. The letters run out after 26 rows. With
// zero rows or columns no cell would be touched.
CMlMatrix* Matrix(int rows, int columns) {
  auto* m = new CMlMatrix(rows, columns, 0, 1);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      AddText(m->GetElementBox(r, c), (std::string(1, char('a' + r)) + std::to_string(c)).c_str());
  return m;
}

// Fills both labels for every template. Number 40 writes both, 41 just a below the arrow, and 42
// just b above it.
CMlLongArrow* LongArrow(int number, int shape) {
  auto* a = new CMlLongArrow(number, shape);
  AddText(a->m_pLowerBox, "a");
  AddText(a->m_pUpperBox, "b");
  return a;
}

// An empty fixture that lets several groups of rows share one test body. Its tests carry the group
// name as a prefix, such as Fractions/MathmlExportConstructs, so the plain TEST cases of the same
// name below stay separate and do not derive from this class.
class MathmlExportConstructs : public testing::TestWithParam<ConstructCase> {};

TEST_P(MathmlExportConstructs, WritesTheTemplateForm) {
  const ConstructCase& c = GetParam();
  // Must come before the export, since the records outlive a single test and would otherwise carry
  // messages over from an earlier row.
  ResetRecords();
  auto root = NewRoot();
  root->AddChild(c.build());
  st_export_param param;
  // The option fields are 16 bits wide while the table uses plain int. The rows use small values
  // from 0 to 2, so nothing is lost in the cast.
  param.entityStyle = static_cast<std::int16_t>(c.entityStyle);
  param.contentMarkup = static_cast<std::int16_t>(c.contentMarkup);
  const std::string out = Export(*root, param);
  // The failure text is checked before Inner is applied, because a failed export has no markup to
  // unwrap, and the early return keeps it away from the XML check. Wrapping c.inner in std::string
  // makes this a comparison of characters and not of pointers.
  if (std::string(c.inner) == "FAILED") {
    EXPECT_EQ(out, "FAILED");
    return;
  }
  EXPECT_EQ(Inner(out), c.inner);
  // The schema check is an extra that runs where xmllint is present; elsewhere a row rests on the
  // text comparison alone. Names such as &sum; are not among the five entities XML predefines, and
  // the rows using them pass false as the last argument.
  if (HaveXmllint()) {
    EXPECT_TRUE(WellFormedAndValid(out, 0, c.entityStyle == 0)) << out;
  }
}

// The first number picks the layout: 6 adds a displaystyle wrapper that 7 lacks, while 8 and 9 are
// bevelled. The second changes the bar: 25 and 58 turn the fraction into a munderover with an
// equals or identity sign as its base. MathML orders its children base, under, over, so the
// denominator b stands before the numerator a there.
INSTANTIATE_TEST_SUITE_P(
    Fractions, MathmlExportConstructs,
    testing::Values(
        ConstructCase{
            "Simple",
            [] {
              // Two denominator texts but one numerator text: the denominator needs an mrow
              // because mfrac takes exactly two children, while the single mi of the numerator
              // stands bare.
              return Fraction(6, -1, "a", {"b", "c"});
            },
            0, 0, "<mstyle displaystyle=\"true\"><mfrac><mi>a</mi><mrow><mi>b</mi><mi>c</mi></mrow></mfrac></mstyle>"},
        ConstructCase{"DoubleLine", [] { return Fraction(6, 25, "a", {"b"}); }, 0, 0,
                      "<munderover><mi>=</mi><mi>b</mi><mi>a</mi></munderover>"},
        ConstructCase{"TripleLine", [] { return Fraction(6, 58, "a", {"b"}); }, 0, 0,
                      "<munderover><mi>&#x2261;</mi><mi>b</mi><mi>a</mi></munderover>"},
        ConstructCase{"ScriptSize", [] { return Fraction(7, -1, "a", {"b"}); }, 0, 0,
                      "<mfrac><mi>a</mi><mi>b</mi></mfrac>"},
        ConstructCase{"Diagonal", [] { return Fraction(8, -1, "a", {"b"}); }, 0, 0,
                      "<mfrac bevelled=\"true\"><mi>a</mi><mi>b</mi></mfrac>"},
        ConstructCase{"ScriptDiagonal", [] { return Fraction(9, -1, "a", {"b"}); }, 0, 0,
                      "<mfrac bevelled=\"true\"><mi>a</mi><mi>b</mi></mfrac>"},
        ConstructCase{"BuildRelation", [] { return Fraction(52, -1, "a", {"b"}); }, 0, 0,
                      "<mfrac linethickness=\"0\"><mi>a</mi><mi>b</mi></mfrac>"},
        ConstructCase{"LongDivision", [] { return Fraction(13, -1, "a", {}); }, 0, 0,
                      "<menclose notation=\"longdiv\"><mi>a</mi></menclose>"},
        ConstructCase{"ReverseDivision", [] { return Fraction(54, -1, "a", {}); }, 0, 0,
                      "<menclose notation=\"bottom\"><mrow><mi>)</mi><mi>a</mi></mrow></menclose>"},
        ConstructCase{"AngleDivision", [] { return Fraction(60, -1, "a", {}); }, 0, 0,
                      "<menclose notation=\"bottom\"><mrow><mi>/</mi><mi>a</mi></mrow></menclose>"},
        ConstructCase{
            "DivisionQuotient", [] { return Fraction(14, -1, "q", {"d"}); }, 0, 0,
            "<mtable columnspacing=\"0pt\" rowspacing=\"0pt\"><mtr><mtd columnalign=\"right\"><mi>q</mi></mtd>"
            "</mtr><mtr><mtd columnalign=\"right\"><menclose notation=\"longdiv\"><mi>d</mi></menclose></mtd>"
            "</mtr></mtable>"},
        ConstructCase{"ReverseDivisionQuotient", [] { return Fraction(55, -1, "q", {"d"}); }, 0, 0,
                      "<mtable columnspacing=\"0pt\" rowspacing=\"0pt\"><mtr><mtd columnalign=\"right\"><menclose "
                      "notation=\"bottom\"><mrow><mi>)</mi><mi>q</mi></mrow></menclose></mtd></mtr><mtr><mtd "
                      "columnalign=\"right\"><mi>d</mi></mtd></mtr></mtable>"}),
    [](const testing::TestParamInfo<ConstructCase>& info) { return std::string(info.param.name); });

// Templates 24 to 26 put the base in a displaystyle wrapper and set scripts beside it, whereas 27
// places them under and over and wraps the whole as well. Number 99 has no template, and for
// scripts that makes the whole export fail instead of dropping the node with a warning.
INSTANTIATE_TEST_SUITE_P(
    RootsAndScripts, MathmlExportConstructs,
    testing::Values(
        ConstructCase{"Sqrt", [] { return Radicand(new CMlRoot(11), "x"); }, 0, 0, "<msqrt><mi>x</mi></msqrt>"},
        ConstructCase{"RootOf",
                      [] {
                        // In mroot the radicand comes first and the index second, so the expected
                        // order is x and then 3.
                        auto* r = Radicand(new CMlRoot(12), "x");
                        AddText(r->m_pIndexBox, "3");
                        return r;
                      },
                      0, 0, "<mroot><mi>x</mi><mn>3</mn></mroot>"},
        ConstructCase{"RightToLeftRoot",
                      [] {
                        // Same boxes as template 12. The difference lies in the outer mrow with
                        // dir set to rtl, while the mroot inside is unchanged.
                        auto* r = Radicand(new CMlRoot(62), "x");
                        AddText(r->m_pIndexBox, "3");
                        return r;
                      },
                      0, 0, "<mrow dir=\"rtl\"><mroot><mi>x</mi><mn>3</mn></mroot></mrow>"},
        ConstructCase{"ContentRootOf",
                      [] {
                        // In content markup the degree stands before the radicand, the reverse of
                        // the presentation order. The digit of the index becomes a cn.
                        auto* r = new CMlRoot(12);
                        AddText(r->m_pRadicandBox, "x");
                        // A second text makes the radicand a sequence, which the export groups in
                        // an inner apply: x becomes ci and 2 becomes cn. With one text there would
                        // be nothing to group.
                        AddText(r->m_pRadicandBox, "2");
                        AddText(r->m_pIndexBox, "3");
                        return r;
                      },
                      0, 1, "<apply><root/><degree><cn>3</cn></degree><apply><ci>x</ci><cn>2</cn></apply></apply>"},
        ConstructCase{
            "ContentRadicandFraction",
            [] {
              // Radicand adds plain text, so the nested fraction has to be attached by hand.
              auto* r = new CMlRoot(11);
              // Here the fraction gets no content form of its own. The row expects an empty apply
              // inside semantics, with the presentation markup kept as an annotation, so the
              // reader of the output still sees a over b.
              r->m_pRadicandBox->AddChild(Fraction(6, -1, "a", {"b"}));
              return r;
            },
            0, 1,
            "<apply><root/><semantics><apply/><annotation-xml encoding=\"MathML-Presentation\">"
            "<mstyle "
            "displaystyle=\"true\"><mfrac><mi>a</mi><mi>b</mi></mfrac></mstyle></annotation-xml></semantics></apply>"},
        ConstructCase{"UnderOver", [] { return Script(21); }, 0, 0,
                      "<munderover><mi>x</mi><mi>a</mi><mi>b</mi></munderover>"},
        ConstructCase{"Under", [] { return Script(22); }, 0, 0, "<munder><mi>x</mi><mi>a</mi></munder>"},
        ConstructCase{"Over", [] { return Script(23); }, 0, 0, "<mover><mi>x</mi><mi>b</mi></mover>"},
        ConstructCase{"OpSubSup", [] { return Script(24); }, 0, 0,
                      "<msubsup><mstyle displaystyle=\"true\"><mi>x</mi></mstyle><mi>a</mi><mi>b</mi></msubsup>"},
        ConstructCase{"OpSub", [] { return Script(25); }, 0, 0,
                      "<msub><mstyle displaystyle=\"true\"><mi>x</mi></mstyle><mi>a</mi></msub>"},
        ConstructCase{"OpSup", [] { return Script(26); }, 0, 0,
                      "<msup><mstyle displaystyle=\"true\"><mi>x</mi></mstyle><mi>b</mi></msup>"},
        ConstructCase{"OpLimits", [] { return Script(27); }, 0, 0,
                      "<mstyle displaystyle=\"true\"><munderover><mstyle "
                      "displaystyle=\"true\"><mi>x</mi></mstyle><mi>a</mi><mi>b</mi></munderover></mstyle>"},
        ConstructCase{"UnknownScript", [] { return Script(99); }, 0, 0, "FAILED"}),
    [](const testing::TestParamInfo<ConstructCase>& info) { return std::string(info.param.name); });

// The second argument of Sum picks the sign: 450 is the sum, 389 the product and 86 the union. Sum
// and product have content elements here, while the union stays in presentation form even when
// content markup is asked for. An operator or integral sign that cannot be found fails the export.
INSTANTIATE_TEST_SUITE_P(
    BigOperators, MathmlExportConstructs,
    testing::Values(
        ConstructCase{
            "SumEmptyLowerLimit",
            [] {
              // Built without Sum because that helper would fill the lower limit. Template 36
              // still writes an msub, and since msub needs exactly two children, an mspace takes
              // the place of the missing limit.
              auto* s = new CMlSum(36, 450);
              AddText(s->m_pBodyBox, "k");
              return s;
            },
            0, 0,
            "<mstyle displaystyle=\"true\"><mrow><msub><mo>&#x2211;</mo><mspace/></msub><mi>k</mi></mrow></mstyle>"},
        ConstructCase{"SumUnderOver", [] { return Sum(39, 450); }, 0, 0,
                      "<mstyle "
                      "displaystyle=\"true\"><mrow><munderover><mo>&#x2211;</mo><mn>1</mn><mi>n</mi></"
                      "munderover><mi>k</mi></mrow></mstyle>"},
        ConstructCase{"SumNamed", [] { return Sum(35, 450); }, 2, 0,
                      "<mstyle displaystyle=\"true\"><mrow><mo>&sum;</mo><mi>k</mi></mrow></mstyle>"},
        ConstructCase{"SumContent", [] { return Sum(39, 450); }, 0, 1,
                      "<apply><sum/><lowlimit><cn>1</cn></lowlimit><uplimit><ci>n</ci></uplimit><ci>k</ci></apply>"},
        ConstructCase{"ProductContent", [] { return Sum(36, 389); }, 0, 1,
                      "<apply><product/><lowlimit><cn>1</cn></lowlimit><ci>k</ci></apply>"},
        ConstructCase{"UnionStaysPresentation", [] { return Sum(35, 86); }, 0, 1,
                      "<mstyle displaystyle=\"true\"><mrow><mo>&#x22c3;</mo><mi>k</mi></mrow></mstyle>"},
        ConstructCase{"UnknownOperator", [] { return Sum(35, 9999); }, 0, 0, "FAILED"},
        ConstructCase{"Integral", [] { return Integral(32, true, 0, 1); }, 0, 0,
                      "<mstyle "
                      "displaystyle=\"true\"><mrow><msubsup><mo>&#x222b;</mo><mi>a</mi><mi>b</mi></msubsup><mi>f</mi></"
                      "mrow></mstyle>"},
        ConstructCase{"DoubleContourIntegral", [] { return Integral(30, true, 1, 2); }, 0, 0,
                      "<mstyle displaystyle=\"true\"><mrow><mo>&#x222f;</mo><mi>f</mi></mrow></mstyle>"},
        ConstructCase{
            "AnticlockwiseAnyCount", [] { return Integral(33, true, 3, 3); }, 0, 0,
            "<mstyle "
            "displaystyle=\"true\"><mrow><munder><mo>&#x2233;</mo><mi>a</mi></munder><mi>f</mi></mrow></mstyle>"},
        ConstructCase{"ArrowIntegral", [] { return Integral(34, false, 43, 1); }, 0, 0,
                      "<mstyle "
                      "displaystyle=\"true\"><mrow><munderover><mo>&#x2232;</mo><mi>a</mi><mi>b</mi></"
                      "munderover><mi>f</mi></mrow></mstyle>"},
        ConstructCase{"UnknownIntegral", [] { return Integral(30, false, 7, 1); }, 0, 0, "FAILED"}),
    [](const testing::TestParamInfo<ConstructCase>& info) { return std::string(info.param.name); });

// One right column with 16 is simple enough for msub, while a left column needs mmultiscripts with
// mprescripts. An unknown brace fails the export, but an unknown script column is just left out.
INSTANTIATE_TEST_SUITE_P(
    LimitsAndMultiscripts, MathmlExportConstructs,
    testing::Values(
        ConstructCase{
            "UnderBar", [] { return Content(new CMlUnderOver(45, 23), "x"); }, 0, 0,
            "<munder accent=\"true\" accentunder=\"true\"><mi>x</mi><mo stretchy=\"true\">&#x332;</mo></munder>"},
        ConstructCase{"OverArrow", [] { return Content(new CMlUnderOver(44, 30), "x"); }, 0, 0,
                      "<mover accent=\"true\"><mi>x</mi><mo stretchy=\"true\">&#x2192;</mo></mover>"},
        ConstructCase{"OverBrace",
                      [] {
                        // The content box stays empty, so the inner mover gets an mspace as its
                        // base under the brace. The label n is set by an outer mover around that
                        // pair, so it sits above the brace and not beside it.
                        auto* h = new CMlUpperLowerHorizontal(3, 7);
                        AddText(h->m_pLabelBox, "n");
                        return h;
                      },
                      0, 0, "<mover><mover><mspace/><mo stretchy=\"true\">&#x7b;</mo></mover><mi>n</mi></mover>"},
        ConstructCase{"UnknownBrace", [] { return new CMlUpperLowerHorizontal(4, 999); }, 0, 0, "FAILED"},
        ConstructCase{"SubscriptOnly", [] { return MultiScript({16}, {}); }, 0, 0,
                      "<msub><mi>x</mi><mrow><mi>d</mi><mn>0</mn></mrow></msub>"},
        ConstructCase{
            "LeftSuperscript", [] { return MultiScript({}, {20}); }, 0, 0,
            "<mmultiscripts><mi>x</mi><mprescripts/><none/><mrow><mi>v</mi><mn>0</mn></mrow></mmultiscripts>"},
        ConstructCase{"General",
                      [] {
                        // After the base, mmultiscripts reads its scripts in pairs of lower and
                        // upper, so each gap needs a none. Column 15 gives d0 and u0, column 17
                        // gives none and u1, and after mprescripts the left column 19 gives l0 and
                        // none.
                        return MultiScript({15, 17}, {19});
                      },
                      0, 0,
                      "<mmultiscripts><mi>x</mi><mrow><mi>d</mi><mn>0</mn></mrow><mrow><mi>u</mi><mn>0</mn></mrow>"
                      "<none/><mrow><mi>u</mi><mn>1</mn></mrow><mprescripts/><mrow><mi>l</mi><mn>0</mn></mrow>"
                      "<none/></mmultiscripts>"},
        ConstructCase{"ForeignColumn",
                      [] {
                        // The column numbered 99 disappears completely, without a pair of none
                        // elements, and the first column is still written. The export succeeds,
                        // unlike the one for a script node numbered 99.
                        return MultiScript({15, 99}, {});
                      },
                      0, 0,
                      "<mmultiscripts><mi>x</mi><mrow><mi>d</mi><mn>0</mn></mrow><mrow><mi>u</mi><mn>0</mn></mrow></"
                      "mmultiscripts>"}),
    [](const testing::TestParamInfo<ConstructCase>& info) { return std::string(info.param.name); });

// The first accent argument gives the side: 0 left, 1 right, 2 above and 3 below. For fences 0
// writes both delimiters and 1 just the left, though a right one is passed too. Unknown fences and
// separators come out as a question mark with the content kept, and an unknown accent or strike
// leaves the bare content, so none of these fail the export.
INSTANTIATE_TEST_SUITE_P(
    AccentsFencesEnclosures, MathmlExportConstructs,
    testing::Values(
        ConstructCase{"RightPrime", [] { return Content(new CMlAccent(1, 5, -1), "f"); }, 0, 0,
                      "<msup><mi>f</mi><mo accent=\"true\">&#x2032;</mo></msup>"},
        ConstructCase{
            "LeftAccent", [] { return Content(new CMlAccent(0, 16, -1), "f"); }, 0, 0,
            "<mmultiscripts><mi>f</mi><mprescripts/><none/><mo accent=\"true\">&#x2035;</mo></mmultiscripts>"},
        ConstructCase{
            "BelowAccentKeepsBase", [] { return Content(new CMlAccent(3, 2, -1), "f"); }, 0, 0,
            "<munder accentunder=\"true\"><mi>f</mi><mo accent=\"true\" stretchy=\"false\">&#xaf;</mo></munder>"},
        // MathType's frown over a letter is the frown character.
        ConstructCase{"FrownAccent", [] { return Content(new CMlAccent(2, 25, -1), "f"); }, 0, 0,
                      "<mover accent=\"true\"><mi>f</mi><mo accent=\"true\" stretchy=\"false\">&#x2322;</mo></mover>"},
        // An accent without a character keeps its base and draws no "?".
        ConstructCase{"UnknownAccent", [] { return Content(new CMlAccent(2, 0, -1), "f"); }, 0, 0, "<mi>f</mi>"},
        ConstructCase{
            "WideEmpty", [] { return new CMlWide(2); }, 0, 0,
            "<mover accent=\"true\"><mspace/><mstyle thickmathspace=\"100%\"><mo accent=\"true\" "
            "lspace=\"thickmathspace\" rspace=\"thickmathspace\" stretchy=\"true\">&#x392;</mo></mstyle></mover>"},
        ConstructCase{"LeftParenOnly", [] { return Fence(1, 3, 4, {"x"}); }, 0, 0,
                      "<mrow><mo fence=\"true\" form=\"prefix\" stretchy=\"true\">(</mo><mi>x</mi></mrow>"},
        ConstructCase{"AngleNumeric",
                      [] {
                        // Codes 9 and 10 become the two angle brackets. The mrow of the fence
                        // already groups its content, so x and y follow each other without an mrow
                        // of their own.
                        return Fence(0, 9, 10, {"x", "y"});
                      },
                      0, 0,
                      "<mrow><mo fence=\"true\" form=\"prefix\" stretchy=\"true\">&#x27e8;</mo><mi>x</mi><mi>y</mi><mo "
                      "fence=\"true\" form=\"postfix\" stretchy=\"true\">&#x27e9;</mo></mrow>"},
        ConstructCase{"TripleBar", [] { return Fence(0, 57, 57, {}); }, 0, 0,
                      "<mrow><mo fence=\"true\" form=\"prefix\" stretchy=\"true\">|</mo><mspace/><mo fence=\"true\" "
                      "form=\"postfix\" stretchy=\"true\">|</mo></mrow>"},
        ConstructCase{"UnknownFenceNeverAmpersandQuestion", [] { return Fence(0, 999, 4, {"x"}); }, 0, 0,
                      "<mrow><mo fence=\"true\" form=\"prefix\" stretchy=\"true\">?</mo><mi>x</mi><mo fence=\"true\" "
                      "form=\"postfix\" stretchy=\"true\">)</mo></mrow>"},
        ConstructCase{"BarInAngles",
                      [] {
                        // The Fence helper takes texts alone, so a fence that holds another node
                        // is put together by hand.
                        auto* f = new CMlFence(0, 9, 10);
                        // The separator node has a box on either side of the bar and writes its
                        // own mrow, which then sits between the two angle brackets.
                        auto* mid = new CMlMid(22);
                        AddText(mid->m_pLeftBox, "a");
                        AddText(mid->m_pRightBox, "b");
                        f->m_pContentBox->AddChild(mid);
                        return f;
                      },
                      0, 0,
                      "<mrow><mo fence=\"true\" form=\"prefix\" stretchy=\"true\">&#x27e8;</mo><mrow><mi>a</mi>"
                      "<mo separator=\"true\" stretchy=\"true\">&#x7c;</mo><mi>b</mi></mrow><mo fence=\"true\" "
                      "form=\"postfix\" stretchy=\"true\">&#x27e9;</mo></mrow>"},
        ConstructCase{"UnknownSeparator", [] { return new CMlMid(999); }, 0, 0,
                      "<mrow><mspace/><mo separator=\"true\" stretchy=\"true\">?</mo><mspace/></mrow>"},
        ConstructCase{"FrameStyleSix", [] { return Content(new CMlTempBox(6), "x"); }, 0, 0,
                      "<mrow style=\"border:0.067em solid;padding:0.17em;\"><mi>x</mi></mrow>"},
        ConstructCase{"FrameCircle", [] { return Content(new CMlTempBox(8), "x"); }, 0, 0,
                      "<mrow style=\"border:0.067em "
                      "solid;border-radius:50%;padding:0.17em;\"><mi>x</mi></mrow>"},
        ConstructCase{
            "StrikeCross", [] { return Content(new CMlThrough(37, -1), "x"); }, 0, 0,
            "<menclose notation=\"updiagonalstrike downdiagonalstrike\" style=\"background:linear-gradient(to top "
            "left,transparent calc(50% - 0.067em / 2),currentColor calc(50% - 0.067em / 2),currentColor calc(50% + "
            "0.067em / 2),transparent calc(50% + 0.067em / 2)),linear-gradient(to top right,transparent calc(50% - "
            "0.067em / 2),currentColor calc(50% - 0.067em / 2),currentColor calc(50% + 0.067em / 2),transparent "
            "calc(50% + 0.067em / 2));\"><mi>x</mi></menclose>"},
        ConstructCase{"UnknownStrikeKeepsContent", [] { return Content(new CMlThrough(3, -1), "x"); }, 0, 0,
                      "<mi>x</mi>"}),
    [](const testing::TestParamInfo<ConstructCase>& info) { return std::string(info.param.name); });

// Matrix cells get an mrow here because each label has two parts, a letter and a digit. A matrix
// without cells is still valid output and gives a bare mtable. Arrow shape 45 draws two arrows
// stacked in a munder, which serves as the base for both labels.
INSTANTIATE_TEST_SUITE_P(
    MatricesAndArrows, MathmlExportConstructs,
    testing::Values(
        ConstructCase{"TwoByTwo", [] { return Matrix(2, 2); }, 0, 0,
                      "<mtable columnlines=\"none\" rowlines=\"none\"><mtr><mtd><mrow><mi>a</mi><mn>0</mn></mrow>"
                      "</mtd><mtd><mrow><mi>a</mi><mn>1</mn></mrow></mtd></mtr><mtr><mtd><mrow><mi>b</mi><mn>0</mn>"
                      "</mrow></mtd><mtd><mrow><mi>b</mi><mn>1</mn></mrow></mtd></mtr></mtable>"},
        ConstructCase{"RowLineAndAlignment",
                      [] {
                        auto* m = Matrix(3, 1);
                        // Sets the cell in the middle row, b0, and leaves the others as they are.
                        // Three rows have two gaps between them, so rowlines has two entries: none
                        // after the first row and solid after the second. The line is repeated as
                        // a bottom border in the style of the cell.
                        m->SetProperty(1, 0, 0, 2, true, false);
                        return m;
                      },
                      0, 0,
                      "<mtable columnlines=\"none\" rowlines=\"none solid\"><mtr><mtd><mrow><mi>a</mi><mn>0</mn>"
                      "</mrow></mtd></mtr><mtr><mtd columnalign=\"left\" rowalign=\"bottom\" "
                      "style=\"text-align:left;border-bottom:0.04em solid\"><mrow><mi>b</mi>"
                      "<mn>0</mn></mrow></mtd></mtr><mtr><mtd><mrow><mi>c</mi><mn>0</mn></mrow></mtd></mtr></mtable>"},
        ConstructCase{"EmptyMatrix", [] { return new CMlMatrix(0, 0, 0, 1); }, 0, 0, "<mtable/>"},
        ConstructCase{"ArrowUnder", [] { return LongArrow(41, 30); }, 0, 0,
                      "<munder><mo>&#x2192;</mo><mi>a</mi></munder>"},
        ConstructCase{"ArrowPair", [] { return LongArrow(40, 45); }, 0, 0,
                      "<munderover><munder><mstyle scriptlevel=\"+1\"><mo>&#x2192;</mo></mstyle><mstyle "
                      "scriptlevel=\"-1\"><mo>&#x2190;</mo></mstyle></munder><mi>a</mi><mi>b</mi></munderover>"},
        ConstructCase{"ArrowOverNamed", [] { return LongArrow(42, 30); }, 2, 0,
                      "<mover><mo>&rarr;</mo><mi>b</mi></mover>"}),
    [](const testing::TestParamInfo<ConstructCase>& info) { return std::string(info.param.name); });

// An unknown arrow is dropped together with its label, and the export goes on, in contrast to the
// unknown scripts and operators that fail it.
TEST(MathmlExportConstructs, UnknownArrowWarnsAndComments) {
  ResetRecords();
  auto root = NewRoot();
  root->AddChild(LongArrow(42, 999));
  // A neighbour after the arrow shows that the rest of the formula is still written once the arrow
  // is skipped.
  AddText(root.get(), "x");
  st_export_param param;
  // Repeats each warning as an XML comment at the place of the skipped node. The same text also
  // reaches the records, where a newline ends it.
  param.warningComments = 1;
  EXPECT_EQ(Inner(Export(*root, param)), "<!--The Variable is not supported. Ignored. : an unknown shape--><mi>x</mi>");
  EXPECT_EQ(Warnings(), "The Variable is not supported. Ignored. : an unknown shape\n");
}

// Comparing the whole warning text, and not searching in it, is what proves that the message is
// recorded once: a second copy would add another line. With default options no comment appears in
// the markup.
TEST(MathmlExportConstructs, UnknownAccentWarnsOnce) {
  ResetRecords();
  auto root = NewRoot();
  root->AddChild(Content(new CMlAccent(2, 0, -1), "f"));
  // The base stays; no "?" stands for the mark.
  EXPECT_EQ(Inner(Export(*root, st_export_param{})), "<mi>f</mi>");
  EXPECT_EQ(Warnings(), "The Accent is not supported. Ignored. : slash accent\n");
}

// A message names an accent in words, never by its kind number.
TEST(MathmlExportConstructs, AnAccentWarningNamesTheAccent) {
  // Pairs an accent kind with the words that must stand after the colon in the message.
  struct NamedAccent {
    int kind;
    const char* subject;
  };
  // The last entry is a number without an entry of its own and must get the general wording, not
  // the number.
  const NamedAccent cases[] = {{ACCENT_midbar, "mid-height bar accent"},
                               {ACCENT_mid, "vertical bar accent"},
                               {ACCENT_parallel, "two vertical bars accent"},
                               {99, "an unknown accent"}};
  for (const NamedAccent& c : cases) {
    SCOPED_TRACE(c.kind);
    // Needed in each round, since the comparison at the end expects the records to hold the
    // message of this kind alone.
    ResetRecords();
    auto root = NewRoot();
    root->AddChild(Content(new CMlAccent(2, c.kind, -1), "f"));
    st_export_param param;
    param.warningComments = 1;
    // Built once and used for both checks, so the comment in the markup and the recorded warning
    // are held to the same wording.
    const std::string message = std::string("The Accent is not supported. Ignored. : ") + c.subject;
    // Searches for the comment instead of comparing the whole markup, which leaves its place
    // relative to the kept base open.
    EXPECT_NE(Inner(Export(*root, param)).find("<!--" + message + "-->"), std::string::npos);
    EXPECT_EQ(Warnings(), message + "\n");
  }
}

}  // namespace

// The editor's accents and MathType's marks over and under a base: written
// to MathML as an accent of their own character, read back as the same
// embellishment, and written to LaTeX as the command the packages allow or
// as the base alone with a warning naming the mark in words.
namespace {

// Places the accent above the base, which the dumped tree shows as placement=2. The -1 reappears
// there as t=-1.
CMlBase* AccentOverX(int kind) {
  auto* accent = new CMlAccent(EQACCENT_UPPER, kind, -1);
  AddText(accent->m_pContentBox, "x");
  return accent;
}

// MathType's marks without an accent of the editor: a symbol or a Unicode
// character over or under the base.
CMlBase* MarkOverX(CMlBase* mark) {
  // The lower box stays empty, so the tree read back shows an empty pair of brackets between the
  // base and the mark, as in Script t=23 with x, nothing and Symbol 62.
  auto* script = new CMlScript(EQTEMP_over_script);
  AddText(script->m_pBaseBox, "x");
  script->m_pUpperBox->AddChild(mark);
  return script;
}
// Mirror of MarkOverX with the mark in the lower box, so in the tree read back the last pair of
// brackets is the empty one.
CMlBase* MarkUnderX(CMlBase* mark) {
  auto* script = new CMlScript(EQTEMP_under_script);
  AddText(script->m_pBaseBox, "x");
  script->m_pLowerBox->AddChild(mark);
  return script;
}

// One row follows a mark through three conversions: to MathML, back to a tree, and to LaTeX. The
// builder is called twice per row and must return a new tree each time, because the first one has
// already been attached to a root.
struct MarkCase {
  const char* name;
  std::function<CMlBase*()> build;
  const char* mathml;    // the markup written
  // This may differ from the tree that was built. The left-right arrow starts as an accent and
  // returns as UnderOver 44 with shape 31, and the right arrow returns as code 3 because it shares
  // the vector's character. Unicode marks are printed in decimal, so U+0323 appears as 803.
  const char* readBack;  // the tree the MathML reader makes of it
  const char* latex;     // with amsmath allowed
  // Concerns the LaTeX step alone, since writing and reading the MathML must be silent for each
  // row. It is empty where a command exists; otherwise the base is kept as {x} and one line names
  // the mark.
  const char* latexWarnings;
};

// Symbol numbers of the tree, not code points: they are written as U+2323 and U+20DC, and the
// reader must find the same numbers again.
constexpr int kSymbolSmile = 62, kSymbolFourDots = 676;

// clang-format off
const MarkCase kMarkCases[] = {
    {"grave", [] { return AccentOverX(ACCENT_grave); },
     "<mover accent=\"true\"><mi>x</mi><mo accent=\"true\" stretchy=\"false\">&#x60;</mo></mover>",
     "Accent t=-1 placement=2 code=15([\"x\"])", "\\grave{x}", ""},
    {"frown", [] { return AccentOverX(ACCENT_afrown); },
     "<mover accent=\"true\"><mi>x</mi><mo accent=\"true\" stretchy=\"false\">&#x2322;</mo></mover>",
     "Accent t=-1 placement=2 code=25([\"x\"])", "\\overset{\\frown}{x}", ""},
    // Arrow marks are drawn small, as the window draws them. The vector
    // arrow comes back as itself (so does the right arrow, whose character
    // it shares); the others, which no mark is read from, as the editor's
    // over-arrows of the same direction.
    {"vector", [] { return AccentOverX(ACCENT_vec); },
     "<mover accent=\"true\"><mi>x</mi><mo accent=\"true\" mathsize=\"60%\" stretchy=\"false\">&#x2192;</mo></mover>",
     "Accent t=-1 placement=2 code=3([\"x\"])", "\\vec{x}", ""},
    {"left-right arrow", [] { return AccentOverX(ACCENT_lrvec); },
     "<mover accent=\"true\"><mi>x</mi><mo accent=\"true\" mathsize=\"60%\" stretchy=\"false\">&#x2194;</mo></mover>",
     "UnderOver t=44 shape=31([\"x\"])", "\\overleftrightarrow{x}", ""},
    {"right arrow", [] { return AccentOverX(ACCENT_rvec); },
     "<mover accent=\"true\"><mi>x</mi><mo accent=\"true\" mathsize=\"60%\" stretchy=\"false\">&#x2192;</mo></mover>",
     "Accent t=-1 placement=2 code=3([\"x\"])", "\\overrightarrow{x}", ""},
    {"right harpoon", [] { return AccentOverX(ACCENT_rharpoonup); },
     "<mover accent=\"true\"><mi>x</mi><mo accent=\"true\" mathsize=\"60%\" stretchy=\"false\">&#x21c0;</mo></mover>",
     "UnderOver t=44 shape=53([\"x\"])", "\\overset{\\rightharpoonup}{x}", ""},
    {"left harpoon", [] { return AccentOverX(ACCENT_lharpoonup); },
     "<mover accent=\"true\"><mi>x</mi><mo accent=\"true\" mathsize=\"60%\" stretchy=\"false\">&#x21bc;</mo></mover>",
     "UnderOver t=44 shape=51([\"x\"])", "\\overset{\\leftharpoonup}{x}", ""},
    // MathType's marks stay the mark over or under the base.
    {"smile", [] { return MarkOverX(new CMlSymbol(kSymbolSmile, 0)); },
     "<mover accent=\"true\"><mi>x</mi><mo>&#x2323;</mo></mover>", "Script t=23([\"x\"] [] [Symbol 62])",
     "\\mathop{x}\\limits^{\\smile}", ""},
    {"four dots", [] { return MarkOverX(new CMlSymbol(kSymbolFourDots, 0)); },
     "<mover accent=\"true\"><mi>x</mi><mo>&#x20dc;</mo></mover>", "Script t=23([\"x\"] [] [Symbol 676])",
     "\\ddddot{x}", ""},
    {"dot below", [] { return MarkUnderX(new CMlUnicode(0x0323, 0)); },
     "<munder accentunder=\"true\"><mi>x</mi><mo>&#x323;</mo></munder>", "Script t=22([\"x\"] [Unicode 803] [])",
     "{x}", "The Symbol was not converted : dot below U+0323\n"},
    {"two dots below", [] { return MarkUnderX(new CMlUnicode(0x0324, 0)); },
     "<munder accentunder=\"true\"><mi>x</mi><mo>&#x324;</mo></munder>", "Script t=22([\"x\"] [Unicode 804] [])",
     "{x}", "The Symbol was not converted : two dots below U+0324\n"},
    {"three dots below", [] { return MarkUnderX(new CMlUnicode(0x20E8, 0)); },
     "<munder accentunder=\"true\"><mi>x</mi><mo>&#x20e8;</mo></munder>", "Script t=22([\"x\"] [Unicode 8424] [])",
     "{x}", "The Symbol was not converted : three dots below U+20E8\n"},
    {"tilde below", [] { return MarkUnderX(new CMlUnicode(0x0330, 0)); },
     "<munder accentunder=\"true\"><mi>x</mi><mo>&#x330;</mo></munder>", "Script t=22([\"x\"] [Unicode 816] [])",
     "{x}", "The Symbol was not converted : tilde below U+0330\n"},
};
// clang-format on

TEST(AccentMarkRoundTrip, MarksAreWrittenAsAccentsAndReadBack) {
  // For the dot below, the markup holds &#x323;, the reader turns it into Script t=22 with Unicode
  // 803 in the lower box, and LaTeX gives {x} with a warning that names U+0323.
  for (const MarkCase& c : kMarkCases) {
    SCOPED_TRACE(c.name);
    mathml_test::ResetRecords();
    auto root = mathml_test::NewRoot();
    root->AddChild(c.build());
    const std::string markup = mathml_test::Inner(mathml_test::Export(*root, st_export_param{}));
    EXPECT_EQ(markup, c.mathml);
    // Checked before the markup is read back, so a warning here belongs to the writing step.
    EXPECT_EQ(mathml_test::Warnings(), "");
    // Inner returned the markup without its outer element, so a math element is put around it
    // again to give the reader a complete document.
    const MathMLReadResult read = ReadMathMLText("<math>" + markup + "</math>");
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.shape, c.readBack);
    EXPECT_EQ(read.warnings, "");
    // Calls the builder anew instead of reusing the first node, which now hangs under root. The
    // ams package is allowed here, which the \\ddddot row relies on.
    const latex_export_test::Written latex = latex_export_test::WriteNode(
        c.build(), latex_export_test::Options(vorne::latex::kModeLatex, vorne::latex::kPackageAms));
    EXPECT_EQ(latex.latex, c.latex);
    EXPECT_EQ(latex.warnings, c.latexWarnings);
  }
}

}  // namespace

namespace {

// Every message the converters changed to words: a character by itself and
// its code point, an arrow, an accent or a space by what it looks like,
// never by an internal number.
TEST(ConverterMessages, NameTheThingNeverItsNumber) {
  // Holds a function that performs a whole conversion and returns just its warnings, so MathML
  // export, LaTeX export and MathML import can share one table.
  struct MessageCase {
    const char* name;
    std::function<std::string()> warnings;
    const char* expected;
  };
  // Exports the node alone under a new root and drops the markup, as the warnings are the subject
  // here. The reset keeps one case from seeing the messages of another.
  auto mathml = [](CMlBase* node) {
    mathml_test::ResetRecords();
    auto root = mathml_test::NewRoot();
    root->AddChild(node);
    mathml_test::Export(*root, st_export_param{});
    return mathml_test::Warnings();
  };
  // A local variant of LongArrow that fills just the upper label, the one its over template shows.
  auto longArrow = [](int shape) {
    auto* arrow = new CMlLongArrow(EQTEMP_longarrow_over, shape);
    AddText(arrow->m_pUpperBox, "f");
    return arrow;
  };
  // The entries that capture by reference use the two lambdas above, so the table must not outlive
  // this test body. Nothing runs while it is being filled; the conversions start in the loop
  // below.
  const MessageCase cases[] = {
      {"long arrow of an unknown shape", [&] { return mathml(longArrow(999)); },
       "The Variable is not supported. Ignored. : an unknown shape\n"},
      {"accent without a character", [&] { return mathml(AccentOverX(ACCENT_midbar2)); },
       "The Accent is not supported. Ignored. : two bars accent\n"},
      {"space of an unknown kind", [&] { return mathml(new CMlSpace(999)); },
       "The QXF command is not supported. Ignored. : a space of a kind this version does not know\n"},
      {"LaTeX: a character without a command",
       [] {
         // Uses LaTeX mode without allowing a package. The euro sign then has no command, and the
         // message gives the character, its code point and the packages that would help.
         return latex_export_test::WriteNode(new CMlUnicode(0x20AC, 0),
                                             latex_export_test::Options(vorne::latex::kModeLatex))
             .warnings;
       },
       "The Unicode was not converted : \u20AC U+20AC  Please use AMS-Latex,textcomp.\n"},
      {"LaTeX: an accent without a command",
       [] {
         // LaTeX calls this a failed equation where MathML speaks of an accent, but both use words
         // for the mark and no kind number.
         return latex_export_test::WriteNode(AccentOverX(ACCENT_doubleacute),
                                             latex_export_test::Options(vorne::latex::kModeLatex))
             .warnings;
       },
       "The Equation was not converted : double acute accent\n"},
      {"MathML import: a variation selector",
       [] { return ReadMathMLText("<math><mi>&#x2229;&#xFE00;</mi></math>").warnings; },
       "The Unicode was not converted : \uFE00 U+FE00\n"},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.warnings(), c.expected);
  }
  // A number that names no character, or a control character, is shown by
  // its code point alone.
  EXPECT_EQ(CMlEntities::GetCharacterNameForMessage(0xD800), "U+D800");
  // The code point is padded to at least four hexadecimal digits, so 7 becomes U+0007. The control
  // character itself stays out of the message, just as the lone surrogate in the line before.
  EXPECT_EQ(CMlEntities::GetCharacterNameForMessage(0x7), "U+0007");
  // Variables follow the same rule as accents: the message gets readable words and not the value
  // of the constant.
  EXPECT_EQ(CMlEntities::GetVariableNameForMessage(EQVAR_right_harpoon_up), "right harpoon up");
}

}  // namespace
