#include "app/dialogs/ShapePreviews.h"

#include "app/dialogs/ShapeDialogIds.h"
#include "model/CEqn.h"
#include "model/EqTables.h"

namespace vorne::dialogs {

namespace {

using namespace palette_dialog;

// The vertical table's first half opens a fence, the second closes one.
constexpr int kFirstClosingShape = 14;
// The horizontal table's first half lies under the content, the second over it.
constexpr int kFirstOverShape = 18;

std::string ShapePreviewEquation(const std::string& content) {
  return "\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{\\B{" + content + "}}";
}

std::string ShapeNum(int n) { return std::to_string(n); }

}  // namespace

std::vector<ShapePreview> ShapePreviews() {
  std::vector<ShapePreview> previews;
  for (int i = 0; i < kVerticalShapeCount; ++i) {
    const int shape = kVerticalShapes[i];
    // No delimiter: the slot alone.
    const std::string fence = i == kNoVerticalShape    ? ""
                              : i < kFirstClosingShape ? "\\T(1,3){\\B{}\\V(" + ShapeNum(shape) + ")}"
                                                       : "\\T(2,3){\\B{}\\V(" + ShapeNum(shape) + ")}";
    previews.push_back({kFirstVerticalPicture + i, ShapePreviewEquation(fence)});
  }
  previews.push_back({kEmptyHorizontalPicture, ShapePreviewEquation("")});
  for (int i = 0; i < kHorizontalShapeCount; ++i) {
    const int kind = i < kFirstOverShape ? EQTEMP_under : EQTEMP_over;
    previews.push_back(
        {kFirstHorizontalPicture + i,
         ShapePreviewEquation("\\T(" + ShapeNum(kind) + "){\\B{}\\V(" + ShapeNum(kHorizontalShapes[i].shape) + ")}")});
  }
  for (int n = 0; n < kFrameStyleCount; ++n)
    previews.push_back(
        {kFirstFrameStylePicture + n, ShapePreviewEquation("\\T(57){\\B{}\\V(38," + ShapeNum(n) + ")}")});
  for (int n = 0; n < kLargeOpChoiceCount; ++n)
    previews.push_back({kFirstLargeOperatorPicture + n,
                        ShapePreviewEquation("\\T(35,0){\\B{}\\L(" + ShapeNum(CEqn::m_LargeOpSymbolTbl[n]) + ",1)}")});
  return previews;
}

}  // namespace vorne::dialogs
