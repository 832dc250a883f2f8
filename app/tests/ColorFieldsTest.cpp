#include "app/toolwindows/ColorFields.h"
#include "app/tests/ColorTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vorne::toolwindows {
namespace {

using test::Colour;

TEST(ColorFields, FieldTextsPerModel) {
  const struct {
    COLOR_UNIT colour;
    ColorFieldTexts texts;
  } cases[] = {
      {Colour(kColorModelRGB, 65535, 32896, 0), {"255", "128", "0", ""}},
      {Colour(kColorModelCMYK, 0, 65535, 32768, 6554), {"0", "100", "50", "10"}},
      {Colour(kColorModelGray, 16383), {"75", "25", "", ""}},
      {Colour(kColorModelHexRGB, 0, 65535, 65535), {"00", "FF", "FF", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(FieldTextsOf(c.colour), c.texts) << c.colour.model;
}

struct ReadCase {
  std::int16_t model;
  ColorFieldTexts typed;
  bool spot;
  std::uint16_t values[4];
  std::uint16_t screen[3];
  ColorFieldTexts shown;  // after reading: clamped values shown
  bool clamped;
};

TEST(ColorFields, ReadingFieldsClampsInsteadOfWrapping) {
  const ReadCase cases[] = {
      {kColorModelRGB,
       {"255", "0", "128", ""},
       false,
       {65535, 0, 32896, 0},
       {65535, 0, 32896},
       {"255", "0", "128", ""},
       false},
      {kColorModelRGB,
       {"256", "-1", "1000", ""},
       false,
       {65535, 0, 65535, 0},
       {65535, 0, 65535},
       {"255", "0", "255", ""},
       true},
      {kColorModelRGB, {"x", "", "7", ""}, false, {0, 0, 1799, 0}, {0, 0, 1799}, {"0", "0", "7", ""}, true},
      {kColorModelCMYK,
       {"0", "100", "100", "0"},
       false,
       {0, 65535, 65535, 0},
       {65535, 0, 0},
       {"0", "100", "100", "0"},
       false},
      {kColorModelCMYK,
       {"150", "-5", "50.5", "0"},
       true,
       {65535, 0, 33095, 0},
       {0, 65535, 32440},
       {"100", "0", "50.5", "0"},
       true},
      {kColorModelGray, {"50", "", "", ""}, false, {32768, 0, 0, 0}, {32768, 32768, 32768}, {"50", "", "", ""}, false},
      {kColorModelGray, {"101", "", "", ""}, false, {0, 0, 0, 0}, {0, 0, 0}, {"100", "", "", ""}, true},
      {kColorModelGray, {"-3", "", "", ""}, false, {65535, 0, 0, 0}, {65535, 65535, 65535}, {"0", "", "", ""}, true},
      {kColorModelHexRGB,
       {"ff", "80", "00", ""},
       false,
       {65535, 32896, 0, 0},
       {65535, 32896, 0},
       {"ff", "80", "00", ""},
       false},
      {kColorModelHexRGB, {"1FF", "G0", "0", ""}, false, {65535, 0, 0, 0}, {65535, 0, 0}, {"FF", "00", "0", ""}, true},
  };
  for (const auto& c : cases) {
    ColorControls controls;
    controls.model = c.model;
    controls.fields = c.typed;
    controls.spot = c.spot;
    COLOR_UNIT colour = Colour(kColorModelRGB, 1, 2, 3, 4);
    EXPECT_EQ(ReadColorControls(controls, colour), c.clamped) << c.model << " " << c.typed[0];
    EXPECT_EQ(colour.model, c.model);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(colour.value[i], c.values[i]) << c.model << " " << c.typed[0] << " " << i;
    EXPECT_EQ(colour.red, c.screen[0]) << c.model << " " << c.typed[0];
    EXPECT_EQ(colour.green, c.screen[1]) << c.model << " " << c.typed[0];
    EXPECT_EQ(colour.blue, c.screen[2]) << c.model << " " << c.typed[0];
    EXPECT_EQ(controls.fields, c.shown) << c.model << " " << c.typed[0];
    const std::int16_t kind = c.model == kColorModelGray ? kColorKindNone : c.spot ? kColorKindSpot : kColorKindProcess;
    EXPECT_EQ(colour.kind, kind);
  }
}

TEST(ColorFields, OverprintFollowsTheButtonsExceptForGray) {
  const struct {
    std::int16_t model, button, stored;
  } cases[] = {
      {kColorModelRGB, kOverprintOn, kOverprintOn},
      {kColorModelCMYK, kOverprintOff, kOverprintOff},
      {kColorModelHexRGB, 7, kOverprintAutomatic},
      {kColorModelGray, kOverprintOn, kOverprintAutomatic},
  };
  for (const auto& c : cases) {
    ColorControls controls;
    controls.model = c.model;
    controls.fields = {"1", "1", "1", "1"};
    controls.overprint = c.button;
    COLOR_UNIT colour{};
    ReadColorControls(controls, colour);
    EXPECT_EQ(colour.entryMode, c.stored) << c.model;
  }
}

TEST(ColorFields, ModelChanges) {
  COLOR_UNIT red = Colour(kColorModelRGB, 65535, 0, 0);
  red.red = 65535;
  ASSERT_TRUE(ChangeColorModel(red, kColorModelCMYK));
  EXPECT_EQ(FieldTextsOf(red), (ColorFieldTexts{"0", "100", "100", "0"}));
  ASSERT_TRUE(ChangeColorModel(red, kColorModelRGB));
  EXPECT_EQ(FieldTextsOf(red), (ColorFieldTexts{"255", "0", "0", ""}));
  EXPECT_EQ(red.red, 65535);
  EXPECT_EQ(red.green, 0);

  COLOR_UNIT gray = Colour(kColorModelGray, 16383);
  ASSERT_TRUE(ChangeColorModel(gray, kColorModelCMYK));
  EXPECT_EQ(gray.value[0], 0);
  EXPECT_EQ(gray.value[1], 0);
  EXPECT_EQ(gray.value[2], 0);
  EXPECT_EQ(gray.value[3], 49152);
  EXPECT_EQ(gray.red, 16383);

  const struct {
    COLOR_UNIT from;
    std::int16_t to;
    std::uint16_t values[4];
    std::uint16_t screen;  // red component
  } cases[] = {
      {Colour(kColorModelGray, 1000), kColorModelRGB, {1000, 1000, 1000, 0}, 1000},
      {Colour(kColorModelGray, 1000), kColorModelHexRGB, {1000, 1000, 1000, 0}, 1000},
      {Colour(kColorModelRGB, 65535, 0, 0), kColorModelGray, {19595, 0, 0, 0}, 19595},
      {Colour(kColorModelCMYK, 0, 0, 0, 65535), kColorModelGray, {0, 0, 0, 0}, 0},
      {Colour(kColorModelCMYK, 65535, 0, 0, 0), kColorModelHexRGB, {0, 65535, 65535, 0}, 0},
      {Colour(kColorModelHexRGB, 0, 0, 0), kColorModelCMYK, {0, 0, 0, 65535}, 7},
  };
  for (const auto& c : cases) {
    COLOR_UNIT colour = c.from;
    colour.red = 7;
    ASSERT_TRUE(ChangeColorModel(colour, c.to));
    EXPECT_EQ(colour.model, c.to);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(colour.value[i], c.values[i]) << c.from.model << "->" << c.to << " " << i;
    EXPECT_EQ(colour.red, c.screen) << c.from.model << "->" << c.to;
  }

  COLOR_UNIT odd = Colour(9, 1, 2, 3);
  EXPECT_FALSE(ChangeColorModel(odd, kColorModelRGB));
  EXPECT_FALSE(ChangeColorModel(red, 0));
  EXPECT_EQ(odd.value[0], 1);
}

int RedIndex() {
  for (int i = 0; i < kWebColorCount; ++i)
    if (std::strcmp(WebColorTable[i].name, "Red") == 0) return i;
  return -1;
}

TEST(ColorFields, AutomaticNames) {
  const struct {
    std::int16_t model;
    ColorFieldTexts fields;
    bool spot;
    int webItem;
    const char* name;
  } cases[] = {
      {kColorModelRGB, {"255", "0", "12", ""}, false, 1, "R=255 G=0 B=12"},
      {kColorModelRGB, {"255", "0", "12", ""}, true, 1, "Spot R=255 G=0 B=12"},
      {kColorModelCMYK, {"0", "12.6", "100", "0"}, false, 1, "C=0 M=13 Y=100 K=0"},
      {kColorModelCMYK, {"0", "0", "0", "100"}, true, 1, "Spot C=0 M=0 Y=0 K=100"},
      {kColorModelGray, {"49.6", "", "", ""}, false, 1, "Gray=50"},
      {kColorModelHexRGB, {"FF", "0", "0", ""}, false, 1, "Web #FF0000"},
      {kColorModelHexRGB, {"FF", "0", "0", ""}, true, 1, "Web #FF0000-Spot"},
      {kColorModelHexRGB, {"FF", "0", "0", ""}, false, kFirstWebColorItem + RedIndex(), "Web #FF0000 Red"},
      {kColorModelHexRGB, {"1FF", "0", "0", ""}, false, 2, "Web #FF0000"},
  };
  for (const auto& c : cases) {
    ColorControls controls;
    controls.model = c.model;
    controls.fields = c.fields;
    controls.spot = c.spot;
    controls.webItem = c.webItem;
    EXPECT_EQ(GenerateColorName(controls), c.name);
  }
}

TEST(ColorFields, NameChecks) {
  const std::string forty(40, 'x');
  const struct {
    std::string typed;
    std::string stored;
    bool replaced, shortened;
  } cases[] = {
      {"a(b)", "a b ", true, false},
      {"Deep Blue", "Deep Blue", false, false},
      {"x,y[z]\\{w}\t", "x y z   w  ", true, false},
      {forty, std::string(32, 'x'), false, true},
      {"Gr\xC3\xBCn", "Gr\x9Fn", false, false},  // ü in Mac OS Roman
      // Two-byte characters are never split: 15 of them fill 30 bytes, the 16th fits, the 17th does not.
      {std::string(3, 'a') +
           [] {
             std::string s;
             for (int i = 0; i < 16; ++i) s += "\xE8\x89\xB2";  // 色
             return s;
           }(),
       "", false, true},
  };
  for (const auto& c : cases) {
    const CheckedColorName checked = CheckColorName(c.typed);
    if (!c.stored.empty()) {
      EXPECT_EQ(checked.bytes, c.stored) << c.typed;
    }
    EXPECT_LE(checked.bytes.size(), kColorNameMaxBytes);
    EXPECT_EQ(checked.replaced, c.replaced) << c.typed;
    EXPECT_EQ(checked.shortened, c.shortened) << c.typed;
  }
  const CheckedColorName japanese = CheckColorName("aaa" + std::string(48, '\0').replace(0, 48, [] {
    std::string s;
    for (int i = 0; i < 16; ++i) s += "\xE8\x89\xB2";
    return s;
  }()));
  EXPECT_EQ(japanese.bytes.size(), 31u);  // three letters and fourteen whole characters
  COLOR_UNIT c{};
  SetColorName(c, japanese.bytes);
  EXPECT_EQ(ColorNameText(c).substr(0, 6), "aaa\xE8\x89\xB2");
}

TEST(ColorFields, WebMatching) {
  COLOR_UNIT aqua = Colour(kColorModelHexRGB, 0, 65535, 65535);
  aqua.red = 0, aqua.green = 65535, aqua.blue = 65535;
  const WebColorMatch m = MatchWebColor(aqua);
  ASSERT_EQ(m.shownItem, kFirstWebColorItem + 2);
  EXPECT_STREQ(WebColorTable[m.shownItem - kFirstWebColorItem].name, "Aqua");
  ASSERT_NE(m.secondItem, 0);
  EXPECT_STREQ(WebColorTable[m.secondItem - kFirstWebColorItem].name, "Cyan");

  COLOR_UNIT odd = Colour(kColorModelHexRGB, 0);
  odd.red = 257, odd.green = 514, odd.blue = 771;
  EXPECT_EQ(MatchWebColor(odd).shownItem, 1);
  EXPECT_EQ(MatchWebColor(odd).secondItem, 0);
}

}  // namespace
}  // namespace vorne::toolwindows
