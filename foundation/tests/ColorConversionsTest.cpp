/*
 * Checks the 16-bit colour conversions against exact values, with 65535 as full scale. Tables of
 * inputs and expected outputs drive RGB to CMYK and CMYK to RGB; the remaining tests cover
 * conversion in place, null pointers, the round trip and the gray weights. Black is expected to be
 * what the largest RGB component lacks of full scale. On the way back each component is full scale
 * less its ink and black, and never below zero.
 */
#include "foundation/ColorConversions.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Values = std::array<std::uint16_t, kColorValueCount>;

struct RgbToCmykCase {
  Values rgb;
  Values cmyk;
};

TEST(ColorConversions, RgbToCmyk) {
  const RgbToCmykCase cases[] = {
      {{65535, 0, 0, 0}, {0, 65535, 65535, 0}},
      {{0, 0, 0, 0}, {0, 0, 0, 65535}},
      {{32768, 32768, 32768, 0}, {0, 0, 0, 32767}},
      {{65535, 65535, 65535, 0}, {0, 0, 0, 0}},
      {{0, 65535, 65535, 0}, {65535, 0, 0, 0}},
      // The fourth input value is not a colour component.
      {{65535, 65535, 0, 1234}, {0, 0, 65535, 0}},
  };
  for (const auto& c : cases) {
    // No expected record holds a 9, so a value the conversion leaves unwritten, the fourth
    // included, fails the comparison.
    Values out{9, 9, 9, 9};
    ConvertRGBtoCMYK(c.rgb.data(), out.data());
    EXPECT_EQ(out, c.cmyk) << c.rgb[0] << "," << c.rgb[1] << "," << c.rgb[2];
  }
}

struct CmykToRgbCase {
  Values cmyk;
  Values rgb;
};

TEST(ColorConversions, CmykToRgb) {
  const CmykToRgbCase cases[] = {
      {{0, 65535, 65535, 0}, {65535, 0, 0, 0}},
      {{0, 0, 0, 65535}, {0, 0, 0, 0}},
      {{0, 0, 0, 0}, {65535, 65535, 65535, 0}},
      {{0, 0, 0, 49152}, {16383, 16383, 16383, 0}},
      // Any C + K of full scale or more leaves no red.
      {{40000, 0, 0, 25535}, {0, 40000, 40000, 0}},
      {{65535, 0, 0, 65535}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Values out{9, 9, 9, 9};
    ConvertCMYKtoRGB(c.cmyk.data(), out.data());
    EXPECT_EQ(out, c.rgb) << c.cmyk[0] << "," << c.cmyk[1] << "," << c.cmyk[2] << "," << c.cmyk[3];
  }
}

TEST(ColorConversions, SameRecordInAndOutAndNullPointers) {
  Values v{65535, 0, 0, 0};
  ConvertRGBtoCMYK(v.data(), v.data());
  EXPECT_EQ(v, (Values{0, 65535, 65535, 0}));
  ConvertCMYKtoRGB(v.data(), v.data());
  EXPECT_EQ(v, (Values{65535, 0, 0, 0}));
  // With a null on either side the other record must stay as it was.
  ConvertRGBtoCMYK(nullptr, v.data());
  ConvertCMYKtoRGB(v.data(), nullptr);
  EXPECT_EQ(v, (Values{65535, 0, 0, 0}));
}

TEST(ColorConversions, RoundTripOfEveryWholeRgbStepStaysWithinOneStep) {
  for (int level = 0; level <= 255; ++level) {
    // Multiplying by 257 spreads a byte over 16 bits: 0 stays 0 and 255 becomes 65535.
    const std::uint16_t v = static_cast<std::uint16_t>(level * 257);
    Values rgb{v, static_cast<std::uint16_t>(65535 - v), v, 0}, cmyk{}, back{};
    ConvertRGBtoCMYK(rgb.data(), cmyk.data());
    ConvertCMYKtoRGB(cmyk.data(), back.data());
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], rgb[i], 1) << level;
  }
}

TEST(ColorConversions, GrayWeights) {
  EXPECT_EQ(GrayOfRGB(65535, 65535, 65535), 65535);
  EXPECT_EQ(GrayOfRGB(0, 0, 0), 0);
  // The three rounded weights add up to full scale (19595 + 38469 + 7471 = 65535), so white loses
  // nothing.
  EXPECT_EQ(GrayOfRGB(65535, 0, 0), 19595);  // 0.299 of full scale
  EXPECT_EQ(GrayOfRGB(0, 65535, 0), 38469);
  EXPECT_EQ(GrayOfRGB(0, 0, 65535), 7471);
}

}  // namespace
