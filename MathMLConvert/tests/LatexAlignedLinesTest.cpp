// The aligned environments read as one multi-line equation whose lines
// carry alignment marks, so that what follows each "&" lines up in the
// window, the pictures and every export.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "MathMLConvert/Convert.h"

#include "MathMLConvert/tests/LatexExportSupport.h"
#include "MathMLConvert/tests/LatexTestSupport.h"
#include "model/CEqn.h"
#include "model/qxf/QxfEditorText.h"

namespace {

// The multi-line's head and its first line in short: "x" for each thing
// read from a cell, "|" for a mark, "R" for a mark that sets the cell
// before it flush right.
std::string FirstLineShape(const std::string& dump) {
  std::istringstream lines(dump);
  std::string line, head, shape;
  int boxes = 0;
  while (std::getline(lines, line)) {
    if (head.empty()) {
      head = line;
      continue;
    }
    if (line == "  Box" || line == "  Box align") {
      if (++boxes > 1) break;
      continue;
    }
    if (line.rfind("    ", 0) != 0 || line[4] == ' ') continue;  // deeper than the line's own items
    shape += line == "    Align right" ? "R" : line == "    Align" ? "|" : "x";
  }
  return head + " " + shape;
}

TEST(LatexAlignedLines, EachEnvironmentSetsItsColumnsAsLatexDoes) {
  struct Case {
    const char* latex;
    const char* shape;
  };
  // Lines set at their first relation (h=3) end the first column flush
  // right where the relation starts; marks start every later column, and a
  // last cell in a later flush-right column ends at a mark of its own.
  // eqnarray's centred relation has no mark after it: it starts the last
  // column's material.
  const Case cases[] = {
      {R"~(\begin{align} a & b & c \\ d & e & f \end{align})~", "MultiLine h=3 v=0 lines=2 x|x|xR"},
      {R"~(\begin{align*} a & b & c \\ d & e & f \end{align*})~", "MultiLine h=3 v=0 lines=2 x|x|xR"},
      {R"~(\begin{aligned} a & b & c \\ d & e & f \end{aligned})~", "MultiLine h=3 v=0 lines=2 x|x|xR"},
      {R"~(\begin{alignat}{2} a & b & c \\ d & e & f \end{alignat})~", "MultiLine h=3 v=0 lines=2 x|x|xR"},
      {R"~(\begin{alignat*}{2} a & b & c \\ d & e & f \end{alignat*})~", "MultiLine h=3 v=0 lines=2 x|x|xR"},
      {R"~(\begin{alignedat}{2} a & b & c \\ d & e & f \end{alignedat})~", "MultiLine h=3 v=0 lines=2 x|x|xR"},
      {R"~(\begin{split} a & b & c \\ d & e & f \end{split})~", "MultiLine h=3 v=0 lines=2 x|x|xR"},
      {R"~(\begin{flalign} a & b & c \\ d & e & f \end{flalign})~", "MultiLine h=3 v=0 lines=2 x|x|xR"},
      {R"~(\begin{eqnarray} a & b & c \\ d & e & f \end{eqnarray})~", "MultiLine h=3 v=0 lines=2 x|xx"},
      {R"~(\begin{eqnarray*} a & b & c \\ d & e & f \end{eqnarray*})~", "MultiLine h=3 v=0 lines=2 x|xx"},
      // A last cell in a flush-left column needs no mark of its own.
      {R"~(\begin{aligned} a & b \\ d & e \end{aligned})~", "MultiLine h=3 v=0 lines=2 x|x"},
      {R"~(\begin{aligned} a & b & \\ d & e \end{aligned})~", "MultiLine h=3 v=0 lines=2 x|x|"},
      // An empty first cell keeps its mark where other lines fill the column.
      {R"~(\begin{aligned} & b \\ d & e \end{aligned})~", "MultiLine h=3 v=0 lines=2 |x"},
      // A line of one cell has no mark.
      {R"~(\begin{split} a \\ d & e \end{split})~", "MultiLine h=3 v=0 lines=2 x"},
      // One column: the lines set as that column is.
      {R"~(\begin{aligned} a \\ bb \end{aligned})~", "MultiLine h=2 v=0 lines=2 x"},
      {R"~(\begin{align} &a \\ &bb \end{align})~", "MultiLine h=0 v=0 lines=2 x"},
      {R"~(\begin{eqnarray} a \\ bb \end{eqnarray})~", "MultiLine h=2 v=0 lines=2 x"},
      {R"~(\begin{gathered} a \\ bb \end{gathered})~", "MultiLine h=1 v=0 lines=2 x"},
      {R"~(\begin{gather*} a \\ bb \end{gather*})~", "MultiLine h=1 v=0 lines=2 x"},
  };
  for (const Case& c : cases) {
    const LatexReadResult read = ReadLatexText(c.latex);
    ASSERT_TRUE(read.ok) << c.latex;
    EXPECT_EQ(FirstLineShape(read.dump), c.shape) << c.latex << "\n" << read.dump;
  }
}

// The LaTeX written reads back to the equation it was written from.
void ExpectWrittenReadsBackAs(const std::string& written, const std::string& qxf, const std::string& label) {
  std::string again;
  ASSERT_TRUE(latex_export_test::ImportForExport(written, again)) << label << "\n" << written;
  EXPECT_EQ(latex_export_test::ContentOf(again), latex_export_test::ContentOf(qxf)) << label << "\n" << written;
}

TEST(LatexAlignedLines, TheLatexWriterKeepsTheCellsAndReadsBackTheSame) {
  using namespace latex_export_test;
  const char* const cases[] = {
      R"~(\begin{aligned} a &= 1 \\ bbb &= 22222+x \end{aligned})~",
      R"~(\begin{align} a &= b & c &= d \\ &= e \end{align})~",
      R"~(\begin{eqnarray} x & \le & y+1 \\ zz & = & 2 \end{eqnarray})~",
  };
  for (const char* latex : cases) {
    std::string qxf;
    ASSERT_TRUE(ImportForExport(latex, qxf)) << latex;
    // LaTeX without AMS has the array alone, whose columns read back as a
    // table: only its columns are checked.
    std::string plain;
    ASSERT_TRUE(Export(qxf, ExportOptions(0, 0), plain)) << latex;
    EXPECT_NE(plain.find("\\begin{array}{rl"), std::string::npos) << latex << "\n" << plain;
    for (const int mode : {1, 2}) {
      std::string written;
      ASSERT_TRUE(Export(qxf, ExportOptions(mode, 0), written)) << latex;
      EXPECT_NE(written.find("} & {"), std::string::npos) << latex << " mode " << mode << "\n" << written;
      ExpectWrittenReadsBackAs(written, qxf, std::string(latex) + " mode " + std::to_string(mode));
    }
  }
}

// Lines lined up by marks are a whole equation's lines; an environment among
// other material is read as a table, and nothing before or after it is lost.
TEST(LatexAlignedLines, AnEnvironmentAmongOtherMaterialKeepsAllOfIt) {
  using namespace latex_export_test;
  const char* const cases[] = {
      R"~(\begin{aligned} a &= 1 \\ bbb &= 2 \end{aligned} + ccc)~",
      R"~(xx + \begin{aligned} a &= 1 \\ bbb &= 2 \end{aligned} + ccc)~",
      R"~(\left\{ \begin{aligned} a &= \frac{1}{2} \\ b &= 3 \end{aligned} \right. + ccc)~",
  };
  for (const char* latex : cases) {
    std::string qxf;
    ASSERT_TRUE(ImportForExport(latex, qxf)) << latex;
    EXPECT_NE(ContentOf(qxf).find("ccc"), std::string::npos) << latex << "\n" << ContentOf(qxf);
    std::string written;
    ASSERT_TRUE(Export(qxf, ExportOptions(1, 0), written)) << latex;
    ExpectWrittenReadsBackAs(written, qxf, latex);
  }
}

// An environment among other material is a table whose columns stand as the
// environment sets them. The editor's layout sets every column of a matrix
// alike, so a table mixing flush-left and flush-right columns is laid out
// flush left with a mark closing each flush-right cell; read back, the marks
// give the columns again and the LaTeX writer writes the same letters.
TEST(LatexAlignedLines, AnEnvironmentAmongOtherMaterialSetsItsColumns) {
  using namespace latex_export_test;
  struct Case {
    const char* latex;
    const char* letters;
    int rightCells;  // cells closed by a flush-right mark in the equation
  };
  const Case cases[] = {
      {R"~(x = \begin{aligned} a &= 1 \\ bbb &= 22222+x \end{aligned} + c)~", "rl", 2},
      {R"~(\left\{ \begin{aligned} a &= 1 \\ b &= 2 \end{aligned} \right.)~", "rl", 2},
      {R"~(\begin{equation} x = \begin{split} a &= 1 \\ b &= 2 \end{split} \end{equation})~", "rl", 2},
      {R"~(y + \begin{alignedat}{2} a &= 1 & c &= 2 \\ b &= 3 & d &= 4 \end{alignedat})~", "rlrl", 4},
      {R"~(y + \begin{aligned} a &= 1 & c \\ b &= 3 & d \end{aligned})~", "rlr", 4},
      {R"~(y + \begin{array}{rl} a &= 1 \\ b &= 3 \end{array})~", "rl", 2},
      // A centred column among them starts at the left in the equation (no
      // mark centres), and is written as it stands there.
      {R"~(y + \begin{eqnarray*} a &=& 1 \\ b &\le& 3 \end{eqnarray*})~", "rll", 2},
      // Columns all set alike need no mark.
      {R"~(y + \begin{gathered} a \\ bb \end{gathered})~", "c", 0},
      {R"~(y + \begin{array}{cc} a & 1 \\ b & 3 \end{array})~", "cc", 0},
  };
  for (const Case& c : cases) {
    std::string qxf;
    ASSERT_TRUE(ImportForExport(c.latex, qxf)) << c.latex;
    const std::string content = ContentOf(qxf);
    std::size_t marks = 0;
    for (std::size_t at = content.find("\\&}"); at != std::string::npos; at = content.find("\\&}", at + 1)) ++marks;
    EXPECT_EQ(marks, std::size_t(c.rightCells)) << c.latex << "\n" << content;
    // Laid out flush left (the template's last number) where marks close cells.
    if (c.rightCells > 0) {
      EXPECT_NE(content.find(",0){\\R("), std::string::npos) << c.latex << "\n" << content;
    }
    std::string plain;
    ASSERT_TRUE(Export(qxf, ExportOptions(0, 0), plain)) << c.latex;
    EXPECT_NE(plain.find("\\begin{array}{" + std::string(c.letters) + "}"), std::string::npos) << c.latex << "\n"
                                                                                               << plain;
    ExpectWrittenReadsBackAs(plain, qxf, c.latex);
    // The equation opened in the editor reads its cells the same way.
    std::unique_ptr<CEqn> opened;
    ASSERT_EQ(qxf::EditorOpenedEquation(qxf, opened), "") << c.latex;
    std::string fromEditor, comment, qxfAnnotation, texAnnotation;
    ASSERT_TRUE(ExportToLatex(*opened, fromEditor, ExportOptions(0, 0), comment, qxfAnnotation, texAnnotation));
    EXPECT_EQ(fromEditor, plain) << c.latex;
  }
}

}  // namespace
