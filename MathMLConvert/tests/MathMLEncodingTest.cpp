// MathML in UTF-16, with its byte-order mark and a declaration that says
// so, reads as the same text in UTF-8 does; an encoding that is not read is
// refused in words that say which are.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/ErrorInWords.h"

namespace {

std::string Fixture(const char* name) {
  std::ifstream in(std::string(VORNE_SOURCE_DIR) + "/MathMLConvert/tests/data/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The equation's content, without the header that carries the date.
std::string Content(const std::string& qxf) {
  const std::size_t content = qxf.find("\\CONTENT");
  return content == std::string::npos ? std::string() : qxf.substr(content);
}

std::string Read(const std::string& text) {
  std::string qxf;
  return ImportFromMathML(text, qxf, st_import_param{}) ? Content(qxf) : "refused: " + ConversionErrorInWords();
}

TEST(MathMLEncoding, Utf16ReadsAsItsUtf8Twin) {
  const std::string utf8 = Read(Fixture("utf8.mml"));
  ASSERT_EQ(utf8.rfind("\\CONTENT", 0), 0u) << utf8;
  const std::string littleEndian = Fixture("utf16le-bom.mml");
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"little-endian with its mark", littleEndian},
      {"big-endian with its mark", Fixture("utf16be-bom.mml")},
      {"little-endian without a mark", littleEndian.substr(2)},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.text), utf8) << c.name;
}

TEST(MathMLEncoding, WhatIsNotReadIsSaid) {
  using namespace std::string_literals;
  const std::string littleEndian = Fixture("utf16le-bom.mml");
  const struct {
    const char* name;
    std::string text;
    std::string refusal;
  } cases[] = {
      {"UTF-32", "\xFF\xFE\0\0<\0\0\0m\0\0\0/\0\0\0>\0\0\0"s, "only UTF-8 and UTF-16 are read"},
      {"an odd byte at the end", littleEndian + "x", "not well-formed UTF-16"},
      {"half a surrogate pair", "\xFF\xFE<\0m\0>\0\x00\xD8</\0m\0>\0"s, "not well-formed UTF-16"},
  };
  for (const auto& c : cases) {
    const std::string read = Read(c.text);
    EXPECT_NE(read.find("refused: the XML cannot be read"), std::string::npos) << c.name << ": " << read;
    EXPECT_NE(read.find(c.refusal), std::string::npos) << c.name << ": " << read;
  }
}

}  // namespace
