// LaTeX export of every construct: one row per template, kind and mode.
#include <gtest/gtest.h>

#include "MathMLConvert/tests/LatexExportTestSupport.h"
#include "MathMLConvert/tree/CMlAccent.h"
#include "MathMLConvert/tree/CMlAlign.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/tree/CMlLongArrow.h"
#include "MathMLConvert/tree/CMlMatrix.h"
#include "MathMLConvert/tree/CMlMid.h"
#include "MathMLConvert/tree/CMlMultiLine.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "MathMLConvert/tree/CMlRoot.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlTempBox.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "MathMLConvert/tree/CMlUnderOver.h"
#include "MathMLConvert/tree/CMlUpperLowerHorizontal.h"
#include "MathMLConvert/tree/CMlWide.h"

using namespace latex_export_test;
using namespace vorne::latex;

namespace {

// Checks the LaTeX text, the warnings and the error code that single formula nodes give on export.
// Small builders allocate a node, fill its boxes with short fixed texts and return a raw pointer;
// the case tables wrap those calls in lambdas, so a node comes into being only when its own test
// runs. One parameterized test body passes the node and the row's options to WriteNode and
// compares the three results with the row, and each table is instantiated as a separate suite on
// the same fixture. Two plain tests at the end cover a long exact text and repeated generation
// from one node.
constexpr const char* kNotConverted = "The Equation was not converted : ";

CMlAccent* Accent(int placement, int code, const char* content = "x") {
  auto* node = new CMlAccent(placement, code, -1);
  AddText(node->m_pContentBox, content);
  return node;
}

// The template number decides which sides are drawn, whatever the two codes say: 0 draws both, 1
// the left, 2 the right and 3 neither. Fence(3, 3, 4) therefore expects \left.{x}\right. although
// both codes are given. The rows pass -1 for a side that has no delimiter; the exporter still
// writes a dot there, since \left and \right must come in pairs.
CMlFence* Fence(int number, int left, int right) {
  auto* node = new CMlFence(number, left, right);
  AddText(node->m_pContentBox, "x");
  return node;
}

// The number selects the layout, and the different letters show which box landed where: template
// 14 must put a above the division bar and b under it, while template 55 underlines a and sets b
// below. A swap of the two boxes would change the expected text.
CMlFraction* Fraction(int number) {
  auto* node = new CMlFraction(number, -1);
  AddText(node->GetNumeBox(), "a");
  // Not every template has a denominator, and then GetDenoBox returns null, so the box is tested
  // before text goes into it. The rows for the plain division, template 13, expect a alone.
  if (node->GetDenoBox()) AddText(node->GetDenoBox(), "b");
  return node;
}

// The number picks the limits: 30 writes none, 32 a subscript and superscript, 33 one below, 34
// one below and one above. The sign flag changes how kind is read: with true, kinds 0, 1 and 2 are
// plain, contour and clockwise, while with false kind 43 is accepted and kind 1 ends in error 12.
// The count repeats the sign, so Integral(30, true, 0, 2) with the AMS package gives \iint{f}.
CMlIntegral* Integral(int number, bool sign, int kind, int count) {
  auto* node = new CMlIntegral(number, sign, kind, count);
  AddText(node->m_pBodyBox, "f");
  // Both limits are filled for every template, even those that write none. Integral(30, true, 0,
  // 1) expects just \int{f}, so a D or U leaking into the text fails the row.
  AddText(node->m_pLowerBox, "D");
  AddText(node->m_pUpperBox, "U");
  return node;
}

// Each inner list holds the children of one line. It takes finished nodes instead of strings, so
// that a matrix or an alignment mark can stand in a line next to characters. Alignment 0 is left,
// 1 centred and 2 right, as the \hfill, c and r in the expected texts show. The align mark flag is
// not derived from the children; a case that needs it sets it on the returned node.
CMlMultiLine* Lines(int alignment, std::initializer_list<std::initializer_list<CMlBase*>> lines) {
  // The line count comes from the outer list, so the index below takes one line box for each inner
  // list and cannot drift from the number of lines given.
  auto* node = new CMlMultiLine(alignment, 0, static_cast<int>(lines.size()));
  std::size_t i = 0;
  for (const auto& line : lines) {
    // The cast is unchecked and relies on the line boxes being CMlTemplate objects, the type
    // through which children are added here.
    auto* box = static_cast<CMlTemplate*>(node->m_lineBoxes[i++]);
    for (CMlBase* child : line) box->AddChild(child);
  }
  return node;
}

// Makes one node for the whole string, however long, which Lines can take as a child. Char("x&y")
// is thus a single node, and its ampersand must come out escaped as x\&y and not count as a cell
// border.
CMlBase* Char(const char* text) { return new CMlCharacter(text, false, 0); }

// Builds a matrix with every cell filled, centred and without rules, then lets the optional
// callback change single cells. Without a callback the std::function is empty and is skipped.
CMlMatrix* Matrix(int rows, int columns, std::function<void(CMlMatrix&)> fill = nullptr) {
  auto* node = new CMlMatrix(rows, columns, 0, 1);
  const char* names = "abcdefghi";
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // Letters run row by row: in a 2 by 2 matrix, cell (1, 0) has index 1 * 2 + 0 = 2 and gets
      // c. The modulo keeps the index inside the nine letters, so a tenth cell would start again
      // at a.
      AddText(node->GetElementBox(r, c), std::string(1, names[(r * columns + c) % 9]));
      // The third argument is the horizontal alignment, with 0 left, 1 centre and 2 right, which
      // become l, c and r in the column list. The last two switch the rules on.
      node->SetProperty(r, c, 1, 0, false, false);
    }
  // This must follow the loop, because the loop sets the properties of every cell and would wipe
  // out whatever the callback had chosen.
  if (fill) fill(*node);
  return node;
}

// The shape picks the bar between the two boxes: 22 gives \vert and 24 gives \Vert. For 23 the bar
// is left out without a warning, and both sides are still expected, as {a}{b}.
CMlMid* Mid(int shape) {
  auto* node = new CMlMid(shape);
  AddText(node->m_pLeftBox, "a");
  AddText(node->m_pRightBox, "b");
  return node;
}

// The index box is filled by default even for templates that have no use for it, so Root(11) also
// checks that the 3 stays out of \sqrt{x}, while Root(62) must write it as \sqrt[3]{x}.
CMlRoot* Root(int number, const char* index = "3") {
  auto* node = new CMlRoot(number);
  AddText(node->m_pRadicandBox, "x");
  // An empty string leaves the index box without any text node, which is the case that must still
  // give the brackets in \sqrt[]{x}. The first character is read directly, so the index must not
  // be null.
  if (*index) AddText(node->m_pIndexBox, index);
  return node;
}

template <class Node>
Node* OneBox(Node* node, CMlBox* box, const char* text = "a+b") {
  AddText(box, text);
  return node;
}

// Both script boxes are filled for every number, so the template alone decides what is written: 22
// gives only the lower a, 23 only the upper b, and 21 both. A number the exporter does not handle
// here, such as 17, expects an empty text with the base dropped too.
CMlScript* Script(int number) {
  auto* node = new CMlScript(number);
  AddText(node->m_pBaseBox, "x");
  AddText(node->m_pLowerBox, "a");
  AddText(node->m_pUpperBox, "b");
  return node;
}

// The lengths of the lists give the number of script columns on each side, and each entry is the
// template number of its column. That number decides which of the column's two boxes is written:
// 18 and 15 write both, 19 and 16 only the lower, 20 and 17 only the upper.
CMlMultiScript* MultiScript(std::initializer_list<int> left, std::initializer_list<int> right) {
  auto* node = new CMlMultiScript(static_cast<int>(left.size()), static_cast<int>(right.size()));
  AddText(node->m_pBaseBox, "x");
  int column = 0;
  for (int number : left) {
    node->SetLeftTemplateNumber(column, number);
    AddText(node->GetLeftDownScriptBox(column), "a");
    // The column advances only here, after both boxes of the current one have been filled. All
    // left columns get the same a and b, so MultiScript({19, 20}, {}) expects a from its first
    // column and b from its second.
    AddText(node->GetLeftUpScriptBox(column++), "b");
  }
  // Right columns are numbered from zero again, apart from the left ones.
  column = 0;
  for (int number : right) {
    node->SetRightTemplateNumber(column, number);
    // The first right column gets i and 2, later ones k and j, so the text shows which column a
    // script came from. With templates 16 and 17 the result is {x}_{i}{}^{j}: the 2 and the k are
    // filled in but must not appear. The empty group before the caret keeps j from being stacked
    // over i.
    AddText(node->GetRightDownScriptBox(column), column == 0 ? "i" : "k");
    AddText(node->GetRightUpScriptBox(column), column == 0 ? "2" : "j");
    ++column;
  }
  return node;
}

// The number places the limits, with 35 writing none, 36 only the lower and 39 both above and
// below. The operator code picks the sign: 450 is \sum and 389 is \prod. For a code the exporter
// does not know, such as 1, the row expects the body alone and no warning.
CMlSum* Sum(int number, int op = 450) {
  auto* node = new CMlSum(number, op);
  AddText(node->m_pBodyBox, "x");
  AddText(node->m_pLowerBox, "i=1");
  AddText(node->m_pUpperBox, "n");
  return node;
}

// Number 3 sets the label above and 4 below, and the shape must fit that side: 15 belongs to 3 and
// 16 to 4. Brace(4, 15) mixes them, so it expects the content and the label below it without a
// brace, along with a warning.
CMlUpperLowerHorizontal* Brace(int number, int shape) {
  auto* node = new CMlUpperLowerHorizontal(number, shape);
  AddText(node->m_pBaseBox, "a+b");
  AddText(node->m_pLabelBox, "n");
  return node;
}

// Template 40 writes both texts, 41 is the one below and 42 the one above. The different letters
// tell them apart: x must come out under the arrow and f over it.
CMlLongArrow* LongArrow(int number, int shape) {
  auto* node = new CMlLongArrow(number, shape);
  AddText(node->m_pLowerBox, "x");
  AddText(node->m_pUpperBox, "f");
  return node;
}

// The fixture holds no state. It exists so that one test body can be instantiated by several
// tables, each under its own prefix.
class LatexConstruct : public ::testing::TestWithParam<NodeCase> {};

TEST_P(LatexConstruct, WritesItsText) {
  const NodeCase& c = GetParam();
  // The node is built here and not in the table, so each test works on a fresh tree and no row can
  // affect another.
  const Written out = WriteNode(c.build(), c.param);
  EXPECT_EQ(out.latex, c.latex);
  // The checks go on after a mismatch, so one run shows the text, the warnings and the error
  // together. Warnings are compared even where a text is produced, because several rows expect
  // both, such as a bracket written as a brace.
  EXPECT_EQ(out.warnings, c.warnings);
  // Most rows leave the error out and so expect the default of NodeCase. The two logic error rows
  // expect 12 with an empty text and no warning.
  EXPECT_EQ(out.error, c.error);
}

// GoogleTest puts this at the end of the test name, as in
// AccentsFences/LatexConstruct.WritesItsText/Hat. Names must therefore be made of letters, digits
// or underscores and be unique within their table, or registration fails.
std::string Name(const ::testing::TestParamInfo<NodeCase>& info) { return info.param.name; }

// clang-format off
const NodeCase kAccentFenceCases[] = {
    {"Hat", [] { return Accent(2, 12); }, Options(kModeLatex), "\\hat{x}"},
    {"Vector", [] { return Accent(2, 3, "AB"); }, Options(kModeLatex), "\\vec{AB}"},
    {"ThreeDots", [] { return Accent(2, 10); }, Options(kModeLatex), "\\dddot{x}"},
    {"Prime", [] { return Accent(1, 5, "f"); }, Options(kModeLatex), "{f}\\prime"},
    {"DoublePrimeFromPrimes", [] { return Accent(1, 6, "f"); }, Options(kModeLatex), "{f}\\prime\\prime"},
    {"Degree", [] { return Accent(1, 21, "30"); }, Options(kModeLatex), "\\mathop {30}\\nolimits^{\\circ}"},
    // A mark LaTeX cannot draw is named in words; its base stays.
    {"RingWithComment", [] { return Accent(2, 20, "A"); }, Options(kModeLatex, 0, 1),
     "%The Equation was not converted:ring accent\n{A}", "The Equation was not converted : ring accent\n"},
    {"RingWithoutComment", [] { return Accent(2, 20, "A"); }, Options(kModeLatex), "{A}",
     "The Equation was not converted : ring accent\n"},
    {"PrimeAboveKeepsItsBase", [] { return Accent(2, 5); }, Options(kModeLatex), "{x}",
     "The Equation was not converted : prime accent\n"},
    {"LeftReversedPrime", [] { return Accent(0, 16); }, Options(kModeLatex), "{x}",
     "The Equation was not converted : reversed prime accent\n"},
    {"LeftReversedPrimeWithAms", [] { return Accent(0, 16); }, Options(kModeLatex, kPackageAms),
     "{}^{\\backprime}{x}"},
    {"OtherRightAccentKeepsItsBase", [] { return Accent(1, 2); }, Options(kModeLatex), "{x}",
     "The Equation was not converted : bar accent\n"},
    // The editor's own grave, arrows, harpoons and frown.
    {"EditorGrave", [] { return Accent(2, 15); }, Options(kModeLatex), "\\grave{x}"},
    {"RightArrowAccent", [] { return Accent(2, 27); }, Options(kModeLatex), "\\overrightarrow{x}"},
    {"LeftRightArrowWithAms", [] { return Accent(2, 26); }, Options(kModeLatex, kPackageAms),
     "\\overleftrightarrow{x}"},
    {"LeftRightArrowWithoutAms", [] { return Accent(2, 26); }, Options(kModeLatex), "{x}",
     "The Equation was not converted : left-right arrow accent\n"},
    {"FrownStacked", [] { return Accent(2, 25); }, Options(kModeLatex), "\\stackrel{\\frown}{x}"},
    {"FrownWithAms", [] { return Accent(2, 25); }, Options(kModeLatex, kPackageAms), "\\overset{\\frown}{x}"},
    {"RightHarpoon", [] { return Accent(2, 28); }, Options(kModeLatex), "\\stackrel{\\rightharpoonup}{x}"},
    {"LeftHarpoon", [] { return Accent(2, 29); }, Options(kModeLatex, kPackageAms),
     "\\overset{\\leftharpoonup}{x}"},
    {"BarBelow", [] { return Accent(3, 2); }, Options(kModeLatex), "\\underline{x}"},
    {"TildeBelowKeepsItsBase", [] { return Accent(3, 4); }, Options(kModeLatex), "{x}",
     "The Equation was not converted : tilde accent\n"},
    {"Parentheses", [] { return Fence(0, 3, 4); }, Options(kModeLatex), "\\left({x}\\right)"},
    {"LeftBraceOnly", [] { return Fence(1, 7, -1); }, Options(kModeLatex), "\\left\\{{x}\\right."},
    {"RightBracketOnly", [] { return Fence(2, -1, 6); }, Options(kModeLatex), "\\left.{x}\\right]"},
    {"DoubleBrackets", [] { return Fence(0, 33, 34); }, Options(kModeLatex),
     "\\left[\\kern-0.15em\\left[{x}\\right]\\kern-0.15em\\right]"},
    {"DoubleBracketsWiki", [] { return Fence(0, 33, 34); }, Options(kModeMediaWiki),
     "\\left[\\!\\left[{x}\\right]\\!\\right]"},
    {"BarsAndCorners", [] { return Fence(0, 22, 68); }, Options(kModeLatex), "\\left|{x}\\right]"},
    {"SlashFenceDropped", [] { return Fence(0, 21, 4); }, Options(kModeLatex, 0, 1),
     "%The Equation was not converted:fence\n", "The Equation was not converted : fence\n"},
    {"OpenOnBothSides", [] { return Fence(3, 3, 4); }, Options(kModeLatex), "\\left.{x}\\right."},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(AccentsFences, LatexConstruct, ::testing::ValuesIn(kAccentFenceCases), Name);

// clang-format off
const NodeCase kFractionIntegralCases[] = {
    {"Vertical", [] { return Fraction(6); }, Options(kModeMediaWiki), "\\frac{a}{b}"},
    {"ScriptWithAms", [] { return Fraction(7); }, Options(kModeLatex, kPackageAms), "\\tfrac{a}{b}"},
    {"ScriptWithoutAms", [] { return Fraction(7); }, Options(kModeLatex), "\\mbox{\\footnotesize $\\frac{a}{b}$}"},
    {"Diagonal", [] { return Fraction(8); }, Options(kModeLatex),
     "\\raise0.7ex\\hbox{${a}$}\\!\\!\\left/{}\\right.\\!\\!\\lower0.7ex\\hbox{${b}$}"},
    {"DiagonalMathOnly", [] { return Fraction(8); }, Options(kModeMediaWiki), "{}^{a}\\!\\!\\diagup\\!\\!{}_{b}\\;"},
    {"Slash", [] { return Fraction(10); }, Options(kModeLatex), "{a}\\slash{b}"},
    {"SlashMathOnly", [] { return Fraction(10); }, Options(kModeMediaWiki), "{a}\\diagup{b}"},
    {"Division", [] { return Fraction(13); }, Options(kModeLatex),
     "{{\\hfill\\,\\,\\,}\\atop{\\left){}\\right.\\!\\!\\!\\overline{\\,\\,\\,{a}}}}"},
    {"DivisionMathOnly", [] { return Fraction(13); }, Options(kModeMathOnly), "\\overline{\\left){a}\\right.}"},
    {"DivisionQuotientMathOnly", [] { return Fraction(14); }, Options(kModeMathOnly),
     "\\begin{array}{c}{a}\\\\{\\overline{\\left){b}\\right.}}\\end{array}"},
    {"BuildRelation", [] { return Fraction(52); }, Options(kModeLatex), "{{a}\\atop{b}}"},
    {"BuildRelationMathOnly", [] { return Fraction(52); }, Options(kModeMathOnly),
     "\\begin{array}{c}{a}\\\\{b}\\end{array}"},
    {"ReverseDivisionQuotient", [] { return Fraction(55); }, Options(kModeLatex),
     "{{\\left){}\\right.\\!\\!\\!\\underline{\\,\\,\\,{a}}}\\atop{\\hfill\\,\\,\\, {b}}}"},
    {"AngleDivisionIsALogicError", [] { return Fraction(60); }, Options(kModeLatex), "", "", 12},
    {"Integral", [] { return Integral(30, true, 0, 1); }, Options(kModeLatex), "\\int{f}"},
    {"IntegralUnder", [] { return Integral(33, true, 0, 1); }, Options(kModeLatex), "\\mathop{\\int}\\limits_{D}{f}"},
    {"IntegralUnderMathOnly", [] { return Integral(33, true, 0, 1); }, Options(kModeMediaWiki),
     "\\underset{D}{\\int}{f}"},
    {"IntegralSubSuper", [] { return Integral(32, true, 0, 1); }, Options(kModeMediaWiki),
     "\\mathop{\\int}\\nolimits_{D}\\nolimits^{U}{f}"},
    {"IntegralUnderOverMathOnly", [] { return Integral(34, true, 0, 1); }, Options(kModeMathOnly),
     "\\underset{D}{\\overset{U}{\\int}}{f}"},
    {"DoubleIntegralOverlapped", [] { return Integral(30, true, 0, 2); }, Options(kModeLatex, 0, 1),
     "\\int\\!\\!\\!\\int{f}%For better output:integral  Please use "
     "AMS-Latex,mathabx,txfonts,pxfonts,wasysym,MnSymbol.\n",
     "For better output : integral  Please use AMS-Latex,mathabx,txfonts,pxfonts,wasysym,MnSymbol.\n"},
    {"DoubleIntegral", [] { return Integral(30, true, 0, 2); }, Options(kModeLatex, kPackageAms), "\\iint{f}"},
    {"TripleContour", [] { return Integral(30, true, 1, 3); }, Options(kModeLatex, kPackageTxFonts), "\\oiiint{f}"},
    {"DoubleContourWithoutPackages", [] { return Integral(30, true, 1, 2); }, Options(kModeLatex),
     "\\int\\!\\!\\!\\!\\!\\!\\int\\!\\!\\!\\!\\circ\\,{f}",
     "For better output : contour integral  Please use mathabx,txfonts,pxfonts,wasysym,MnSymbol,mathdesign.\n"},
    {"ClockwiseWithoutPackages", [] { return Integral(30, true, 2, 1); }, Options(kModeLatex), "",
     "The Equation was not converted : right arrow integral  Please use txfonts,pxfonts,MnSymbol,mathdesign.\n"},
    {"ClockwiseMnSymbol", [] { return Integral(30, false, 43, 1); }, Options(kModeLatex, kPackageMnSymbol),
     "\\lcircleleftint{f}"},
    {"ClockwiseMathOnly", [] { return Integral(30, true, 2, 1); }, Options(kModeMediaWiki),
     "\\int\\!\\!\\!\\!\\!\\!\\!\\circlearrowright{f}"},
    {"StretchyIntegralIsALogicError", [] { return Integral(30, false, 1, 1); }, Options(kModeLatex), "", "", 12},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(FractionsIntegrals, LatexConstruct, ::testing::ValuesIn(kFractionIntegralCases), Name);

// clang-format off
const NodeCase kLineMatrixCases[] = {
    {"CentredLinesArray", [] { return Lines(1, {{Char("a")}, {Char("b")}, {Char("c")}}); }, Options(kModeLatex),
     "\\begin{array}{c}\n{a}\\\\\n{b}\\\\\n{c}\n\\end{array}"},
    {"CentredLinesGathered", [] { return Lines(1, {{Char("a")}, {Char("b")}}); }, Options(kModeAmsLatex),
     "\\begin{gathered}\n{a}\\\\\n{b}\n\\end{gathered}"},
    {"LeftLinesGathered", [] { return Lines(0, {{Char("a")}, {Char("b")}}); }, Options(kModeAmsLatex),
     "\\begin{gathered}\n{a} \\hfill\\\\\n{b} \\hfill\n\\end{gathered}"},
    {"LeftLinesWiki", [] { return Lines(0, {{Char("a")}, {Char("b")}}); }, Options(kModeMediaWiki),
     "\\begin{align}\n& {a}\\\\\n& {b}\n\\end{align}"},
    {"RightLinesMathOnly", [] { return Lines(2, {{Char("a")}}); }, Options(kModeMathOnly),
     "\\begin{align}\n{a}\n\\end{align}"},
    {"AlignedCellsCutAtBareAmpersands",
     [] {
       // The exported matrix contains two bare ampersands, which make three cells and so the three
       // letters in {rrr}. The second line holds only an escaped ampersand and stays one cell.
       auto* node = Lines(2, {{Matrix(1, 3)}, {Char("x&y")}});
       node->m_bHasAlignMark = true;
       return node;
     },
     Options(kModeLatex), "\\begin{array}{rrr}\n{\\begin{array}{ccc}{a}} & {{b}} & {{c}\\end{array}}\\\\\n{x\\&y}\n\\end{array}"},
    {"AlignedLinesAligned",
     [] {
       // The mark ends the line here, and the expected text keeps the separator with an empty cell
       // after it.
       auto* node = Lines(1, {{Char("a"), new CMlAlign}});
       // The flag makes the AMS mode choose aligned; the same centred lines without it are written
       // as gathered.
       node->m_bHasAlignMark = true;
       return node;
     },
     Options(kModeAmsLatex), "\\begin{aligned}\n{a} & \n\\end{aligned}"},
    // A mark ending a line and setting its last cell flush right cuts off no
    // cell.
    {"AlignedLastCellFlushRight",
     [] {
       // Only the first mark becomes a separator. The closing one is built with true, and unlike
       // the plain closing mark in the case before, it leaves no empty cell after b.
       auto* node = Lines(1, {{Char("a"), new CMlAlign, Char("b"), new CMlAlign(true)}});
       node->m_bHasAlignMark = true;
       return node;
     },
     Options(kModeAmsLatex), "\\begin{aligned}\n{a} & {b}\n\\end{aligned}"},
    {"MatrixWithRules",
     [] {
       return Matrix(2, 2, [](CMlMatrix& m) {
         // Both rules are switched on at the first cell, which gives the bar in {c|c} and the
         // \hline after the first row.
         m.SetProperty(0, 0, 1, 0, true, true);
         m.SetProperty(1, 1, 1, 0, true, true);  // only row 0 and column 0 decide
       });
     },
     Options(kModeLatex), "\\begin{array}{c|c}{a}&{b}\\\\\\hline{c}&{d}\\end{array}"},
    {"MatrixTopLeftAligned",
     [] {
       return Matrix(1, 2, [](CMlMatrix& m) {
         // The 1 in the fourth place is the vertical alignment that yields the [t] option; the
         // other cell keeps 0 there, so the first cell is enough to set it.
         m.SetProperty(0, 0, 0, 1, false, false);
         m.SetProperty(0, 1, 2, 0, false, false);
       });
     },
     Options(kModeLatex), "\\begin{array}[t]{lr}{a}&{b}\\end{array}"},
    {"MatrixEmptyCell", [] { return new CMlMatrix(1, 1, 0, 1); }, Options(kModeLatex),
     "\\begin{array}{c}{}\\end{array}"},
    {"BarBetween", [] { return Mid(22); }, Options(kModeLatex), "{a}\\vert{b}"},
    {"DoubleBarBetween", [] { return Mid(24); }, Options(kModeLatex), "{a}\\Vert{b}"},
    {"OtherBarNothing", [] { return Mid(23); }, Options(kModeLatex), "{a}{b}"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(LinesMatrices, LatexConstruct, ::testing::ValuesIn(kLineMatrixCases), Name);

// Kinds 0 and 8 both expect \fbox, whose argument is set in text mode, hence the dollar signs
// around the content. In a mode limited to math a full box such as kind 5 has no form and gives a
// warning. Kinds 1 and 4 draw two sides from a fence and a line, so they need no text mode.
CMlTempBox* Frame(int kind) {
  auto* node = new CMlTempBox(kind);
  AddText(node->m_pContentBox, "a+b");
  return node;
}

// A strike is chosen in one of two ways: by a shape with the accent code left at -1, or by an
// accent code with the shape at -1. The text length matters as well, since shape 21 over the
// single x becomes \not{x}, whereas over a+b it keeps the content and warns.
CMlThrough* StrikeOver(int shape, const char* text, int accentCode = -1) {
  auto* node = new CMlThrough(shape, accentCode);
  AddText(node->m_pContentBox, text);
  return node;
}

// Fixes the content to one character, the case in which \not can be used. The accent code is the
// second argument here but the third in StrikeOver, behind the text.
CMlThrough* Strike(int shape, int accentCode) { return StrikeOver(shape, "x", accentCode); }

// Ids 523, 524 and 525 give a wide hat, a wide tilde and a triangle. Any content is lost for an id
// without a form: 600 expects an empty text and no warning, unlike an unlisted strike, which keeps
// its content.
CMlWide* Wide(int id) {
  auto* node = new CMlWide(id);
  AddText(node->m_pContentBox, "AB");
  return node;
}

CMlUnderOver* UnderOver(int number, int shape) {
  auto* node = new CMlUnderOver(number, shape);
  AddText(node->m_pContentBox, "x");
  return node;
}

// clang-format off
const NodeCase kRootFrameCases[] = {
    {"SquareRoot", [] { return Root(11); }, Options(kModeLatex), "\\sqrt{x}"},
    {"RightToLeftRoot", [] { return Root(61); }, Options(kModeLatex), "\\sqrt{x}"},
    {"RootWithIndex", [] { return Root(62); }, Options(kModeLatex), "\\sqrt[3]{x}"},
    {"RootWithEmptyIndex", [] { return Root(12, ""); }, Options(kModeLatex), "\\sqrt[]{x}"},
    {"IndexWithBracketIsGrouped", [] { return Root(12, "]"); }, Options(kModeLatex), "\\sqrt[{]}]{x}"},
    {"RootOtherTemplate", [] { return Root(13); }, Options(kModeLatex), ""},
    {"FullBox", [] { return Frame(0); }, Options(kModeLatex), "\\fbox{${a+b}$}"},
    {"CircleIsABox", [] { return Frame(8); }, Options(kModeAmsLatex), "\\fbox{${a+b}$}"},
    {"BoxMathOnly", [] { return Frame(5); }, Options(kModeMathOnly, 0, 1),
     "%The Equation was not converted:Frame box\n", "The Equation was not converted : Frame box\n"},
    {"LeftTopFrame", [] { return Frame(1); }, Options(kModeMediaWiki),
     "\\left|\\!{\\overline {\\,{{a+b}}\\,}}\\right."},
    {"RightBottomFrame", [] { return Frame(4); }, Options(kModeLatex),
     "\\left.{\\underline{\\,{{a+b}}\\,}}\\!\\right|"},
    // A slash through one character is LaTeX's negation overstrike, in every mode.
    {"SlashThroughCharacter", [] { return Strike(-1, 0); }, Options(kModeLatex), "\\not{x}"},
    {"SlashThroughCharacterMathOnly", [] { return Strike(-1, 0); }, Options(kModeMediaWiki), "\\not{x}"},
    {"BarThroughCharacterMathOnly", [] { return Strike(-1, 1); }, Options(kModeMathOnly), "{-}\\!\\!\\!{x}"},
    {"SlashTemplateOverOneCharacter", [] { return Strike(21, -1); }, Options(kModeLatex), "\\not{x}"},
    // Strikes LaTeX cannot draw keep their content, with the warning.
    {"SlashTemplate", [] { return StrikeOver(21, "a+b"); }, Options(kModeLatex), "{a+b}",
     "The Equation was not converted : slash through equation\n"},
    {"SlashTemplateWithComment", [] { return StrikeOver(21, "abc"); }, Options(kModeAmsLatex, 0, 1),
     "%The Equation was not converted:slash through equation\n{abc}",
     "The Equation was not converted : slash through equation\n"},
    {"CrossThroughCharacter", [] { return Strike(-1, 18); }, Options(kModeLatex), "{x}",
     "The Equation was not converted : cross through equation\n"},
    {"UnlistedStrikeKeepsContent", [] { return Strike(40, -1); }, Options(kModeLatex), "{x}"},
    {"WideHat", [] { return Wide(523); }, Options(kModeLatex), "\\widehat{AB}"},
    {"WideTilde", [] { return Wide(524); }, Options(kModeLatex), "\\widetilde{AB}"},
    {"WideTriangle", [] { return Wide(525); }, Options(kModeLatex), "\\stackrel\\bigtriangleup{AB}"},
    {"OtherWideAccentSilent", [] { return Wide(600); }, Options(kModeLatex), ""},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(RootsFrames, LatexConstruct, ::testing::ValuesIn(kRootFrameCases), Name);

// clang-format off
const NodeCase kScriptCases[] = {
    {"UnderOver", [] { return Script(21); }, Options(kModeLatex), "\\mathop{x}\\limits_{a}\\limits^{b}"},
    {"UnderOverMathOnly", [] { return Script(21); }, Options(kModeMediaWiki), "\\underset{a}{\\overset{b}{x}}"},
    {"Under", [] { return Script(22); }, Options(kModeLatex), "\\mathop{x}\\limits_{a}"},
    {"OverMathOnly", [] { return Script(23); }, Options(kModeMathOnly), "\\overset{b}{x}"},
    {"EmptyLower",
     [] {
       // Built by hand because Script would put an a into the lower box. The empty box must still
       // be written, as \limits_{} with nothing between the braces.
       auto* node = new CMlScript(22);
       AddText(node->m_pBaseBox, "x");
       return node;
     },
     Options(kModeLatex), "\\mathop{x}\\limits_{}"},
    {"OperatorScriptsAreLarger", [] { return Script(24); }, Options(kModeMediaWiki),
     "\\mathop{x}\\nolimits_{a}\\nolimits^{b}"},
    {"OperatorSuperLarger", [] { return Script(26); }, Options(kModeLatex),
     "\\mathop{\\mbox{\\LARGE $x$}}\\nolimits^{b}"},
    {"OtherTemplate", [] { return Script(17); }, Options(kModeLatex), ""},
    {"SubSuper", [] { return MultiScript({}, {15}); }, Options(kModeLatex), "{x}_{i}^{2}"},
    {"PreScripts", [] { return MultiScript({18}, {15}); }, Options(kModeLatex), "{}_{a}^{b}{x}_{i}^{2}"},
    {"SecondColumn", [] { return MultiScript({}, {16, 17}); }, Options(kModeLatex), "{x}_{i}{}^{j}"},
    {"PreScriptsOnly", [] { return MultiScript({19, 20}, {}); }, Options(kModeLatex), "{}_{a}{}^{b}{x}"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Scripts, LatexConstruct, ::testing::ValuesIn(kScriptCases), Name);

// clang-format off
const NodeCase kOperatorCases[] = {
    {"SumUnderOver", [] { return Sum(39); }, Options(kModeLatex), "\\mathop{\\sum}\\limits_{i=1}\\limits^{n}{x}"},
    {"SumUnderOverMathOnly", [] { return Sum(39); }, Options(kModeMathOnly),
     "\\underset{i=1}{\\overset{n}{\\sum}}{x}"},
    {"SumAlone", [] { return Sum(35); }, Options(kModeLatex), "\\sum{x}"},
    {"ProductSub", [] { return Sum(36, 389); }, Options(kModeLatex), "\\mathop{\\prod}\\nolimits_{i=1}{x}"},
    {"UnknownOperator", [] { return Sum(35, 1); }, Options(kModeLatex), "{x}"},
    {"UnderLeftArrowWithoutAms", [] { return UnderOver(43, 29); }, Options(kModeLatex, 0, 1),
     "%The Equation was not converted:under left arrow  Please use AMS-Latex.\n",
     "The Equation was not converted : under left arrow  Please use AMS-Latex.\n"},
    {"UnderLeftArrowWiki", [] { return UnderOver(43, 29); }, Options(kModeMediaWiki), "",
     "The Equation was not converted : under left arrow\n"},
    {"UnderRightArrowAms", [] { return UnderOver(43, 30); }, Options(kModeLatex, kPackageAms),
     "\\underrightarrow{x}"},
    {"OverRightArrowAnywhere", [] { return UnderOver(44, 30); }, Options(kModeMediaWiki), "\\overrightarrow{x}"},
    {"OverHarpoonMnSymbol", [] { return UnderOver(44, 51); }, Options(kModeLatex, kPackageMnSymbol),
     "\\overleftharpoon{x}"},
    {"OverHarpoonWithoutMnSymbol", [] { return UnderOver(44, 53); }, Options(kModeLatex, 0, 2), "",
     "The Equation was not converted : over right harpoon up  Please use MnSymbol.\n"},
    {"UnderBrace", [] { return UnderOver(45, 16); }, Options(kModeLatex), "\\underbrace{x}"},
    {"DoubleUnderline", [] { return UnderOver(45, 25); }, Options(kModeLatex), "\\underline{\\underline{x}}"},
    {"OverTildeMathOnly", [] { return UnderOver(46, 41); }, Options(kModeMathOnly), "",
     "The Equation was not converted : over tilde\n"},
    {"OverTilde", [] { return UnderOver(46, 41); }, Options(kModeLatex), "\\widetilde{x}"},
    {"OverVariable", [] { return UnderOver(46, 70); }, Options(kModeLatex), "",
     "The Equation was not converted : over variable\n"},
    {"UnderOverVariable", [] { return UnderOver(45, 80); }, Options(kModeLatex), "",
     "The Equation was not converted : under-over variable\n"},
    {"UnderOverOtherTemplate", [] { return UnderOver(47, 16); }, Options(kModeLatex), ""},
    {"OverBraceLabel", [] { return Brace(3, 15); }, Options(kModeLatex), "\\mathop{\\overbrace{a+b}}\\limits^{n}"},
    {"OverBraceLabelMathOnly", [] { return Brace(3, 15); }, Options(kModeMediaWiki), "\\overset{n}{\\overbrace{a+b}}"},
    {"UnderBraceLabel", [] { return Brace(4, 16); }, Options(kModeLatex), "\\mathop{\\underbrace{a+b}}\\limits_{n}"},
    // Brackets and parentheses are written as the brace, their nearest form;
    // another shape keeps its content and label without one.
    {"OverBracketAsBrace", [] { return Brace(3, 17); }, Options(kModeLatex), "\\mathop{\\overbrace{a+b}}\\limits^{n}",
     "The Equation was not converted : horizontal over bracket\n"},
    {"UnderParenthesisAsBraceMathOnly", [] { return Brace(4, 20); }, Options(kModeMathOnly, 0, 1),
     "%The Equation was not converted:horizontal under parentheses\n\\underset{n}{\\underbrace{a+b}}",
     "The Equation was not converted : horizontal under parentheses\n"},
    {"OverBraceBelow", [] { return Brace(4, 15); }, Options(kModeLatex), "\\mathop{{a+b}}\\limits_{n}",
     "The Equation was not converted : under-over variable\n"},
    {"LongArrowUnderOver", [] { return LongArrow(40, 30); }, Options(kModeMediaWiki),
     "{\\underset{x}{\\overset{f}\\longrightarrow}}"},
    {"LongArrowUnderOverAms", [] { return LongArrow(40, 30); }, Options(kModeLatex, kPackageAms),
     "{\\underset{x}{\\overset{f}\\longrightarrow}}"},
    {"LongArrowOverWithoutAms", [] { return LongArrow(42, 31); }, Options(kModeLatex),
     "{\\stackrel{\\mbox{\\scriptsize $f$}}\\longleftrightarrow}"},
    {"LongArrowUnderWithoutAms", [] { return LongArrow(41, 30); }, Options(kModeLatex), "",
     "The Equation was not converted : long arrow  Please use AMS-Latex.\n"},
    {"DoubleArrowMathOnly", [] { return LongArrow(42, 46); }, Options(kModeMathOnly), "",
     "The Equation was not converted : long arrow\n"},
    {"LongArrowOtherTemplate", [] { return LongArrow(43, 30); }, Options(kModeLatex, kPackageAms), "",
     "The Equation was not converted : long arrow\n"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Operators, LatexConstruct, ::testing::ValuesIn(kOperatorCases), Name);

// Pins the stacked double arrow as one exact text. Template 42 writes only the upper label, so f
// appears and the x that the builder puts in the lower box does not.
TEST(LatexConstructs, DoubleArrowTextsAreWhole) {
  const Written out = WriteNode(LongArrow(42, 47), Options(kModeLatex, kPackageAms));
  // The two literals are joined by the compiler without a break, so the expected text is a single
  // line.
  EXPECT_EQ(out.latex,
            "{\\overset{f}{\\leavevmode\\vtop{\\baselineskip0ex \\lineskip.01ex \\ialign{#\\crcr{$\\longrightarrow$}"
            "\\crcr{$\\longleftarrow$}\\crcr}}}}");
}

TEST(LatexConstructs, SizeStepsGiveTheSameTextTwice) {
  // The operator base and the slot content take their size from the
  // surroundings on every call.
  auto root = NewLatexRoot();
  // The pointer is kept because the calls below go straight to the node, not through the root.
  auto* script = Script(24);
  // The script joins the tree before anything is generated, so that it has surroundings to take
  // its size from.
  root->AddChild(script);
  const st_export_param_ltx param = Options(kModeLatex);
  const std::string first = script->GenerateLatex(param);
  // The same node with the same options must repeat its text. A size step stored in the node and
  // applied again on the second call would show up here as a difference.
  EXPECT_EQ(script->GenerateLatex(param), first);
  // No table row covers template 9, and only the equality of the two texts is checked here, not
  // what they contain.
  auto* fraction = Fraction(9);
  root->AddChild(fraction);
  const std::string once = fraction->GenerateLatex(param);
  EXPECT_EQ(fraction->GenerateLatex(param), once);
}

}  // namespace
