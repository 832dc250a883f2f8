// The query service's address: tidying and percent-encoding of the query
// text, and the export function that builds it from an equation.
#include <gtest/gtest.h>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/tests/QxfReaderTestText.h"
#include "MathMLConvert/wolframalpha/QueryUrl.h"

namespace {

const std::string kPrefix = "https://www.wolframalpha.com/input/?i=";

TEST(QueryUrl, EncodesEveryByteButLettersAndDigits) {
  const struct {
    const char* text;
    const char* query;
  } cases[] = {
      {"sqrt( x )", "sqrt%28x%29"},
      {" x +1", "x+%2B1"},
      {"{{1,2},{3,4}}", "%7B%7B1%2C2%7D%2C%7B3%2C4%7D%7D"},
      {"\\[Infinity]", "%5C%5BInfinity%5D"},
      {"a & b # c", "a+%26+b+%23+c"},
      {"x-y.z_w~", "x%2Dy%2Ez%5Fw%7E"},
      {"caf\xC3\xA9", "caf%C3%A9"},
      {"a\tb\nc\x7F", "a%09b%0Ac%7F"},
      {"f( ( x ) )", "f%28%28x%29%29"},
  };
  for (const auto& c : cases) EXPECT_EQ(WolframAlphaQueryUrl(c.text), kPrefix + c.query) << c.text;
  EXPECT_EQ(WolframAlphaQueryUrl(std::string("a\0b", 3)), kPrefix + "a%00b");
}

TEST(QueryUrl, NothingToAskGivesNoAddress) {
  EXPECT_EQ(WolframAlphaQueryUrl(""), "");
  EXPECT_EQ(WolframAlphaQueryUrl("   "), "");
}

TEST(QueryUrl, BuiltFromTheEquation) {
  std::string url;
  ASSERT_TRUE(ExportToWolframAlphaUTL(QxfText("\\B{\\T(11){\\B{\\C(x)}}}"), url, {}));
  EXPECT_EQ(url, kPrefix + "sqrt%28x%29");
}

TEST(QueryUrl, EmptyQueryLeavesTheAddressAlone) {
  std::string url;
  ASSERT_TRUE(ExportToWolframAlphaUTL(QxfText("\\B{\\SP(2)}"), url, {}));
  EXPECT_EQ(url, "");
}

TEST(QueryUrl, FailedConversionLeavesTheAddressAlone) {
  std::string url = "unchanged";
  EXPECT_FALSE(ExportToWolframAlphaUTL("not an equation", url, {}));
  EXPECT_EQ(url, "unchanged");
}

}  // namespace
