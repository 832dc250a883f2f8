// The AsciiMath and query-text writers of every construct: one row per form,
// with the text each writer gives (before the export folds runs of blanks)
// and the warnings each records.
#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "MathMLConvert/tests/TextWriterSupport.h"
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
#include "MathMLConvert/tree/CMlPhantom.h"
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

using namespace text_writer_test;

namespace {

struct WriterCase {
  const char* name;
  std::function<CMlBase*()> build;
  const char* asciiMath;
  const char* asciiMathWarnings;
  const char* query;
  const char* queryWarnings;
};

void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

CMlFraction* Fraction(int number, CMlBase* numerator, CMlBase* denominator) {
  auto* f = new CMlFraction(number, -1);
  f->GetNumeBox()->AddChild(numerator);
  if (f->GetDenoBox())
    f->GetDenoBox()->AddChild(denominator);
  else
    delete denominator;
  return f;
}

CMlRoot* Root(int number, const char* radicand, const char* index) {
  auto* r = new CMlRoot(number);
  r->m_pRadicandBox->AddChild(radicand[0] >= 'a' ? static_cast<CMlBase*>(Var(radicand)) : Up(radicand));
  if (*index) r->m_pIndexBox->AddChild(Up(index));
  return r;
}

CMlScript* Script(int number) {
  auto* s = new CMlScript(number);
  s->m_pBaseBox->AddChild(Var("x"));
  s->m_pLowerBox->AddChild(Up("1"));
  s->m_pUpperBox->AddChild(Up("2"));
  return s;
}

// Right columns (template, lower, upper), then left columns.
struct Column {
  int number;
  const char* lower;
  const char* upper;
};
CMlMultiScript* MultiScript(std::initializer_list<CMlBase*> base, std::vector<Column> right,
                            std::vector<Column> left = {}) {
  auto* m = new CMlMultiScript(static_cast<int>(left.size()), static_cast<int>(right.size()));
  Fill(m->GetBaseBox(), base);
  for (std::size_t i = 0; i < right.size(); ++i) {
    m->SetRightTemplateNumber(int(i), right[i].number);
    AddText(m->GetRightDownScriptBox(int(i)), right[i].lower);
    AddText(m->GetRightUpScriptBox(int(i)), right[i].upper);
  }
  for (std::size_t i = 0; i < left.size(); ++i) {
    m->SetLeftTemplateNumber(int(i), left[i].number);
    AddText(m->GetLeftDownScriptBox(int(i)), left[i].lower);
    AddText(m->GetLeftUpScriptBox(int(i)), left[i].upper);
  }
  return m;
}

CMlSum* Sum(int number, int symbol, CMlBase* lower, const char* upper) {
  auto* s = new CMlSum(number, symbol);
  s->m_pBodyBox->AddChild(Var("k"));
  s->m_pLowerBox->AddChild(lower);
  AddText(s->m_pUpperBox, upper);
  return s;
}

CMlIntegral* Integral(int number, bool sign, int kind, int count) {
  auto* i = new CMlIntegral(number, sign, kind, count);
  i->m_pBodyBox->AddChild(Var("x"));
  AddText(i->m_pLowerBox, "0");
  AddText(i->m_pUpperBox, "1");
  return i;
}

CMlLongArrow* LongArrow(int number, int shape) {
  auto* a = new CMlLongArrow(number, shape);
  a->m_pUpperBox->AddChild(Var("f"));
  AddText(a->m_pLowerBox, "1");
  return a;
}

CMlUnderOver* UnderOver(int number, int shape, CMlBase* content) {
  auto* u = new CMlUnderOver(number, shape);
  u->m_pContentBox->AddChild(content);
  return u;
}

CMlAccent* Accent(int placement, int kind) {
  auto* a = new CMlAccent(placement, kind, -1);
  AddText(a->m_pContentBox, "1");
  return a;
}

// A symbol without any spelling: its warning shows whether the box holding
// it was written.
CMlBase* AroundSymbol() { return new CMlSymbol(145, 0); }

CMlFence* Fence(int number, int left, int right) {
  auto* f = new CMlFence(number, left, right);
  AddText(f->m_pContentBox, "1");
  return f;
}

CMlMid* Mid(int shape) {
  auto* m = new CMlMid(shape);
  AddText(m->m_pLeftBox, "1");
  AddText(m->m_pRightBox, "2");
  return m;
}

CMlMatrix* Matrix() {
  auto* m = new CMlMatrix(2, 2, 0, 0);
  const char* cells[2][2] = {{"1", "2"}, {"3", "4"}};
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 2; ++column) AddText(m->GetElementBox(row, column), cells[row][column]);
  return m;
}

// A construct whose content would warn if it were written.
template <class Node>
Node* AroundUnconvertedSymbol(Node* node) {
  node->m_pContentBox->AddChild(new CMlSymbol(145, 0));
  return node;
}

constexpr int kPartial = 373;
constexpr int kInfinity = 227;
constexpr int kCoproduct = 145;

// clang-format off
const WriterCase kCases[] = {
    // Fractions.
    {"FractionOfLetters", [] { return Fraction(6, Var("a"), Var("b")); }, "( a )/( b )", "", "( a )/( b )", ""},
    {"FractionOfDigits", [] { return Fraction(6, Up("1"), Up("2")); }, "1/2", "", "1/2", ""},
    {"FractionLongNumerator", [] { return Fraction(6, Up("12"), Up("3")); }, "(12)/3", "", "(12)/3", ""},
    {"SlashFractionKeepsPartsBare", [] { return Fraction(10, Var("a"), Var("b")); }, " a // b ", "", " a / b ", ""},
    {"ScriptDiagonalFraction", [] { return Fraction(9, Up("12"), Up("3")); }, "12//3", "", "12/3", ""},
    {"DivisionHasNoForm", [] { return Fraction(13, AroundSymbol(), nullptr); }, " \xE2\x88\x90 ", "fraction",
     "", "fraction"},
    {"OrdinaryDerivative", [] { return Fraction(6, Var("d"), Var("dx")); }, "( d )/( d x )", "", "d/dx", ""},
    {"PartialDerivativeOperator",
     [] {
       auto* f = Fraction(6, new CMlSymbol(kPartial, 0), new CMlSymbol(kPartial, 0));
       f->GetDenoBox()->AddChild(Var("x"));
       return f;
     },
     "( del )/( del  x )", "", "D", ""},
    // Roots.
    {"SquareRootOfDigit", [] { return Root(11, "2", ""); }, "sqrt2", "", "sqrt2", ""},
    {"SquareRootOfLetter", [] { return Root(61, "x", ""); }, "sqrt( x )", "", "sqrt( x )", ""},
    {"RootWithIndex", [] { return Root(12, "27", "3"); }, "root3(27)", "", "(27)^1/3", ""},
    {"CubeRootOfLetter", [] { return Root(62, "x", "3"); }, "root3( x )", "", "( x )^1/3", ""},
    {"RootOfUnknownTemplate", [] { return Root(5, "x", "3"); }, "", "", "", ""},
    // Scripts on operators and limits.
    {"OperatorSubSuper", [] { return Script(24); }, " x _1^2", "", " x _1^2", ""},
    {"OperatorSub", [] { return Script(25); }, " x _1", "", " x _1", ""},
    {"OperatorSuper", [] { return Script(26); }, " x ^2", "", " x ^2", ""},
    {"UnderOverScript", [] { return Script(21); }, "underset(1)(overset(2)( x ))", "", "UnderOverScript[x,1,2]", ""},
    {"UnderScript", [] { return Script(28); }, "underset(1)( x )", "", "UnderScript[x,1]", ""},
    {"OverScript", [] { return Script(23); }, "overset(2)( x )", "", "OverScript[x,2]", ""},
    // Sub- and superscripts.
    {"TwoRightColumns", [] { return MultiScript({Up("2")}, {{15, "1", "3"}, {16, "4", ""}}); }, "2_1^3{}_4", "scripts in several columns", "",
     "mid"},
    {"LeftSubscript", [] { return MultiScript({Up("5")}, {}, {{19, "1", ""}}); }, "{::}_15", "scripts in several columns", "", "mid"},
    {"Squared", [] { return MultiScript({Var("x")}, {{17, "", "2"}}); }, " x ^2", "", " x ^2", ""},
    {"SubscriptOnRow", [] { return MultiScript({Var("a"), Var("b")}, {{16, "1", ""}}); }, "{: a  b :}_1", "",
     "( a  b )_1", ""},
    // A run before the scripts stands in the row: its last letter takes them.
    {"SquaredRun", [] { return MultiScript({Var("mc")}, {{17, "", "2"}}); }, " m c ^2", "", " mc ^2", ""},
    {"LogarithmBase", [] { return MultiScript({Up("log")}, {{16, "2", ""}}); }, " log _2", "", " log2", ""},
    {"UnusedScriptBoxIsNotWritten",
     [] {
       auto* m = MultiScript({Var("x")}, {{17, "", "2"}});
       m->GetRightDownScriptBox(0)->AddChild(new CMlSymbol(kCoproduct, 0));
       return m;
     },
     " x ^2", "", " x ^2", ""},
    // Big operators.
    {"SumBelowAndAbove", [] { return Sum(39, 450, Up("1"), "9"); }, "sum_1^9 k ", "", "sum  k  from 1 to 9", ""},
    {"SumLowerOnly", [] { return Sum(36, 450, Var("i=1"), "9"); }, "sum_( i=1 ) k ", "",
     "sum  k  from i=1 to \\[Infinity]", ""},
    {"SumLongUpperAtSide", [] { return Sum(37, 450, Up("1"), "10"); }, "sum_1^(10) k ", "",
     "sum  k  from 1 to (10)", ""},
    {"SumLongUpperAbove", [] { return Sum(39, 389, Up("1"), "10"); }, "prod_1^(10) k ", "",
     "prod  k  from 1 to 10", ""},
    {"BigIntersectionAlone", [] { return Sum(35, 84, Up("1"), "9"); }, "bigcap k ", "", "intersect k ", ""},
    {"Coproduct", [] { return Sum(35, kCoproduct, Up("1"), "9"); }, "{::} k ", "co-product", "", "co-product"},
    {"OperatorWithoutWord", [] { return Sum(35, 87, Up("1"), "9"); }, "{::} k ", "big operator", "", ""},
    // Integrals.
    {"IntegralWithLimits", [] { return Integral(32, true, 0, 1); }, "int_0^1 x ", "", "int  x  from 0 to 1", ""},
    {"IntegralLowerOnly", [] { return Integral(33, true, 1, 1); }, "oint_0 x ", "",
     "\\[ContourIntegral]  x  from 0 to \\[Infinity]", ""},
    {"DoubleIntegral", [] { return Integral(30, true, 0, 2); }, "{::} x ", "integral", "int int x ", ""},
    {"TripleContourIntegral", [] { return Integral(30, true, 1, 3); }, "{::} x ", "contour integral", "",
     "contour integral"},
    {"IntegralOfOddCount", [] { return Integral(30, true, 0, 5); }, " x ", "", " x ", ""},
    {"ClockwiseIntegral", [] { return Integral(30, true, 2, 1); }, "{::} x ", "right arrow integral",
     "\\[ClockwiseContourIntegral] x ", ""},
    {"StretchyArrowIntegral", [] { return Integral(30, false, 44, 1); }, "{::} x ", "left arrow integral", "",
     "left arrow integral"},
    // Long arrows.
    // Long arrows.
    {"ArrowWithTextAbove", [] { return LongArrow(42, 30); }, "stackrel( f )(rarr)", "", "", "long arrow"},
    {"LeftArrowWithTextAbove", [] { return LongArrow(42, 29); }, "stackrel( f )(larr)", "", "", "long arrow"},
    {"HarpoonsWithTextAbove", [] { return LongArrow(42, 48); }, " f ", "long arrow", "", "long arrow"},
    {"ArrowWithTextBelow", [] { return LongArrow(41, 30); }, "underset(1)(rarr)", "", "", "long arrow"},
    // Decorations over and under a base.
    {"OverLine", [] { return UnderOver(46, 23, Up("12")); }, "bar(12)", "", "", "over line"},
    {"UnderLine", [] { return UnderOver(45, 23, Var("x")); }, "ul( x )", "", "", "under line"},
    {"OverHat", [] { return UnderOver(46, 42, Var("x")); }, "hat( x )", "", "", "over hat"},
    {"OverTilde", [] { return UnderOver(46, 41, Var("x")); }, "tilde( x )", "", "", "over tilde"},
    {"UnderBrace", [] { return UnderOver(45, 16, Var("x")); }, "ubrace( x )", "", "", "under brace"},
    {"ArrowOver", [] { return UnderOver(44, 30, Var("x")); }, "vec( x )", "", "OverScript[x,\\[RightArrow]]", ""},
    {"HarpoonOver", [] { return UnderOver(44, 51, Var("x")); }, "( x )", "over left harpoon up", "OverScript[x,\\[LeftVector]]",
     ""},
    {"HarpoonUnder", [] { return UnderOver(43, 52, Var("x")); }, "( x )", "under left down harpoon",
     "UnderScript[x,\\[DownLeftVector]]", ""},
    {"ShapeWithoutArrow", [] { return UnderOver(43, 70, Var("x")); }, "( x )", "over variable", "UnderScript[x,]",
     "over variable"},
    {"OtherShapeOver", [] { return UnderOver(46, 3, Var("x")); }, "( x )", "under-over variable", "",
     "under-over variable"},
    // Accents.
    {"UpperHat", [] { return Accent(2, 12); }, "hat1", "", "OverScript[1,\\[Wedge]]", ""},
    {"UpperBar", [] { return Accent(2, 2); }, "bar1", "", "", "special upper accent"},
    {"UpperTilde", [] { return Accent(2, 4); }, "tilde1", "", "OverScript[1,\\[Tilde]]", ""},
    {"UpperDoubleAcute", [] { return Accent(2, 19); }, "1", "upper hacute accent", "OverScript[1,\"]", ""},
    {"RightDoublePrime", [] { return Accent(1, 6); }, "1''", "", "1''", ""},
    {"RightDegree", [] { return Accent(1, 21); }, "", "degree", "1Degree", ""},
    {"LeftPrime", [] { return Accent(0, 5); }, "1'", "", "1'", "script"},
    {"LeftReversedPrime", [] { return Accent(0, 16); }, "", "left bprime accent", "", "script"},
    {"AccentBelow", [] { return Accent(3, 2); }, "", "", "", ""},
    // Fences.
    {"Parentheses", [] { return Fence(0, 3, 4); }, "(1)", "", "(1)", ""},
    {"MixedSides", [] { return Fence(0, 3, 6); }, "(1]", "", "(1]", ""},
    {"LeftAngleOnly", [] { return Fence(1, 9, -1); }, "langle1:}", "", "\\[LeftAngleBracket]1 ", ""},
    {"RightCeilingOnly", [] { return Fence(2, -1, 14); }, "{:1rceiling", "", " 1\\[RightCeiling]", ""},
    {"AnglePair", [] { return Fence(0, 9, 10); }, "langle1rangle", "", "AngleBracket[1]", ""},
    {"FloorPair", [] { return Fence(0, 11, 12); }, "lfloor1rfloor", "", "Floor[1]", ""},
    {"CeilingPair", [] { return Fence(0, 13, 14); }, "lceiling1rceiling", "", "Ceiling[1]", ""},
    {"DoubleBars", [] { return Fence(0, 24, 24); }, "\u20161\u2016", "", "DoubleBracketingBar[1]", ""},
    {"TripleBars", [] { return Fence(0, 57, 57); }, "|1|", "", "", "fence"},
    {"DoubleBrackets", [] { return Fence(0, 33, 34); }, "\u27E61\u27E7", "",
     "\\[LeftDoubleBracket]1\\[RightDoubleBracket]", ""},
    {"Corners", [] { return Fence(0, 63, 64); }, "\u231C1\u231D", "", "[1]", ""},
    {"BraceAsLeftSide", [] { return Fence(0, 15, 4); }, "", "fence", "", "fence"},
    // Separators, matrices, lines.
    {"MidBar", [] { return Mid(22); }, "1|2", "", "", "mid"},
    {"MidDoubleBar", [] { return Mid(24); }, "", "mid", "", "mid"},
    {"MidSlash", [] { return Mid(21); }, "12", "", "", "mid"},
    {"Matrix", [] { return Matrix(); }, "{:(1,2),(3,4):}", "", "{{1,2},{3,4}}", ""},
    {"LinesInsideAFence",
     [] {
       auto* f = new CMlFence(0, 3, 4);
       auto* lines = new CMlMultiLine(0, 0, 2);
       AddText(static_cast<CMlTemplate*>(lines->GetChild(0)), "1");
       AddText(static_cast<CMlTemplate*>(lines->GetChild(1)), "2");
       f->m_pContentBox->AddChild(lines);
       return f;
     },
     "({:(1),(2):})", "", "(1,2)", ""},
    // Constructs neither text can express.
    {"FramedBox", [] { return AroundUnconvertedSymbol(new CMlTempBox(0)); }, " \xE2\x88\x90 ", "Frame box", "", "Frame box"},
    {"SlashThrough", [] { return AroundUnconvertedSymbol(new CMlThrough(21, -1)); }, " \xE2\x88\x90 ", "slash through equation", "",
     "slash through equation"},
    {"StrikeWithoutName", [] { return AroundUnconvertedSymbol(new CMlThrough(5, -1)); }, " \xE2\x88\x90 ", "", "", ""},
    {"WideHat", [] { return AroundUnconvertedSymbol(new CMlWide(523)); }, " \xE2\x88\x90 ", "wide hat", "", "wide hat"},
    {"WideTilde", [] { return AroundUnconvertedSymbol(new CMlWide(524)); }, " \xE2\x88\x90 ", "", "", ""},
    {"BraceAbove", [] { return new CMlUpperLowerHorizontal(3, 15); }, "obrace()", "", "",
     "horizontal over brace"},
    {"BraceBelow", [] { return new CMlUpperLowerHorizontal(4, 16); }, "ubrace()", "", "",
     "horizontal under brace"},
    {"ArcBelow", [] { return new CMlUpperLowerHorizontal(4, 77); }, "()", "under variable", "", "under variable"},
    // Leaves.
    {"WideSpace", [] { return new CMlSpace(6); }, "\\ ", "", " ", ""},
    {"ThinSpace", [] { return new CMlSpace(2); }, "", "", " ", ""},
    {"Phantom",
     [] {
       auto* p = new CMlPhantom();
       Fill(p->AddNewBox(), {Var("x")});
       return p;
     },
     "", "", " x ", ""},
    {"AlignmentMark", [] { return new CMlAlign(); }, "", "", "", ""},
    {"Infinity", [] { return new CMlSymbol(kInfinity, 0); }, " oo ", "", " \\[Infinity] ", ""},
    {"SymbolWithoutAsciiMath", [] { return new CMlSymbol(kCoproduct, 0); }, " \u2210 ", "", " \\[Coproduct] ", ""},
    {"UnknownSymbol", [] { return new CMlSymbol(9999, 0); }, "  ", "The Symbol was not converted: an unknown symbol", "  ",
     "The Symbol was not converted: an unknown symbol"},
    {"Ellipsis", [] { return new CMlUnicode(0x2026, 0); }, "ldots", "", "ldots", ""},
    // A character no column names is written as itself; one of a private
    // use area means nothing outside its font and is left out.
    {"EuroSign", [] { return new CMlUnicode(0x20AC, 0); }, "\u20AC", "", "\u20AC", ""},
    {"PrivateUse", [] { return new CMlUnicode(0xF8FF, 0); }, "", "The Unicode was not converted: \uF8FF U+F8FF", "",
     "The Unicode was not converted: \uF8FF U+F8FF"},
};
// clang-format on

class TextWriters : public testing::TestWithParam<WriterCase> {};

TEST_P(TextWriters, WriteTheConstruct) {
  const WriterCase& c = GetParam();
  const st_export_param_asciimath param;
  {
    Placed placed(c.build());
    ResetRecords();
    EXPECT_EQ(placed.node->GenerateAsciiMath(param), c.asciiMath);
    EXPECT_EQ(WarningList(), c.asciiMathWarnings);
  }
  {
    Placed placed(c.build());
    ResetRecords();
    EXPECT_EQ(placed.node->GenerateWolframAlpha(param), c.query);
    EXPECT_EQ(WarningList(), c.queryWarnings);
  }
}

INSTANTIATE_TEST_SUITE_P(Constructs, TextWriters, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<WriterCase>& info) { return std::string(info.param.name); });

}  // namespace
