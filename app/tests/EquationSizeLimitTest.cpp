// Limits where the work is, not only on input bytes: an equation text far
// within the byte limit but with more nodes than an equation may have is
// refused while it is read, before layout and drawing would spend about
// 1.5 KB a node; a LaTeX text past the import's own limit, or one that would
// make more nodes than that, fails the import cleanly.
#include <gtest/gtest.h>

#include <string>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlError.h"
#include "app/render/EquationRender.h"
#include "model/CEq.h"
#include "model/qxf/QxfEditorText.h"
#include "platform/core/Limits.h"

namespace vorne::test {
namespace {

std::string EquationText(const std::string& content) {
  return "\\INFORMATION{\\CREATOR(Quorvitex Vorne for InDesign Mac v9.6J)\\VERSION(7, 2, 3)}\\SETTING{}"
         "\\CONTENT{\\B{" +
         content + "}}";
}

TEST(EquationSizeLimit, AMillionCharacterEquationIsRefusedByTheNodeLimit) {
  PrepareEquationTables();
  const std::string text = EquationText("\\C(" + std::string(1000000, 'x') + ")");
  ASSERT_LT(text.size(), limits::kMaxEquationTextBytes);
  const RenderedEquation rendered = RenderEquationText(text, kDefaultRenderRate);
  EXPECT_EQ(rendered.image, nullptr);
  EXPECT_EQ(rendered.error, "the equation has more than 200000 nodes");
  std::string saved;
  EXPECT_EQ(qxf::EditorSavedText(text, saved), "the equation has more than 200000 nodes");
  EXPECT_TRUE(saved.empty());
  // Within the limit the same kind of equation is drawn.
  EXPECT_NE(RenderEquationText(EquationText("\\C(" + std::string(1000, 'x') + ")"), kDefaultRenderRate).image, nullptr);
}

TEST(EquationSizeLimit, LatexImportRefusesTooMuchInputAndTooMuchOutput) {
  std::string qxf, handedBackText;
  bool handedBack = false;
  const std::string tooLong = "$" + std::string(limits::kMaxLatexTextBytes, 'x') + "$";
  EXPECT_FALSE(ImportFromLatex(tooLong, qxf, st_import_param(), handedBack, handedBackText));
  EXPECT_EQ(CMlSingleton<CMlError>::GetInstance()->GetFunctionName(), "ImportFromLatex: the text is too long");
  // Within the input limit, but each "x^2" gives a dozen bytes of QXF: the
  // import's node count passes the limit long before its text would.
  std::string scripts = "$";
  while (scripts.size() + 4 < limits::kMaxLatexTextBytes) scripts += "x^2 ";
  scripts += "$";
  EXPECT_FALSE(ImportFromLatex(scripts, qxf, st_import_param(), handedBack, handedBackText));
  EXPECT_EQ(CMlSingleton<CMlError>::GetInstance()->GetFunctionName(),
            "ImportFromLatex: the equation is too large: it has more than 200000 nodes");
}

// An equation's table has at most 32 rows and 32 columns. A LaTeX table past
// that, however its rows are written (line breaks inside braces, an array
// within the equation, a matrix environment, too many cells in a row), is
// refused with the limit in its message; lines that are the whole equation
// make no table and are read whole. Whatever is read, the editor reads back.
TEST(EquationSizeLimit, LatexTablesPastAnEquationsTableAreRefusedAndWholeLinesRead) {
  PrepareEquationTables();
  const auto joined = [](int count, const std::string& separator) {
    std::string text = "a";
    for (int i = 1; i < count; ++i) text += separator + "a";
    return text;
  };
  struct TableCase {
    const char* name;
    const char* before;
    const char* separator;
    const char* after;
    bool wholeLines;  // the rows are lines of the whole equation, not a table
  };
  // clang-format off
  const TableCase cases[] = {
      {"line breaks inside braces", "x+{", "\\\\", "}", false},
      {"a braced group alone", "{", "\\\\", "}", false},
      {"an array within the equation", "x+\\begin{array}{c}", "\\\\", "\\end{array}", false},
      {"a matrix", "\\begin{pmatrix}", "\\\\", "\\end{pmatrix}", false},
      {"cases", "f=\\begin{cases}", "\\\\", "\\end{cases}", false},
      {"a row of cells", "\\begin{matrix}", "&", "\\end{matrix}", false},
      {"an array's row of cells", "\\begin{array}{c}", "&", "\\end{array}", false},
      {"lines of the equation", "", "\\\\", "", true},
      {"an array that is the equation", "\\begin{array}{c}", "\\\\", "\\end{array}", true},
      {"aligned lines", "\\begin{aligned}", "\\\\", "\\end{aligned}", true},
  };
  // clang-format on
  const std::string most = std::to_string(kMatrixLineCount);
  for (const TableCase& c : cases)
    for (const int count : {kMatrixLineCount, kMatrixLineCount + 1}) {
      const std::string text = std::string("$") + c.before + joined(count, c.separator) + c.after + "$";
      std::string qxf, handedBackText, saved;
      bool handedBack = false;
      const bool read = ImportFromLatex(text, qxf, st_import_param(), handedBack, handedBackText);
      const std::string name = std::string(c.name) + " x" + std::to_string(count);
      if (count <= kMatrixLineCount || c.wholeLines) {
        ASSERT_TRUE(read) << name << ": " << CMlSingleton<CMlError>::GetInstance()->GetFunctionName();
        EXPECT_EQ(qxf::EditorSavedText(qxf, saved), "") << name;
        continue;
      }
      EXPECT_FALSE(read) << name;
      const bool row = std::string(c.separator) == "&";
      const std::string size =
          row ? "1 row and " + std::to_string(count) + " columns" : std::to_string(count) + " rows and 1 column";
      EXPECT_EQ(CMlSingleton<CMlError>::GetInstance()->GetFunctionName(), "CMlLatex::OutputQxf: a table has " + size +
                                                                              "; an equation's table has at most " +
                                                                              most + " rows and " + most + " columns")
          << name;
    }
}

}  // namespace
}  // namespace vorne::test
