// Big operators, integrals and their limits are where the layout's rules meet
// the shapes of the program fonts: each leaf of a laid-out equation is drawn
// alone into a picture of its own, and the ink of the symbol and of each limit
// keeps at least a point from every other ink.
#include "app/tests/ViewTestSupport.h"
#include "app/view/ViewDrawing.h"
#include "platform/gfx/CairoCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vorne::test {
namespace {

namespace fs = std::filesystem;

// A pixel holds ink when a channel has left white by more than antialiasing
// noise: faint edges count, since they are what makes two glyphs look joined.
constexpr int kInkThreshold = 0xFF - 40;

struct Leaf {
  CEq* node;
  const CEq* slot;        // the slot of an integral or large-operator box the leaf lies in, or null
  std::vector<bool> ink;  // one entry per pixel of the picture, row by row
  HRect box;              // the ink's bounding box, in pixels
};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The frame's offset from the picture's origin: frames are kept relative to the parent.
HPoint AbsoluteOrigin(const CEq* node) {
  HPoint o{0, 0};
  for (const CEq* p = node->m_Parent; p != nullptr; p = p->m_Parent) {
    o.x += p->m_Frame.left;
    o.y += p->m_Frame.top;
  }
  return o;
}

bool IsBigOperatorBox(const CEq* n) {
  return n != nullptr && n->m_Type == EQ_TEMPLATE && n->m_SubType >= EQTEMP_int_box &&
         n->m_SubType <= EQTEMP_op_under_over_box;
}

// The innermost slot of an integral or large-operator box that holds the node.
const CEq* BigOperatorSlot(const CEq* node) {
  for (const CEq* n = node; n != nullptr; n = n->m_Parent)
    if (IsBigOperatorBox(n->m_Parent)) return n;
  return nullptr;
}

// A limit or the symbol itself: every slot but the main box, which is the first.
bool IsLimitOrSymbol(const CEq* slot) { return slot != nullptr && slot != slot->m_Parent->m_Child; }

bool InIntegralBox(const Leaf& leaf) {
  return leaf.slot != nullptr && leaf.slot->m_Parent->m_SubType <= EQTEMP_int_under_over_box;
}

// Limits beside a large operator stand one point from its ink by rule; nearer
// than that, inks read as touching. An integral sign's hooks curl toward its
// limits and its integrand, so a quarter point more is kept there. At 100 %
// the pixel grid rounds a point away: there the inks must not share a pixel.
int ClearancePixels(const Leaf& a, const Leaf& b, short rate) {
  const double points = InIntegralBox(a) || InIntegralBox(b) ? 1.25 : 1.0;
  return std::max(1, static_cast<int>(std::lround(points * rate / 100)));
}

void CollectLeaves(CEq* node, std::vector<CEq*>& out) {
  for (; node != nullptr; node = node->m_Next) {
    if (node->m_Child != nullptr)
      CollectLeaves(node->m_Child, out);
    else if (node->m_Type != EQ_BOX)
      out.push_back(node);
  }
}

class InkClearance : public ViewTest {
 protected:
  // Lays the equation text out at `rate` (with the given sum and integral designs when
  // not 0) and draws each leaf on its own.
  std::vector<Leaf> DrawLeaves(const std::string& text, short rate, std::int16_t sumDesign, std::int16_t intDesign) {
    view_.reset();
    eqn_ = std::make_unique<CEqn>();
    CEqn& e = *eqn_;
    qxf::QxfLoaded loaded = qxf::eq_load(e, text.c_str(), EQSIZE_FULL);
    EXPECT_NE(loaded.root, nullptr);
    if (loaded.root == nullptr) return {};
    qxf::eq_load_style_copy(e, loaded.staged);
    e.eq_hide_display_aids();
    if (sumDesign != 0) e.m_SumSymbolIdx = sumDesign;
    if (intDesign != 0) e.m_IntSymbolIdx = intDesign;
    e.m_ViewRate = rate;
    e.m_CalcViewRate = rate;
    e.SetContent(loaded.root, 1);
    const HRect& f = e.m_Root->m_Frame;
    width_ = f.right - f.left;
    height_ = f.bottom - f.top;

    std::vector<CEq*> nodes;
    CollectLeaves(e.m_Root, nodes);
    std::vector<Leaf> leaves;
    for (CEq* n : nodes) {
      CairoCanvas picture(width_, height_);
      view_ = std::make_unique<CEqView>(&picture, &e);
      PortScope scope(&picture);
      const HPoint o = AbsoluteOrigin(n);
      const HPoint shift{o.x - f.left, o.y - f.top};
      view::Offset(n->m_Frame, shift.x, shift.y);
      view_->eq_draw_object(n);
      view::Offset(n->m_Frame, -shift.x, -shift.y);
      view_.reset();
      Leaf leaf{n, BigOperatorSlot(n), std::vector<bool>(static_cast<std::size_t>(width_) * height_),
                HRect{width_, height_, -1, -1}};
      for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
          const RGBColor c = picture.GetPixel(x, y);
          if (std::min({c.red >> 8, c.green >> 8, c.blue >> 8}) >= kInkThreshold) continue;
          leaf.ink[static_cast<std::size_t>(y) * width_ + x] = true;
          leaf.box = HRect{std::min(leaf.box.left, x), std::min(leaf.box.top, y), std::max(leaf.box.right, x),
                           std::max(leaf.box.bottom, y)};
        }
      if (leaf.box.right >= 0) leaves.push_back(std::move(leaf));
    }
    return leaves;
  }

  // The smallest distance (in whole pixels, the larger of the two axes) between
  // an ink pixel of `a` and one of `b`, searched up to `limit`.
  int InkDistance(const Leaf& a, const Leaf& b, int limit) const {
    if (b.box.left - a.box.right > limit || a.box.left - b.box.right > limit || b.box.top - a.box.bottom > limit ||
        a.box.top - b.box.bottom > limit)
      return limit + 1;
    int best = limit + 1;
    for (int y = a.box.top; y <= a.box.bottom; ++y)
      for (int x = a.box.left; x <= a.box.right; ++x) {
        if (!a.ink[static_cast<std::size_t>(y) * width_ + x]) continue;
        for (int dy = -limit; dy <= limit; ++dy)
          for (int dx = -limit; dx <= limit; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
            if (b.ink[static_cast<std::size_t>(py) * width_ + px])
              best = std::min(best, std::max(std::abs(dx), std::abs(dy)));
          }
      }
    return best;
  }

  int width_ = 0, height_ = 0;
};

std::string Describe(const CEq* n) {
  std::ostringstream s;
  s << "kind " << n->m_Type << "/" << n->m_SubType << " code " << n->m_Code;
  return s.str();
}

struct Formula {
  const char* name;
  std::string text;
  std::int16_t sumDesign = 0;  // 0: as the text says
  std::int16_t intDesign = 0;
};

std::string Example(const char* file) { return Slurp(fs::path(VORNE_SOURCE_DIR) / "examples" / file); }

// An example with its template kind replaced, as Format > Limits Position does.
std::string Swapped(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::vector<Formula> Formulas() {
  const std::string integral = Example("04-integral.qxf");
  const std::string sum = Example("03-sum-with-limits.qxf");
  // sum_{i=1}^n i = x, and A = union_{k=1}^n B_k, in the settings a new equation starts with.
  const std::string sumOfI =
      EquationText("\\T(37,0){\\B{\\C(i)}\\B{\\C(i)\\S(187)\\C(1)}\\B{\\C(n)}\\L(450,1)}\\S(187)\\C(x)");
  const std::string bigUnion = EquationText(
      "\\C(A)\\S(187)\\T(37,0){\\B{\\C(B)\\T(16){\\B{\\C(k)}}}\\B{\\C(k)\\S(187)\\C(1)}\\B{\\C(n)}\\L(86,1)}");
  const std::string integralBeside =
      EquationText("\\T(32,0){\\B{\\C(f)\\C(\\()\\C(x)\\C(\\))\\C(dx)}\\B{\\C(0)}\\B{\\C(1)}\\I(0,1)}\\S(187)\\C(1)");
  const std::string integralCentred =
      EquationText("\\T(34,0){\\B{\\C(f)\\C(\\()\\C(x)\\C(\\))\\C(dx)}\\B{\\S(291)\\S(227)}\\B{\\S(227)}\\I(0,1)}");
  // The sign grown to a fraction's height, as Format > Variable-Size Integral draws it.
  const std::string variableIntegral =
      EquationText("\\T(32,0){\\B{\\T(6){\\B{\\C(1)}\\B{\\C(x)}\\V(23)}\\C(dx)}\\B{\\C(0)}\\B{\\C(1)}\\V(1,1)}");
  return {
      {"integral with limits beside", integral},
      {"variable-size integral, first design", variableIntegral, 0, 1},
      {"variable-size integral, third design", variableIntegral, 0, 3},
      {"sum with limits beside", sum},
      {"sum with limits centred", Swapped(sum, "\\T(37,0)", "\\T(39,0)")},
      {"integral with limits centred", Swapped(integral, "\\T(32,0)", "\\T(34,0)")},
      {"sum of i, first design", sumOfI, 1},
      {"sum of i, second design", sumOfI, 2},
      {"sum of i centred, second design", Swapped(sumOfI, "\\T(37,0)", "\\T(39,0)"), 2},
      {"union with limits", bigUnion},
      {"integral beside, first design", integralBeside, 0, 1},
      {"integral beside, second design", integralBeside, 0, 2},
      {"integral beside, third design", integralBeside, 0, 3},
      {"integral centred, first design", integralCentred, 0, 1},
      {"integral centred, third design", integralCentred, 0, 3},
  };
}

TEST_F(InkClearance, GlyphsOfBigOperatorsLimitsAndNeighboursStandApart) {
  for (const Formula& formula : Formulas())
    for (short rate : {100, 300, 400, 800}) {
      const std::vector<Leaf> leaves = DrawLeaves(formula.text, rate, formula.sumDesign, formula.intDesign);
      ASSERT_GE(leaves.size(), 3u) << formula.name;
      for (std::size_t i = 0; i < leaves.size(); ++i)
        for (std::size_t j = i + 1; j < leaves.size(); ++j) {
          // Neighbours in one row are spaced by the row's own rules; here the
          // symbol and its limits meet each other and everything around them.
          const Leaf &a = leaves[i], &b = leaves[j];
          if (a.slot == b.slot || !(IsLimitOrSymbol(a.slot) || IsLimitOrSymbol(b.slot))) continue;
          const int clearance = ClearancePixels(a, b, rate);
          const int d = InkDistance(a, b, clearance);
          EXPECT_GE(d, clearance) << formula.name << " at " << rate << " %: " << Describe(a.node) << " and "
                                  << Describe(b.node) << " are " << d << " px apart";
        }
    }
}

}  // namespace
}  // namespace vorne::test
