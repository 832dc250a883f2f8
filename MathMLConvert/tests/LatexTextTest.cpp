#include <gtest/gtest.h>

#include "MathMLConvert/tests/LatexTestSupport.h"

// Each formula's tree below the root, then its warnings.
TEST(LatexText, TextSpacingFontsColoursAndPhantoms) {
  const LatexDumpCase cases[] = {
      {R"~(a\,b)~", 1,
       R"~(Character "a"
Space 9
Character "b"
)~"},
      {R"~(a\thinspace b)~", 1,
       R"~(Character "a"
Character "b"
The Command was ignored : \thinspace
)~"},
      {R"~(a~b)~", 1,
       R"~(Character "a"
Space 12
Character "b"
)~"},
      {R"~(\hspace{1em})~", 1,
       R"~(Space 6
)~"},
      {R"~(\hspace{0.2em})~", 1,
       R"~(Space 8
)~"},
      {R"~(\hspace{2em})~", 1,
       R"~(The Command was ignored : \hspace
)~"},
      {R"~(\hspace{5pt})~", 1,
       R"~(The Command was ignored : \hspace
)~"},
      {R"~(\hspace{1cm})~", 1,
       R"~(The Command was ignored : \hspace
)~"},
      {R"~(a\!b)~", 1,
       R"~(Character "a"
Character "b" {nudge=-55,0 font="QXTimes"}
)~"},
      {R"~(a\!\!b)~", 1,
       R"~(Character "a"
Character "b" {nudge=-110,0 font="QXTimes"}
)~"},
      {R"~(\!x)~", 0,
       R"~(Character "x" {nudge=-55,0 font="QXTimes"}
)~"},
      {R"~(\kern3pt x)~", 1,
       R"~(Character "x" {nudge=150,0 font="QXTimes"}
)~"},
      {R"~(\kern-1em x)~", 1,
       R"~(Character "x" {nudge=-220,0 font="QXTimes"}
)~"},
      // Math units: eighteen to the em.
      {R"~(\mkern18mu x)~", 1,
       R"~(Character "x" {nudge=220,0 font="QXTimes"}
)~"},
      {R"~(\mkern -9mu x)~", 1,
       R"~(Character "x" {nudge=-110,0 font="QXTimes"}
)~"},
      // A horizontal box holds text; math in it is math.
      {R"~(\raise1ex\hbox{x})~", 1,
       R"~(Character "x" {nudge=0,-140 face=1 font="QXTimes" fi=0 style=7}
)~"},
      {R"~(\raise1ex\hbox{$x$})~", 1,
       R"~(Character "x" {nudge=0,-140 font="QXTimes"}
)~"},
      {R"~(\mbox{$x$ is})~", 1,
       R"~(Character "x"
Character " " {face=1 font="QXTimes" fi=0 style=7}
Character "i" {face=1 font="QXTimes" fi=0 style=7}
Character "s" {face=1 font="QXTimes" fi=0 style=7}
)~"},
      {R"~(\lower2pt x)~", 1,
       R"~(Character "x" {nudge=0,100 font="QXTimes"}
)~"},
      {R"~(\mathbf{x})~", 1,
       R"~(Character "x" {face=2 font="QXTimes"}
)~"},
      {R"~(\mathit{\mathbf{x}})~", 1,
       R"~(Character "x" {face=2 font="QXTimes"}
)~"},
      {R"~(\mathbb{R})~", 1,
       R"~(Character "R" {face=1 font="QXTimes" fi=0 style=33}
)~"},
      {R"~(\mathbb{R})~", 0,
       R"~(Character "R" {face=1 font="QXTimes" fi=0 style=33}
)~"},
      // \bold is \mathbf.
      {R"~(\bold{x})~", 1,
       R"~(Character "x" {face=2 font="QXTimes"}
)~"},
      {R"~(\color{Red}{x})~", 1,
       R"~(Character "x" {color=ff0000 ci=128 font="QXTimes"}
)~"},
      {R"~(\color[rgb]{1,0,0}{x})~", 1,
       R"~(Character "x" {color=ff0000 ci=128 font="QXTimes"}
)~"},
      {R"~(\color[rgb]{0.5,1,1}{x})~", 1,
       R"~(Character "x" {color=7fffff ci=128 font="QXTimes"}
)~"},
      {R"~(\color[rgb]{2,-1,0}{x})~", 1,
       R"~(Character "x" {color=ff0000 ci=128 font="QXTimes"}
)~"},
      // A colour this reader cannot name keeps the colour around it, said.
      {R"~(\color[cmyk]{0,1,1,0}{x})~", 1,
       R"~(Character "x"
The Command was ignored : \color{0,1,1,0}
)~"},
      {R"~(\color[RGB]{255,128,0}{x})~", 1,
       R"~(Character "x" {color=ff8000 ci=128 font="QXTimes"}
)~"},
      {R"~(\color{chartreuse}{x})~", 1,
       R"~(Character "x"
The Command was ignored : \color{chartreuse}
)~"},
      // Text is of the text style, letters and blanks alike.
      {R"~(\text{abc})~", 1,
       R"~(Character "a" {face=1 font="QXTimes" fi=0 style=7}
Character "b" {face=1 font="QXTimes" fi=0 style=7}
Character "c" {face=1 font="QXTimes" fi=0 style=7}
)~"},
      {R"~(\mbox{a b})~", 1,
       R"~(Character "a" {face=1 font="QXTimes" fi=0 style=7}
Character " " {face=1 font="QXTimes" fi=0 style=7}
Character "b" {face=1 font="QXTimes" fi=0 style=7}
)~"},
      // Blanks and digits of text are of one run with its letters: no size
      // of their own, which would keep them at the full size in a script.
      {R"~(\underset{\text{a 1}}{x})~", 1,
       R"~(Script t=22 {size=12pt face=0 font="QXTimes"}
  Box
    Character "x"
  Box
    Character "a" {face=1 font="QXTimes" fi=0 style=7}
    Character " " {face=1 font="QXTimes" fi=0 style=7}
    Character "1" {face=1 font="QXTimes" fi=0 style=7}
  Box
)~"},
      // Function names as the editor types them, so that it styles and spaces them.
      {R"~(\sin x)~", 1,
       R"~(Character "sin"
Character "x"
)~"},
      {R"~(\liminf)~", 1,
       R"~(Character "lim"
Space 9
Character "inf"
)~"},
      {R"~(a \bmod b)~", 1,
       R"~(Character "a"
Space 5
Character "mod"
Space 5
Character "b"
)~"},
      {R"~(\pmod{n})~", 1,
       R"~(Character "("
Character "mod"
Space 5
Character "n"
Character ")"
)~"},
      {R"~(\rlap{/}{=})~", 1,
       R"~(Through strike=21 accent=-1 {size=12pt face=0 font="QXTimes"}
  Box
    Symbol 187
)~"},
      // "\not" strikes what follows, as the editor's "not" accent does;
      // scripts after it belong to the struck element.
      {R"~(\not x^2)~", 1,
       R"~(MultiScript left=[] right=[17] {size=12pt face=0 font="QXTimes"}
  Box
    Through strike=21 accent=0 {size=12pt face=0 font="QXTimes"}
      Box
        Character "x"
  Box
  Box
    Character "2"
)~"},
      // No template strikes a run through: both arguments stay, side by side.
      {R"~(\rlap{/}{ab})~", 1,
       R"~(Character "/"
Character "a"
Character "b"
The Command was ignored : \rlap
)~"},
      {R"~(\verb|\frac|)~", 1,
       R"~(Character "\frac" {face=1 font="QXTimes"}
)~"},
      {R"~(\phantom{x}y)~", 1,
       R"~(Phantom {size=12pt face=0 font="QXTimes"}
  Character "x" {color=ffffff ci=128 size=12pt face=4 font="QXTimes"}
Character "y"
)~"},
      {R"~(\makebox[1cm][l]{x})~", 1,
       R"~(Character "x"
The Command was ignored : \makebox
)~"},
  };
  ExpectLatexDumps(cases);
}

TEST(LatexText, OlderTargetsGetWarningsInsteadOfOffsetsSpacesAndStyles) {
  struct Case {
    const char* latex;
    int platform, version;
    const char* dumpAndWarnings;
  };
  // clang-format off
  const Case cases[] = {
      {"a\\!b", 1, 569, "Character \"a\"\nCharacter \"b\"\nThe Command was ignored : \\!\n"},
      {"\\kern3pt x", 0, 369, "Character \"x\"\nThe Command was ignored : \\kern\n"},
      {"\\lower2pt x", 1, 560, "Character \"x\"\nThe Command was ignored : \\lower\n"},
      {"\\mathbb{R}", 1, 584, "Character \"R\"\n"},
      {"\\widehat{x}", 1, 449, "The Command was ignored : \\widehat\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const LatexReadResult r = ReadLatexText(c.latex, LatexTarget(c.platform, c.version));
    EXPECT_TRUE(r.ok) << c.latex;
    EXPECT_EQ(r.dump + r.warnings, c.dumpAndWarnings) << c.latex;
  }
}

TEST(LatexText, ColourAndOffsetsReachSymbolsInsideARun) {
  const LatexReadResult r = ReadLatexText("\\color{red}{a=b}");
  ASSERT_TRUE(r.ok);
  EXPECT_NE(r.dump.find("Symbol 187 {color=ff0000"), std::string::npos) << r.dump;
}
