// The AsciiMath reader: typed inputs and the equation text they give, the
// delimiters around lines, failures and bad input.
#include <string>

#include <gtest/gtest.h>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/tests/ImportedContent.h"
#include "app/document/EditorText.h"

namespace {

// The content of the QXF text, line ends dropped; or why the import failed.
std::string Import(const std::string& text, std::int16_t omitAsterisk = 0) {
  st_import_param param;
  param.omitAsterisk = omitAsterisk;
  std::string qxf;
  if (!ImportFromAsciiMath(text, qxf, param)) return "FAILED " + LastMlError();
  return ContentBody(qxf);
}

struct ImportCase {
  const char* input;
  const char* content;
};

TEST(AsciiMathImport, TypedInputs) {
  // clang-format off
  const ImportCase cases[] = {
      {"x^2", "\\B{\\C(x)\\T(17){\\B{\\C(2)}}}"},
      {"x_1^2", "\\B{\\C(x)\\T(15){\\B{\\C(1)}\\B{\\C(2)}}}"},
      {"x^2_1", "\\B{\\C(x)\\T(15){\\B{\\C(1)}\\B{\\C(2)}}}"},
      {"_1", "\\B{\\T(16){\\B{\\C(1)}}}"},
      {"a/b", "\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}"},
      {"(a+b)/(c+d)", "\\B{\\T(6){\\B{\\C(c)\\S(378)\\C(d)}\\B{\\C(a)\\S(378)\\C(b)}\\V(23)}}"},
      {"x^2/3", "\\B{\\T(6){\\B{\\C(3)}\\B{\\C(x)\\T(17){\\B{\\C(2)}}}\\V(23)}}"},
      {"a/b^2", "\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}\\T(17){\\B{\\C(2)}}}"},
      {"1/", "\\B{\\C(1)}"},
      {"/2", "\\B{\\T(6){\\B{\\C(2)}\\B{}\\V(23)}}"},
      {"sqrt(x+1)", "\\B{\\T(11, 0){\\B{\\C(x)\\S(378)\\C(1)}\\V(0)}}"},
      {"root(3)(x)", "\\B{\\T(12, 0){\\B{\\C(x)}\\B{\\C(3)}\\V(0)}}"},
      {"sum_(i=1)^n i", "\\B{\\T(37,0){\\B{\\C(i)}\\B{\\C(i)\\S(187)\\C(1)}\\B{\\C(n)}\\L(450,1)}}"},
      {"sum x", "\\B{\\T(35,0){\\B{\\C(x)}\\L(450,1)}}"},
      {"sum^n x", "\\B{\\T(35,0){\\B{}\\L(450,1)}\\T(17){\\B{\\C(n)}}\\C(x)}"},
      {"int_0^1 f dx", "\\B{\\T(32){\\B{\\C(f)}\\B{\\C(0)}\\B{\\C(1)}\\I(0,1)}\\C(d)\\C(x)}"},
      {"oint_C f", "\\B{\\T(31){\\B{\\C(f)}\\B{\\C(C)}\\I(1,1)}}"},
      {"lim_(x->0) f", "\\B{\\C[,,,,,,12,0,,1](lim)\\T(16){\\B{\\C(x)\\S(401)\\C(0)}}\\C(f)}"},
      {"[[a,b],[c,d]]",
       "\\B{\\T(0,3){\\B{\\T(47,2,2,0,1){\\R(0,1){\\B{\\C(a)}\\B{\\C(c)}}\\R(0,1){\\B{\\C(b)}\\B{\\C(d)}}}}\\V(5)\\V(6)}}"},
      // One cell is no table: parentheses in parentheses.
      {"((x+1))", "\\B{\\T(0,3){\\B{\\T(0,3){\\B{\\C(x)\\S(378)\\C(1)}\\V(3)\\V(4)}}\\V(3)\\V(4)}}"},
      // A chain of slashes reads from the left, every operand kept.
      {"a/b/c", "\\B{\\T(6){\\B{\\C(c)}\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}\\V(23)}}"},
      // "//" is the slash itself.
      {"a//b", "\\B{\\C(a)\\C(/)\\C(b)}"},
      // A spelling the symbol table holds is not replaced by a synonym.
      {"a nn b", "\\B{\\C(a)\\S(128)\\C(b)}"},
      // Bars inside brackets pair among themselves; quotes keep a bracket.
      {"(a|b|)", "\\B{\\T(0,3){\\B{\\C(a)\\T(0,3){\\B{\\C(b)}\\V(22)\\V(22)}}\\V(3)\\V(4)}}"},
      {"(\")\"", "\\B{\\S(282)\\C(\\))}"},
      // An operand followed by scripts is not taken into a big operator.
      {"sum_i x^2", "\\B{\\T(36,0){\\B{}\\B{\\C(i)}\\L(450,1)}\\C(x)\\T(17){\\B{\\C(2)}}}"},
      {"(a)", "\\B{\\T(0,3){\\B{\\C(a)}\\V(3)\\V(4)}}"},
      {"{:a:}", "\\B{\\C(a)}"},
      {"{:a)", "\\B{\\T(2,3){\\B{\\C(a)}\\V(4)}}"},
      {"(a:}", "\\B{\\T(1,3){\\B{\\C(a)}\\V(3)}}"},
      {"|x|", "\\B{\\T(0,3){\\B{\\C(x)}\\V(22)\\V(22)}}"},
      {"hat x", "\\B{\\A(2,12){\\C(x)}}"},
      {"hat(xy)", "\\B{\\T(49){\\B{\\C(x)\\C(y)}\\A(2,12)}}"},
      {"ul x", "\\B{\\T(45){\\B{\\C(x)}\\V(23)}}"},
      {"stackrel(f)(rarr)", "\\B{\\T(42){\\B{\\C(f)}\\V(30)}}"},
      {"x\\ y quad z", "\\B{\\C(x)\\SP(5)\\C(y)\\SP(6)\\C(z)}"},
      {"text(a b)", "\\B{\\C[,,,7,,0,,1,0,1](a b)}"},
      {"\"abc\"", "\\B{\\C[,,,7,,0,,1,0,1](abc)}"},
      {"bb(AB)+C", "\\B{\\C[,,,,,,12,2,0,1](AB)\\S(378)\\C(C)}"},
      {"bb\"ab\"", "\\B{\\C[,,,,,,12,2,0,1](ab)}"},
      {"RR", "\\B{\\C[,,,33,,,12,0,,1](R)}"},
      {"sin x", "\\B{\\C[,,,,,,12,0,,1](sin)\\C(x)}"},
      // Text is one run of the text style as written: no name is looked
      // for in it, and a character beyond ASCII stays a character of it.
      {"\"\\superr\" + text(if) x", "\\B{\\C[,,,7,,0,,1,0,1](\\\\superr)\\S(378)\\C[,,,7,,0,,1,0,1](if)\\C(x)}"},
      {"\"sin\" x", "\\B{\\C[,,,7,,0,,1,0,1](sin)\\C(x)}"},
      {"\"if \"x", "\\B{\\C[,,,7,,0,,1,0,1](if )\\C(x)}"},
      {"\"a\u2033\"", "\\B{\\C[,,,7,,0,,1,0,1](a)\\u[,,,7,,,12,1,0,1](8243)}"},
      // A lone sign in quotes is that sign, as the writer escapes one.
      {"a\"*\"b", "\\B{\\C(a)\\C(*)\\C(b)}"},
      {"alpha", "\\B{\\S(57)}"},
      {"x->y", "\\B{\\C(x)\\S(401)\\C(y)}"},
      {"tomato", "\\B{\\S(401)\\C(m)\\C(a)\\S(401)}"},
      {"bb(x+y", "\\B{\\C[,,,,,,12,2,0,1](\\()\\C(x)\\S(378)\\C(y)}"},
      {"\"\"x", "\\B{\\C(x)}"},
      {"hat sqrt x", "\\B{\\T(49){\\B{\\T(11, 0){\\B{\\C(x)}\\V(0)}}\\A(2,12)}}"},
      {"hat()", "\\B{\\T(49){\\B{}\\A(2,12)}}"},
      {"\"a\tb\"", "\\B{\\C[,,,7,,0,,1,0,1](a b)}"},
      {"x bb\n", "\\B{\\C(x)}"},
      {"frac(a)(b)", "\\B{\\C[,,,35,,,12,0,,1](a)\\C(c)\\T(0,3){\\B{\\C(a)}\\V(3)\\V(4)}\\T(0,3){\\B{\\C(b)}\\V(3)\\V(4)}}"},
      // Delimiters: segments, lines, text outside.
      {"`a` `b`", "\\B{\\C(a)\\C(b)}"},
      {"`a`\n`b`", "\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}"},
      {"x `y` z", "\\B{\\C(y)}"},
      {"amath a endamath", "\\B{\\C(a)}"},
      {"amath a", "\\B{\\C(a)}"},
      {"`a", "\\B{\\C(`)\\C(a)}"},
  };
  // clang-format on
  for (const ImportCase& c : cases) EXPECT_EQ(Import(c.input), c.content) << c.input;
}

// Quoted text and "text(...)" read as LaTeX's "\\text{...}" does: the
// editor opens both to the same equation text.
TEST(AsciiMathImport, TextReadsAsLatexText) {
  struct TextCase {
    const char* asciiMath;
    const char* latex;
  };
  // clang-format off
  const TextCase cases[] = {
      {"\"\\superr\" + text(if) x", "\\text{\\superr} + \\text{if} x"},
      {"x - \"sin x\"", "x - \\text{sin x}"},
      {"text(a-b, c) \"if \"y", "\\text{a-b, c} \\text{if }y"},
      {"\"a \u03B1 \u21D2 \u00E9 \u201Cq\u201D\"", "\\text{a \u03B1 \u21D2 \u00E9 \u201Cq\u201D}"},
  };
  // clang-format on
  const auto opened = [](const std::string& qxf) {
    std::string saved;
    return qxconvert::ImportedEditorText(qxf, {}, "imported", saved) ? ContentBody(saved) : "NOT OPENED";
  };
  for (const TextCase& c : cases) {
    std::string latexQxf, asciiMathQxf, handedBackText;
    bool handedBack = false;
    ASSERT_TRUE(ImportFromLatex(c.latex, latexQxf, {}, handedBack, handedBackText)) << c.latex;
    ASSERT_TRUE(ImportFromAsciiMath(c.asciiMath, asciiMathQxf, {})) << c.asciiMath;
    EXPECT_EQ(opened(asciiMathQxf), opened(latexQxf)) << c.asciiMath;
  }
}

TEST(AsciiMathImport, OmitAsteriskDropsLoneAsterisks) {
  EXPECT_EQ(Import("a*b", 1), "\\B{\\C(a)\\C(b)}");
  EXPECT_EQ(Import("a*b", 0), "\\B{\\C(a)\\S(129)\\C(b)}");
}

TEST(AsciiMathImport, RefusedInput) {
  // clang-format off
  const ImportCase cases[] = {
      {"stackrel(f)(->)", "FAILED 17 CMlAsciiMath::ReadLongArrow"},
      {"stackrel(f) rarr", "FAILED 17 CMlAsciiMath::ReadLongArrow"},
  };
  // clang-format on
  for (const ImportCase& c : cases) EXPECT_EQ(Import(c.input), c.content) << c.input;
  // Refused before reading: nothing is recorded. Characters beyond ASCII
  // are read when they are well-formed UTF-8; a stray byte is refused.
  for (const std::string& text : {std::string(), std::string("caf\xC3"), std::string("a\x01")}) {
    CMlSingleton<CMlError>::GetInstance()->SetError(kMlErrorLogic, "earlier");
    std::string qxf = "unchanged";
    EXPECT_FALSE(ImportFromAsciiMath(text, qxf, {}));
    EXPECT_EQ(qxf, "unchanged");
    EXPECT_EQ(CMlSingleton<CMlError>::GetInstance()->GetFunctionName(), "earlier");
  }
}

TEST(AsciiMathImport, BadInputEndsCleanly) {
  const std::string deepFences = std::string(300, '(') + "x" + std::string(300, ')');
  // Refusals for size say so, and name the size.
  const std::string nestedTooDeeply = "FAILED 17 CMlAsciiMath: the text is nested too deeply (more than 100 levels)";
  EXPECT_EQ(Import(deepFences), nestedTooDeeply);
  std::string deepRoots;
  for (int i = 0; i < 300; ++i) deepRoots += "sqrt ";
  EXPECT_EQ(Import(deepRoots + "x"), nestedTooDeeply);
  // A chain of slashes too long to nest is refused, not read in part.
  std::string slashes = "x";
  for (int i = 0; i < 10000; ++i) slashes += "/x";
  EXPECT_EQ(Import(slashes), "FAILED 17 CMlAsciiMath::GetArrayOfCommands: the fractions are nested too deeply");
  // What is read opens in the editor whole: a chain of scripts one deeper
  // than the editor follows is refused, the chain it follows opens.
  EXPECT_EQ(Import(std::string(64, '_') + "x"), "FAILED 17 CMlAsciiMath::OutputQxf: the equation is nested too deeply");
  std::string qxf;
  ASSERT_TRUE(ImportFromAsciiMath(std::string(63, '_') + "x", qxf, {}));
  EXPECT_TRUE(qxconvert::ImportedEditorText(qxf, {}, "imported", qxf)) << qxf;
  // Unbalanced brackets read on as characters.
  EXPECT_EQ(Import("(a"), "\\B{\\S(282)\\C(a)}");
  const std::string unbalanced(1000, '(');
  EXPECT_EQ(Import(unbalanced).rfind("\\B{\\S(282)\\S(282)", 0), 0u);
  EXPECT_EQ(Import(std::string(300u << 10, 'x')),
            "FAILED 17 ImportFromAsciiMath: the text is too large (more than 262144 bytes)");
  // Brackets left open by the thousand are read, each a character.
  std::string open;
  for (int i = 0; i < 20000; ++i) open += "(x";
  EXPECT_EQ(Import(open).rfind("\\B{\\S(282)\\C(x)\\S(282)", 0), 0u);
}

}  // namespace
