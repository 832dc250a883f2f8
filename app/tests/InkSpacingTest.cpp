// Spacing as a reader sees it: gaps between the inks of neighbours, measured
// from rendered pixels.
#include "app/tests/ViewTestSupport.h"

#include <cstdlib>

namespace vorne::test {
namespace {

constexpr short kRate = 400;
// The factory full size, 14 Q (9.92 points), at 400 %.
constexpr double kEmPixels = 14 * 0.25 / 25.4 * 72 * kRate / 100;

struct InkRun {
  int start = 0, end = 0;  // columns [start, end)
};

// The runs of columns that hold ink, left to right.
std::vector<InkRun> InkRuns(const CairoCanvas& image) {
  std::vector<InkRun> runs;
  bool inside = false;
  for (int x = 0; x <= image.Width(); ++x) {
    bool ink = false;
    for (int y = 0; x < image.Width() && y < image.Height() && !ink; ++y) ink = image.GetPixel(x, y).red < 0x8000;
    if (ink && !inside) runs.push_back({x, x});
    if (!ink && inside) runs.back().end = x;
    inside = ink;
  }
  return runs;
}

std::unique_ptr<CairoCanvas> Render(const std::string& content) {
  PrepareEquationTables();
  RenderedEquation r = RenderEquationText(EquationText(content), kRate);
  EXPECT_TRUE(r.image) << content << ": " << r.error;
  return std::move(r.image);
}

class InkSpacing : public ViewTest {};

TEST_F(InkSpacing, OperatorsStandBalancedBetweenTheirNeighbours) {
  const struct {
    const char* name;
    const char* content;
  } operators[] = {
      {"plus", "\\C(+)"},         {"minus", "\\S(291)"}, {"times", "\\S(464)"},
      {"plus-minus", "\\S(379)"}, {"equals", "\\C(=)"},  {"less or equal", "\\S(257)"},
  };
  const struct {
    const char* name;
    const char* content;
  } previous[] = {
      {"letter", "\\C(a)"},
      {"digit", "\\C(2)"},
      {"closing fence", "\\C(\\()\\C(a)\\C(\\))"},
      {"fence template", "\\T(0,0){\\B{\\C(a)}\\V(5)\\V(6)}"},
      {"fraction", "\\T(6){\\B{\\C(1)}\\B{\\C(2)}\\V(23)}"},
  };
  for (const auto& op : operators)
    for (const auto& before : previous) {
      auto image = Render(std::string(before.content) + op.content + "\\C(b)");
      if (!image) continue;
      std::vector<InkRun> runs = InkRuns(*image);
      ASSERT_GE(runs.size(), 3u) << op.name << " after " << before.name;
      const InkRun& left = runs[runs.size() - 3];
      const InkRun& sign = runs[runs.size() - 2];
      const InkRun& right = runs.back();
      const double gapBefore = sign.start - left.end, gapAfter = right.start - sign.end;
      const double ratio = gapBefore / std::max(gapAfter, 1.0);
      EXPECT_TRUE(ratio >= 0.8 && ratio <= 1.25)
          << op.name << " after " << before.name << ": " << gapBefore << " px before, " << gapAfter << " px after";
    }
}

// Marks that belong to a neighbour stay on it and take no room of their own.
TEST_F(InkSpacing, OverlaysAndAccentsKeepToTheirBase) {
  const struct {
    const char* name;
    const char* marked;
    const char* plain;
  } cases[] = {
      {"negated equals", "\\C(a)\\S(320)\\C(=)\\C(b)", "\\C(a)\\C(=)\\C(b)"},
      {"vector accent", "\\A(2,3){\\C(v)}\\C(x)", "\\C(v)\\C(x)"},
  };
  for (const auto& c : cases) {
    auto marked = Render(c.marked), plain = Render(c.plain);
    if (!marked || !plain) continue;
    std::vector<InkRun> m = InkRuns(*marked), p = InkRuns(*plain);
    ASSERT_EQ(m.size(), p.size()) << c.name;
    for (std::size_t i = 0; i < m.size(); ++i)
      EXPECT_NEAR(m[i].end - m[i].start, p[i].end - p[i].start, 1) << c.name << ", ink " << i;
  }
}

// Signs drawn side by side touch, and a prime after an overhanging letter stands clear of it.
TEST_F(InkSpacing, NeighbouringInksNeitherGapNorHide) {
  const struct {
    const char* name;
    const char* content;
    std::size_t runs;
  } cases[] = {
      {"double integral and its integrand", "\\T(30){\\B{\\C(f)}\\I(0,2)}", 2},
      {"triple integral and its integrand", "\\T(30){\\B{\\C(f)}\\I(0,3)}", 2},
      {"f and apostrophe", "\\C(f')", 2},
  };
  for (const auto& c : cases) {
    auto image = Render(c.content);
    if (!image) continue;
    EXPECT_EQ(InkRuns(*image).size(), c.runs) << c.name;
  }
}

TEST_F(InkSpacing, SuperscriptsStandCloseToTheirBase) {
  // At most this share of an em between the base's ink and the script's: the
  // layout's own superscript gap (7.5 % of the size) and little more.
  constexpr double kMaxGapEm = 0.13;
  const struct {
    const char* name;
    const char* base;
  } bases[] = {
      {"italic b", "\\C(b)"}, {"italic f", "\\C(f)"},         {"italic x", "\\C(x)"},
      {"digit", "\\C(2)"},    {"upright capital", "\\S(33)"},
  };
  for (const auto& b : bases) {
    auto image = Render(std::string(b.base) + "\\T(17){\\B{\\C(2)}}");
    if (!image) continue;
    std::vector<InkRun> runs = InkRuns(*image);
    ASSERT_GE(runs.size(), 2u) << b.name;
    const double gapEm = (runs.back().start - runs[runs.size() - 2].end) / kEmPixels;
    EXPECT_LE(gapEm, kMaxGapEm) << b.name;
    EXPECT_GT(gapEm, 0) << b.name << ": the script touches its base";
  }
}

}  // namespace
}  // namespace vorne::test
