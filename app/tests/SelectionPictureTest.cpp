// Pictures of a selection carry just the selected part, and a selection
// inside one empty box gives no picture and no alert.
#include "app/picture/SelectionPicture.h"
#include "editor/tests/EditorTestSupport.h"
#include "export/eps/EpsFile.h"
#include "export/readback/PictureData.h"

namespace vorne::test {
namespace {

class SelectionPictures : public EditorTest {};

TEST_F(SelectionPictures, TheClipHoldsOnlyTheSelectedPart) {
  CEqEdit& ed = Open("\\B{\\C(ab)\\C(c)}");
  Select({}, 0, {}, 1);
  std::string error;
  std::optional<picture::EquationPicture> part = picture::eq_can_make_part_picture(ed, {}, error);
  ASSERT_TRUE(part) << error;
  readback::ReadBack read = readback::ConvertPICTClipToQXFM(part->bytes);
  ASSERT_TRUE(read.text) << read.error;
  std::unique_ptr<CEqn> back = eps::LoadEquationText(*read.text, error);
  ASSERT_TRUE(back) << error;
  EXPECT_NE(ContentText(*back).find("\\C(a)"), std::string::npos) << ContentText(*back);
  EXPECT_EQ(ContentText(*back).find("bc"), std::string::npos) << ContentText(*back);
  // The editor's own equation is as it was.
  EXPECT_EQ(ContentText(ed), "\\B{\\C(abc)}");

  ed.ed_select_all();
  std::optional<picture::EquationPicture> whole = picture::eq_make_picture(ed, {}, error);
  ASSERT_TRUE(whole) << error;
  EXPECT_GT(whole->pixels.width, part->pixels.width);
}

TEST_F(SelectionPictures, NoSelectionOrAnEmptyBoxGivesNone) {
  CEqEdit& ed = Open("");
  std::string error;
  EXPECT_FALSE(picture::eq_make_picture(ed, {}, error));
  EXPECT_FALSE(error.empty());
  Select({}, 0, {}, 0);
  error.clear();
  EXPECT_FALSE(picture::eq_can_make_part_picture(ed, {}, error));
  EXPECT_TRUE(error.empty());
}

}  // namespace
}  // namespace vorne::test
