/*
 * Checks a font record against a text port: measuring must leave the port alone, setting a font
 * must change it, and reading the current style must take values from it. The fixture makes port_
 * current before a test and puts the earlier port back afterwards, so a test can set up or inspect
 * port_.text directly and see just what a call read or wrote. Copying, comparing and the tests on
 * font names work on the record itself.
 */
#include "foundation/HFontInfo.h"
#include "platform/fonts/FontMeasure.h"
#include "platform/fonts/TextPort.h"
#include "platform/tests/MissingTool.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vorne::CurrentTextPort;
using vorne::FontRegistry;
using vorne::TextState;

// Every test works on a port of its own, set to a known text state.
class FontInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The earlier port is kept for TearDown, because port_ goes away with the fixture and must not
    // stay current after it.
    previous_ = vorne::SetCurrentTextPort(&port_);
    // No test measures with this family, face or size, so a measurement that left its own settings
    // behind would show in the comparison.
    port_.text = TextState{Family("QXa Greek"), 0x04, 17, 3};
  }
  void TearDown() override { vorne::SetCurrentTextPort(previous_); }
  static vorne::FontFamily Family(const char* name) { return FontRegistry::Instance().FamilyFromName(name); }
  static std::string Name(const HString& s) { return s.is_empty() ? "" : std::string(s.text(), s.length()); }
  vorne::TextPort port_;
  vorne::TextPort* previous_ = nullptr;
};

TEST_F(FontInfoTest, MeasuringLeavesThePortAsItWas) {
  const TextState before = port_.text;
  HFontInfo info;
  info.m_FontName = "QXa Century";
  info.m_Face = kFaceBold;
  info.m_PointSize = 24;
  info.get_font_info();
  EXPECT_EQ(port_.text, before);
  // This overload also stores its arguments in the record: family, face and 30 points replace the
  // "QXa Century", bold and 24 set above.
  info.get_font_info(Family("QXa Arrow"), kFaceItalic, 30);
  EXPECT_EQ(port_.text, before);
  EXPECT_EQ(info.m_PointSize, 30);
  EXPECT_EQ(Name(info.m_FontName), "QXa Arrow");
}

TEST_F(FontInfoTest, MetricsAreThoseOfTheFontAtItsSize) {
  HFontInfo info;
  info.m_FontName = "QXa Century";
  info.m_PointSize = 40;
  info.get_font_info();
  // At 40 points that is 0.8 x 40 = 32, and 0.2 x 40 = 8 for the other two.
  EXPECT_EQ(info.m_Ascent, 32);  // the generated fonts: ascent 0.8 em, descent and leading 0.2 em
  EXPECT_EQ(info.m_Descent, 8);
  EXPECT_EQ(info.m_Leading, 8);
  EXPECT_GT(info.m_WidMax, 0);
}

TEST_F(FontInfoTest, SetFontExpandsABoldOpenTypeFamilyToItsFullName) {
  HFontInfo info;
  // The length byte 0x0B counts the eleven characters of the name. Bold moves into the full name,
  // so the port's face ends as 0, and 12.9 is cut to 12, not rounded to 13.
  info.set_font(reinterpret_cast<const unsigned char*>("\x0BQXa Century"), kFaceBold, 12.9f);
  EXPECT_EQ(port_.text.family, Family("QXa Century Bold"));
  EXPECT_EQ(port_.text.face, 0);
  EXPECT_EQ(port_.text.size, 12);
  EXPECT_EQ(port_.text.mode, vorne::kTextModeSourceOr);
  EXPECT_EQ(Name(info.m_FontName), "QXa Century");  // the object keeps family and face
  EXPECT_EQ(info.m_Face, kFaceBold);
  // A face the font list has no name for stays a face of the family.
  info.set_font(reinterpret_cast<const unsigned char*>("\x09QXa Arrow"), kFaceBold, 0);
  EXPECT_EQ(port_.text.family, Family("QXa Arrow"));
  EXPECT_EQ(port_.text.face, kFaceBold);
  EXPECT_EQ(port_.text.size, 12);  // size 0 keeps the stored size
}

TEST_F(FontInfoTest, CopyNormalisesTheNameAndKeepsASizeWhenTheSourceHasNone) {
  HFontInfo src;
  src.m_FontName = "QXa Century";
  src.m_Face = 3;
  src.m_Ascent = 11;
  src.m_Leading = 4;
  HFontInfo dst;
  // src has no size of its own, so the 14 must survive while face, ascent and leading are taken
  // over.
  dst.m_PointSize = 14;
  dst.from_copy(src);
  EXPECT_EQ(dst.m_PointSize, 14);
  EXPECT_EQ(dst.m_Face, 3);
  EXPECT_EQ(dst.m_Ascent, 11);
  EXPECT_EQ(dst.m_Leading, 4);
  EXPECT_EQ(Name(dst.m_FontName), "QXa Century");
  HFontInfo unknown;
  unknown.m_FontName = "Not Installed";
  dst.from_copy(unknown);
  EXPECT_EQ(Name(dst.m_FontName), "");  // the font manager has no name for a missing family
}

TEST_F(FontInfoTest, EqualityIgnoresAnEmptyName) {
  HFontInfo a, b;
  a.m_FontName = "QXa Century";
  a.m_PointSize = b.m_PointSize = 12;
  // Only a has a name at this point, so the names do not count and the equal sizes are enough.
  EXPECT_TRUE(a == b);
  b.m_FontName = "QXa Greek";
  EXPECT_FALSE(a == b);
  b.m_FontName = "QXa Century";
  b.m_Face = 1;
  EXPECT_FALSE(a == b);
}

TEST_F(FontInfoTest, FormatTestsAndFaceFromTheName) {
  struct Case {
    const char* name;
    bool openType;
    short face;
  };
  // clang-format off
  const Case cases[] = {
      {"QXa Century", true, 0},
      {"QXa Century Bold Italic", true, 0x03},
      {"QXa CenturyB Italic", true, 0x02},
      {"No Such Font", false, 0},
      {"", false, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    HFontInfo info;
    info.m_FontName = c.name;
    // The face is read from whole style words: "Bold Italic" gives 0x01 + 0x02 = 0x03, while the B
    // joined to "CenturyB" adds nothing and leaves 0x02.
    EXPECT_EQ(info.is_OpenType_font(), c.openType) << c.name;
    EXPECT_FALSE(info.is_Type1PS_font()) << c.name;
    EXPECT_EQ(info.get_font_face_from_OpenType_name(), c.face) << c.name;
  }
  HFontInfo geneva;  // a TrueType stand-in: plain face never expands
  geneva.m_FontName = "Geneva";
  if (geneva.get_font_num() == vorne::kNoFontFamily) VORNE_SKIP_FOR_MISSING_TOOL("DejaVu Sans not installed");
  EXPECT_TRUE(geneva.is_OpenType_font());
  geneva.set_font();
  EXPECT_EQ(port_.text.family, Family("Geneva"));
}

TEST_F(FontInfoTest, CurrentStyleReadsThePort) {
  HFontInfo info;
  info.m_PointSize = 9;
  // The face has a bit above the low byte and the size is 0, so one read meets both limits.
  port_.text = TextState{Family("QXa Binary"), 0x1F2, 0, 1};
  info.get_current_style();
  EXPECT_EQ(Name(info.m_FontName), "QXa Binary");
  EXPECT_EQ(info.m_Face, 0xF2);    // low 8 bits
  EXPECT_EQ(info.m_PointSize, 9);  // a port size below 1 keeps the stored size
}

}  // namespace
