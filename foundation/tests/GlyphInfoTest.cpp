/*
 * Checks the width, ink box and bearing measured for a character code in a font. Ordinary codes
 * are compared with what FreeType reports for the same font file, while dashes are compared with
 * the other glyphs whose measures they borrow. Most tests go through Measure, which fills in name,
 * size and code and then asks the record to measure itself; the others call the overloads that
 * take these as arguments. The fixture keeps a port of its own current, and a measurement has to
 * leave its text state unchanged.
 */
#include "foundation/HCharInfo.h"
#include "platform/fonts/FontMeasure.h"
#include "platform/fonts/TextPort.h"
#include "platform/tests/MissingTool.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstdlib>

namespace {

using vorne::FontRegistry;
using vorne::TextState;

class GlyphInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = vorne::SetCurrentTextPort(&port_);
    port_.text = TextState{Family("QXa Relation"), 0x02, 31, 2};
  }
  // port_ is destroyed with the fixture, so the earlier port has to be current again by then.
  void TearDown() override { vorne::SetCurrentTextPort(previous_); }
  static short Family(const char* name) { return FontRegistry::Instance().FamilyFromName(name); }
  // Sets no face, so any style has to come from the font name, as in "QXa Greek Italic".
  static HCharInfo Measure(const char* font, std::uint16_t code, short size = 48) {
    HCharInfo info;
    info.m_FontName = font;
    info.m_PointSize = size;
    info.m_CharCode = code;
    info.get_char_info();
    return info;
  }
  vorne::TextPort port_;
  vorne::TextPort* previous_ = nullptr;
};

TEST_F(GlyphInfoTest, AgreesWithFreeTypeReadDirectlyOnTheFile) {
  FT_Library lib;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  for (const char* font : {"QXa Century", "QXa Greek Italic", "QXa Variable2", "QXa VariableA S"}) {
    FT_Face face;
    ASSERT_EQ(FT_New_Face(lib, FontRegistry::Instance().Face(Family(font)).file.c_str(), 0, &face), 0) << font;
    // FreeType takes sizes in 1/64 point. At 72 dots per inch a point is one pixel, so 48 points
    // give 48 pixels to the em and the results compare directly.
    FT_Set_Char_Size(face, 48 * 64, 48 * 64, 72, 72);
    for (int code : {33, 53, 93, 103}) {
      HCharInfo info = Measure(font, static_cast<std::uint16_t>(code));
      FT_UInt index = FT_Get_Char_Index(face, code);
      // Index 0 is the missing glyph, and comparing that would say nothing about the code.
      ASSERT_NE(index, 0u) << font << " " << code;
      // Hinting would move the outline to the pixel grid, and a bitmap would leave no outline for
      // the box below.
      FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
      FT_BBox box;
      FT_Outline_Get_BBox(&face->glyph->outline, &box);
      // The linear advance is a 16.16 fixed-point number, hence 65536, while the outline box is in
      // 1/64 pixel. The ink box is rounded outwards and the bearing to the nearest pixel: an xMin
      // of 100 is 1.56 pixels, giving a left edge of 1 but a bearing of 2.
      EXPECT_EQ(info.m_Width, std::lround(face->glyph->linearHoriAdvance / 65536.0)) << font << " " << code;
      EXPECT_EQ(info.m_GlyphBox.left, std::floor(box.xMin / 64.0)) << font << " " << code;
      // top takes the smaller y, which in FreeType's upward coordinates is the lower edge of the
      // glyph.
      EXPECT_EQ(info.m_GlyphBox.top, std::floor(box.yMin / 64.0)) << font << " " << code;
      EXPECT_EQ(info.m_GlyphBox.right, std::ceil(box.xMax / 64.0)) << font << " " << code;
      EXPECT_EQ(info.m_GlyphBox.bottom, std::ceil(box.yMax / 64.0)) << font << " " << code;
      EXPECT_EQ(info.m_LeftBearing, std::lround(box.xMin / 64.0)) << font << " " << code;
      // The ascender is in font units: 800 in an em of 1000 gives 38.4 at this size, which is
      // stored as 38.
      EXPECT_EQ(info.m_Ascent, std::lround(face->ascender * 48.0 / face->units_per_EM)) << font;
      EXPECT_EQ(info.m_CharCode, code);
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
}

// A dash with a widthFrom letter takes top and bottom from the hyphen, and left and right from
// that letter. In Geneva the two Mac codes are measured as ordinary characters instead.
TEST_F(GlyphInfoTest, DashesTakeTheHyphenHeightAndAnotherGlyphsInk) {
  struct Case {
    const char* font;
    std::uint16_t code;
    char widthFrom;  // 0: measured as the code itself
  };
  // clang-format off
  const Case cases[] = {
      {"QXa Century", kCodeEnDashWide, 'n'}, {"QXa Century", kCodeEmDashWide, 'M'},
      {"QXa Century", kCodeFigureDash, '0'}, {"QXa Century", kCodeMacEnDash, 'n'},
      {"QXa Century", kCodeMacEmDash, 'M'},  {"Geneva", kCodeEmDashWide, 'M'},
      {"Geneva", kCodeMacEnDash, 0},         {"Geneva", kCodeMacEmDash, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Rows for a font that is not installed are passed over, so the remaining rows still run.
    if (Family(c.font) == vorne::kNoFontFamily) continue;
    HCharInfo dash = Measure(c.font, c.code);
    EXPECT_EQ(dash.m_CharCode, c.code);
    if (!c.widthFrom) {
      HCharInfo itself = Measure(c.font, c.code & 0xFF);
      EXPECT_EQ(dash.m_Width, itself.m_Width) << c.font << " " << c.code;
      EXPECT_EQ(dash.m_GlyphBox, itself.m_GlyphBox) << c.font << " " << c.code;
      continue;
    }
    HCharInfo hyphen = Measure(c.font, '-');
    HCharInfo other = Measure(c.font, static_cast<std::uint16_t>(c.widthFrom));
    EXPECT_EQ(dash.m_GlyphBox.top, hyphen.m_GlyphBox.top) << c.font << " " << c.code;
    EXPECT_EQ(dash.m_GlyphBox.bottom, hyphen.m_GlyphBox.bottom) << c.font << " " << c.code;
    EXPECT_EQ(dash.m_GlyphBox.left, other.m_GlyphBox.left) << c.font << " " << c.code;
    EXPECT_EQ(dash.m_GlyphBox.right, other.m_GlyphBox.right) << c.font << " " << c.code;
    // If the other glyph's ink runs from 2 to 26, the dash is 24 wide. The bearing is 0 even where
    // the left edge is not.
    EXPECT_EQ(dash.m_Width, std::abs(other.m_GlyphBox.right - other.m_GlyphBox.left)) << c.font << " " << c.code;
    EXPECT_NE(dash.m_Width, other.m_Width) << "the ink width, not the advance";
    EXPECT_EQ(dash.m_LeftBearing, 0);
  }
}

TEST_F(GlyphInfoTest, WideningOverloadsNeverMeetTheDashRule) {
  HCharInfo info;
  // Where char is signed, 0xD0 is -48 and widens to 0xFFD0, which no longer equals the dash code.
  info.get_char_info(Family("QXa Century"), 0, 48, static_cast<char>(0xD0));
  EXPECT_EQ(info.m_CharCode, 0xFFD0);
  HCharInfo direct = Measure("QXa Century", 0xD0);
  EXPECT_NE(info.m_Width, direct.m_Width);  // the en dash glyph itself, not the stretched hyphen
  HCharInfo byName;
  byName.get_char_info(reinterpret_cast<const unsigned char*>("\x0BQXa Century"), 0, 48, 'A');
  EXPECT_EQ(byName.m_Width, Measure("QXa Century", 'A').m_Width);
}

TEST_F(GlyphInfoTest, EveryMeasureLeavesThePortAsItWas) {
  const TextState before = port_.text;
  HCharInfo info;
  info.m_FontName = "QXa Century";
  info.m_Face = kFaceBold;
  info.m_PointSize = 20;
  // A dash is put together from the measures of other glyphs, so this takes a longer path than a
  // plain letter and must restore the port all the same.
  info.m_CharCode = kCodeEmDashWide;
  info.get_char_info();
  EXPECT_EQ(port_.text, before);
  info.get_char_info(Family("QXa Arrow"), kFaceItalic, 15, '"');
  EXPECT_EQ(port_.text, before);
  info.get_twobyte_info(Family("QXa Century"), 0, 15, 0x82A0);
  EXPECT_EQ(port_.text, before);
  info.get_std_info(vorne::Point{1, 2}, vorne::Point{1, 1}, Family("QXa Binary"), 0, 15, '$');
  EXPECT_EQ(port_.text, before);
}

TEST_F(GlyphInfoTest, ScaledMeasureDoublesAcross) {
  HCharInfo plain, wide;
  plain.get_std_info(vorne::Point{1, 1}, vorne::Point{1, 1}, Family("QXa Century"), 0, 30, 'W');
  wide.get_std_info(vorne::Point{1, 2}, vorne::Point{1, 1}, Family("QXa Century"), 0, 30, 'W');  // h = 2
  // Rounding allows a difference of one: a width of 20.4 is stored as 20, but its double 40.8 as
  // 41 rather than 40.
  EXPECT_NEAR(wide.m_Width, 2 * plain.m_Width, 1);
  EXPECT_NEAR(wide.m_GlyphBox.bottom, plain.m_GlyphBox.bottom, 1);
}

TEST_F(GlyphInfoTest, UnknownFontAndTwoByteCodesMeasureWithoutFailing) {
  HCharInfo unknown = Measure("Nowhere Sans", 'A');
  EXPECT_EQ(unknown.m_Width, Measure("QXa Century", 'A').m_Width);  // the service's substitute
  if (Family("Noto Serif CJK JP") == vorne::kNoFontFamily) VORNE_SKIP_FOR_MISSING_TOOL("Noto CJK not installed");
  HCharInfo kana;
  kana.get_twobyte_info(Family("Noto Serif CJK JP"), 0, 40, 0x82A0);  // hiragana a in Mac Japanese
  // A full-width kana advances by one em, so 40 points give a width of 40.
  EXPECT_EQ(kana.m_Width, 40);
  EXPECT_GT(kana.m_GlyphBox.bottom, 0);
}

}  // namespace
