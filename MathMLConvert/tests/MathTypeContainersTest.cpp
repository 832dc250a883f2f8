// Finding the MTEF in what the import is handed: raw bytes, text, PICT and
// WMF pictures, OLE objects.
#include <gtest/gtest.h>

#include "MathMLConvert/tests/MathTypeTestSupport.h"

using namespace mtef_test;

namespace {

// The smallest equation: a line holding "x".
const std::string kEquation = V5("01 00 02 00 83 78 00 00 00");

std::string Be16(std::size_t v) { return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }
std::string Le16(std::size_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Le32(std::size_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

// The text form of bytes: four letters of six bits for every three bytes.
std::string Letters(const std::string& bytes) {
  static const char* kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3 && i + k < bytes.size(); ++k)
      group |= std::uint32_t(static_cast<unsigned char>(bytes[i + k])) << (8 * k);
    for (int k = 0; k < 4; ++k) out += kAlphabet[(group >> (6 * k)) & 63];
  }
  return out;
}

// A PICT: 512-byte file header, size word, a block "MATH" holding the MTEF.
std::string Pict(const std::string& mtef, int version, bool goodSum) {
  std::uint16_t sum = 0;
  for (char c : mtef) sum = static_cast<std::uint16_t>(sum + static_cast<unsigned char>(c));
  if (!goodSum) ++sum;
  const std::string body = std::string(10, '\0') + "MATH" + Be16(version) + Be16(mtef.size()) + Be16(sum) + mtef;
  return std::string(512, '\0') + Be16((body.size() + 2) & 0xFFFF) + body;
}

// A WMF escape record whose parameters hold the MTEF in form A
// ("MathTypeUU") or form B ("Design Science, Inc.").
std::string WmfEscape(const std::string& mtef, bool formA, int declaredLength) {
  std::string parameters;
  if (formA)
    parameters = std::string(4, '\0') + "MathTypeUU" + Le16(declaredLength) + mtef;
  else
    parameters = std::string(18, '\0') + Le16(declaredLength) + std::string(2, '\0') + "Design Science, Inc." +
                 std::string(1, '\0') + mtef;
  if (parameters.size() % 2) parameters += '\0';
  return Le32((parameters.size() + 6) / 2) + Le16(0x0626) + parameters;
}

std::string Wmf(const std::string& records) {
  const std::string end = Le32(3) + Le16(0);  // the closing record
  std::string body = records + end;
  const std::size_t total = 18 + body.size();
  return Le16(1) + Le16(9) + Le16(0x300) + Le32(total / 2) + std::string(8, '\0') + body;
}

struct ContainerCase {
  const char* name;
  std::string block;
  bool ok;
  int error;
};

TEST(MathTypeContainers, EachContainerYieldsItsEquation) {
  const std::string text = "%MathType!MTEF!2!1!+-\n%" + Letters(kEquation) + "!\n";
  // clang-format off
  const ContainerCase cases[] = {
      {"raw MTEF", kEquation, true, 0},
      {"three bytes of a raw header are no container", Bytes("05 00 00"), false, kMlErrorIllegalMathType},
      {"text with the data over two lines", "%MathType!MTEF!2!1!+-\n%" + Letters(kEquation).substr(0, 8) + "\n%" +
                                                 Letters(kEquation).substr(8) + "!\n",
       true, 0},
      {"text whose terminator comes from the header",
       "MathType@MTEF@5@5@+=\n" + Letters(kEquation) + "\xE9@\n", true, 0},
      {"text without its terminator", "%MathType!MTEF!2!1!+-\n%" + Letters(kEquation) + "\n", false,
       kMlErrorCannotExtractMtef},
      {"text in a MathML annotation",
       "<annotation encoding='MathType-MTEF'>MathType@MTEF@5@5@+=" + Letters(kEquation) + "@</annotation>\n", true,
       0},
      {"PICT with a checked block", Pict(kEquation, 1, true), true, 0},
      {"PICT whose checksum is wrong", Pict(kEquation, 1, false), false, kMlErrorCannotExtractMtef},
      {"PICT of another version carries no check", Pict(kEquation, 2, false), true, 0},
      {"WMF, form A", Wmf(WmfEscape(kEquation, true, kEquation.size())), true, 0},
      {"WMF, form B of length 0 passed over for form A",
       Wmf(WmfEscape(kEquation, false, 0) + WmfEscape(kEquation, true, kEquation.size())), true, 0},
      {"WMF whose length reaches past its record", Wmf(WmfEscape(kEquation, true, kEquation.size() + 40)), false,
       kMlErrorCannotExtractMtef},
      {"WMF without an equation", Wmf(""), false, kMlErrorCannotExtractMtef},
      {"equation stream of an OLE object", EquationStream(kEquation), true, 0},
      {"equation stream cut short", EquationStream(kEquation).substr(0, 20), false, kMlErrorIllegalMathType},
  };
  // clang-format on
  for (const ContainerCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Import result = ImportMtef(c.block);
    EXPECT_EQ(result.ok, c.ok) << result.function;
    if (c.ok)
      EXPECT_EQ(result.shape, "Box[Character \"x\"]");
    else
      EXPECT_EQ(result.error, c.error) << result.function;
  }
}

TEST(MathTypeContainers, TextLettersDecodeThreeBytesPerFour) {
  // Exactly what the text decoder hands on: "abcd" is 0x40 0x20 0x0C ... as
  // the first bytes of an equation, and a lone letter yields three bytes.
  CMlConversionScope scope;
  st_import_param param;
  CMlMathType reader(param);
  ASSERT_TRUE(reader.ExtractMTEF("MathType!MTEF!\nabcd!", 20));
  EXPECT_EQ(reader.GetData(), (std::vector<std::uint8_t>{0x40, 0x20, 0x0C}));
  ASSERT_TRUE(reader.ExtractMTEF("MathType!MTEF!\na\xE9!", 18));
  EXPECT_EQ(reader.GetData(), (std::vector<std::uint8_t>{0, 0, 0}));
}

}  // namespace
