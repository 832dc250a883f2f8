#include <gtest/gtest.h>

#include "MathMLConvert/tests/LatexTestSupport.h"

// Each formula's tree below the root, then its warnings.
TEST(LatexContent, ScriptsOperatorsCharactersAndFormatting) {
  const LatexDumpCase cases[] = {
      {R"~(x^2_i)~", 1,
       R"~(MultiScript left=[] right=[15] {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
  Box
    Character "i"
  Box
    Character "2"
)~"},
      {R"~(x_i^2)~", 1,
       R"~(MultiScript left=[] right=[15] {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
  Box
    Character "i"
  Box
    Character "2"
)~"},
      {R"~(^2)~", 1,
       R"~(MultiScript left=[] right=[17] {size=12pt face=0 font="QXTimes"}
  Box
  Box
  Box
    Character "2"
)~"},
      {R"~(a=b)~", 1,
       R"~(Character "a"
Symbol 187
Character "b"
)~"},
      {R"~(\foo)~", 1,
       R"~(Character "\foo" {face=1 font="QXTimes" fi=0 style=7}
The Command was ignored : \foo
)~"},
      {R"~(\sum_{i=1}^n i)~", 1,
       R"~(Sum t=37 op=450 {size=12pt face=0 font="QXTimes"}
  Box
    Character "i"
  Box
    Character "n"
  Box
    Character "i"
    Symbol 187
    Character "1"
)~"},
      // In display math a large operator's limits go under and over it.
      {R"~(\[\sum_{i=1}^n i\])~", 1,
       R"~(Sum t=39 op=450 {size=12pt face=0 font="QXTimes"}
  Box
    Character "i"
  Box
    Character "n"
  Box
    Character "i"
    Symbol 187
    Character "1"
)~"},
      {R"~(\sum\limits_{i=1}^n i)~", 1,
       R"~(Sum t=39 op=450 {size=12pt face=0 font="QXTimes"}
  Box
    Character "i"
  Box
    Character "n"
  Box
    Character "i"
    Symbol 187
    Character "1"
)~"},
      {R"~(\int_0^1 f\,dx)~", 1,
       R"~(Integral t=32 I(0,1) {size=12pt face=0 font="QXTimes"}
  Box
    Character "f"
  Box
    Character "1"
  Box
    Character "0"
Space 9
Character "d"
Character "x"
)~"},
      {R"~(\int f)~", 1,
       R"~(Integral t=30 I(0,1) {size=12pt face=0 font="QXTimes"}
  Box
    Character "f"
  Box
  Box
)~"},
      {R"~(\[\mathop{lim}_{x}\])~", 1,
       R"~(Script t=22 {size=12pt face=0 font="QXTimes"}
  Box
    Character "l"
    Character "i"
    Character "m"
  Box
    Character "x"
  Box
)~"},
      {R"~(\mathop{lim}_{x})~", 1,
       R"~(MultiScript left=[] right=[16] {size=12pt face=0 font="QXTimes"}
  Box
    Character "l"
    Character "i"
    Character "m"
  Box
    Character "x"
  Box
)~"},
      {R"~(\!\!x)~", 1,
       R"~(Character "x" {nudge=-110,0 font="QXTimes"}
)~"},
      {R"~(\bf x)~", 1,
       R"~(Character "x" {face=2 font="QXTimes"}
)~"},
      {R"~(\bf \it x)~", 1,
       R"~(Character "x" {face=6 font="QXTimes"}
)~"},
      {R"~(\bf{x} y)~", 1,
       R"~(Character "x" {face=2 font="QXTimes"}
Character "y" {face=2 font="QXTimes"}
)~"},
      {R"~(\bfseries x)~", 1,
       R"~(Character "\bfseries" {face=1 font="QXTimes" fi=0 style=7}
Character "x"
The Command was ignored : \bfseries
)~"},
      {R"~(\rm x)~", 1,
       R"~(Character "x" {face=1 font="QXTimes" fi=0}
)~"},
      {R"~(\sf x)~", 1,
       R"~(Character "x"
The Command was ignored : \sf
)~"},
      // Display style is the equation's own: no size of its own.
      {R"~(\displaystyle x)~", 1,
       R"~(Character "x"
)~"},
      {R"~(\alpha+\Gamma)~", 1,
       R"~(Symbol 57 {face=0 font="QXTimes"}
Symbol 378
Symbol 14
)~"},
      {R"~(\left( x \right))~", 1,
       R"~(Fence t=0 left=3 right=4 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
)~"},
      {R"~(\left( a \rightarrow b \right))~", 1,
       R"~(Fence t=0 left=3 right=4 {size=12pt face=0 font="QXTimes"}
  Box
    Character "a"
    Symbol 401
    Character "b"
)~"},
      {R"~(\alpha2)~", 1,
       R"~(Symbol 57 {face=0 font="QXTimes"}
Character "2"
)~"},
      {R"~(\frac12)~", 1,
       R"~(Fraction t=6 shape=-1 {size=12pt face=0 font="QXTimes"}
  Box
    Character "1"
  Box
    Character "2"
)~"},
      // Typed Greek letters are the symbols their commands name; other
      // two-byte characters keep the editor's CP932 codes, and a character
      // without one is a Unicode character.
      {R"~(αβ)~", 1,
       "Symbol 57 {face=0 font=\"QXTimes\"}\n"
       "Symbol 81 {face=0 font=\"QXTimes\"}\n"},
      {"\xE2\x80\xBB", 1, "Character \"\x81\xA6\" word {size=12pt face=0 font=\"QXTimes\"}\n"},
      {"\xC3\xA9", 1, "Unicode 233 {size=12pt face=0 font=\"QXTimes\"}\n"},
  };
  ExpectLatexDumps(cases);
}

TEST(LatexContent, OldTargetsUseScriptTemplatesForOperators) {
  const LatexReadResult r = ReadLatexText("\\sum_{i}^{n} i", LatexTarget(0, 371));
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.dump.rfind("Script t=24", 0), 0u) << r.dump;
}

TEST(LatexContent, BadInputIsRefusedWithAnError) {
  struct Case {
    std::string latex;
    bool ok;
    int error;
  };
  std::string escapedBraces;
  for (int i = 0; i < 150; ++i) escapedBraces += "\\{";
  escapedBraces += "x";
  // clang-format off
  const Case cases[] = {
      // Nesting beyond the bound fails instead of recursing on.
      {std::string(5000, '{') + "x" + std::string(5000, '}'), false, 8},
      {std::string(40, '{') + "x" + std::string(40, '}'), true, 0},
      {"\\frac{" + std::string(3000, '{'), false, 8},
      // Found in one pass before the long flat part is tokenised.
      {std::string(100000, 'x') + std::string(150, '{') + "x" + std::string(150, '}'), false, 8},
      // Escaped braces are characters, not nesting.
      {escapedBraces, true, 0},
      // A table larger than the bound is refused before its cells are made.
      {"x+\\begin{array}{c}" + std::string(20000, '&') + "\\\\ a\\end{array}", false, 8},
      // Braces that do not balance leave the segment without its end.
      {"\\frac{a", false, 8},
      {"a}b", false, 8},
      // Inside a segment, an unclosed pair or a missing argument ends the
      // reading of that content, not the import.
      {"\\left( x", true, 0},
      {"x^", true, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    const LatexReadResult r = ReadLatexText(c.latex);
    EXPECT_EQ(r.ok, c.ok) << c.latex.substr(0, 40);
    if (!c.ok) {
      EXPECT_EQ(r.error, c.error) << c.latex.substr(0, 40);
    }
  }
}

TEST(LatexContent, LongRunsAndLimitsOnEitherScript) {
  // No fixed buffer limits a run of characters.
  const std::string run(1000, 'a');
  const LatexReadResult text = ReadLatexText("\\verb|" + run + "|");
  EXPECT_TRUE(text.ok);
  EXPECT_NE(text.dump.find("Character \"" + run + "\""), std::string::npos);
  // "\limits" decides whichever script carries it.
  const LatexReadResult sum = ReadLatexText("\\sum\\limits^n_{i=1} i");
  EXPECT_EQ(sum.dump.rfind("Sum t=39", 0), 0u) << sum.dump;
  const LatexReadResult nolimits = ReadLatexText("\\[\\mathop{lim}\\nolimits_{x}\\]");
  EXPECT_EQ(nolimits.dump.rfind("MultiScript", 0), 0u) << nolimits.dump;
}

TEST(LatexContent, AScriptedElementAfterAnOperatorIsItsWholeBody) {
  const LatexReadResult r = ReadLatexText("\\sum_{i=1}^n a_i^2 + 1");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.dump, R"~(Sum t=37 op=450 {size=12pt face=0 font="QXTimes"}
  Box
    MultiScript left=[] right=[15] {size=12pt face=0 font="QXTimes"}
      Box
        Character "a"
      Box
        Character "i"
      Box
        Character "2"
  Box
    Character "n"
  Box
    Character "i"
    Symbol 187
    Character "1"
Symbol 378
Character "1"
)~");
  const LatexReadResult integral = ReadLatexText("\\int x^2 dx");
  EXPECT_EQ(integral.dump.rfind("Integral t=30 I(0,1) {size=12pt face=0 font=\"QXTimes\"}\n  Box\n    MultiScript", 0),
            0u)
      << integral.dump;
}

// A math class command makes the element after it one atom of its class:
// its characters and symbols take the class, a construct's inside keeps its
// own, and only an operator atom takes plain scripts under and over it.
TEST(LatexContent, MathClassCommandsGiveTheirAtomItsSpacingClass) {
  const LatexDumpCase cases[] = {
      {R"~(a\mathbin{x}b)~", 1,
       R"~(Character "a"
Character "x" {class=3}
Character "b"
)~"},
      {R"~(a\mathrel x b)~", 1,
       R"~(Character "a"
Character "x" {class=4}
Character "b"
)~"},
      {R"~(\mathpunct{;}\mathord{+}\mathopen{x}\mathclose{y}\mathop{z})~", 1,
       R"~(Character ";" {class=7}
Symbol 378 {class=0}
Character "x" {class=5}
Character "y" {class=6}
Character "z" {class=1}
)~"},
      {R"~(\mathrel{:=})~", 1,
       R"~(Character ":" {class=4}
Symbol 187 {class=4}
)~"},
      // Only the element after the command: "b" is ordinary again.
      {R"~(\mathbin\star b)~", 1,
       R"~(Symbol 436 {class=3}
Character "b"
)~"},
      // A kern before the command moves the atom.
      {R"~(a\!\mathbin x)~", 1,
       R"~(Character "a"
Character "x" {class=3 nudge=-55,0 font="QXTimes"}
)~"},
      {R"~(\mathrel{x^2})~", 1,
       R"~(MultiScript left=[] right=[17] {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
  Box
  Box
    Character "2"
)~"},
      {R"~(\[\mathord\sum_x y\])~", 1,
       R"~(Sum t=36 op=450 {size=12pt face=0 font="QXTimes"}
  Box
    Character "y"
  Box
  Box
    Character "x"
)~"},
      {R"~(\[\mathord{\sum}_x y\])~", 1,
       R"~(Sum t=36 op=450 {size=12pt face=0 font="QXTimes"}
  Box
    Character "y"
  Box
  Box
    Character "x"
)~"},
      {R"~(\[\mathop\sum_x y\])~", 1,
       R"~(Sum t=38 op=450 {size=12pt face=0 font="QXTimes"}
  Box
    Character "y"
  Box
  Box
    Character "x"
)~"},
      // A scripted atom keeps its class on its base; the scripts are ordinary.
      {R"~(\[\mathrel{x}_a\])~", 1,
       R"~(MultiScript left=[] right=[16] {size=12pt face=0 font="QXTimes"}
  Box
    Character "x" {class=4}
  Box
    Character "a"
  Box
)~"},
      {R"~(c\mathbin{+}^2)~", 1,
       R"~(Character "c"
MultiScript left=[] right=[17] {size=12pt face=0 font="QXTimes"}
  Box
    Symbol 378 {class=3}
  Box
  Box
    Character "2"
)~"},
  };
  ExpectLatexDumps(cases);
}
