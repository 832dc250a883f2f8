// Seeded random edits over equations with matrices, fences, brackets,
// integrals and frames, so that the structural steps (matrix rows and
// columns, delimiter changes, accents, the structural templates, alignment,
// template properties and nudges) meet what they act on often.
#include "editor/fuzz/RandomEdits.h"
#include "editor/tests/EditorTestSupport.h"

#include <random>

namespace vorne::test {
namespace {

class RandomStructureEdits : public EditorTest {};

TEST_F(RandomStructureEdits, MatricesAndFencesKeepTheInvariants) {
  // clang-format off
  const std::vector<std::string> texts = {
      "\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{\\B{\\C(x)\\T(47,2,2,0,1){\\HL(23,0,0,1)\\VL(22,0,0,1)"
      "\\R(0,1){\\B{\\C(a)}\\B{\\T(0,3){\\B{\\C(b)}\\V(3)\\V(4)}}}\\R(0,1){\\B{\\C(c)}\\B{\\C(d)}}}\\C(y)}}",
      "\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{\\B{\\T(3){\\B{\\C(u)}\\B{\\C(n)}\\V(15)}\\T(1,3){\\B{\\C(v)}\\V(7)}"
      "\\T(47,1,3,0,1){\\R(0,1){\\B{\\T(46){\\B{\\C(w)}\\V(15)}}}\\R(0,1){\\B{}}\\R(0,1){\\B{\\C(z)}}}}}",
      "\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{\\M(1,2){\\B{\\T(32,0){\\B{\\C(f)}\\B{\\C(0)}\\B{}\\V(2,3)}"
      "\\T(24){\\B{\\C(x)}\\B{}\\B{}}}\\B{\\T(57){\\B{\\T(6){\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}\\B{\\C(c)}"
      "\\V(23)}}\\V(38,3)}\\T(17){\\B{\\C(2)}}}}}",
  };
  // clang-format on
  std::mt19937 generator(20261214);
  for (const std::string& text : texts) {
    CEqEdit probe;
    CEq* loaded = qxf::eq_load(probe, text.c_str(), EQSIZE_FULL).root;
    ASSERT_NE(loaded, nullptr) << text;
    eq_dispose_all(loaded);
    for (int run = 0; run < 40; ++run) {
      std::vector<std::uint8_t> bytes(160);
      for (auto& b : bytes) b = static_cast<std::uint8_t>(generator());
      // Bytes of 14 spread through the input make structural steps frequent.
      for (size_t i = 0; i < bytes.size(); i += 8) bytes[i] = 14;
      random_edits::Bytes in(bytes.data(), bytes.size());
      EXPECT_EQ(random_edits::Run(text, in), "") << "run " << run;
    }
  }
}

}  // namespace
}  // namespace vorne::test
