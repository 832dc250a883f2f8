// The summation and integral designs belong to each equation: laying out and
// drawing one equation leaves nothing behind that changes how a later one on
// the same thread is laid out or drawn.
#include "app/picture/EquationPicture.h"
#include "app/tests/ViewTestSupport.h"
#include "model/EqTables.h"
#include "platform/gfx/CairoCanvas.h"

#include <optional>

namespace vorne::test {
namespace {

// A summation drawn as a plain symbol, with limits beside it, and a
// summation drawn by a big-operator template.
constexpr const char* kSumSymbol =
    "\\C(C)\\T(27){\\B{\\S[,,,,,,17.4,1,,](450)}\\B{\\C(i)\\S(187)\\C(1)}\\B{\\C(l)}}\\C(x)";
constexpr const char* kSumTemplate = "\\T(39,0){\\B{\\C(f)}\\B{\\C(k)}\\B{\\C(n)}\\L(450,1)}";
constexpr const char* kIntegralSymbol = "\\S(228)\\C(x)\\C(d)\\C(x)";
constexpr const char* kIntegralTemplate = "\\T(30,0){\\B{\\C(f)}\\I(0,1)}";

// The second sum design and the third integral design, neither the table's own sign.
constexpr std::int16_t kOtherSumDesign = 2;
constexpr std::int16_t kOtherIntegralDesign = 3;

class SymbolDesigns : public ViewTest {
 protected:
  // The pixels of the equation of `content` in the given designs, as a bitmap file has them.
  raster::RasterImage Picture(const std::string& content, std::int16_t sumDesign, std::int16_t integralDesign) {
    CairoCanvas pane(10, 10);
    CEqView& v = Load(content, 100, &pane);
    v.m_Eqn->m_SumSymbolIdx = sumDesign;
    v.m_Eqn->m_IntSymbolIdx = integralDesign;
    picture::PictureOptions options;
    options.resolutionDpi = 144;
    std::string error;
    std::optional<picture::EquationPicture> made =
        picture::eq_make_pictureForCAndP(*v.m_Eqn, nullptr, options, error, picture::PictureParts::kPixelsOnly);
    EXPECT_TRUE(made) << error;
    return made ? made->pixels : raster::RasterImage{};
  }

  static void ExpectSame(const raster::RasterImage& a, const raster::RasterImage& b, const std::string& what) {
    EXPECT_EQ(a.width, b.width) << what;
    EXPECT_EQ(a.height, b.height) << what;
    EXPECT_TRUE(a.rgb == b.rgb) << what;
  }
};

TEST_F(SymbolDesigns, AnEquationDrawsAsItDidAloneAfterOthersWithTheirOwnDesigns) {
  struct Case {
    const char* name;
    const char* before;
    std::int16_t beforeSum, beforeIntegral;
    const char* content;
  };
  const Case cases[] = {
      {"sum symbol after a sum template", kSumTemplate, kOtherSumDesign, 1, kSumSymbol},
      {"sum symbol after itself", kSumSymbol, kOtherSumDesign, 1, kSumSymbol},
      {"sum template after a sum template", kSumTemplate, kOtherSumDesign, 1, kSumTemplate},
      {"integral symbol after an integral template", kIntegralTemplate, 1, kOtherIntegralDesign, kIntegralSymbol},
  };
  for (const Case& c : cases) {
    // Fresh table rows first, then the same equation after another.
    const raster::RasterImage alone = Picture(c.content, 1, 1);
    ASSERT_FALSE(alone.Empty()) << c.name;
    Picture(c.before, c.beforeSum, c.beforeIntegral);
    ExpectSame(Picture(c.content, 1, 1), alone, c.name);
  }
}

TEST_F(SymbolDesigns, ASumSymbolIsMeasuredInTheGlyphItIsDrawnWith) {
  const std::uint32_t ownGlyph = CEqn::eq_get_symbol(kRowSum)->m_Glyph;
  const raster::RasterImage first = Picture(kSumSymbol, kOtherSumDesign, 1);
  const raster::RasterImage again = Picture(kSumSymbol, kOtherSumDesign, 1);
  ExpectSame(again, first, "the same equation drawn twice");
  // The equation's design is measured; the shared row keeps its own sign.
  CEq* sum = Find(eqn_->m_Root, EQ_CHAR, EQCHAR_SYMBOL);
  ASSERT_NE(sum, nullptr);
  EXPECT_EQ(sum->m_CharInfo.m_CharCode, CEqn::m_SumSymbolTbl[kOtherSumDesign - 1].m_Glyph);
  EXPECT_EQ(CEqn::eq_get_symbol(kRowSum)->m_Glyph, ownGlyph);
}

}  // namespace
}  // namespace vorne::test
