// Plain TeX import: what each construct reads as, and what the reader refuses.
#include <gtest/gtest.h>

#include <string>

#include "export/tex/ImportTex.h"
#include "export/tex/TexNodes.h"
#include "export/tex/TexParse.h"
#include "model/CEqPref.h"
#include "model/CEqn.h"
#include "model/EqTree.h"

namespace vorne::tex {
namespace {

// Feeds TeX formulas to the importer and compares the equation text that results, or the message
// of a refusal. Check runs a table of cases through Read, which resets the model state, converts
// one formula and reduces the result to its content, using ReplaceAll to drop an attribute that
// would clutter the expected texts. Refusals come back in angle brackets, so one table can mix
// formulas that read with formulas that do not. A single test calls tex_to_eq directly to see the
// tree itself, and the last ones cover macro expansion and the limits on nesting.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement is not scanned again. `from`
  // must not be empty, or the loop would never end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The content of the equation text the formula reads as, without the
// editor's minimum box height every new box carries; "<why>" when refused.
std::string Read(const std::string& tex) {
  // Read as a freshly installed editor reads it.
  CEqPref::ResetModelDefaults();
  // This state belongs to the process, not to one equation. Resetting it for each formula lets the
  // cases stand in any order.
  CEqn::eq_reset_process_tables();
  CEqn::eq_set_factory_defaults();
  std::string qxf, error;
  if (!ImportTexToQxf(tex, qxf, error)) return "<" + error + ">";
  const size_t start = qxf.find("\\CONTENT");
  std::string content;
  // When the marker is absent the start becomes the end of the text, because substr would throw
  // for npos. The result is then empty and fails the comparison. Line breaks are dropped because
  // the expected texts are written on one line.
  for (char c : qxf.substr(start == std::string::npos ? qxf.size() : start))
    if (c != '\r' && c != '\n') content += c;
  // Only a box whose sole attribute is that height is shortened. One that has a size as well keeps
  // the full list, as in "\B[,,1,,,,,,,3,]" among the style cases.
  ReplaceAll(content, "\\B[,,,,,,,,,3,]", "\\B");
  return content;
}

// The second member is either the content that Read returns or its "<message>" for a refused
// formula.
struct Case {
  const char* tex;
  const char* qxf;
};

// Uses a check that does not stop the test, so one wrong case does not hide the ones after it; the
// formula labels the failure.
void Check(std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(Read(c.tex), c.qxf) << c.tex;
}

// Groups, rows and the alignment prefixes.
TEST(TexImport, GroupsRowsAndAlignment) {
  // A formula without \cr reads as one box, and with it as a list \M whose first number is the
  // horizontal alignment: 0 by default, 1 after \eqcenter. An empty row keeps its place as an
  // empty box. Rows inside a group that follows other content cannot be the root, so they are
  // wrapped in template 51. Within \noalign the "&" disappears, and an alignment prefix on a
  // single row leaves a plain box.
  Check({
      {"$$$$", "\\CONTENT{\\B{}}"},
      {"$$a\\cr b$$", "\\CONTENT{\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}}"},
      {"$$\\cr a$$", "\\CONTENT{\\M(0,0){\\B{}\\B{\\C(a)}}}"},
      {"$$a\\cr\\cr b$$", "\\CONTENT{\\M(0,0){\\B{\\C(a)}\\B{}\\B{\\C(b)}}}"},
      {"$$x{a\\cr b}$$", "\\CONTENT{\\B{\\C(x)\\T(51){\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}}}}"},
      {"$$\\eqcenter{a\\cr b}$$", "\\CONTENT{\\M(1,0){\\B{\\C(a)}\\B{\\C(b)}}}"},
      {"$$\\noalign{a&b\\cr c&d}$$", "\\CONTENT{\\M(0,0){\\B{\\C(ab)}\\B{\\C(cd)}}}"},
      {"$$\\eqtop{a}$$", "\\CONTENT{\\B{\\C(a)}}"},
  });
}

// Style and size prefixes; font switches change only what follows them in their group.
TEST(TexImport, StyleSizeAndFontSwitches) {
  // A style prefix reaches down into nested parts: under \scriptstyle the letter, the script
  // template, its box and the 2 all carry the attribute. A later \mathstyle undoes it, and the
  // result equals that of plain x^2. A font switch starts at its own position, so in a\bf b the a
  // stays unmarked, and the closing brace ends it, so y after {\bf x} is unmarked as well. The
  // \font definition produces no item; only using \x marks the y.
  Check({
      {"$$\\scriptstyle{x^2}$$",
       "\\CONTENT{\\B{\\C[,,1,,,,,,,](x)\\T[,,1,,,,,,,](17){\\B[,,1,,,,,,,3,]{\\C[,,1,,,,,,,](2)}}}}"},
      {"$$\\scriptstyle\\mathstyle{x^2}$$", "\\CONTENT{\\B{\\C(x)\\T(17){\\B{\\C(2)}}}}"},
      {"$$\\text{ab}$$", "\\CONTENT{\\B{\\C[,,,7,,,,,,](ab)}}"},
      {"$$a\\bf b$$", "\\CONTENT{\\B{\\C(a)\\C[,,,,,,,2,,](b)}}"},
      {"$${\\bf x}y$$", "\\CONTENT{\\B{\\C[,,,,,,,2,,](x)\\C(y)}}"},
      {"$$\\size12 x$$", "\\CONTENT{\\B{\\C[,,,,,,12,,,](x)}}"},
      {"$$\\font\\x=\"Times\" \\x y$$", "\\CONTENT{\\B{\\C[,,,,,0,,,,](y)}}"},
  });
}

// Characters, names, symbols, spaces, operators, alignment items and accent marks.
TEST(TexImport, LeavesAndMarks) {
  // Neighbouring characters join into one run, and an operator sign splits it because it reads as
  // a symbol. An unknown name such as \foo is not refused but kept as letters in a style of its
  // own. A sign with nothing to work on still gets an empty operand box, and three \int in a row
  // merge into one template with count 3. An accent on one character wraps it directly, while a
  // group needs a template: 50 for the prime and 49 for the hat. Three primes are a single mark.
  Check({
      {"$$a=b-c+1$$", "\\CONTENT{\\B{\\C(a)\\S(187)\\C(b)\\S(291)\\C(c)\\S(378)\\C(1)}}"},
      {"$$12$$", "\\CONTENT{\\B{\\C(12)}}"},
      {"$$\\sin$$", "\\CONTENT{\\B{\\C(sin)}}"},
      {"$$\\foo$$", "\\CONTENT{\\B{\\C[,,,65281,,,,,,](foo)}}"},
      {"$$\\alpha$$", "\\CONTENT{\\B{\\S(57)}}"},
      {"$$\\mathstrut$$", "\\CONTENT{\\B{\\MS}}"},
      {"$$a\\,b\\;c\\quad d\\qquad e\\!f$$",
       "\\CONTENT{\\B{\\C(a)\\SP(7)\\C(b)\\SP(3)\\C(c)\\SP(6)\\C(d)\\SP(6)\\SP(6)\\C(e)\\SP(0)\\C(f)}}"},
      {"$$\\longrightarrow$$", "\\CONTENT{\\B{\\S(278)}}"},
      {"$$\\sum$$", "\\CONTENT{\\B{\\T(35,0){\\B{}\\L(450,1)}}}"},
      {"$$\\int\\int\\int$$", "\\CONTENT{\\B{\\T(30,0){\\B{}\\I(0,3)}}}"},
      {"$$\\iint$$", "\\CONTENT{\\B{\\T(30,0){\\B{}\\I(0,2)}}}"},
      {"$$\\oint$$", "\\CONTENT{\\B{\\T(30,0){\\B{}\\I(1,1)}}}"},
      {"$$\\oiiint$$", "\\CONTENT{\\B{\\T(30,0){\\B{}\\I(1,3)}}}"},
      {"$$\\xoiint$$", "\\CONTENT{\\B{\\T(30,0){\\B{}\\V(2,2)}}}"},
      {"$$\\bigwedge$$", "\\CONTENT{\\B{\\T(35,0){\\B{}\\L(96,1)}}}"},
      {"$$\\big x$$", "\\CONTENT{\\B{\\C[,,,,0,,,,,](x)}}"},
      {"$$\\bigm x$$", "\\CONTENT{\\B{\\C[,,,,4,,,,,](x)}}"},
      {"$$a&b$$", "\\CONTENT{\\B{\\C(a)&\\C(b)}}"},
      {"$$a\\hfill b$$", "\\CONTENT{\\B{\\C(a)\\HF\\C(b)}}"},
      {"$$\\hat a$$", "\\CONTENT{\\B{\\A(2,12){\\C(a)}}}"},
      {"$$\\not=$$", "\\CONTENT{\\B{\\A(4,0){\\S(187)}}}"},
      {"$$\\midbar x$$", "\\CONTENT{\\B{\\A(4,1){\\C(x)}}}"},
      {"$$\\bprime x$$", "\\CONTENT{\\B{\\A(0,16){\\C(x)}}}"},
      {"$$a'$$", "\\CONTENT{\\B{\\A(1,5){\\C(a)}}}"},
      {"$${ab}'$$", "\\CONTENT{\\B{\\T(50){\\B{\\C(ab)}\\A(1,5)}}}"},
      {"$$a'''$$", "\\CONTENT{\\B{\\A(1,7){\\C(a)}}}"},
      {"$$\\hat{ab}$$", "\\CONTENT{\\B{\\T(49){\\B{\\C(ab)}\\A(2,12)}}}"},
  });
}

// Infix operators take their neighbours once the row is complete.
TEST(TexImport, InfixOperatorsBindTheirRow) {
  // Each operator takes what stands on both sides of it in the row. Repeated \over binds from the
  // left: a over b is built first and becomes the numerator above c. The stacked fractions store
  // the lower part first, so b comes before a, while \slash, \mid and \tdiag keep the reading
  // order. \choose and \atop make a centred list of two rows, which \choose puts between fences.
  // The thickness after \above is consumed but leaves no trace, so the result equals that of
  // \over.
  Check({
      {"$$a\\over b$$", "\\CONTENT{\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}}"},
      {"$$a\\over b\\over c$$", "\\CONTENT{\\B{\\T(6){\\B{\\C(c)}\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}\\V(23)}}}"},
      {"$$a\\mid b$$", "\\CONTENT{\\B{\\T(5,3){\\B{\\C(a)}\\B{\\C(b)}\\V(22)}}}"},
      {"$$a\\cparallel b$$", "\\CONTENT{\\B{\\T(5,2){\\B{\\C(a)}\\B{\\C(b)}\\V(24)}}}"},
      {"$$a\\slash b$$", "\\CONTENT{\\B{\\T(10){\\B{\\C(a)}\\B{\\C(b)}\\V(21)}}}"},
      {"$$a\\tdiag b$$", "\\CONTENT{\\B{\\T(9){\\B{\\C(a)}\\B{\\C(b)}\\V(21)}}}"},
      {"$$a\\tover b$$", "\\CONTENT{\\B{\\T(7){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}}"},
      {"$$a\\choose b$$", "\\CONTENT{\\B{\\T(0,3){\\M(1,0){\\B{\\C(a)}\\B{\\C(b)}}\\V(7)\\V(8)}}}"},
      {"$$a\\atop b$$", "\\CONTENT{\\B{\\T(51){\\M(1,0){\\B{\\C(a)}\\B{\\C(b)}}}}}"},
      {"$$a\\above 2 b$$", "\\CONTENT{\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}}"},
      {"$$\\widehat x$$", "\\CONTENT{\\B{\\T(53){\\B{\\C(x)}\\VS(523)}}}"},
  });
}

// Scripts, large operators, operator names, divisions, classes, arrows and braces.
TEST(TexImport, ScriptsAndOperatorConstructs) {
  // The written order of scripts does not matter: x^{a}_{b} and x_{b}^{a} give the same template
  // with the lower one first. Scripts after an empty group get templates 19 and 20 in place of the
  // usual ones. Large operators also take the items that follow as their operand, up to an "&": in
  // \sum_0 x&y the sum holds x and y stays outside. \limits changes the template number, 37 to 39
  // for a sum with both limits. \lim sets its subscript underneath without being told, \sin does
  // not.
  Check({
      {"$$x^2$$", "\\CONTENT{\\B{\\C(x)\\T(17){\\B{\\C(2)}}}}"},
      {"$${}^2$$", "\\CONTENT{\\B{\\T(20){\\B{\\C(2)}}}}"},
      {"$${}_2$$", "\\CONTENT{\\B{\\T(19){\\B{\\C(2)}}}}"},
      {"$$\\lim_{x}$$", "\\CONTENT{\\B{\\T(22){\\B{\\C(lim)}\\B{\\C(x)}}}}"},
      {"$$\\sin_x$$", "\\CONTENT{\\B{\\C(sin)\\T(16){\\B{\\C(x)}}}}"},
      {"$$x^{a}_{b}$$", "\\CONTENT{\\B{\\C(x)\\T(15){\\B{\\C(b)}\\B{\\C(a)}}}}"},
      {"$$x_{b}^{a}$$", "\\CONTENT{\\B{\\C(x)\\T(15){\\B{\\C(b)}\\B{\\C(a)}}}}"},
      {"$$\\sum_0^n x$$", "\\CONTENT{\\B{\\T(37,0){\\B{\\C(x)}\\B{\\C(0)}\\B{\\C(n)}\\L(450,1)}}}"},
      {"$$\\sum\\limits_0^n x$$", "\\CONTENT{\\B{\\T(39,0){\\B{\\C(x)}\\B{\\C(0)}\\B{\\C(n)}\\L(450,1)}}}"},
      {"$$\\sum_0 x&y$$", "\\CONTENT{\\B{\\T(36,0){\\B{\\C(x)}\\B{\\C(0)}\\L(450,1)}&\\C(y)}}"},
      {"$$\\int_0^1 x$$", "\\CONTENT{\\B{\\T(32,0){\\B{\\C(x)}\\B{\\C(0)}\\B{\\C(1)}\\I(0,1)}}}"},
      {"$$\\oint_C f$$", "\\CONTENT{\\B{\\T(31,0){\\B{\\C(f)}\\B{\\C(C)}\\I(1,1)}}}"},
      {"$$\\xint\\limits_0 x$$", "\\CONTENT{\\B{\\T(33,0){\\B{\\C(x)}\\B{\\C(0)}\\V(1,1)}}}"},
      {"$$_a^b$$", "\\CONTENT{\\B{\\T(15){\\B{\\C(a)}\\B{\\C(b)}}}}"},
      {"$${\\limits_a^b}$$", "\\CONTENT{\\B{\\T(15){\\B{\\C(a)}\\B{\\C(b)}}}}"},
      {"$$\\operatorname{f}_a^b$$", "\\CONTENT{\\B{\\C(f)\\T(15){\\B{\\C(a)}\\B{\\C(b)}}}}"},
      {"$$\\operatorname{}^b$$", "\\CONTENT{\\B{\\T(20){\\B{\\C(b)}}}}"},
      {"$$\\operatornamewithlimits{f}_a$$", "\\CONTENT{\\B{\\T(22){\\B{\\C(f)}\\B{\\C(a)}}}}"},
      {"$$x\\limits_a$$", "\\CONTENT{\\B{\\T(22){\\B{\\C(x)}\\B{\\C(a)}}}}"},
      {"$$x\\nolimits^a$$", "\\CONTENT{\\B{\\C(x)\\T(17){\\B{\\C(a)}}}}"},
      {"$$\\division{x}$$", "\\CONTENT{\\B{\\T(13){\\B{\\C(x)}\\V(32)}}}"},
      {"$$\\division{x}^y$$", "\\CONTENT{\\B{\\T(14){\\B{\\C(x)}\\B{\\C(y)}\\V(32)}}}"},
      {"$$\\rdivision{x}_y$$", "\\CONTENT{\\B{\\T(55){\\B{\\C(x)}\\B{\\C(y)}\\V(35)}}}"},
      {"$$\\mathrel{x}$$", "\\CONTENT{\\B{\\C[,,,,4,,,,,](x)}}"},
      {"$$\\mathop{x}\\limits_a^b$$", "\\CONTENT{\\B{\\T(27){\\B{\\C(x)}\\B{\\C(a)}\\B{\\C(b)}}}}"},
      {"$$\\mathop{x}_a$$", "\\CONTENT{\\B{\\T(25){\\B{\\C(x)}\\B{\\C(a)}}}}"},
      {"$$\\longrightarrow^{f}$$", "\\CONTENT{\\B{\\T(42){\\B{\\C(f)}\\V(30)}}}"},
      {"$$\\longleftarrow_a^b$$", "\\CONTENT{\\B{\\T(40){\\B{\\C(a)}\\B{\\C(b)}\\V(29)}}}"},
      {"$$\\overbrace{x}^{n}$$", "\\CONTENT{\\B{\\T(3){\\B{\\C(x)}\\B{\\C(n)}\\V(15)}}}"},
  });
}

// Binomials, roots, fences, cases, fractions, decorations, phantoms and matrices.
TEST(TexImport, CommandConstructs) {
  // The second number of a fence tells the spelling apart: 1 for \bleft, 2 for \cleft, 3 for
  // \left. A "." leaves that side's shape out and changes the kind to 1 or 2. Matrices are stored
  // by columns, and a short row is filled up: in a&b\cr c the second column gets b and an empty
  // box. The first numbers after 47 are rows and columns, so \bordermatrix{a&b} has 1 and 2.
  // \matrix with a single row makes no table but two items around an alignment mark.
  Check({
      {"$$\\underbrace{x}$$", "\\CONTENT{\\B{\\T(45){\\B{\\C(x)}\\V(16)}}}"},
      {"$$\\binom{a}{b}$$", "\\CONTENT{\\B{\\T(0,3){\\B{\\T(52){\\B{\\C(a)}\\B{\\C(b)}}}\\V(3)\\V(4)}}}"},
      {"$$\\sqrt{x}$$", "\\CONTENT{\\B{\\T(11,0){\\B{\\C(x)}\\V(0)}}}"},
      {"$$\\csqrt x$$", "\\CONTENT{\\B{\\T(11,1){\\B{\\C(x)}\\V(0)}}}"},
      {"$$\\root 3\\of x$$", "\\CONTENT{\\B{\\T(12,0){\\B{\\C(x)}\\B{\\C(3)}\\V(0)}}}"},
      {"$$\\sqrt[3]{x}$$", "\\CONTENT{\\B{\\T(12,0){\\B{\\C(x)}\\B{\\C(3)}\\V(0)}}}"},
      {"$$\\left(x\\right)$$", "\\CONTENT{\\B{\\T(0,3){\\B{\\C(x)}\\V(3)\\V(4)}}}"},
      {"$$\\bleft(x\\bright)$$", "\\CONTENT{\\B{\\T(0,1){\\B{\\C(x)}\\V(3)\\V(4)}}}"},
      {"$$\\cleft[x\\cright]$$", "\\CONTENT{\\B{\\T(0,2){\\B{\\C(x)}\\V(5)\\V(6)}}}"},
      {"$$\\left.x\\right)$$", "\\CONTENT{\\B{\\T(2,3){\\B{\\C(x)}\\V(4)}}}"},
      {"$$\\left(x\\right.$$", "\\CONTENT{\\B{\\T(1,3){\\B{\\C(x)}\\V(3)}}}"},
      {"$$\\cases{a\\cr b}$$", "\\CONTENT{\\B{\\T(1,3){\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}\\V(7)}}}"},
      {"$$\\frac{a}{b}$$", "\\CONTENT{\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}}"},
      {"$$\\tfrac{a}{b}$$", "\\CONTENT{\\B{\\T(7){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}}"},
      {"$$\\overline{x}$$", "\\CONTENT{\\B{\\T(46){\\B{\\C(x)}\\V(23)}}}"},
      {"$$\\overrightarrow{x}$$", "\\CONTENT{\\B{\\T(44){\\B{\\C(x)}\\V(30)}}}"},
      {"$$\\underparen{x}$$", "\\CONTENT{\\B{\\T(45){\\B{\\C(x)}\\V(20)}}}"},
      {"$$\\buildrel a\\over b$$", "\\CONTENT{\\B{\\T(52){\\B{\\C(b)}\\B{\\C(a)}}}}"},
      {"$$\\vphantom{x}$$", "\\CONTENT{\\B{\\VP{\\C(x)}}}"},
      {"$$\\pmatrix{a&b\\cr c}$$",
       "\\CONTENT{\\B{\\T(0,3){\\B{\\T(47,2,2,0,1){\\R(0,1){\\B{\\C(a)}\\B{\\C(c)}}\\R(0,1){\\B{\\C(b)}\\B{}}}}\\V(3)"
       "\\V(4)}}}"},
      {"$$\\bordermatrix{a&b}$$", "\\CONTENT{\\B{\\T(47,1,2,0,1){\\R(0,1){\\B{\\C(a)}}\\R(0,1){\\B{\\C(b)}}}}}"},
      {"$$\\matrix{a&b}$$", "\\CONTENT{\\B{\\C(a)&\\C(b)}}"},
      {"$$a\\atopwithdelims\\lbbracket\\rbbracket b$$",
       "\\CONTENT{\\B{\\T(0,3){\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}\\V(33)\\V(34)}}}"},
  });
}

// The contour integrals and "\atop" make nodes of their own: a value
// every construct that takes them can use.
TEST(TexImport, ContourIntegralsAndAtopMakeNodes) {
  // \atop takes the whole row to its left, so in x+a\atop b the upper line is x+a. Braces limit
  // its reach and make the stack one item, which can then carry a superscript like a letter.
  Check({
      {"$$\\oint$$", "\\CONTENT{\\B{\\T(30,0){\\B{}\\I(1,1)}}}"},
      {"$$\\oiint_a x$$", "\\CONTENT{\\B{\\T(31,0){\\B{\\C(x)}\\B{\\C(a)}\\I(1,2)}}}"},
      {"$$\\oiiint\\limits_a^b x$$", "\\CONTENT{\\B{\\T(34,0){\\B{\\C(x)}\\B{\\C(a)}\\B{\\C(b)}\\I(1,3)}}}"},
      {"$$x+a\\atop b$$", "\\CONTENT{\\B{\\T(51){\\M(1,0){\\B{\\C(x)\\S(378)\\C(a)}\\B{\\C(b)}}}}}"},
      {"$${a\\atop b}^2$$", "\\CONTENT{\\B{\\T(51){\\M(1,0){\\B{\\C(a)}\\B{\\C(b)}}}\\T(17){\\B{\\C(2)}}}}"},
  });
}

// A text that does not parse gives no equation, whatever the grammar
// recovered; a failed action stops the parse.
TEST(TexImport, FailedParsesGiveNoTree) {
  // Some near misses sit beside a form that reads: \sum^n needs a lower limit, in either order,
  // and a prime after \hat a is accepted once the accented letter is in braces. A one-cell
  // \pmatrix satisfies the grammar but fails in its action, hence the different message. Text
  // without dollar signs gets its own message, while a formula that is opened and never closed
  // counts as a syntax error.
  Check({
      {"$$a_b_c$$", "<TeX Syntax error!>"},
      {"$${a_}$$", "<TeX Syntax error!>"},
      {"$$\\sum^n$$", "<TeX Syntax error!>"},
      {"$$\\sum^n_0$$", "\\CONTENT{\\B{\\T(37,0){\\B{}\\B{\\C(0)}\\B{\\C(n)}\\L(450,1)}}}"},
      {"$$\\hat a'$$", "<TeX Syntax error!>"},
      {"$${\\hat a}'$$", "\\CONTENT{\\B{\\A(1,5){\\A(2,12){\\C(a)}}}}"},
      {"abc", "<the TeX text holds no formula between dollar signs>"},
      {"", "<the TeX text holds no formula between dollar signs>"},
      {"$$\\pmatrix{a}$$", "<Parsing err at 301.>"},
      {"$$\\H$$", "<TeX Syntax error!>"},
      {"$$a}$$", "<TeX Syntax error!>"},
      {"$${a$$", "<TeX Syntax error!>"},
      {"$$a\\left(b$$", "<TeX Syntax error!>"},
      {"$$a\\", "<TeX Syntax error!>"},
  });
  // This part does not go through Read, so it has to reset the process state itself before the
  // CEqn is made.
  CEqPref::ResetModelDefaults();
  CEqn::eq_reset_process_tables();
  CEqn eqn;
  std::string error;
  // The faulty group stands between good terms, so a parser that recovers could still have x and z
  // in hand; the result has to be null all the same.
  EXPECT_EQ(tex_to_eq(eqn, "$$x+{y_}+z$$", error), nullptr);
  EXPECT_EQ(error, "TeX Syntax error!");
  // Reuses the same equation object and error string, which shows that a failed parse does not
  // spoil the next one.
  CEq* root = tex_to_eq(eqn, "$$x+y$$", error);
  // Has to stop the test on null, because the next line reads through the pointer.
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->m_Type, EQ_BOX);
  // The tree returned by tex_to_eq belongs to the caller.
  eq_dispose_all(root);
}

// The writer writes UTF-8; older texts hold the two-byte (Shift JIS) codes.
// Both read as the same two-byte run. A character without a code, typed or
// named by "\char", is kept as the equation keeps it elsewhere: a Mac OS
// Roman letter as its byte, any other by its code point; a "\char" that
// names no character is refused.
TEST(TexImport, TwoByteTextInUtf8OrShiftJis) {
  // The bytes E7 A7 81 are UTF-8 for the character that Shift JIS codes as 8E 84, so the first two
  // cases agree. The space between two accented letters is dropped and they share one run. A
  // script takes one whole character, not one byte: after x^ the euro sign goes up and the
  // Cyrillic letter stays on the line. \char reads decimal, or hexadecimal after a quote, so 233
  // and "E9 are the same letter and "41 is A. Refused are a surrogate, a number above 10FFFF, a
  // control code and a missing number.
  Check({
      {"$$a\xE7\xA7\x81z$$", "\\CONTENT{\\B{\\C(a)\\W(\x8E\x84)\\C(z)}}"},
      {"$$a\x8E\x84z$$", "\\CONTENT{\\B{\\C(a)\\W(\x8E\x84)\\C(z)}}"},
      {"$$\xD0\x91\xCE\xB5$$", "\\CONTENT{\\B{\\W(\x84\x41\x83\xC3)}}"},
      {"$$\xC3\xA9 \xC3\x80$$", "\\CONTENT{\\B{\\u(233,192)}}"},
      {"$$x^\xE2\x82\xAC\xD0\x91$$", "\\CONTENT{\\B{\\C(x)\\T(17){\\B{\\u(8364)}}\\W(\x84\x41)}}"},
      {"$$\\char\"E9 x\\char233\\char\"41$$", "\\CONTENT{\\B{\\u(233)\\C(x)\\u(233)\\C(A)}}"},
      {"$$\\char\"1D49C$$", "\\CONTENT{\\B{\\u(119964)}}"},
      {"$$\\char\"411$$", "\\CONTENT{\\B{\\W(\x84\x41)}}"},
      {"$$\\char\"D800$$", "<\\char is not followed by the code of a character>"},
      {"$$\\char\"110000$$", "<\\char is not followed by the code of a character>"},
      {"$$\\char1$$", "<\\char is not followed by the code of a character>"},
      {"$$\\char x$$", "<\\char is not followed by the code of a character>"},
  });
}

// Parameters count from #0 and take their values from a list in parentheses, so \m(a,b) gives a+b;
// without the list they vanish and only the plus remains. A \def ends with its group, after which
// \m is an unknown name kept as letters, while \gdef outlives it. A macro that reaches itself
// again, directly or through another one, is refused instead of looping.
TEST(TexImport, MacrosExpandWithinTheirGroup) {
  Check({
      {"$$\\def\\m{#0+#1}\\m(a,b)$$", "\\CONTENT{\\B{\\C(a)\\S(378)\\C(b)}}"},
      {"$$\\def\\m{#0+#1}\\m$$", "\\CONTENT{\\B{\\S(378)}}"},
      {"$${\\def\\m{x}}\\m$$", "\\CONTENT{\\B{\\C[,,,65281,,,,,,](m)}}"},
      {"$${\\gdef\\m{x}}\\m$$", "\\CONTENT{\\B{\\C(x)}}"},
      {"$$\\gdef\\r{\\r}\\r$$", "<macro expansion does not end>"},
      {"$$\\def\\a{\\b}\\def\\b{\\a}\\a$$", "<macro expansion does not end>"},
  });
}

// The parser holds 200 states: one character in 195 brace pairs parses, in
// 196 it does not; deep nesting of templates is refused before it reaches
// an equation text no reader would take back.
TEST(TexImport, NestingIsBounded) {
  // Repeats the opening and closing text around one x: two pairs of braces give $${{x}}$$.
  auto nested = [](int pairs, const std::string& open, const std::string& close) {
    std::string text = "$$";
    for (int i = 0; i < pairs; ++i) text += open;
    text += "x";
    for (int i = 0; i < pairs; ++i) text += close;
    return text + "$$";
  };
  // Plain braces add nothing to the equation, so 195 pairs still read as a single letter.
  EXPECT_EQ(Read(nested(195, "{", "}")), "\\CONTENT{\\B{\\C(x)}}");
  EXPECT_EQ(Read(nested(196, "{", "}")), "<the TeX formula nests too deeply>");
  // Far fewer levels than with bare braces are enough here, since each one adds a template to the
  // equation.
  EXPECT_EQ(Read(nested(100, "\\frac{1}{", "}")), "<the TeX formula nests too deeply>");
  EXPECT_EQ(Read(nested(64, "\\sqrt{", "}")), "<the TeX formula nests too deeply>");
  // The two \sqrt cases only bracket the limit: 20 levels read and 64 do not. Content begins with
  // a backslash, so a leading "<" can only be a refusal.
  EXPECT_NE(Read(nested(20, "\\sqrt{", "}")).front(), '<');
}

}  // namespace
}  // namespace vorne::tex
