#include "platform/clip/Scrap.h"
#include "platform/text/MacRoman.h"
#include "platform/text/Numbers.h"
#include "platform/url/UrlOpener.h"

#include <gtest/gtest.h>

namespace vorne {
namespace {

TEST(MacRoman, TableAndUtf8) {
  EXPECT_EQ(MacRomanToUnicode(0xDB), 0x20AC);
  EXPECT_EQ(MacRomanToUnicode(0xBD), 0x03A9);
  EXPECT_EQ(MacRomanToUnicode(0xF0), 0xF8FF);
  EXPECT_EQ(MacRomanToUnicode('A'), 'A');
  for (int b = 128; b < 256; ++b) EXPECT_EQ(UnicodeToMacRoman(MacRomanToUnicode(std::uint8_t(b))), b);
  EXPECT_EQ(UnicodeToMacRoman(0x0100), 0);
  EXPECT_EQ(MacRomanToUtf8("a\xDB\xBD"), "a\u20AC\u03A9");
  EXPECT_EQ(Utf8ToMacRoman("a\u20AC\u03A9\u0100"), "a\xDB\xBD?");
  EXPECT_EQ(Utf8ToMacRoman("\xC3"), "?") << "cut sequence";
  EXPECT_EQ(Utf8ToMacRoman("\xC0\x80x"), "?x") << "overlong form";
  EXPECT_EQ(Utf8ToMacRoman("\xED\xA0\x80"), "?") << "surrogate";
}

TEST(Numbers, LocaleFree) {
  EXPECT_EQ(FormatDouble(1.5), "1.5");
  EXPECT_EQ(FormatDouble(-0.25), "-0.25");
  EXPECT_EQ(FormatFixed(1.5, 2), "1.50");
  EXPECT_EQ(FormatInt(-42), "-42");
  EXPECT_EQ(ParseDouble("2.5"), 2.5);
  EXPECT_EQ(ParseDouble("+3"), 3.0);
  EXPECT_EQ(ParseDouble("2,5"), std::nullopt);
  EXPECT_EQ(ParseDouble(""), std::nullopt);
  EXPECT_EQ(ParseDouble("1e400"), std::nullopt);
  EXPECT_EQ(ParseInt("12x"), std::nullopt);
  EXPECT_EQ(ParseInt("-7"), -7);
  // Two signs are no number, although the digit readers take a minus of their own.
  for (const char* twoSigns : {"+-5", "++5", "+-2.5", "--5", "-+5"}) {
    EXPECT_EQ(ParseDouble(twoSigns), std::nullopt) << twoSigns;
    EXPECT_EQ(ParseInt(twoSigns), std::nullopt) << twoSigns;
  }
}

TEST(UrlOpener, ChecksAndRecords) {
  ScopedRecordingUrlOpener recorder;
  EXPECT_EQ(OpenUrl("https://example.org/q?x=1&y=2"), noErr);
  EXPECT_EQ(OpenUrl("--help"), kUrlRefused);
  EXPECT_EQ(OpenUrl("-x:y"), kUrlRefused);
  EXPECT_EQ(OpenUrl("http://a\nb"), kUrlRefused);
  EXPECT_EQ(OpenUrl("no scheme"), kUrlRefused);
  EXPECT_EQ(OpenUrl("mailto:someone@example.org"), noErr);
  EXPECT_EQ(recorder->opened,
            (std::vector<std::string>{"https://example.org/q?x=1&y=2", "mailto:someone@example.org"}));
  recorder->result = kUrlLaunchFailed;
  EXPECT_EQ(OpenUrl("http://x"), kUrlLaunchFailed);
}

TEST(Scrap, FlavoursByFourCharCode) {
  ScrapRef scrap = nullptr;
  ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
  ClearCurrentScrap();
  const ScrapFlavorType qxfm = FourCharCodeFromText("QXFM");
  EXPECT_EQ(GetScrapFlavorFlags(scrap, qxfm, nullptr), noTypeErr);
  ASSERT_EQ(PutScrapFlavor(scrap, qxfm, 0, 5, "hello"), noErr);
  ScrapFlavorFlags flags = 1;
  EXPECT_EQ(GetScrapFlavorFlags(scrap, qxfm, &flags), noErr);
  long size = 0;
  EXPECT_EQ(GetScrapFlavorSize(scrap, qxfm, &size), noErr);
  EXPECT_EQ(size, 5);
  char out[3];
  size = 3;
  EXPECT_EQ(GetScrapFlavorData(scrap, qxfm, &size, out), noErr);
  EXPECT_EQ(size, 3);
  EXPECT_EQ(std::string(out, 3), "hel");
  EXPECT_EQ(PutScrapFlavor(scrap, qxfm, 0, -1, "x"), paramErr);
  ClearCurrentScrap();
  EXPECT_EQ(GetScrapFlavorSize(scrap, qxfm, &size), noTypeErr);
}

}  // namespace
}  // namespace vorne
