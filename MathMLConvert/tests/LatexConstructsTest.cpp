/*
 * Checks the trees that LaTeX import builds for fractions, roots, boxes, bars, accents, labelled
 * arrows, stacked scripts and fences. A single test holds a table in which each row pairs a
 * formula with a number passed along with it and the text dump expected from reading it. One
 * helper call then receives the whole table, so the rows are plain data and the test body has no
 * checks of its own. Neighbouring rows often differ in one detail, such as an empty option or an
 * extra pair of braces, to fix the point where the reader changes from one template to another.
 */
#include <gtest/gtest.h>

#include "MathMLConvert/tests/LatexTestSupport.h"

// Each formula's tree below the root, then its warnings.
TEST(LatexConstructs, FractionsRootsAccentsArrowsAndFences) {
  const LatexDumpCase cases[] = {
      {R"~(\frac{a}{b})~", 1,
       R"~(Fraction t=6 shape=-1 {size=12pt face=0 font="QXTimes"}
  Box
    Character "a"
  Box
    Character "b"
)~"},
      {R"~(\tfrac{a}{b})~", 1,
       R"~(Fraction t=7 shape=-1 {size=12pt face=0 font="QXTimes"}
  Box
    Character "a"
  Box
    Character "b"
)~"},
      {R"~(\dfrac{a}{b})~", 1,
       R"~(Fraction t=6 shape=-1 {size=12pt face=0 font="QXTimes"}
  Box
    Character "a"
  Box
    Character "b"
)~"},
      {R"~({a \over b})~", 1,
       R"~(Fraction t=6 shape=-1 {size=12pt face=0 font="QXTimes"}
  Box
    Character "a"
  Box
    Character "b"
)~"},
      {R"~({a \atop b})~", 1,
       R"~(Fraction t=52 shape=-1 {size=12pt face=0 font="QXTimes"}
  Box
    Character "a"
  Box
    Character "b"
)~"},
      {R"~(\sqrt{x})~", 1,
       R"~(Root t=11 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
  Box
)~"},
      {R"~(\sqrt[3]{x})~", 1,
       R"~(Root t=12 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
  Box
    Character "3"
)~"},
      {R"~(\sqrt[]{x})~", 1,
       R"~(Root t=11 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
  Box
)~"},
      {R"~(\cbrt{x})~", 1,
       R"~(Root t=12 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
  Box
    Character "3"
)~"},
      {R"~(\qdrt{x})~", 1,
       R"~(Root t=12 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
  Box
    Character "4"
)~"},
      // "\fbox" frames text, "\boxed" math.
      {R"~(\fbox{x})~", 1,
       R"~(TempBox frame=0 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x" {face=1 font="QXTimes" fi=0 style=7}
)~"},
      {R"~(\fbox{$x$})~", 1,
       R"~(TempBox frame=0 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
)~"},
      {R"~(\boxed{x})~", 1,
       R"~(TempBox frame=0 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
)~"},
      {R"~(\overbrace{x+y})~", 1,
       R"~(UnderOver t=46 shape=15 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
    Symbol 378
    Character "y"
)~"},
      {R"~(\underline{x})~", 1,
       R"~(UnderOver t=45 shape=23 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
)~"},
      {R"~(\widehat{xy})~", 0,
       R"~(The Command was ignored : \widehat
)~"},
      {R"~(\widehat{xy})~", 1,
       R"~(UnderOver t=46 shape=42 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
    Character "y"
)~"},
      {R"~(\overrightarrow{AB})~", 1,
       R"~(UnderOver t=44 shape=30 {size=12pt face=0 font="QXTimes"}
  Box
    Character "A"
    Character "B"
)~"},
      {R"~(\underleftarrow{x})~", 1,
       R"~(UnderOver t=43 shape=29 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
)~"},
      {R"~(\hat{x})~", 1,
       R"~(Accent t=-1 placement=2 code=12 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
)~"},
      // The grave is the accent the conversion tables give U+0300 and U+2035,
      // which the LaTeX and MathML writers write back as the grave.
      {R"~(\grave{x})~", 1,
       R"~(Accent t=-1 placement=2 code=16 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
)~"},
      // An accent over several leaves is the accent template: an accent
      // command marks one character only.
      {R"~(\hat{xy})~", 1,
       R"~(Accent t=49 placement=2 code=12 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
    Character "y"
)~"},
      {R"~(\hat{x+y})~", 1,
       R"~(Accent t=49 placement=2 code=12 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
    Symbol 378
    Character "y"
)~"},
      {R"~(\hat{\alpha})~", 1,
       R"~(Accent t=-1 placement=2 code=12 {size=12pt face=0 font="QXTimes"}
  Box
    Symbol 57 {face=0 font="QXTimes"}
)~"},
      {R"~(\hat{\frac{a}{b}})~", 1,
       R"~(Accent t=49 placement=2 code=12 {size=12pt face=0 font="QXTimes"}
  Box
    Fraction t=6 shape=-1 {size=12pt face=0 font="QXTimes"}
      Box
        Character "a"
      Box
        Character "b"
)~"},
      {R"~(\hat{{x}})~", 1,
       R"~(Accent t=49 placement=2 code=12 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
)~"},
      {R"~(\hat{})~", 1,
       R"~(Accent t=49 placement=2 code=12 {size=12pt face=0 font="QXTimes"}
  Box
)~"},
      {R"~(\stackrel{f}{\longrightarrow})~", 1,
       R"~(LongArrow t=42 shape=30 {size=12pt face=0 font="QXTimes"}
  Box
  Box
    Character "f"
)~"},
      {R"~(\buildrel f \over \longleftarrow)~", 1,
       R"~(LongArrow t=42 shape=29 {size=12pt face=0 font="QXTimes"}
  Box
  Box
    Character "f"
)~"},
      {R"~(\stackrel{a}{=})~", 1,
       R"~(Script t=23 {size=12pt face=0 font="QXTimes"}
  Box
    Symbol 187
  Box
  Box
    Character "a"
)~"},
      {R"~(\overset{a}\longrightarrow)~", 1,
       R"~(LongArrow t=42 shape=30 {size=12pt face=0 font="QXTimes"}
  Box
  Box
    Character "a"
)~"},
      {R"~(\overset{a}{\longrightarrow})~", 1,
       R"~(Script t=23 {size=12pt face=0 font="QXTimes"}
  Box
    Symbol 278
  Box
  Box
    Character "a"
)~"},
      {R"~(\underset{a}{x})~", 1,
       R"~(Script t=22 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
  Box
    Character "a"
  Box
)~"},
      {R"~(\xlongrightarrow{f})~", 1,
       R"~(LongArrow t=42 shape=30 {size=12pt face=0 font="QXTimes"}
  Box
  Box
    Character "f"
)~"},
      {R"~(\xlongrightarrow[g]{f})~", 1,
       R"~(LongArrow t=40 shape=30 {size=12pt face=0 font="QXTimes"}
  Box
    Character "g"
  Box
    Character "f"
)~"},
      {R"~(\xlongrightarrow[g]{})~", 1,
       R"~(LongArrow t=41 shape=30 {size=12pt face=0 font="QXTimes"}
  Box
    Character "g"
  Box
)~"},
      {R"~(\left. x \right|)~", 1,
       R"~(Fence t=2 left=-1 right=22 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
)~"},
      {R"~(\left. x \right.)~", 1,
       R"~(Character "x"
)~"},
      {R"~(\left\lbrace x \right.)~", 1,
       R"~(Fence t=1 left=7 right=-1 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
)~"},
      // A delimiter no fence draws stays as the sign it is, the size said lost.
      {R"~(\left< x \right>)~", 1,
       R"~(Character "<"
Character "x"
Character ">"
The Command was ignored : \left
)~"},
      // A sized pair is a fence as tall as what it holds: the size is named.
      {R"~(\bigl[ x \bigr])~", 1,
       R"~(Fence t=0 left=5 right=6 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
The Command was ignored : \bigl
)~"},
  };
  // The table goes in without a count, so a new row needs no change here. The rows' middle number
  // matters to the result: "\widehat{xy}" with 0 leaves no tree, just the warning, and with 1
  // becomes an UnderOver of shape 42. Warning lines follow the tree at the left margin, so a row
  // can expect both, as the "\bigl[" one does with its fence kept. A fence side given as "."
  // prints as -1, and when both sides are "." no Fence is expected, just the bare "x". Line breaks
  // and leading spaces inside the raw strings belong to the expected text, so reindenting the
  // table would alter it.
  ExpectLatexDumps(cases);
}
