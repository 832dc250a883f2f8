#include "app/dialogs/AlignmentPreviews.h"

#include "app/dialogs/ElementDialogIds.h"
#include "model/EqTables.h"

#include <string>

namespace vorne::dialogs {

namespace {

// The root and operator alignments the dialogs offer.
constexpr int kRootAlignmentCount = 3;
constexpr int kOperatorAlignmentCount = 2;
// The summation sign of the large-operator table.
constexpr int kSumSymbol = 450;

std::string Equation(const std::string& content) {
  return "\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{\\B{" + content + "}}";
}

std::string Num(int n) { return std::to_string(n); }

// Two lines, the second deeper than the first, so that what follows the
// first, the middle or the last line shows.
const std::string kTwoLines = "\\M(1,2){\\B{\\C(a)\\S(378)\\C(b)}\\B{\\T(6){\\B{\\C(c)}\\B{\\C(d)}\\V(23)}}}";

// A fraction whose numerator is a fraction of fractions: on its own baseline its
// rule meets the axis and its middle lies high; centred on the axis it moves
// down. (Two lines would not do: a box of lines is already centred.)
const std::string kSmallFraction = "\\T(6){\\B{\\C(b)}\\B{\\C(c)}\\V(23)}";
const std::string kDeepNumerator =
    "\\T(6){\\B{\\C(a)}\\B{\\T(6){\\B{" + kSmallFraction + "}\\B{" + kSmallFraction + "}\\V(23)}}\\V(23)}";

}  // namespace

std::vector<ShapePreview> AlignmentPreviews() {
  std::vector<ShapePreview> previews;
  // A letter on the baseline beside the fence shows where the fence sits.
  const std::string deepFraction = "\\T(6){\\B{\\C(a)}\\B{\\T(6){\\B{\\C(b)}\\B{\\C(c)}\\V(23)}}\\V(23)}";
  for (int a = 0; a < kFenceAlignmentCount; ++a)
    previews.push_back({kFirstFenceAlignmentPicture + a,
                        Equation("\\C(x)\\S(187)\\T(0," + Num(a) + "){\\B{" + deepFraction + "}\\V(5)\\V(6)}")});
  for (int a = 0; a < kRootAlignmentCount; ++a)
    previews.push_back({kFirstRootAlignmentPicture + a,
                        Equation("\\C(x)\\S(187)\\T(11," + Num(a) + "){\\B{" + kTwoLines + "}\\V(0)}")});
  for (int a = 0; a < kOperatorAlignmentCount; ++a)
    previews.push_back(
        {kFirstOperatorAlignmentPicture + a,
         Equation("\\C(x)\\S(187)\\T(35," + Num(a) + "){\\B{" + kDeepNumerator + "}\\L(" + Num(kSumSymbol) + ",1)}")});
  for (int a = 0; a < kScriptAlignmentCount; ++a) {
    // The last alignment places the script by the shift given with it.
    const std::string params = a == kScriptAlignmentCount - 1 ? Num(a) + ",40" : Num(a);
    const std::string script = "\\T(16," + params + "){\\B{\\C(n)}}";
    previews.push_back({kFirstScriptAlignmentPicture + a, Equation("\\C(P)" + script + "\\C(y)" + script)});
  }
  return previews;
}

}  // namespace vorne::dialogs
