/*
 * Builds small equation trees by hand, writes them with GenerateQxf for a chosen platform and
 * version, and compares the result with the exact expected text. Tables pair a builder or an
 * attribute setter with its target, and one loop per table builds, writes and compares, so a new
 * form needs little more than a new row. Targets lie on both sides of the version changes, because
 * box order, column codes and bracket groups depend on them. The trees are independent of each
 * other, except that symbols use static members of CMlBase and CMlSymbol, which their test sets up
 * and resets itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "MathMLConvert/core/CMlPreference.h"
#include "MathMLConvert/core/NumberText.h"
#include "MathMLConvert/qxf/QxfAttributeGroup.h"
#include "MathMLConvert/tests/TreeTestHelpers.h"
#include "MathMLConvert/tree/CMlAccent.h"
#include "MathMLConvert/tree/CMlAlign.h"
#include "MathMLConvert/tree/CMlComment.h"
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
#include "MathMLConvert/tree/CMlSlot.h"
#include "MathMLConvert/tree/CMlSpace.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlTempBox.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "MathMLConvert/tree/CMlTopEquation.h"
#include "MathMLConvert/tree/CMlUnderOver.h"
#include "MathMLConvert/tree/CMlUnicode.h"
#include "MathMLConvert/tree/CMlUpperLowerHorizontal.h"
#include "MathMLConvert/tree/CMlWide.h"
#include "model/qxf/QxfAttributes.h"

namespace {

// Platform 1 is the Mac and 960 is version 9.60. The lambda allows a const object whose other
// fields keep their defaults.
const st_import_param kMac960 = [] {
  st_import_param p;
  p.platform = 1;
  p.version = 960;
  return p;
}();
// Platform 0 is Windows. The tenth item of a leaf's bracket group stays empty for it, where the
// Mac has 1.
const st_import_param kWin750 = [] {
  st_import_param p;
  p.platform = 0;
  p.version = 750;
  return p;
}();

// Versions are held as hundredths, so 5.09 is 509, which fits the 16-bit fields. It serves the
// targets at the edge of a change, such as 509 and 510.
st_import_param Target(int platform, int version) {
  st_import_param p;
  p.platform = static_cast<std::int16_t>(platform);
  p.version = static_cast<std::int16_t>(version);
  return p;
}

using Builder = std::function<CMlBase*()>;

// The letters make the box order visible: a is the numerator, b the denominator. Template 6 writes
// b first and template 10 writes a first, while 52 writes b first from Mac 5.10 on, but a first
// for Mac 5.09 and Windows. The denominator box can be null, so it is checked before it is filled.
// Shape -1 leaves the sign to the template (23 for template 6); a shape of 30 is written as it is.
CMlBase* Fraction(int t, int shape) {
  auto* f = new CMlFraction(t, shape);
  AddText(f->GetNumeBox(), "a");
  if (f->GetDenoBox()) AddText(f->GetDenoBox(), "b");
  return f;
}

// The index is filled for every template, although 11 and 61 write only the radicand. A stray 3 in
// their text would show that the index box was written by mistake.
CMlBase* Root(int t) {
  auto* r = new CMlRoot(t);
  AddText(r->m_pRadicandBox, "x");
  AddText(r->m_pIndexBox, "3");
  return r;
}

// All three boxes get text, so the expected strings show which ones a template selects: 21 writes
// base, lower and upper, 25 drops the upper, 29 drops the lower, and 15 keeps the base alone.
CMlBase* Script(int t) {
  auto* s = new CMlScript(t);
  AddText(s->m_pBaseBox, "x");
  AddText(s->m_pLowerBox, "i");
  AddText(s->m_pUpperBox, "2");
  return s;
}

// The left sign is 1 and the right sign 2, so each can be told apart in the text. Template 0
// writes both, 1 the left, 2 the right, and 3 gives an empty string, content included.
CMlBase* Fence(int t) {
  auto* f = new CMlFence(t, 1, 2);
  AddText(f->m_pContentBox, "x");
  return f;
}

// 2 rows x 2 columns: a b / c d
CMlMatrix* Matrix2x2() {
  // Elements are addressed by row and column, but the text goes column by column, so a and c share
  // the first \R. The codes 1 and 2 are vertical and horizontal: \T repeats them in that order,
  // while \R gives (1,2) for Mac 9.60 and (2,1) for Windows and Mac 5.00.
  auto* m = new CMlMatrix(2, 2, 1, 2);
  AddText(m->GetElementBox(0, 0), "a");
  AddText(m->GetElementBox(0, 1), "b");
  AddText(m->GetElementBox(1, 0), "c");
  AddText(m->GetElementBox(1, 1), "d");
  return m;
}

// The casts are unchecked and the indexes fixed, so this relies on the constructor having made two
// line boxes that are templates.
CMlBase* MultiLine() {
  auto* m = new CMlMultiLine(1, 2, 2);
  AddText(static_cast<CMlTemplate*>(m->m_lineBoxes[0]), "x");
  AddText(static_cast<CMlTemplate*>(m->m_lineBoxes[1]), "y");
  return m;
}

// The tree is held as a builder, not as a node, so that each row makes a fresh tree and the loop
// running the table can own and free it.
struct WriterCase {
  const char* name;
  Builder build;
  st_import_param target;
  const char* expected;
};

}  // namespace

// Hand-built constructs written for a Mac and a Windows target.
TEST(MlQxfWriter, Constructs) {
  // clang-format off
  const WriterCase cases[] = {
      {"fraction", [] { return Fraction(6, -1); }, kWin750, "\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}"},
      {"fraction", [] { return Fraction(6, -1); }, kMac960, "\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}"},
      {"fraction own sign", [] { return Fraction(6, 30); }, kMac960, "\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(30)}"},
      {"slash fraction", [] { return Fraction(10, -1); }, kWin750, "\\T(10){\\B{\\C(a)}\\B{\\C(b)}\\V(21)}"},
      {"division", [] { return Fraction(13, -1); }, kWin750, "\\T(13){\\B{\\C(a)}\\V(32)}"},
      {"reverse division", [] { return Fraction(54, -1); }, kWin750, "\\T(54){\\B{\\C(a)}\\V(35)}"},
      {"angle division", [] { return Fraction(60, -1); }, kWin750, "\\T(60){\\B{\\C(a)}\\V(55)}"},
      {"other fraction", [] { return Fraction(45, -1); }, kWin750, "\\T(45){\\B{\\C(b)}\\B{\\C(a)}\\V(-1)}"},
      {"buildrel Mac 5.10", [] { return Fraction(52, -1); }, Target(1, 510),
       "\\T[,,,,,,,,,1](52){\\B{\\C[,,,,,,,,,1](b)}\\B{\\C[,,,,,,,,,1](a)}}"},
      {"buildrel Mac 9.60", [] { return Fraction(52, -1); }, kMac960, "\\T(52){\\B{\\C(b)}\\B{\\C(a)}}"},
      {"buildrel Mac 5.09", [] { return Fraction(52, -1); }, Target(1, 509),
       "\\T[,,,,,,,,,1](52){\\B{\\C[,,,,,,,,,1](a)}\\B{\\C[,,,,,,,,,1](b)}}"},
      {"buildrel Windows", [] { return Fraction(52, -1); }, kWin750, "\\T(52){\\B{\\C(a)}\\B{\\C(b)}}"},
      {"fraction Mac 5.00", [] { return Fraction(6, -1); }, Target(1, 500),
       "\\T[,,,,,,,,,1](6){\\B{\\C[,,,,,,,,,1](b)}\\B{\\C[,,,,,,,,,1](a)}\\V[,,,,,,,,,1](23)}"},

      {"script under/over", [] { return Script(21); }, kMac960, "\\T(21){\\B{\\C(x)}\\B{\\C(i)}\\B{\\C(2)}}"},
      {"script under", [] { return Script(25); }, kWin750, "\\T(25){\\B{\\C(x)}\\B{\\C(i)}}"},
      {"script over", [] { return Script(29); }, kWin750, "\\T(29){\\B{\\C(x)}\\B{\\C(2)}}"},
      {"script other", [] { return Script(15); }, kWin750, "\\T(15){\\B{\\C(x)}}"},

      {"square root", [] { return Root(11); }, kWin750, "\\T(11, 0){\\B{\\C(x)}\\V(0)}"},
      {"root of", [] { return Root(12); }, kMac960, "\\T(12, 0){\\B{\\C(x)}\\B{\\C(3)}\\V(0)}"},
      {"reverse square root", [] { return Root(61); }, kWin750, "\\T(61, 0){\\B{\\C(x)}\\V(62)}"},
      {"reverse root of", [] { return Root(62); }, kMac960, "\\T(62, 0){\\B{\\C(x)}\\B{\\C(3)}\\V(62)}"},

      {"fence both", [] { return Fence(0); }, kWin750, "\\T(0,3){\\B{\\C(x)}\\V(1)\\V(2)}"},
      {"fence left", [] { return Fence(1); }, kMac960, "\\T(1,3){\\B{\\C(x)}\\V(1)}"},
      {"fence right", [] { return Fence(2); }, kMac960, "\\T(2,3){\\B{\\C(x)}\\V(2)}"},
      {"fence other", [] { return Fence(3); }, kMac960, ""},

      {"matrix Windows", [] { return Matrix2x2(); }, kWin750,
       "\\T(47,2,2,1,2){\\R(2,1){\\B{\\C(a)}\\B{\\C(c)}}\\R(2,1){\\B{\\C(b)}\\B{\\C(d)}}}"},
      {"matrix Mac", [] { return Matrix2x2(); }, kMac960,
       "\\T(47,2,2,1,2){\\R(1,2){\\B{\\C(a)}\\B{\\C(c)}}\\R(1,2){\\B{\\C(b)}\\B{\\C(d)}}}"},
      {"matrix Mac 5.00", [] { return Matrix2x2(); }, Target(1, 500),
       "\\T[,,,,,,,,,1](47,2,2,1,2){\\R(2,1){\\B{\\C[,,,,,,,,,1](a)}\\B{\\C[,,,,,,,,,1](c)}}"
       "\\R(2,1){\\B{\\C[,,,,,,,,,1](b)}\\B{\\C[,,,,,,,,,1](d)}}}"},

      {"multi-line", [] { return MultiLine(); }, kWin750, "\\M(1,2){\\B{\\C(x)}\\B{\\C(y)}}"},
      {"multi-line Mac", [] { return MultiLine(); }, kMac960, "\\M(1,2){\\B{\\C(x)}\\B{\\C(y)}}"},
  };
  // clang-format on
  for (const WriterCase& c : cases) {
    // The builder hands over a raw pointer; owning it here frees the tree at the end of the pass,
    // even when the comparison fails.
    std::unique_ptr<CMlBase> node(c.build());
    // A failed row does not stop the rest. The platform is printed because two rows share the name
    // "fraction" and differ only in target.
    EXPECT_EQ(node->GenerateQxf(c.target), c.expected) << c.name << " platform " << c.target.platform;
  }
}

// Covers constructs with a sign item of their own (\A, \I, \L, \V or \VS), which follows the
// boxes, and plain boxes such as slot and phantom, which write their content in \B with no
// template number. The accents show a choice by number: -1 and 0 give the bare \A command with the
// content directly in braces, while 49 gives a template with the content in a \B.
TEST(MlQxfWriter, MoreConstructs) {
  // clang-format off
  const WriterCase cases[] = {
      {"accent bare", [] { auto* a = new CMlAccent(1, 3, -1); AddText(AddText(a->m_pContentBox, "x"), "y"); return a; },
       kWin750, "\\A(1,3){\\C(x)\\C(y)}"},
      {"accent bare 0", [] { auto* a = new CMlAccent(1, 3, 0); AddText(a->m_pContentBox, "x"); return a; },
       kWin750, "\\A(1,3){\\C(x)}"},
      {"accent template", [] { auto* a = new CMlAccent(1, 3, 49); AddText(a->m_pContentBox, "x"); return a; },
       kWin750, "\\T(49){\\B{\\C(x)}\\A(1,3)}"},
      {"integral 30", [] { auto* i = new CMlIntegral(30, true, 1, 0); AddText(i->m_pBodyBox, "f");
                           // Both limits are filled, yet template 30 writes the body alone.
                           AddText(i->m_pLowerBox, "l"); AddText(i->m_pUpperBox, "u"); return i; },
       kWin750, "\\T(30){\\B{\\C(f)}\\I(1,0)}"},
      {"integral 32", [] { auto* i = new CMlIntegral(32, false, 4, 1); AddText(i->m_pBodyBox, "f");
                           AddText(i->m_pLowerBox, "l"); AddText(i->m_pUpperBox, "u"); return i; },
       kWin750, "\\T(32){\\B{\\C(f)}\\B{\\C(l)}\\B{\\C(u)}\\V(4,1)}"},
      {"integral 31", [] { auto* i = new CMlIntegral(31, true, 1, 0); AddText(i->m_pBodyBox, "f");
                           // Template 31 keeps the lower limit and drops the upper one, so u must
                           // not appear.
                           AddText(i->m_pLowerBox, "l"); AddText(i->m_pUpperBox, "u"); return i; },
       kWin750, "\\T(31){\\B{\\C(f)}\\B{\\C(l)}\\I(1,0)}"},
      {"sum 37 Mac", [] { auto* s = new CMlSum(37, 12); AddText(s->m_pBodyBox, "f");
                          // For Mac 9.60 the template number is followed by a second argument, 0,
                          // which the Mac 5.69 and Windows rows below do not have.
                          AddText(s->m_pLowerBox, "l"); AddText(s->m_pUpperBox, "u"); return s; },
       kMac960, "\\T(37,0){\\B{\\C(f)}\\B{\\C(l)}\\B{\\C(u)}\\L(12,1)}"},
      {"sum 35 Mac 5.69", [] { auto* s = new CMlSum(35, 12); AddText(s->m_pBodyBox, "f"); return s; },
       Target(1, 569), "\\T[,,,,,,,,,1](35){\\B{\\C[,,,,,,,,,1](f)}\\L[,,,,,,,,,1](12,1)}"},
      {"sum 38 Windows", [] { auto* s = new CMlSum(38, 12); AddText(s->m_pBodyBox, "f");
                              // Template 38 writes a body and a lower limit; the upper box is left
                              // empty here and gives no \B{} in the text.
                              AddText(s->m_pLowerBox, "l"); return s; },
       kWin750, "\\T(38){\\B{\\C(f)}\\B{\\C(l)}\\L(12,1)}"},
      {"long arrow 41", [] { auto* a = new CMlLongArrow(41, 8); AddText(a->m_pLowerBox, "l");
                             // Template 41 writes only the lower label, so u is dropped; 40 in the
                             // next row writes lower, then upper.
                             AddText(a->m_pUpperBox, "u"); return a; },
       kWin750, "\\T(41){\\B{\\C(l)}\\V(8)}"},
      {"long arrow 40", [] { auto* a = new CMlLongArrow(40, 8); AddText(a->m_pLowerBox, "l");
                             AddText(a->m_pUpperBox, "u"); return a; },
       kWin750, "\\T(40){\\B{\\C(l)}\\B{\\C(u)}\\V(8)}"},
      {"mid", [] { auto* m = new CMlMid(6); AddText(m->m_pLeftBox, "a"); AddText(m->m_pRightBox, "b"); return m; },
       kWin750, "\\T(5){\\B{\\C(a)}\\B{\\C(b)}\\V(6)}"},
      {"temp box", [] { auto* t = new CMlTempBox(3); AddText(t->m_pContentBox, "x"); return t; },
       kWin750, "\\T(57){\\B{\\C(x)}\\V(38,3)}"},
      {"through", [] { auto* t = new CMlThrough(-1, 0); AddText(t->m_pContentBox, "x"); return t; },
       kWin750, "\\T(56){\\B{\\C(x)}\\V(21)}"},
      {"under over", [] { auto* u = new CMlUnderOver(44, 9); AddText(u->m_pContentBox, "x"); return u; },
       kWin750, "\\T(44){\\B{\\C(x)}\\V(9)}"},
      {"brace", [] { auto* b = new CMlUpperLowerHorizontal(3, 11); AddText(b->m_pBaseBox, "x");
                     AddText(b->m_pLabelBox, "n"); return b; },
       kWin750, "\\T(3){\\B{\\C(x)}\\B{\\C(n)}\\V(11)}"},
      {"wide", [] { auto* w = new CMlWide(2); AddText(w->m_pContentBox, "x"); return w; },
       kWin750, "\\T(53){\\B{\\C(x)}\\VS(2)}"},
      {"slot", [] { auto* s = new CMlSlot(58); AddText(s->m_pContentBox, "x"); return s; }, kWin750, "\\B{\\C(x)}"},
      {"phantom", [] { auto* p = new CMlPhantom; AddText(p, "x"); return p; }, kWin750, "\\B{\\C(x)}"},
      {"multi-script", [] {
         // One script slot on each side. The text runs left scripts, base, right scripts, and the
         // base is written without a \B around it, so x and y stand directly between the two
         // templates.
         auto* m = new CMlMultiScript(1, 1);
         // The template number picks the boxes of its slot: 18 writes both the lower and the upper
         // script, 16 only the lower, so d is missing from the expected text.
         m->SetLeftTemplateNumber(0, 18);
         m->SetRightTemplateNumber(0, 16);
         // AddText gives back the box it filled, so the nested calls put x and then y into the
         // same base box.
         AddText(AddText(m->GetBaseBox(), "x"), "y");
         AddText(m->GetLeftDownScriptBox(0), "a");
         AddText(m->GetLeftUpScriptBox(0), "b");
         AddText(m->GetRightDownScriptBox(0), "c");
         AddText(m->GetRightUpScriptBox(0), "d");
         return m;
       },
       kWin750, "\\T(18){\\B{\\C(a)}\\B{\\C(b)}}\\C(x)\\C(y)\\T(16){\\B{\\C(c)}}"},
      {"multi-script right 17", [] {
         auto* m = new CMlMultiScript(0, 1);
         // Template 17 writes only the upper script, the counterpart of 16: d stays and c is
         // dropped.
         m->SetRightTemplateNumber(0, 17);
         AddText(m->GetBaseBox(), "x");
         AddText(m->GetRightDownScriptBox(0), "c");
         AddText(m->GetRightUpScriptBox(0), "d");
         return m;
       },
       kWin750, "\\C(x)\\T(17){\\B{\\C(d)}}"},
      {"multi-script empty base", [] { return new CMlMultiScript(0, 0); }, kWin750, ""},
  };
  // clang-format on
  for (const WriterCase& c : cases) {
    std::unique_ptr<CMlBase> node(c.build());
    EXPECT_EQ(node->GenerateQxf(c.target), c.expected) << c.name;
  }
}

// Checks how line flags on single cells become rules. A horizontal rule is \HL(23,row,first
// column,last column) and covers one run of flagged cells; a vertical rule is \VL(22,column,first
// row,last row) and spans the full height, so a flag at (1,1) in three rows gives \VL(22,1,0,2).
// In the 2 x 3 table column 2 has no diagonal cell (2,2); its flag in the last row, (1,2), still
// gives the rule.
TEST(MlQxfWriter, MatrixRules) {
  struct RuleCase {
    int rows, columns;
    std::vector<std::pair<int, int>> horizontal, vertical;  // cells (row, column) with the flag
    const char* rules;
  };
  // clang-format off
  const RuleCase cases[] = {
      {2, 2, {{0, 0}, {0, 1}}, {}, "\\HL(23,0,0,1)"},
      {2, 3, {{0, 0}, {0, 2}}, {}, "\\HL(23,0,0,0)"},  // only the first run
      {2, 3, {{0, 1}, {0, 2}, {1, 0}}, {}, "\\HL(23,0,1,2)\\HL(23,1,0,0)"},  // the last row's closes the table
      {3, 3, {}, {{0, 0}, {1, 1}}, "\\VL(22,0,0,2)\\VL(22,1,0,2)"},
      {2, 3, {}, {{1, 1}, {1, 2}, {0, 1}}, "\\VL(22,1,0,1)\\VL(22,2,0,1)"},  // the diagonal cell decides
      {2, 2, {{0, 0}}, {{0, 0}}, "\\HL(23,0,0,0)\\VL(22,0,0,1)"},
      {1, 1, {{0, 0}}, {{0, 0}}, "\\HL(23,0,0,0)\\VL(22,0,0,0)"},
  };
  // clang-format on
  for (const RuleCase& c : cases) {
    CMlMatrix matrix(c.rows, c.columns, 0, 0);
    for (auto [r, col] : c.horizontal) {
      // SetProperty takes all values of a cell at once, so the current ones are copied first and
      // passed back, with only the horizontal flag changed.
      const st_matrixproperty p = *matrix.GetProperty(r, col);
      matrix.SetProperty(r, col, p.firstCellValue, p.secondCellValue, true, p.verticalLine);
    }
    for (auto [r, col] : c.vertical) {
      const st_matrixproperty p = *matrix.GetProperty(r, col);
      // Passing p.horizontalLine back keeps a flag set by the loop above; the rows that flag (0,0)
      // both ways depend on it.
      matrix.SetProperty(r, col, p.firstCellValue, p.secondCellValue, p.horizontalLine, true);
    }
    const std::string text = matrix.GenerateQxf(kWin750);
    const std::string head = "\\T(47," + std::to_string(c.rows) + "," + std::to_string(c.columns) + ",0,0){";
    // The head is asserted before it is cut off: with another head the substr below would start in
    // the wrong place, or throw if the text were shorter.
    ASSERT_EQ(text.compare(0, head.size(), head), 0) << text;
    // The rules stand between the opening brace and the first \R, so this slice holds them all and
    // leaves the cells out.
    EXPECT_EQ(text.substr(head.size(), text.find("\\R(") - head.size()), c.rules) << text;
  }
  CMlMatrix empty(0, 2, 1, 2);  // columns without cells still write their boxes
  EXPECT_EQ(empty.GenerateQxf(kWin750), "\\T(47,0,2,1,2){\\R(2,1){}\\R(2,1){}}");
}

// Shows when the root adds a box around its children. A single box is not wrapped again, and a box
// holding just a box collapses to one \B, while two boxes or loose leaves get an outer \B. A
// leading multi-line stands unwrapped, and its sibling box follows it. An align mark becomes &,
// and a comment leaves nothing.
TEST(MlQxfWriter, ContentBlock) {
  struct ContentCase {
    const char* name;
    std::function<void(CMlTopEquation&)> fill;
    const char* body;
  };
  // clang-format off
  const ContentCase cases[] = {
      {"empty root", [](CMlTopEquation&) {}, "\\B{}"},
      {"one box", [](CMlTopEquation& r) { r.AddChild(AddText(new CMlBox, "x")); }, "\\B{\\C(x)}"},
      {"two boxes", [](CMlTopEquation& r) { r.AddChild(AddText(new CMlBox, "x")); r.AddChild(AddText(new CMlBox, "y")); },
       "\\B{\\B{\\C(x)}\\B{\\C(y)}}"},
      {"leaves", [](CMlTopEquation& r) { AddText(&r, "x"); r.AddChild(new CMlAlign); r.AddChild(new CMlComment("c")); },
       "\\B{\\C(x)&}"},
      {"multi-line first", [](CMlTopEquation& r) { r.AddChild(MultiLine()); r.AddChild(new CMlBox); },
       "\\M(1,2){\\B{\\C(x)}\\B{\\C(y)}}\\B{}"},
      {"box in box", [](CMlTopEquation& r) { auto* outer = new CMlBox; outer->AddChild(AddText(new CMlBox, "x"));
                                               r.AddChild(outer); }, "\\B{\\C(x)}"},
      {"empty box", [](CMlTopEquation& r) { r.AddChild(new CMlBox); }, "\\B{}"},
  };
  // clang-format on
  for (const ContentCase& c : cases) {
    CMlTopEquation root;
    // The root's attribute is present here, yet no bracket group is expected in the content block.
    root.SetAttribute(PresentAttribute());
    c.fill(root);
    EXPECT_EQ(root.GenerateQxf(kWin750), std::string("\\CONTENT\n{\n") + c.body + "\n}\n") << c.name;
  }
}

// The ten items of a group include, by position, the nudges (1 and 2), style (4), font index (6),
// size (7), face (8) and colour (9), with 1 in the tenth for the Mac. Face 1, with or without a
// size, needs no group. Nudges are written from Mac 5.70 and Windows 3.70 on; below that their
// values are dropped, but the group still appears, as [,,,,,,,,0,] for Windows 3.69. An absent
// attribute gives a group only for the older Mac versions, 5.69 but not 5.70.
TEST(MlQxfWriter, LeafAttributes) {
  struct AttributeCase {
    const char* name;
    std::function<void(CMlAttribute&)> set;
    st_import_param target;
    const char* expected;
  };
  // clang-format off
  const AttributeCase cases[] = {
      {"absent, Mac 9.60", [](CMlAttribute& a) { a.m_bExist = false; }, kMac960, "\\C(x)"},
      {"absent, Mac 5.69", [](CMlAttribute& a) { a.m_bExist = false; }, Target(1, 569), "\\C[,,,,,,,,,1](x)"},
      {"absent, Mac 5.70", [](CMlAttribute& a) { a.m_bExist = false; }, Target(1, 570), "\\C(x)"},
      {"absent, Windows 2.00", [](CMlAttribute& a) { a.m_bExist = false; }, Target(0, 200), "\\C(x)"},
      {"plain", [](CMlAttribute& a) { a.m_iFace = 1; }, kMac960, "\\C(x)"},
      {"size alone", [](CMlAttribute& a) { a.m_iFace = 1; a.m_dSize = 12; }, kMac960, "\\C(x)"},
      {"style face size Mac", [](CMlAttribute& a) { a.m_iStyle = 2; a.m_iFace = 4; a.m_dSize = 12; }, kMac960,
       "\\C[,,,2,,,12,4,0,1](x)"},
      {"style face size Windows", [](CMlAttribute& a) { a.m_iStyle = 2; a.m_iFace = 4; a.m_dSize = 10.5; }, kWin750,
       "\\C[,,,2,,,10.5,4,0,](x)"},
      {"face 0 hides colour", [](CMlAttribute& a) { a.m_iFace = 0; a.m_iColorIndex = 3; }, kWin750, "\\C[,,,,,,,0,,](x)"},
      // Phantom content: its white, dropped, would let it show.
      {"face 0 keeps the phantom colour",
       [](CMlAttribute& a) { a.m_iFace = 0; a.m_iColorIndex = 129; a.m_uiColor = kMlPhantomColour; }, kWin750,
       "\\C[,,,,,,,0,129,](x)"},
      {"face -1 keeps colour", [](CMlAttribute& a) { a.m_iColorIndex = 3; }, kWin750, "\\C[,,,,,,,,3,](x)"},
      {"font index", [](CMlAttribute& a) { a.m_iFace = 2; a.m_iFontIndex = 4; }, kWin750, "\\C[,,,,,4,,2,0,](x)"},
      {"font index hidden by style bit", [](CMlAttribute& a) { a.m_iFace = 2; a.m_iFontIndex = 4; a.m_iStyle = 0x21; },
       kWin750, "\\C[,,,33,,,,2,0,](x)"},
      {"nudges Mac 5.70", [](CMlAttribute& a) { a.m_iNudgeX = 5; a.m_iNudgeY = -2; }, Target(1, 570),
       "\\C[5,-2,,,,,,,0,1](x)"},
      {"nudges Mac 5.69", [](CMlAttribute& a) { a.m_iNudgeX = 5; a.m_iNudgeY = -2; }, Target(1, 569),
       "\\C[,,,,,,,,0,1](x)"},
      {"nudges Windows 3.70", [](CMlAttribute& a) { a.m_iNudgeX = 5; }, Target(0, 370), "\\C[5,,,,,,,,0,](x)"},
      {"nudges Windows 3.69", [](CMlAttribute& a) { a.m_iNudgeX = 5; }, Target(0, 369), "\\C[,,,,,,,,0,](x)"},
      {"other platform", [](CMlAttribute& a) { a.m_iNudgeX = 5; a.m_iFace = 2; }, Target(2, 960), "\\C[,,,,,,,2,0,](x)"},
  };
  // clang-format on
  for (const AttributeCase& c : cases) {
    CMlCharacter leaf("x", false, 0);
    // Each row starts from a fresh present record, so a row names only the fields it changes.
    CMlAttribute a = PresentAttribute();
    c.set(a);
    leaf.SetAttribute(a);
    EXPECT_EQ(leaf.GenerateQxf(c.target), c.expected) << c.name;
  }
}

// One attribute feeds two groups: the template number gets one form, the sign item another.
TEST(MlQxfWriter, ConstructAndTemplateAttributes) {
  CMlFraction fraction(6, -1);
  CMlAttribute a = PresentAttribute();
  a.m_iStyle = 2;
  a.m_iFace = 5;
  a.m_iNudgeX = 3;  // constructs never carry nudges in their items
  fraction.SetAttribute(a);
  EXPECT_EQ(fraction.GenerateQxfAttribute(kMac960, kMlAttrModeConstruct, true), "[,,,2,,,,5,0,1]");
  // The template group keeps nudge and style but leaves out the face and the Mac's tenth item. For
  // Windows there is no template group at all, as the next check shows.
  EXPECT_EQ(fraction.GenerateQxfTemplateAttribute(kMac960), "[3,,,2,,,,,0,]");
  EXPECT_EQ(fraction.GenerateQxfTemplateAttribute(kWin750), "");
  EXPECT_EQ(fraction.GenerateQxf(kMac960), "\\T[3,,,2,,,,,0,](6){\\B{}\\B{}\\V[,,,2,,,,5,0,1](23)}");

  CMlSum sum(35, 12);  // the operator is written without size
  // Starting from a new record keeps the fraction's style, face and nudge out of the sum's
  // expected text.
  a = PresentAttribute();
  a.m_dSize = 20;
  a.m_iFace = 2;
  sum.SetAttribute(a);
  EXPECT_EQ(sum.GenerateQxf(kWin750), "\\T(35){\\B{}\\L[,,,,,,,2,0,](12,1)}");
}

// Each sign of a fence can have its own attribute. With no left one set, the left sign shows the
// fence's own face 2. The right sign's group differs from a leaf's: the size is written as -1, and
// face 0 does not blank the colour.
TEST(MlQxfWriter, FenceSideAttributes) {
  CMlFence fence(0, 1, 2);
  CMlAttribute own = PresentAttribute();
  own.m_iFace = 2;
  fence.SetAttribute(own);
  CMlAttribute side = PresentAttribute();
  side.m_iStyle = 2;
  side.m_iFace = 0;
  fence.SetRightAttribute(side);
  EXPECT_EQ(fence.GenerateQxf(kMac960), "\\T[,,,,,,,,0,](0,3){\\B{}\\V[,,,,,,,2,0,1](1)\\V[,,,2,,,-1,0,0,1](2)}");
  // A default record counts as absent. Once it is set for the left side, that sign has no group
  // and does not fall back to the fence's face 2.
  CMlAttribute absent;
  fence.SetLeftAttribute(absent);
  EXPECT_EQ(fence.GenerateQxf(kWin750), "\\T(0,3){\\B{}\\V(1)\\V[,,,2,,,-1,0,0,](2)}");
}

// In \C text a backslash goes before parentheses, commas, brackets, braces and the backslash
// itself; \W text is written unchanged, so (w) gives \W((w)).
TEST(MlQxfWriter, TextEscaping) {
  struct EscapeCase {
    const char* text;
    bool word;
    const char* expected;
  };
  for (const EscapeCase& c : {EscapeCase{"a(b),c\\d", false, "\\C(a\\(b\\)\\,c\\\\d)"},
                              EscapeCase{"\\", false, "\\C(\\\\)"}, EscapeCase{"[x]", false, "\\C(\\[x\\])"},
                              EscapeCase{"{}", false, "\\C(\\{\\})"}, EscapeCase{"(w)", true, "\\W((w))"}}) {
    CMlCharacter leaf(c.text, c.word, 0);
    EXPECT_EQ(leaf.GenerateQxf(kWin750), c.expected) << c.text;
  }
  // The second argument is a substring, not a set of characters, and overlapping matches count:
  // "aa" is found at positions 0 and 1 of "aaa", so two backslashes go in and the last a has none.
  EXPECT_EQ(CMlCharacter::AddEscape("aaa", "aa"), "\\a\\aa");
  // An empty pattern returns the text unchanged instead of matching at every position.
  EXPECT_EQ(CMlCharacter::AddEscape("abc", ""), "abc");
}

// Writing a symbol reads static state shared by all trees, so the statics are reset before this
// test sets them and again after its last symbol.
TEST(MlQxfWriter, LeavesAndUnknownSymbols) {
  CMlBase::ResetConversionStatics();
  CMlPreference preference;
  preference.LoadPreference(1, 960);
  // The static pointer refers to a local object, so it has to be cleared before this test returns.
  CMlBase::m_pPreference = &preference;
  // Sets the highest known symbol: 672 itself is still written as \S, while 700 and 701 lie above
  // it and become a question mark.
  CMlSymbol::m_iMaxSymbolId = 672;

  CMlSymbol known(672, 0), unknown(700, 0), another(701, 0);
  CMlAttribute styled = PresentAttribute();
  styled.m_iFace = 2;
  another.SetAttribute(styled);
  EXPECT_EQ(known.GenerateQxf(kMac960), "\\S(672)");
  // Writing also changes the node: the call gives the unknown symbol colour 128, red, which the
  // next two checks read. They must therefore come after it.
  EXPECT_EQ(unknown.GenerateQxf(kMac960), "\\C(?)");  // absent attribute stays absent
  EXPECT_EQ(unknown.GetAttribute().m_iColorIndex, 128);
  EXPECT_EQ(unknown.GetAttribute().m_uiColor, 0xFF0000u);
  EXPECT_EQ(another.GenerateQxf(kMac960), "\\C[,,,,,,,2,128,1](?)");
  // The two entries are the normal text colour and one red, although two unknown symbols have been
  // written by now.
  EXPECT_EQ(preference.Lists().m_colors.size(), 2u);  // the red entry is reused
  // The new colour is also part of the setting block, where the 8-bit red 0xFF appears as the full
  // 16-bit value 65535.
  EXPECT_NE(preference.GenerateQxf(kMac960).find("\\CLR(128,Color 128,1,1,65535,0,0,0,1.0)\n"), std::string::npos);

  CMlBase::m_pPreference = nullptr;  // without preferences the colour index is left alone
  CMlSymbol orphan(999, 0);
  EXPECT_EQ(orphan.GenerateQxf(kWin750), "\\C(?)");
  // Puts the symbol limit back as well, so that 672 does not carry over into other tests.
  CMlBase::ResetConversionStatics();

  // Code points are written in decimal: 0x3B1 is 945.
  EXPECT_EQ(CMlUnicode(0x3B1, 0).GenerateQxf(kWin750), "\\u(945)");
  EXPECT_EQ(CMlUnicode(0xFFFF, 0).GenerateQxf(kWin750), "\\u(65535)");
  EXPECT_EQ(CMlSpace(3).GenerateQxf(kMac960), "\\SP(3)");
}

// The whole text an import writes: information, setting and content blocks.
TEST(MlQxfWriter, WholeImportTextForMacDefaults) {
  // The fraction sits in a single box under the root, so the content has one \B around it and not
  // two.
  CMlTopEquation root;
  root.SetAttribute(PresentAttribute());
  auto* box = new CMlBox;
  root.AddChild(box);
  box->AddChild(Fraction(6, -1));
  CMlPreference preference;
  preference.LoadPreference(1, 960);
  // The setting block has to come before the content block, so the order of the two calls is part
  // of what is compared.
  const std::string text = preference.GenerateQxf(kMac960) + root.GenerateQxf(kMac960);
  EXPECT_EQ(text,
            "\\SETTING\n{\n\\SSNAME(Default Setting)\n\\CLR(0,Normal Text,1,1,0,0,0,0,1.0)\n\\BKCLR(0)\n"
            "\\SUM(2)\n\\INT(1)\n\\SHOWBASE(0)\n}\n"
            "\\CONTENT\n{\n\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}\n}\n");
}

// The font size item is kept from the last size asked: a size asked again,
// after others or after its own, is written and read back as if asked
// first, and sizes whose bits differ (zero and minus zero) are not taken
// for each other.
TEST(MlQxfWriter, FontSizeItemOfEachSizeInTurn) {
  // The order matters, since the kept item lives on from one pass to the next: 12 follows itself,
  // then returns after 8.5, and 0.0 and -0.0 alternate.
  const double sizes[] = {12, 12, 8.5, 12, 0.0, -0.0, 0.0, 1e-7, 12.3456789, -1};
  for (const double size : sizes) {
    // A new record in each pass leaves the kept size item as the only thing that can carry over.
    // It must be marked present, as a default record is absent.
    CMlAttribute record;
    record.m_bExist = true;
    record.m_dSize = size;
    const QxfAttributeGroup group = QxfRecordAttributeGroup(kWin750, record, kMlAttrModeLeaf, true);
    const std::string written = FormatShortest6(size);
    qxf::AttributeItems read;
    // The expected value comes from reading the written text back, not from size itself, because
    // the text may hold fewer digits than the double.
    read.SetFontSizeText(written);
    // This is the check that tells zero from minus zero, because the two compare equal as doubles
    // in the value check below.
    EXPECT_EQ(group.fontSizeText, written) << size;
    EXPECT_EQ(group.items.fontSizeGiven, read.fontSizeGiven) << size;
    EXPECT_EQ(group.items.fontSize, read.fontSize) << size;
  }
}
