// What a picture of an equation holds: the equation as a reader sees it,
// drawn with the style table its text asks for and without editing marks.
#include "app/tests/ViewTestSupport.h"
#include "model/qxf/QxfWriter.h"

namespace vorne::test {
namespace {

class PictureContent : public ViewTest {
 protected:
  static std::unique_ptr<CairoCanvas> Render(const std::string& text) {
    RenderedEquation r = RenderEquationText(text, 400);
    EXPECT_TRUE(r.image) << text << ": " << r.error;
    return std::move(r.image);
  }
  static bool SamePixels(const CairoCanvas& a, const CairoCanvas& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        if (!(a.GetPixel(x, y) == b.GetPixel(x, y))) return false;
    return true;
  }
  // Runs of columns that hold ink.
  static int InkRunCount(const CairoCanvas& image) {
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < image.Width(); ++x) {
      bool ink = false;
      for (int y = 0; y < image.Height() && !ink; ++y) ink = image.GetPixel(x, y).red < 0xF000;
      if (ink && !inside) ++runs;
      inside = ink;
    }
    return runs;
  }
};

// The editor writes texts with a version and a setting block without style
// rows; they draw as the same content with every row written out.
TEST_F(PictureContent, StyleRowsATextLeavesOutKeepTheirDefaults) {
  const std::string content = "\\CONTENT{\\B{\\C(e)\\T(17){\\B{\\C(i)\\S(376)\\S(291)\\C(x)}}}}";
  HString fullSetting;
  {
    CEqn defaults;
    qxf::QxfWriter(defaults).eq_save_setting(fullSetting, qxf::kColorSaveAll);
  }
  auto full = Render("\\INFORMATION{\\CREATOR(x)\\VERSION(7, 2, 3)}" +
                     std::string(fullSetting.text(), fullSetting.length()) + content);
  ASSERT_TRUE(full);
  // clang-format off
  const std::string compact[] = {
      "\\INFORMATION{\\CREATOR(x)\\VERSION(7, 2, 3)}\\SETTING{\\BKCLR(0)}" + content,
      "\\INFORMATION{\\CREATOR(x)}\\SETTING{\\BKCLR(0)}" + content,
      "\\INFORMATION{\\CREATOR(x)\\VERSION(7, 2, 3)}\\SETTING{\\BKCLR(0)\\NOUCVAR(0)}" + content,
  };
  // clang-format on
  for (const std::string& text : compact) {
    auto image = Render(text);
    ASSERT_TRUE(image);
    EXPECT_TRUE(SamePixels(*image, *full)) << text;
  }
}

// Space marks, alignment marks and empty slots are editing aids: pictures
// show none of them, whatever the editor's display preferences.
TEST_F(PictureContent, PicturesShowNoEditingMarks) {
  CEqPref::sShowControl = 1;
  CEqPref::sShowEmptyBox = 1;
  CEqPref::sShowBaseline = 1;
  CEqPref::sShowBounds = 1;
  CEqPref::sShowFrames = 1;
  std::string between;
  for (int kind = 0; kind <= 29; ++kind) between += "\\SP(" + std::to_string(kind) + ")";
  between += "\\&\\T(17){\\B{}}\\SP(27,200)";
  auto image = Render(EquationText("\\C(a)" + between + "\\C(b)"));
  ASSERT_TRUE(image);
  EXPECT_EQ(InkRunCount(*image), 2);
}

}  // namespace
}  // namespace vorne::test
