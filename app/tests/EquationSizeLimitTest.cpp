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
            "ImportFromLatex: the equation has more than 200000 nodes");
}

}  // namespace
}  // namespace vorne::test
