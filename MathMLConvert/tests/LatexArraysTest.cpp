#include <gtest/gtest.h>

#include "MathMLConvert/tests/LatexTestSupport.h"

// Each formula's tree below the root, then its warnings.
TEST(LatexArrays, ArraysMatricesAndAlignments) {
  const LatexDumpCase cases[] = {
      {R"~(x+\begin{array}{lcr} a & b & c \\ d & e & f \end{array})~", 1,
       R"~(Character "x"
Symbol 378
Matrix rows=2 cols=3 params=0,0 cell(0,1)=1,0 cell(0,2)=2,0 cell(1,1)=1,0 cell(1,2)=2,0 {size=12pt face=0 font="QXTimes"}
  Box
    Character "a"
  Box
    Character "d"
  Box
    Character "b"
  Box
    Character "e"
  Box
    Character "c"
  Box
    Character "f"
)~"},
      {R"~(\begin{array}{c} a \\ b \end{array})~", 1,
       R"~(MultiLine h=1 v=0 lines=2
  Box
    Character "a"
  Box
    Character "b"
)~"},
      // A rule over the table has no place in the matrix: lost, and said so.
      {R"~(\begin{array}{c} \hline a \\ b \end{array})~", 1,
       R"~(Matrix rows=2 cols=1 params=0,1 {size=12pt face=0 font="QXTimes"}
  Box
    Character "a"
  Box
    Character "b"
The Command was ignored : \hline
)~"},
      // One under it, after the last row break, is the rule below the last
      // row, and makes no empty row; so is a rule right of the last column.
      {R"~(\begin{array}{cc|} a & b \\ \hline c & d \\ \hline \end{array})~", 1,
       R"~(Matrix rows=2 cols=2 params=0,1 cell(0,0)=1,0H cell(0,1)=1,0HV cell(1,0)=1,0H cell(1,1)=1,0HV {size=12pt face=0 font="QXTimes"}
  Box
    Character "a"
  Box
    Character "c"
  Box
    Character "b"
  Box
    Character "d"
)~"},
      // A rule left of the first column has no place in the matrix either.
      {R"~(\begin{array}{|c|} a \end{array})~", 1,
       R"~(Matrix rows=1 cols=1 params=0,1 cell(0,0)=1,0V {size=12pt face=0 font="QXTimes"}
  Box
    Character "a"
The Command was ignored : |
)~"},
      // One column with the rule under it alone stays a matrix, as a ruled table.
      {R"~(\begin{array}{c} a \\ b \\ \hline \end{array})~", 1,
       R"~(Matrix rows=2 cols=1 params=0,1 cell(1,0)=1,0H {size=12pt face=0 font="QXTimes"}
  Box
    Character "a"
  Box
    Character "b"
)~"},
      {R"~(x+\begin{array}[t]{c} a \\ b \end{array})~", 1,
       R"~(Character "x"
Symbol 378
Matrix rows=2 cols=1 params=1,1 {size=12pt face=0 font="QXTimes"}
  Box
    Character "a"
  Box
    Character "b"
)~"},
      {R"~(x+\begin{array}[b]{c} a \end{array})~", 1,
       R"~(Character "x"
Symbol 378
Matrix rows=1 cols=1 params=2,1 {size=12pt face=0 font="QXTimes"}
  Box
    Character "a"
)~"},
      {R"~(x+\begin{array}{l|l} \hline a & b \\ \hline c & d \end{array})~", 1,
       R"~(Character "x"
Symbol 378
Matrix rows=2 cols=2 params=0,0 cell(0,0)=0,0HV cell(0,1)=0,0H cell(1,0)=0,0V {size=12pt face=0 font="QXTimes"}
  Box
    Character "a"
  Box
    Character "c"
  Box
    Character "b"
  Box
    Character "d"
The Command was ignored : \hline
)~"},
      {R"~(x+\begin{array}{cc} a & b & c \\ d \end{array})~", 1,
       R"~(Character "x"
Symbol 378
Matrix rows=2 cols=3 params=0,1 {size=12pt face=0 font="QXTimes"}
  Box
    Character "a"
  Box
    Character "d"
  Box
    Character "b"
  Box
  Box
    Character "c"
  Box
)~"},
      {R"~(\begin{array}{c} a \\ \\ b \end{array})~", 1,
       R"~(MultiLine h=1 v=0 lines=3
  Box
    Character "a"
  Box
  Box
    Character "b"
)~"},
      {R"~(\begin{array}{c} a \\ b \\ \end{array})~", 1,
       R"~(MultiLine h=1 v=0 lines=2
  Box
    Character "a"
  Box
    Character "b"
)~"},
      {R"~(\begin{array}{cc} \begin{pmatrix} 1 & 2 \\ 3 & 4 \end{pmatrix} & x \\ y & z \end{array})~", 1,
       R"~(Matrix rows=2 cols=2 params=0,1 {size=12pt face=0 font="QXTimes"}
  Box
    Fence t=0 left=3 right=4 {size=12pt face=0 font="QXTimes"}
      Box
        Matrix rows=2 cols=2 params=0,1 {size=12pt face=0 font="QXTimes"}
          Box
            Character "1"
          Box
            Character "3"
          Box
            Character "2"
          Box
            Character "4"
  Box
    Character "y"
  Box
    Character "x"
  Box
    Character "z"
)~"},
      {R"~(\begin{pmatrix} 1 & 2 \end{pmatrix})~", 1,
       R"~(Fence t=0 left=3 right=4 {size=12pt face=0 font="QXTimes"}
  Box
    Matrix rows=1 cols=2 params=0,1 {size=12pt face=0 font="QXTimes"}
      Box
        Character "1"
      Box
        Character "2"
)~"},
      // Values and conditions stand left-aligned.
      {R"~(\begin{cases} x & y>0 \\ -x & y<0 \end{cases})~", 1,
       R"~(Fence t=1 left=7 right=-1 {size=12pt face=0 font="QXTimes"}
  Box
    Matrix rows=2 cols=2 params=0,0 {size=12pt face=0 font="QXTimes"}
      Box
        Character "x"
      Box
        Symbol 291
        Character "x"
      Box
        Character "y"
        Character ">"
        Character "0"
      Box
        Character "y"
        Character "<"
        Character "0"
)~"},
      {R"~(\begin{vmatrix} a \end{vmatrix})~", 1,
       R"~(Fence t=0 left=22 right=22 {size=12pt face=0 font="QXTimes"}
  Box
    Matrix rows=1 cols=1 params=0,1 {size=12pt face=0 font="QXTimes"}
      Box
        Character "a"
)~"},
      {R"~(\begin{gathered} \hfill a \\ b \end{gathered})~", 1,
       R"~(MultiLine h=2 v=0 lines=2
  Box
    Character "a"
  Box
    Character "b"
)~"},
      {R"~(\begin{gathered} ab \\ c \end{gathered})~", 1,
       R"~(MultiLine h=1 v=0 lines=2
  Box
    Character "a"
    Character "b"
  Box
    Character "c"
)~"},
      // One column of an alignment is flush right.
      {R"~(\begin{aligned} a \\ b \hfill \end{aligned})~", 1,
       R"~(MultiLine h=2 v=0 lines=2
  Box
    Character "a"
  Box
    Character "b"
)~"},
      // The vertical position of the block is no part of its first row.
      {R"~(\begin{gathered}[t] a \\ b \end{gathered})~", 1,
       R"~(MultiLine h=1 v=0 lines=2
  Box
    Character "a"
  Box
    Character "b"
)~"},
      {R"~(\begin{aligned}[b] a &= b \\ c &= d \end{aligned})~", 1,
       R"~(MultiLine h=3 v=0 lines=2
  Box
    Character "a"
    Align
    Symbol 187
    Character "b"
  Box
    Character "c"
    Align
    Symbol 187
    Character "d"
)~"},
      // Lines set at their first relation, marked where each "&" stood.
      {R"~(\begin{align} a &= b \\ &= c \end{align})~", 1,
       R"~(MultiLine h=3 v=0 lines=2
  Box
    Character "a"
    Align
    Symbol 187
    Character "b"
  Box
    Align
    Symbol 187
    Character "c"
)~"},
      {R"~(\begin{align} &a \\ &b \end{align})~", 1,
       R"~(MultiLine h=0 v=0 lines=2
  Box
    Character "a"
  Box
    Character "b"
)~"},
      {R"~(\oalign{a\crcr b})~", 1,
       R"~(Matrix rows=2 cols=1 params=0,1 {size=12pt face=0 font="QXTimes"}
  Box
    Character "a"
  Box
    Character "b"
)~"},
      {R"~(a \cr b \cr)~", 1,
       R"~(MultiLine h=0 v=0 lines=2
  Box
    Character "a"
  Box
    Character "b"
)~"},
      {R"~(x + \begin{pmatrix} a \& b & c \end{pmatrix})~", 1,
       R"~(Character "x"
Symbol 378
Fence t=0 left=3 right=4 {size=12pt face=0 font="QXTimes"}
  Box
    Matrix rows=1 cols=2 params=0,1 {size=12pt face=0 font="QXTimes"}
      Box
        Character "a"
        Character "&"
        Character "b"
      Box
        Character "c"
)~"},
  };
  ExpectLatexDumps(cases);
}

TEST(LatexArrays, SeparatorsInsideTheEarliestNestedEnvironmentStayThere) {
  // The array opens before the matrix inside it; its "\\" is not the outer one.
  const LatexReadResult r = ReadLatexText(
      "x+\\begin{pmatrix} \\begin{array}{c} \\begin{matrix} a \\end{matrix} \\\\ b \\end{array} \\\\ c "
      "\\end{pmatrix}");
  ASSERT_TRUE(r.ok);
  EXPECT_NE(r.dump.find("Matrix rows=2 cols=1 params=0,1"), std::string::npos) << r.dump;
  EXPECT_EQ(r.dump.find("Matrix rows=3"), std::string::npos) << r.dump;
}

TEST(LatexArrays, LongBodiesAreCutWithoutRescanning) {
  // Many separators in one body: each is looked at once, not the whole body again.
  std::string row;
  for (int i = 0; i < 20000; ++i) row += "a&";
  const LatexReadResult r = ReadLatexText("x+\\begin{matrix}" + row + "\\end{matrix}");
  EXPECT_FALSE(r.ok);  // more cells than a table may have
  EXPECT_EQ(r.error, 8);
}
