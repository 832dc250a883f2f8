/*
 * Checks rendering from an equation file to a PNG file, and drawing of nudged nodes directly on a
 * canvas. The file tests write an input into a folder made for the test, call RenderEquationFile
 * and look at two things: the returned text, empty on success and otherwise the reason, and what
 * is left on disk. A failed render must neither leave a new image nor touch an old one. The
 * fixture builds on ViewTest, whose setup has to run before the folder is made and whose teardown
 * runs after it is removed.
 */
#include "app/tests/ViewTestSupport.h"
#include "platform/core/Memory.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace vorne::test {
namespace {

namespace fs = std::filesystem;

class RenderFile : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    dir_ = fs::temp_directory_path() /
           ("vorne-render-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    ViewTest::TearDown();
  }
  // The temporary stream is closed at the end of its statement, so the bytes are on disk before
  // the path is returned. Binary mode keeps them unchanged.
  fs::path Write(const std::string& name, const std::string& bytes) {
    fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  fs::path dir_;
};

TEST_F(RenderFile, BadInputNamesTheFileAndLeavesNoImage) {
  struct Case {
    std::string name, bytes, reason;
  } cases[] = {
      {"garbage.qxf", "not an equation at all", "not a valid equation text"},
      {"empty.qxf", "", "not a valid equation text"},
      {"cut.qxf", EquationText("\\C(x)").substr(0, 40), "not a valid equation text"},
  };
  for (const Case& c : cases) {
    fs::path in = Write(c.name, c.bytes), out = dir_ / (c.name + ".png");
    std::string error = RenderEquationFile(in.string(), out.string(), 100);
    EXPECT_NE(error.find(in.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(out)) << c.name;
    // One entry, the input itself, may be in the folder: this also catches a half-written image
    // under some other name. It relies on each round removing its input.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << c.name;
    fs::remove(in);
  }
  // A file that is not there gets a different reason from one that is there but holds no equation.
  std::string missing = RenderEquationFile((dir_ / "missing.qxf").string(), (dir_ / "m.png").string(), 100);
  EXPECT_NE(missing.find("cannot be read"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "m.png"));
}

TEST_F(RenderFile, AGoodFileBecomesAnImageOfTheEquationsFrame) {
  fs::path in = Write("good.qxf", EquationText("\\C(x+1)")), out = dir_ / "good.png";
  EXPECT_EQ(RenderEquationFile(in.string(), out.string(), 300), "");
  ASSERT_TRUE(fs::exists(out));
  std::ifstream png(out, std::ios::binary);
  char magic[8] = {};
  png.read(magic, 8);
  // A PNG file starts with one non-letter byte followed by the letters PNG, hence the offset of 1.
  // The zeroed buffer makes a short file fail the comparison.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  // The same good input is refused at rate 10, so the fault must be laid on the rate and not on
  // the file.
  EXPECT_NE(RenderEquationFile(in.string(), out.string(), 10).find("view rate"), std::string::npos);
}

// A refused allocation anywhere in loading, layout or drawing fails the render:
// no picture with a part missing, and the old image stays.
TEST_F(RenderFile, RefusedAllocationsFailTheRenderAndKeepTheOldImage) {
  const std::string text = EquationText("\\T(6){\\B{\\C(x+1)}\\B{\\C(2)}\\V(23)}\\S(376)");
  fs::path in = Write("good.qxf", text), out = dir_ / "good.png";
  ASSERT_EQ(RenderEquationFile(in.string(), out.string(), 100), "");
  std::ifstream old(out, std::ios::binary);
  // The extra parentheses keep the compiler from reading this line as a function declaration.
  const std::string before((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
  int refusedRuns = 0;
  for (int refusals : {1, 5, 50, 1 << 20}) {
    // The next `refusals` allocations of the memory layer are refused.
    const unsigned long refusedBefore = RefusedAllocationCount();
    FailNextAllocationsForTesting(refusals);
    const std::string error = RenderEquationFile(in.string(), out.string(), 100);
    // Takes back the refusals not yet used up, so that they cannot hit the checks below or the
    // next round.
    FailNextAllocationsForTesting(0);
    // A round in which nothing was refused proves nothing and is skipped; the count after the loop
    // makes sure that not every round was.
    if (RefusedAllocationCount() == refusedBefore) continue;
    ++refusedRuns;
    EXPECT_NE(error.find("memory"), std::string::npos) << refusals << ": " << error;
    std::ifstream now(out, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(now)), std::istreambuf_iterator<char>()), before);
  }
  EXPECT_GT(refusedRuns, 0);
}

TEST_F(RenderFile, NudgedNodesDrawAtTheirNudgedPlace) {
  constexpr int kW = 300, kH = 120;
  CairoCanvas plain(kW, kH), nudged(kW, kH);
  {
    CEqView& v = Load("\\C(ab)", 300, &plain);
    v.eq_set_work_rect(kW, kH);
    v.eq_draw_equation(1);
  }
  CEqView& v = Load("\\C(ab)", 300, &nudged);
  CEq* a = Find(v.m_Eqn->m_Root, EQ_CHAR);
  ASSERT_NE(a, nullptr);
  // Evaluated from the left in whole numbers: 32000 / 300 = 106. Dividing 10 by 300 first would
  // give 0 and no nudge at all.
  a->m_Nudge.x = 3200 * 10 / 300;  // about ten pixels to the right at this rate
  v.m_Eqn->eq_register_all_nudge(v.m_Eqn->m_Root);
  v.eq_set_work_rect(kW, kH);
  v.eq_draw_equation(1);
  // Counts the pixels that differ between the two drawings; a moved letter adds both the place it
  // left and the place it reached.
  long moved = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) moved += !(plain.GetPixel(x, y) == nudged.GetPixel(x, y));
  EXPECT_GT(moved, 20);
}

}  // namespace
}  // namespace vorne::test
