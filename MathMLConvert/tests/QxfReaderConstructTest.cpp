// Integrals and sums, long arrows, braces, matrices, accent templates, wide
// symbols, negation and framed boxes; round trips through the conversion
// core's own QXF writer.
#include <gtest/gtest.h>

#include <algorithm>

#include "MathMLConvert/tests/QxfReaderCaseSupport.h"
#include "MathMLConvert/tree/CMlMatrix.h"

namespace {

// Pairs a template text the reader must refuse with the function name it must report. The name is
// compared as exact text with its class prefix, so renaming a reader function or moving a check
// into another one changes what these rows expect.
struct Failure {
  const char* content;
  const char* function;
};

}  // namespace

// The text and the tree order the limits differently. In "\T(32,0)" the boxes f, a, b are
// integrand, lower and upper limit, and the tree holds f, b, a. With a single limit, as in 33 and
// 36, the box goes to the lower slot and the upper one stays as an empty Box, so the child count
// is the same for each form. A box after a sum's operator, the z in 36, is dropped, and an
// operator that is no number, the x in 35, reads as 0.
TEST(QxfReaderConstruct, IntegralsSumsArrowsAndBraces) {
  // clang-format off
  const Expected cases[] = {
      // Integral boxes: integrand, upper limit, lower limit.
      {"\\T(30,0){\\B{\\C(f)}\\I(0,1)}", "  Integral t=30 I(0,1)\n    Box\n      Box\n        Character \"f\"\n    Box\n    Box\n"},
      {"\\T(32,0){\\B{\\C(f)}\\B{\\C(a)}\\B{\\C(b)}\\V(1,1)}",
       "  Integral t=32 V(1,1)\n    Box\n      Box\n        Character \"f\"\n    Box\n      Box\n        Character \"b\"\n"
       "    Box\n      Box\n        Character \"a\"\n"},
      {"\\T(33,0){\\B{\\C(f)}\\B{\\C(D)}\\I(1,2)}",
       "  Integral t=33 I(1,2)\n    Box\n      Box\n        Character \"f\"\n    Box\n    Box\n      Box\n"
       "        Character \"D\"\n"},
      // Sum boxes: operand, upper limit, lower limit; the operator by position.
      {"\\T(39,0){\\B{\\C(k)}\\B{\\C(0)}\\B{\\C(n)}\\L[,,,,,,,2](450,1)}",
       "  Sum t=39 op=450 {face=2}\n    Box\n      Box\n        Character \"k\"\n    Box\n      Box\n"
       "        Character \"n\"\n    Box\n      Box\n        Character \"0\"\n"},
      {"\\T(36,0){\\B{\\C(k)}\\B{\\C(0)}\\L(389,1)\\B{\\C(z)}}",
       "  Sum t=36 op=389\n    Box\n      Box\n        Character \"k\"\n    Box\n    Box\n      Box\n        Character \"0\"\n"},
      {"\\T(35,0){\\B{}\\L(x,1)}", "  Sum t=35 op=0\n    Box\n      Box\n    Box\n    Box\n"},
      // Long arrows: under box, over box.
      {"\\T(40){\\B{\\C(a)}\\B{\\C(b)}\\V(31)}",
       "  LongArrow t=40 shape=31\n    Box\n      Box\n        Character \"a\"\n    Box\n      Box\n        Character \"b\"\n"},
      {"\\T(41){\\B{\\C(a)}\\V(30)}", "  LongArrow t=41 shape=30\n    Box\n      Box\n        Character \"a\"\n    Box\n"},
      {"\\T(42){\\B{\\C(a)}\\V(30,2)}", "  LongArrow t=42 shape=30\n    Box\n    Box\n      Box\n        Character \"a\"\n"},
      {"\\T(43){\\B{\\C(x)}\\V(52)}\\T(46){\\B{\\C(x)}\\V(16)}",
       "  UnderOver t=43 shape=52\n    Box\n      Box\n        Character \"x\"\n  UnderOver t=46 shape=16\n    Box\n"
       "      Box\n        Character \"x\"\n"},
      // Braces: body box, then label box; the shape as written.
      {"\\T(3){\\B{\\C(abc)}\\B{\\C(n)}\\V(15)}",
       "  UpperLowerHorizontal t=3 shape=15\n    Box\n      Box\n        Character \"abc\"\n    Box\n      Box\n"
       "        Character \"n\"\n"},
      {"\\T(4,0,2){\\B{}\\B{}\\V(15,1)}", "  UpperLowerHorizontal t=4 shape=15\n    Box\n      Box\n    Box\n      Box\n"},
  };
  // clang-format on
  ExpectDumps(std::begin(cases), std::end(cases));
  // The symbol's attribute, and over it the template's nudge offsets.
  const char* nudged = "\\T[0,4](3){\\B{}\\B{}\\V[1,1,,,,,,4](15)}";
  // The two offsets are settled one by one. The symbol brings 1,1 and the template 0,4: the
  // template's 0 leaves the symbol's 1 standing while its 4 replaces the other 1, which gives
  // nudge=1,4. The face 4 comes from the eighth field of the symbol's own attribute list.
  EXPECT_EQ(FirstLine(ReadWith<CMlQxfLtx>(Plain(nudged))), "  UpperLowerHorizontal t=3 shape=15 {nudge=1,4 face=4}");
  // The MathML reader must settle the offsets just as the LaTeX one does, though it is a reader
  // class of its own.
  EXPECT_EQ(FirstLine(ReadWith<CMlQxf>(Plain(nudged))), "  UpperLowerHorizontal t=3 shape=15 {nudge=1,4 face=4}");
  // A sub-command after the symbol becomes the attribute source.
  EXPECT_EQ(FirstLine(ReadWith<CMlQxfLtx>(Plain("\\T(3){\\B{}\\B{}\\V[,,,,,,,4](15)\\B{}}"))),
            "  UpperLowerHorizontal t=3 shape=15");
}

// The rows break one rule at a time: too few boxes (34 takes three, 3 takes two), a symbol command
// with too few numbers or no list at all, a symbol before its box, or the wrong command for the
// template. Commands are matched whole, so "\Lim" does not pass for "\L", nor "\V" for "\VS" in
// 53, nor "\VS" for "\V" in 56.
TEST(QxfReaderConstruct, MalformedConstructs) {
  // clang-format off
  const Failure cases[] = {
      {"\\T(34,0){\\B{}\\B{}\\I(0,1)}", "CMlQxfLtx::ReadIntegral"},
      {"\\T(30,0){\\B{}\\I(0)}", "CMlQxfLtx::ReadIntegral"},
      {"\\T(30,0){\\B{}\\I}", "CMlQxfLtx::ReadIntegral"},
      {"\\T(30,0){\\B{}\\L(1,1)}", "CMlQxfLtx::ReadIntegral"},
      {"\\T(30,0){\\B{}#}", "CMlQxfLtx::ReadIntegral"},
      {"\\T(39,0){\\B{}\\B{}\\B{}\\L(450)}", "CMlQxfLtx::ReadSum"},
      {"\\T(35,0){\\B{}\\Lim(450,1)}", "CMlQxfLtx::ReadSum"},
      {"\\T(35,0){\\B{}\\V(2,1)}", "CMlQxfLtx::ReadSum"},
      {"\\T(40){\\B{}\\B{}}", "CMlQxfLtx::ReadLongArrow"},
      {"\\T(41){\\B{}\\V()}", "CMlQxfLtx::ReadLongArrow"},
      {"\\T(41){\\B{}\\I(30)}", "CMlQxfLtx::ReadLongArrow"},
      {"\\T(44){\\V(30)\\B{}}", "CMlQxfLtx::ReadUnderOver"},
      {"\\T(3){\\B{}\\B{}}", "CMlQxfLtx::ReadUpperLowerHorizontal"},
      {"\\T(3){\\B{}\\B{}\\B{}}", "CMlQxfLtx::ReadUpperLowerHorizontal"},
      {"\\T(3){\\B{}\\B{}\\V}", "CMlQxfLtx::ReadUpperLowerHorizontal"},
      {"\\T(49){\\B{}}", "CMlQxfLtx::ReadAccent2"},
      {"\\T(49){\\B{}\\V(2,8)}", "CMlQxfLtx::ReadAccent2"},
      {"\\T(49){\\B{}\\A(2)}", "CMlQxfLtx::ReadAccent2"},
      {"\\T(53){\\B{}\\V(523)}", "CMlQxfLtx::ReadWide"},
      {"\\T(53){\\B{}\\VS()}", "CMlQxfLtx::ReadWide"},
      {"\\T(56){\\B{}\\VS(21)}", "CMlQxfLtx::ReadNegate"},
      {"\\T(56){\\B{}&}", "CMlQxfLtx::ReadNegate"},
      {"\\T(57){\\B{}\\V(38)}", "CMlQxfLtx::ReadTempBox"},
      {"\\T(57){\\B{}}", "CMlQxfLtx::ReadTempBox"},
  };
  // clang-format on
  for (const Failure& c : cases) {
    // The LaTeX export's reader does the reading, which is why the expected names begin with
    // CMlQxfLtx; another reader would report its own class name.
    const QxfReadOutcome outcome = ReadWith<CMlQxfLtx>(Plain(c.content));
    EXPECT_FALSE(outcome.ok) << c.content;
    // Code 3 is the code for malformed text. The function name is what tells the rows apart.
    EXPECT_EQ(outcome.code, 3) << c.content;
    EXPECT_EQ(outcome.function, c.function) << c.content;
    EXPECT_EQ(ContentDump(outcome), "") << c.content;  // nothing added
  }
}

// Templates 48, 49 and 50 lead to the same Accent node, so the template number is lost and the
// dump shows t=-1. Placement 4 with code 18 is a case of its own: it becomes a Through node with
// strike 37 that keeps 18 as its accent. A frame takes its kind from the second number, so
// "\V(38,15,9)" gives 15 with the third ignored, and a y that is no number gives 0.
TEST(QxfReaderConstruct, AccentTemplatesWideNegateAndFrames) {
  // The face 2 in the attribute list of "\A" must not show up in the expected dump, and the same
  // holds for "\VS" in the wide case below. The "\V" of a negation does pass its face on to the
  // node.
  const std::string body = "{\\B{\\C(v)}\\A[,,,,,,,2](2,8)}";
  const std::string expected = "  Accent t=-1 placement=2 code=8\n    Box\n      Box\n        Character \"v\"\n";
  for (const char* kind : {"48", "49", "50"})
    EXPECT_EQ(ContentDump(ReadWith<CMlQxfLtx>(Plain(std::string("\\T(") + kind + ")" + body))), expected) << kind;
  // clang-format off
  const Expected cases[] = {
      {"\\T(49){\\B{\\C(v)}\\A(4,18)}", "  Through strike=37 accent=18\n    Box\n      Box\n        Character \"v\"\n"},
      {"\\T[2,0](49){\\B{}\\A(5,8)}", "  Accent t=-1 placement=5 code=8 {nudge=2,0}\n    Box\n      Box\n"},
      {"\\T(53){\\B{\\C(xy)}\\VS[,,,,,,,2](523)}", "  Wide id=523\n    Box\n      Box\n        Character \"xy\"\n"},
      {"\\T(56){\\B{\\C(=)}\\V[,,,,,,,2](21)}",
       "  Through strike=21 accent=-1 {face=2}\n    Box\n      Box\n        Character \"=\"\n"},
      {"\\T(57,1){\\B{\\C(z)}\\V(38,15,9)}", "  TempBox frame=15\n    Box\n      Box\n        Character \"z\"\n"},
      {"\\T(58){\\B{}}\\T(57){\\B{}\\V(x,y)}", "  Slot t=58\n    Box\n      Box\n  TempBox frame=0\n    Box\n      Box\n"},
  };
  // clang-format on
  ExpectDumps(std::begin(cases), std::end(cases));
  // The nudge written on the template itself does reach the accent, in the MathML reader as in the
  // LaTeX one.
  EXPECT_EQ(FirstLine(ReadWith<CMlQxf>(Plain("\\T[2,0](49){\\B{}\\A(5,8)}"))),
            "  Accent t=-1 placement=5 code=8 {nudge=2,0}");
}

// A 2 x 3 matrix as the editor writes it: the template gives 2 cells per
// column and 3 columns; each "\R" is one column from the top; "\HL" rules
// lie below a row, "\VL" rules right of a column.
TEST(QxfReaderConstruct, EditorMatrixCellsAndRules) {
  // The first "\R" holds a above d, so the text runs down the columns while the grid is addressed
  // by row and column. "\HL(23,0,0,2)" means row 0 from column 0 to column 2, and "\VL(22,1,0,1)"
  // means column 1 from row 0 to row 1; both ends of a range are included.
  const std::string matrix =
      "\\T(47,2,3,1,2){\\HL(23,0,0,2)\\VL(22,1,0,1)\\R(1,2){\\B{\\C(a)}\\B{\\C(d)}}\\R(1,2){\\B{\\C(b)}\\B{\\C(e)}}"
      "\\R(1,2){\\B{\\C(c)}\\B{\\C(f)}}}";
  std::string a, b, c;
  // The reader is kept in the test instead of going through ReadWith, because the checks need the
  // matrix node and its cell properties and not just a dump.
  CMlQxfLtx reader(st_export_param_ltx{}, a, b, c);
  ASSERT_TRUE(reader.ReadQxf(Plain("\\B{" + matrix + "}")));
  // The first GetChild(0) is the box written around the matrix and the second is the matrix in it.
  // The static_cast relies on that outer box being there; if the text loses its "\B{", the cast no
  // longer fits the node it is given.
  auto* grid = dynamic_cast<CMlMatrix*>(static_cast<CMlTemplate*>(reader.GetTopEquation()->GetChild(0))->GetChild(0));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->m_iRows, 2);
  EXPECT_EQ(grid->m_iColumns, 3);
  const char* texts[2][3] = {{"a", "b", "c"}, {"d", "e", "f"}};
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 3; ++column) {
      // TextOf joins the characters below the cell's box, so a cell that took in its neighbour's
      // content would show up as a longer text, not only a swapped one.
      EXPECT_EQ(TextOf(grid->GetElementBox(row, column)), texts[row][column]);
      const st_matrixproperty* cell = grid->GetProperty(row, column);
      // The rule below row 0 spans the three columns, so the row alone decides. The vertical rule
      // likewise spans both rows, so there the column alone decides.
      EXPECT_EQ(cell->horizontalLine, row == 0) << row << column;
      EXPECT_EQ(cell->verticalLine, column == 1) << row << column;
      EXPECT_EQ(cell->firstCellValue, 2);   // horizontal alignment
      EXPECT_EQ(cell->secondCellValue, 1);  // vertical alignment
    }
  // The order of the two codes of "\R" depends on the creator.
  struct Case {
    // The version matters only together with the platform: Mac 5.09 still takes the codes in the
    // Windows order, and Mac 5.1 is on the other side of the change.
    const char* creator;
    // The params are printed as the template wrote them, vertical code first, while a cell is
    // printed with its horizontal code first. That is why "cell(0,0)=0,1" counts as different from
    // "params=0,1".
    const char* line;
  };
  // (The dump lists the cells whose codes differ from the template's own.)
  for (const Case& k :
       {Case{kWinCreator, "    Matrix rows=2 cols=2 params=0,1"},
        Case{"X Mac 5.09", "    Matrix rows=2 cols=2 params=0,1"},
        Case{"X Mac 5.1",
             "    Matrix rows=2 cols=2 params=0,1 cell(0,0)=0,1 cell(0,1)=0,1 cell(1,0)=0,1 cell(1,1)=0,1"}}) {
    // The template's 0,1 means vertical 0 and horizontal 1. Read in the Windows order, "\R(1,0)"
    // is horizontal 1 and vertical 0, the same as the template, so no cell is listed. Read in the
    // newer Mac order it is vertical 1 and horizontal 0, so the four cells differ and are listed.
    const QxfReadOutcome outcome =
        ReadWith<CMlQxfAsciiMath>(Plain("\\B{\\T(47,2,2,0,1){\\R(1,0){\\B{}\\B{}}\\R(1,0){\\B{}\\B{}}}}", k.creator));
    ASSERT_TRUE(outcome.ok) << k.creator;
    const std::string dump = ContentDump(outcome);
    // The matrix lies inside a box, so FirstLine would return the box's line. This cuts from "
    // Matrix" up to the next line end instead.
    EXPECT_EQ(dump.substr(dump.find("    Matrix"), dump.find('\n', dump.find("    Matrix")) - dump.find("    Matrix")),
              k.line)
        << k.creator;
  }
}

// A matrix laid out flush left whose cells end at a mark that sets them
// flush right: those cells are flush right, and the mark is no content.
TEST(QxfReaderConstruct, MatrixCellEndingAtFlushRightMarkIsFlushRight) {
  // In the first column both cells end in "\&", so cells (0,0) and (1,0) take horizontal code 2 in
  // place of the column's 0. In the second column the first cell has no mark and the other begins
  // with one, so both keep 0 and are not listed.
  const QxfReadOutcome outcome = ReadWith<CMlQxfLtx>(
      Plain("\\T(47,2,2,0,0){\\R(0,0){\\B{\\C(a)\\&}\\B{\\C(bbb)\\&}}\\R(0,0){\\B{\\C(=1)}\\B{\\&\\C(=2)}}}"));
  ASSERT_TRUE(outcome.ok);
  const std::string dump = ContentDump(outcome);
  EXPECT_EQ(FirstLine(outcome), "  Matrix rows=2 cols=2 params=0,0 cell(0,0)=2,0 cell(1,0)=2,0") << dump;
  // Only a closing mark says the alignment; one before the content stays.
  std::size_t marks = 0;
  // Three marks are written and two of them are used up as cell alignment, so one Align node must
  // be left in the tree.
  for (std::size_t at = dump.find("Align"); at != std::string::npos; at = dump.find("Align", at + 1)) ++marks;
  EXPECT_EQ(marks, 1u) << dump;
}

// Rules belong to the matrix whose braces hold them. They are collected before its first "\R" and
// applied as the cells are made, so the outer set has to survive while a cell reads a whole matrix
// of its own.
TEST(QxfReaderConstruct, MatrixRulesAndBounds) {
  // A matrix in a cell does not wipe the rules of the matrix around it.
  const std::string nested =
      "\\T(47,2,2,0,0){\\HL(23,0,0,1)\\R(0,0){\\B{\\T(47,1,1,0,0){\\VL(22,5,0,0)\\R(0,0){\\B{\\C(x)}}}}\\B{\\C(b)}}"
      "\\R(0,0){\\B{\\C(c)}\\B{\\C(d)}}}";
  std::string a, b, c;
  CMlQxf reader(st_export_param{}, a, b, c);
  ASSERT_TRUE(reader.ReadQxf(Plain(nested)));
  // No box is written around this matrix, so it is a direct child of the root and one GetChild(0)
  // reaches it.
  auto* outer = dynamic_cast<CMlMatrix*>(reader.GetTopEquation()->GetChild(0));
  ASSERT_NE(outer, nullptr);
  // The outer rule "\HL(23,0,0,1)" covers row 0 in columns 0 and 1. Cell (0,0) is the one that
  // contains the inner matrix, whose own rule has index 5 and touches none of its cells.
  EXPECT_TRUE(outer->GetProperty(0, 0)->horizontalLine);
  EXPECT_TRUE(outer->GetProperty(0, 1)->horizontalLine);  // read after the inner matrix
  EXPECT_FALSE(outer->GetProperty(1, 1)->horizontalLine);

  // Only the first rule with an index counts; rules outside the grid match nothing.
  const QxfReadOutcome first = ReadWith<CMlQxfLtx>(
      Plain("\\T(47,2,2,0,0){\\HL(23,0,0,0)\\HL(23,0,1,1)\\HL(23,9,0,9)\\R(0,0){\\B{}\\B{}}\\R(0,0){\\B{}\\B{}}}"));
  // Two rules name index 0: the first covers column 0 and the second column 1. Only cell (0,0)
  // gets the H, so the second neither replaces nor extends the first, and index 9 lies outside the
  // two rows.
  EXPECT_EQ(FirstLine(first), "  Matrix rows=2 cols=2 params=0,0 cell(0,0)=0,0H");

  // Malformed matrices and the function that must report them. A rule with too few numbers is
  // reported by SetMatrixLine, without a class name, while the other rows are reported by the
  // reader's ReadMatrix.
  struct Case {
    const char* content;
    const char* function;
  };
  // The counts are checked singly and together: 70000 by 70000 is 4,900,000,000 cells, more than a
  // 32-bit int holds, although either count alone is moderate. Negative counts fail as well. The
  // later rows break the layout: a rule between two "\R", a rule with three numbers, a column with
  // fewer cells than there are rows, "\R" with one code, and a box where "\R" belongs.
  for (const Case& k : {Case{"\\T(47,2000000000,1,0,0){\\R(0,0){\\B{}}}", "CMlQxfLtx::ReadMatrix"},
                        Case{"\\T(47,1,2000000000,0,0){\\R(0,0){\\B{}}}", "CMlQxfLtx::ReadMatrix"},
                        Case{"\\T(47,70000,70000,0,0){\\R(0,0){\\B{}}}", "CMlQxfLtx::ReadMatrix"},
                        Case{"\\T(47,1,-1,0,0){}", "CMlQxfLtx::ReadMatrix"},
                        Case{"\\T(47,-1,1,0,0){\\R(0,0){}}", "CMlQxfLtx::ReadMatrix"},
                        Case{"\\T(47,1,2,0,0){\\R(0,0){\\B{}}\\HL(23,0,0,1)\\R(0,0){\\B{}}}", "CMlQxfLtx::ReadMatrix"},
                        Case{"\\T(47,1,1,0,0){\\VL(22,0,0)\\R(0,0){\\B{}}}", "SetMatrixLine"},
                        Case{"\\T(47,2,1,0,0){\\R(0,0){\\B{}}}", "CMlQxfLtx::ReadMatrix"},
                        Case{"\\T(47,1,1,0,0){\\R(0){\\B{}}}", "CMlQxfLtx::ReadMatrix"},
                        Case{"\\T(47,1,1,0,0){\\B{}}", "CMlQxfLtx::ReadMatrix"}}) {
    const QxfReadOutcome outcome = ReadWith<CMlQxfLtx>(Plain(k.content));
    EXPECT_FALSE(outcome.ok) << k.content;
    EXPECT_EQ(outcome.code, 3) << k.content;
    EXPECT_EQ(outcome.function, k.function) << k.content;
    // A matrix that fails partway must not leave a half-filled node behind in the tree.
    EXPECT_EQ(ContentDump(outcome), "") << k.content;
  }
  // No rows: no cells, whatever the other count; surplus rows and cells are ignored.
  EXPECT_EQ(ContentDump(ReadWith<CMlQxfLtx>(Plain("\\T(47,5,0,0,0){}"))), "  Matrix rows=5 cols=0 params=0,0\n");
  // One row and one column are announced. The third number of "\R", the second box and the whole
  // second "\R" go beyond that and are passed over without an error.
  EXPECT_EQ(FirstLine(ReadWith<CMlQxfLtx>(Plain("\\T(47,1,1,0,0){\\R(0,0,7){\\B{}\\B{}}\\R(0,0){}}"))),
            "  Matrix rows=1 cols=1 params=0,0");
}

// The conversion core's writer output for each construct reads back to the same tree.
TEST(QxfReaderConstruct, RoundTripThroughTheCoreWriter) {
  // clang-format off
  const char* constructs[] = {
      "\\B{\\C(x)\\S(61)\\u(8721)\\SP(2)&\\W(ab)}",
      "\\B{\\T(0,3){\\B{\\C(a)}\\V(3)\\V(4)}\\T(1,0){\\B{\\C(b)}\\V(7)}\\T(5,0){\\B{\\C(x)}\\B{\\C(y)}\\V(22)}}",
      "\\B{\\T(6){\\B{\\C(2)}\\B{\\C(1)}\\V(23)}\\T(8){\\B{\\C(1)}\\B{\\C(2)}\\V(21)}\\T(13){\\B{\\C(q)}\\V(32)}"
      "\\T(52){\\B{\\C(=)}\\B{\\C(def)}}}",
      "\\B{\\T(11,0){\\B{\\C(x)}\\V(0)}\\T(12,0){\\B{\\C(x)}\\B{\\C(3)}\\V(0)}}",
      "\\B{\\C(x)\\T(16){\\B{\\C(i)}}\\T(17){\\B{\\C(2)}}\\T(19){\\B{\\C(k)}}\\C(y)\\T(24){\\B{\\S(450)}\\B{\\C(n)}\\B{\\C(m)}}}",
      "\\B{\\T(32,0){\\B{\\C(f)}\\B{\\C(0)}\\B{\\C(1)}\\I(0,1)}\\T(37,0){\\B{\\C(k)}\\B{\\C(0)}\\B{\\C(n)}\\L(450,1)}}",
      "\\B{\\T(40){\\B{\\C(a)}\\B{\\C(b)}\\V(30)}\\T(44){\\B{\\C(AB)}\\V(30)}\\T(3){\\B{\\C(abc)}\\B{\\C(n)}\\V(15)}}",
      "\\B{\\T(47,2,2,1,1){\\HL(23,0,0,1)\\VL(22,0,0,1)\\R(1,1){\\B{\\C(1)}\\B{\\C(2)}}\\R(1,1){\\B{\\C(3)}\\B{\\C(4)}}}}",
      "\\B{\\A(2,8){\\C(v)}\\T(53){\\B{\\C(xy)}\\VS(523)}\\T(56){\\B{\\C(=)}\\V(21)}"
      "\\T(57){\\B{\\C(z)}\\V(38,15)}}",
      "\\M(1,1){\\B{\\C(a)&\\C(=b)}\\B{&\\C(=c)}}",
  };
  // clang-format on
  st_import_param target;  // the newest Mac editor
  // Reads the text, writes the tree out with the core's writer and reads that again. The trees are
  // compared and not the texts, so the writer is free to spell a construct differently as long as
  // it means the same.
  for (const char* content : constructs) {
    std::string a, b, c;
    CMlQxfLtx first(st_export_param_ltx{}, a, b, c);
    ASSERT_TRUE(first.ReadQxf(Plain(content))) << content;
    // The writer gives the content part only. The creator and the sizes have to be put before it,
    // or the second read would be refused for its missing blocks.
    const std::string written = first.GetTopEquation()->GenerateQxf(target);
    // The sizes must be those Plain used for the first read, since the root's size is part of the
    // dump. The creator has to suit the target, because it decides how the two codes of "\R" are
    // taken.
    const std::string again =
        "\\INFORMATION{\\CREATOR(" + std::string(kMacCreator) + ")}\\SETTING{" + kSizesOnly + "}" + written;
    const QxfReadOutcome reread = ReadWith<CMlQxfLtx>(again);
    EXPECT_TRUE(reread.ok) << written << " " << reread.function;
    // The whole dump is compared here, root line included, where the other tests look at the
    // root's children only.
    EXPECT_EQ(reread.dump, DumpTree(first.GetTopEquation())) << content << "\n" << written;
  }
}

// Every kind the palettes make, as the editor writes it, reads without
// error; only the equation template and the centre arrow leave warnings.
TEST(QxfReaderConstruct, EveryPaletteKindReads) {
  // The boxes are mostly empty, so this checks the number of boxes and the symbol command of each
  // template, not its content. One outer box holds them together, and a single refused template
  // fails the whole read.
  const std::string content =
      "\\B{\\T(30,0){\\B{}\\I(0,1)}\\T(31,0){\\B{}\\B{}\\I(1,1)}\\T(32,0){\\B{}\\B{}\\B{}\\I(0,2)}"
      "\\T(33,0){\\B{}\\B{}\\V(2,1)}\\T(34,0){\\B{}\\B{}\\B{}\\I(0,3)}\\T(35,0){\\B{}\\L(450,1)}"
      "\\T(36,0){\\B{}\\B{}\\L(389,1)}\\T(37,0){\\B{}\\B{}\\B{}\\L(145,1)}\\T(38,0){\\B{}\\B{}\\L(450,1)}"
      "\\T(39,0){\\B{}\\B{}\\B{}\\L(450,1)}\\T(40){\\B{}\\B{}\\V(31)}\\T(41){\\B{}\\V(30)}\\T(42){\\B{}\\V(29)}"
      "\\T(43){\\B{}\\V(52)}\\T(44){\\B{}\\V(51)}\\T(45,0,3){\\B{}\\V(16)}\\T(46){\\B{}\\V(15)}"
      "\\T(3){\\B{}\\B{}\\V(15)}\\T(4,1){\\B{}\\B{}\\V(16)}"
      "\\T(47,3,3,0,1,2){\\HL(23,0,0,2)\\HL(23,1,0,2,4)\\VL(22,0,0,2)\\R(0,1){\\B{}\\B{}\\B{}}\\R(0,1){\\B{}\\B{}\\B{}}"
      "\\R(0,1){\\B{}\\B{}\\B{}}}"
      "\\T(48){\\B{}\\A(0,5)}\\T(49){\\B{}\\A(2,8)}\\T(50){\\B{}\\A(1,5)}\\T(53){\\B{}\\VS(525)}"
      "\\T(56){\\B{}\\V(36)}\\T(57){\\B{}\\V(38,15)}\\T(0,0){\\B{}\\V(3)\\V(4)}\\T(6){\\B{}\\B{}\\V(23)}"
      "\\T(51){\\B{}}\\T(63){\\B{}\\V(30)}}";
  const QxfReadOutcome mathml = ReadWith<CMlQxf>(QxfText(content));
  EXPECT_TRUE(mathml.ok) << mathml.function;
  // The text is compared exactly, with the reader's class name in it and in the order in which the
  // warnings arise.
  EXPECT_EQ(mathml.warnings,
            "The QXF command is not supported. Ignored. : CMlQxf::ReadTemplate - Unknown Template\n"
            "The center arrow is not converted : CMlQxf::ReadTemplate\n");
  for (const QxfReadOutcome& outcome :
       {ReadWith<CMlQxfLtx>(QxfText(content)), ReadWith<CMlQxfAsciiMath>(QxfText(content, kWinCreator)),
        ReadWith<CMlQxfMathSpeech>(QxfText(content))}) {
    EXPECT_TRUE(outcome.ok) << outcome.function;
    // The other readers put their own class names into the warnings, so only the count is
    // compared: each warning ends with one line feed, which makes two of them.
    EXPECT_EQ(std::count(outcome.warnings.begin(), outcome.warnings.end(), '\n'), 2);
  }
}
