// QXF text to MathML through the engine's entry function.
#include <gtest/gtest.h>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/tests/MathmlExportSupport.h"
#include "MathMLConvert/tests/QxfReaderTestText.h"

using namespace mathml_test;

namespace {

// Runs the entry function with throwaway strings for the comment and the two annotations, so a
// test sees just the markup and the success flag. The result string starts as "before", which lets
// a test tell an output left alone by a failed call from one that was cleared or partly written.
std::string ExportQxf(const std::string& qxf, const st_export_param& param, bool& ok) {
  std::string comment, qxfAnnotation, texAnnotation;
  std::string out = "before";
  ok = ExportToMathML(qxf, out, param, comment, qxfAnnotation, texAnnotation);
  return out;
}

TEST(MathmlExportEndToEnd, EquationsBecomeValidMathML) {
  // clang-format off
  const char* contents[] = {
      "\\B{\\C(x)\\C(=)\\T(6){\\B{\\C(1)}\\B{\\C(2)}}}",
      "\\B{\\T(32,0){\\B{\\C(f)}\\B{\\C(a)}\\B{\\C(b)}\\I(0,1)}}",
      "\\B{\\T(39,0){\\B{\\C(k)}\\B{\\C(0)}\\B{\\C(n)}\\L(450,1)}}",
      "\\B{\\T(41){\\B{\\C(a)}\\V(30)}\\T(3){\\B{\\C(abc)}\\B{\\C(n)}\\V(15)}}",
      "\\B{\\T(57){\\B{\\C(z)}\\V(38,7)}\\T(53){\\B{\\C(xy)}\\VS(523)}}",
  };
  // clang-format on
  for (const char* content : contents) {
    // Both settings must pass for each equation: 0 writes presentation markup alone, 1 also asks
    // for content markup.
    for (int contentMarkup : {0, 1}) {
      st_export_param param;
      // Mode 2 declares the namespace as the default one, so elements carry no prefix; the same 2
      // goes to the validator below.
      param.namespaceMode = 2;
      param.contentMarkup = static_cast<std::int16_t>(contentMarkup);
      bool ok = false;
      const std::string out = ExportQxf(QxfText(content), param, ok);
      ASSERT_TRUE(ok) << content << " error " << CMlSingleton<CMlError>::GetInstance()->GetErrorMessage();
      EXPECT_EQ(out.rfind("<math xmlns=", 0), 0u) << out;
      // A bare mspace is what an empty row exports as, so finding one here means that part of the
      // equation was lost in reading.
      EXPECT_EQ(out.find("<mspace/>"), std::string::npos) << out;
      if (HaveXmllint()) {
        EXPECT_TRUE(WellFormedAndValid(out, 2)) << out;
      }
    }
  }
}

TEST(MathmlExportEndToEnd, ScriptSizesComeFromTheSettings) {
  st_export_param param;
  bool ok = false;
  std::string pointSizes = EditorSettingRows();
  // The count 13 is the length of the row being replaced. If the row were not in the settings
  // text, find would return npos and replace would throw, so the test cannot go on with unchanged
  // sizes.
  pointSizes.replace(pointSizes.find("\\SIZE(1,1,50)"), 13, "\\SIZE(1,2,7)");
  pointSizes.replace(pointSizes.find("\\SIZE(2,1,35)"), 13, "\\SIZE(2,2,5)");
  const std::string out =
      ExportQxf(QxfText("\\B{\\C(x)\\T(16){\\B{\\C(i)\\T(16){\\B{\\C(k)}}}}}", kMacCreator, pointSizes), param, ok);
  // The expected percentages are ratios of neighbouring levels: 7 against a text size of 12 gives
  // 58.3%, and 5 against 7 gives 71.4%.
  ASSERT_TRUE(ok);
  // The outer script states its size against the text, the inner against it.
  EXPECT_NE(out.find("<mstyle mathsize=\"58.3%\"><msub><mi>i</mi><mi mathsize=\"71.4%\">k</mi>"), std::string::npos)
      << out;
  // Percentages are left to MathML's own script sizes.
  const std::string percent = ExportQxf(QxfText("\\B{\\C(x)\\T(16){\\B{\\C(i)}}}"), param, ok);
  EXPECT_NE(percent.find("<msub><mi>x</mi><mi>i</mi></msub>"), std::string::npos) << percent;
}

TEST(MathmlExportEndToEnd, GarbageFailsAndLeavesTheOutput) {
  bool ok = true;
  const std::string out = ExportQxf("not QXF at all", st_export_param{}, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(out, "before");
  // The failure is also recorded in the shared error object, where a caller can read the reason
  // after the flag comes back false.
  EXPECT_NE(CMlSingleton<CMlError>::GetInstance()->GetErrorCode(), kMlErrorNone);
}

}  // namespace
