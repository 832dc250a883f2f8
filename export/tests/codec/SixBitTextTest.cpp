/*
 * Checks the six-bit text codec in its plain form and in its web form, which is wrapped in QXF.
 * and .qxf. A fixed table pins exact characters, and random bytes then have to survive encoding
 * and decoding. The buffer functions return counts and forgive some odd input, while the handle
 * operations return null for text the encoder could not have written, so the two are tested apart.
 * The last test adds compression around the web form.
 */
#include "export/codec/SixBitText.h"

#include "foundation/HMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Copies the bytes out before releasing the handle, so the caller must not use it afterwards. A
// null handle reads as an empty string.
std::string Contents(char** h) {
  std::string s(h ? static_cast<size_t>(get_handle_size(h)) : 0, '\0');
  if (!s.empty()) std::memcpy(s.data(), *h, s.size());
  dispose_handle(h);
  return s;
}

std::string Decode(const std::string& text) {
  // The extra byte leaves room for the closing NUL, and the 0xEE filling makes sure that a zero
  // found there was written by the decoder.
  std::vector<unsigned char> out(text.size() + 1, 0xEE);
  const long n = make8BitData(text.data(), out.data(), static_cast<long>(text.size()));
  EXPECT_EQ(out[static_cast<size_t>(n)], 0) << "decoded bytes end with a NUL";
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n));
}

// Each character is a six-bit value plus '0'. The bytes 61 62 63 of "abc" split into 24, 22, 9 and
// 35, giving H, F, 9 and S. A short last group is filled with zero bits, so "ab" ends in value 8.
TEST(SixBitText, EncodesKnownBytesInBothForms) {
  struct Case {
    std::string bytes, plain, web;
  };
  // clang-format off
  const Case cases[] = {
      {"", "", "QXF..qxf"},
      {"0", "<0", "QXF.(0.qxf"},
      {"ab", "HF8", "QXF.HF8.qxf"},
      {"abc", "HF9S", "QXF.HF9S.qxf"},
      {std::string("\xFF\xFF\xFF"), "oooo", "QXF.oooo.qxf"},
      {std::string(3, '\0'), "0000", "QXF.0000.qxf"},
      // Values 16, 44, 14 and 12: the four mark-up characters.
      {std::string("\x42\xC3\x8C", 3), "@\\><", "QXF.*|)(.qxf"},
      {std::string("\x3B", 1), ">`", "QXF.)`.qxf"},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(SixBitPlainText(c.bytes), c.plain) << c.plain;
    EXPECT_EQ(SixBitWebText(c.bytes), c.web) << c.web;
    const long n = static_cast<long>(c.bytes.size());
    std::string plain(static_cast<size_t>(SixBitPlainLength(n)), '\0');
    EXPECT_EQ(make6BitData(reinterpret_cast<const unsigned char*>(c.bytes.data()), plain.data(), n),
              static_cast<long>(c.plain.size()));
    EXPECT_EQ(plain, c.plain);
    // Eight characters of wrapping and a closing NUL, which is written but not counted in the
    // returned length.
    std::string web(9 + plain.size(), 'x');
    EXPECT_EQ(make6BitWebData(reinterpret_cast<const unsigned char*>(c.bytes.data()), web.data(), n),
              static_cast<long>(c.web.size()));
    EXPECT_EQ(web, c.web + '\0');
    EXPECT_EQ(Decode(c.plain), c.bytes);
    EXPECT_EQ(Decode(c.web), c.bytes);
  }
}

// The web form skips line ends, spaces and percent signs. In the plain form a space is 32 - 48 =
// -16, whose low six bits are 48, so "H F9" reads as 24, 48, 22, 9 and gives 63 05 89.
TEST(SixBitText, DecodingUndoesTheWebFormsWrappingAndBreaks) {
  struct Case {
    std::string text, bytes;
  };
  // clang-format off
  const Case cases[] = {
      {"QXF.(0.qxf", "0"},
      {"QXF.(0", "0"},
      {"QXF.\r %%(0.qxf", "0"},
      {"QXF.HF\n%% 9S\r\n.qxf", "abc"},
      // The plain form drops nothing: a space is a value.
      {"<0", "0"},
      {"H F9", std::string("\x63\x05\x89", 3)},
      // A lone last value gives nothing.
      {"HF9SH", "abc"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(Decode(c.text), c.bytes) << c.text;
}

TEST(SixBitText, RoundTripsRandomBytesInBothForms) {
  std::mt19937 random(7);
  for (int length = 0; length < 200; ++length) {
    std::string bytes(static_cast<size_t>(length), '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
    const std::string plain = SixBitPlainText(bytes);
    const std::string web = SixBitWebText(bytes);
    ASSERT_EQ(static_cast<long>(plain.size()), SixBitPlainLength(length));
    ASSERT_EQ(web.size(), plain.size() + 8);
    EXPECT_EQ(web.find_first_of("<>@\\"), std::string::npos);
    EXPECT_TRUE(IsSixBitEncoderOutput(plain.data(), static_cast<long>(plain.size())));
    EXPECT_TRUE(IsSixBitEncoderOutput(web.data(), static_cast<long>(web.size())));
    EXPECT_EQ(Decode(plain), bytes);
    EXPECT_EQ(Decode(web), bytes);
    // The handle encoder refuses fewer than two bytes, so shorter lengths go through the other
    // functions alone.
    if (length >= 2) {
      EXPECT_EQ(Contents(Encode8bitTo6bit(bytes.data(), length)), web);
      EXPECT_EQ(Contents(Decode6bitTo8bit(plain.data(), static_cast<long>(plain.size()))), bytes);
      EXPECT_EQ(Contents(Decode6bitTo8bit(web.data(), static_cast<long>(web.size()))), bytes);
    }
  }
}

// Four values carry three bytes, so a count of 4k + 1 cannot come from the encoder, and its
// alphabet runs from '0' to 'o'. The buffer decoder still accepts such a count.
TEST(SixBitText, HandleOperationsRefuseWhatTheEncoderCannotHaveWritten) {
  // clang-format off
  const std::string refused[] = {
      "HF9SH",        // one value more than whole groups
      "HF 9S",        // a space outside the alphabet
      "HF9p",         // 'p' lies past the alphabet
      "QXF.HF9S%/.qxf",  // '/' lies before it
  };
  // clang-format on
  for (const auto& text : refused) {
    const long n = static_cast<long>(text.size());
    EXPECT_FALSE(IsSixBitEncoderOutput(text.data(), n)) << text;
    EXPECT_EQ(Decode6bitTo8bit(text.data(), n), nullptr) << text;
    EXPECT_EQ(Convert6bitWeb2QXFData(text.data(), n), nullptr) << text;
  }
  // Counts below two and missing pointers.
  EXPECT_EQ(Encode8bitTo6bit("a", 1), nullptr);
  EXPECT_EQ(Decode6bitTo8bit("<0", 1), nullptr);
  EXPECT_EQ(Encode8bitTo6bit(nullptr, 5), nullptr);
  EXPECT_EQ(Decode6bitTo8bit(nullptr, 5), nullptr);
  EXPECT_EQ(Convert6bitWeb2QXFData("<0", 0), nullptr);
  char buffer[16];
  unsigned char bytes[16];
  EXPECT_EQ(make6BitData(nullptr, buffer, 3), 0);
  EXPECT_EQ(make6BitData(bytes, buffer, 0), 0);
  EXPECT_EQ(make6BitWebData(bytes, nullptr, 3), 0);
  EXPECT_EQ(make8BitData(nullptr, bytes, 3), 0);
}

TEST(SixBitText, EquationTextSurvivesCompressionAndTheWebForm) {
  const HString equation("{0:{3:{2:1,2}1,2}}");
  const std::string web = Contents(MakeQXFWebData(equation));
  ASSERT_EQ(web.substr(0, 4), "QXF.");
  ASSERT_EQ(web.substr(web.size() - 4), ".qxf");
  const std::string restored = Contents(Convert6bitWeb2QXFData(web.data(), static_cast<long>(web.size())));
  ASSERT_GE(restored.size(), static_cast<size_t>(equation.length()));
  EXPECT_EQ(restored.substr(0, static_cast<size_t>(equation.length())), equation.text());

  // A damaged character decodes to a block the compressed-block check refuses.
  std::string damaged = web;
  // Index 10 lies behind the four-character opening, and either replacement is in the alphabet, so
  // the refusal has to come from the decoded block.
  damaged[10] = damaged[10] == '0' ? '1' : '0';
  EXPECT_EQ(Convert6bitWeb2QXFData(damaged.data(), static_cast<long>(damaged.size())), nullptr);
}

}  // namespace
