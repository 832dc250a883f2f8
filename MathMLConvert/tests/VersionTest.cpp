/*
 * Checks how CMlInformation turns version texts into numbers and back, which largest symbol id
 * belongs to a platform and version, and how the information block is written. The first three
 * tests run over tables of cases; the last splits a generated block around its date, which changes
 * from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "MathMLConvert/core/CMlInformation.h"

TEST(MlVersion, NumbersFromVersionTexts) {
  struct Case {
    const char* text;
    int number;
  };
  // The results fit taking the first three digits in order and filling up with zeros: "10.25"
  // gives 102, "9" gives 900, and a text without digits gives 0.
  for (const Case& c : {Case{"9.6J", 960}, Case{"7.2", 720}, Case{"5.4.1", 541}, Case{"10.25", 102}, Case{"9", 900},
                        Case{"v", 0}, Case{"", 0}})
    EXPECT_EQ(CMlInformation::VersionNumberOfText(c.text), c.number) << c.text;
}

TEST(MlVersion, TablesAndThresholds) {
  struct Case {
    int platform;
    int version;
    int maxSymbolId;
  };
  // Neighbouring versions such as 371 and 372 pin where one limit ends and the next begins. A
  // maximum of -1 also stands for a version that SetVersionNumber refuses, such as anything below
  // 440 on platform 1 here.
  for (const Case& c : {Case{0, 199, -1}, Case{0, 200, 530}, Case{0, 371, 538}, Case{0, 372, 672}, Case{0, 500, 675},
                        Case{0, 800, 715}, Case{1, 439, -1}, Case{1, 440, 544}, Case{1, 584, 672}, Case{1, 650, 675},
                        Case{1, 960, 715}, Case{1, 370, -1}}) {
    CMlInformation info;
    EXPECT_EQ(info.SetVersionNumber(c.platform, c.version), c.maxSymbolId != -1) << c.platform << " " << c.version;
    EXPECT_EQ(info.GetMaxSymbolId(), c.maxSymbolId) << c.platform << " " << c.version;
  }
  CMlInformation fromText;
  EXPECT_TRUE(fromText.SetVersion(1, "9.6J"));
  EXPECT_EQ(fromText.GetVersionNumber(), 960);
  EXPECT_EQ(fromText.GetMaxSymbolId(), 715);
  // The text is kept as given, "9.6J", and not rebuilt from 960 as "9.60".
  EXPECT_EQ(fromText.GetVersionText(), "9.6J");
}

TEST(MlVersion, VersionTextsFromNumbers) {
  struct Case {
    int platform;
    int version;
    const char* text;
  };
  for (const Case& c : {Case{0, 370, "3.7.0"}, Case{0, 372, "3.72"}, Case{1, 370, "3.70"}, Case{1, 960, "9.60"},
                        Case{0, 50, "50"}, Case{1, -3, "-3"}}) {
    CMlInformation info;
    // The return value is not checked, because some of these versions are refused, such as 370 on
    // platform 1, and still get a text.
    info.SetVersionNumber(c.platform, c.version);
    EXPECT_EQ(info.GetVersionText(), c.text);
  }
}

TEST(MlVersion, InformationBlock) {
  st_import_param param;
  CMlInformation mac;
  mac.SetVersionNumber(1, 960);
  const std::string block = mac.GenerateQxf(param);
  const std::string head = "\\INFORMATION\n{\n\\CREATOR(Quorvitex QXF converter Mac v9.60)\n\\DATE(";
  const std::string tail = ")\n\\WINLOC(100,100,600,800)\n\\EXPLAIN()\n}\n";
  ASSERT_EQ(block.compare(0, head.size(), head), 0) << block;
  // Without this check the unsigned subtraction for the date's length could wrap around on a short
  // block.
  ASSERT_GT(block.size(), head.size() + tail.size());
  EXPECT_EQ(block.substr(block.size() - tail.size()), tail) << block;
  // month, day, year, hh:mm:ss
  const std::string date = block.substr(head.size(), block.size() - head.size() - tail.size());
  std::string shape;
  // Digits all become 9, so the shape of the date can be compared whatever the day is.
  for (char c : date) shape += (c >= '0' && c <= '9') ? '9' : c;
  EXPECT_TRUE(shape.ends_with(", 9999, 99:99:99")) << date;
  EXPECT_EQ(std::count(date.begin(), date.end(), ','), 3);

  CMlInformation windows;
  windows.SetVersionNumber(0, 370);
  const std::string text = windows.GenerateQxf(param);
  EXPECT_NE(text.find("\\CREATOR(Quorvitex QXF converter Win v3.7.0)\n"), std::string::npos);
  EXPECT_EQ(text.find("WINLOC"), std::string::npos);
  // One line for each of the six parts, the braces included; the Mac block has a seventh for
  // WINLOC.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6);
  EXPECT_EQ(text.find('\r'), std::string::npos);
}
