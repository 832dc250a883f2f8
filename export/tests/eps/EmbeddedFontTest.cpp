// The Japanese font embedded in an EPS: CIDs of Shift-JIS codes, the glyph
// program encoding, and the font's glyph list and names.
#include "export/tests/eps/EpsTestSupport.h"

#include "export/eps/EmbeddedCidFont.h"
#include "export/eps/ShiftJisCid.h"
#include "export/eps/Type1Charstring.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/tests/MissingTool.h"

#include <set>

namespace eps::test {
namespace {

TEST(ShiftJisCid, CodesFindTheCidsOfTheirRange) {
  // clang-format off
  const std::pair<std::uint16_t, long> cases[] = {
      {0x20, 1}, {0x7E, 95}, {0x80, 97}, {0xA1, 327}, {0xDF, 389}, {0x81AD, -1}, {0x8140, 633}, {0xED96, 7939},
      {0x1F, -1}, {0x81, -1}, {0x8000, -1}, {0xFFFF, -1},
  };
  // clang-format on
  for (auto [code, cid] : cases) EXPECT_EQ(msSJIS2CID(code), cid) << std::hex << code;
}

TEST(Type1Charstring, NumbersTakeTheirEncodedLengths) {
  const std::pair<long, size_t> cases[] = {{0, 1},     {107, 1},  {-107, 1},  {108, 2},   {1131, 2},
                                           {-1131, 2}, {1132, 5}, {-1132, 5}, {100000, 5}};
  for (auto [value, length] : cases) {
    CType1Encoder e;
    e.mC(value);
    EXPECT_EQ(e.Bytes().size(), length) << value;
  }
  // The cipher of the format, on its published example bytes: four zeros with the charstring key.
  std::string bytes(4, '\0');
  EncryptType1(bytes, kCharstringKey);
  EXPECT_EQ(bytes, std::string("\x10\xBF\x31\x70", 4));
}

class EmbeddedFontTest : public EpsTest {
 protected:
  std::int16_t Japanese() { return vorne::FontRegistry::Instance().FamilyFromName("Noto Serif CJK JP"); }
};

TEST_F(EmbeddedFontTest, GlyphListHoldsEachCharacterOnceAfterTheEmptyGlyph) {
  if (Japanese() == vorne::kNoFontFamily) VORNE_SKIP_FOR_MISSING_TOOL("no Japanese font installed");
  struct Case {
    CidFontCharacters characters;
    std::string directory;
    int result;
    std::set<std::uint16_t> leftOut;
  };
  // clang-format off
  const Case cases[] = {
      {{"", ""}, "/GlyphDirectory 1 dict def", 0, {}},
      {{"", "\x82\xA0\x82\xA0"}, "/GlyphDirectory 2 dict def", 0, {}},
      {{"A\xB1", "\x82\xA0"}, "/GlyphDirectory 4 dict def", 0, {}},
      // A single byte that would lead a two-byte code stands alone: the
      // Cyrillic letter after it keeps its glyph.
      {{"\x85", "\x84\x41"}, "/GlyphDirectory 2 dict def", kDDPSMakeInvalidCharacterErr, {0x85}},
      // A code without a CID is left out and reported.
      {{"", "\x81\xAD"}, "/GlyphDirectory 1 dict def", kDDPSMakeInvalidCharacterErr, {0x81AD}},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::string name = "NotoSerifCJKjp-Regular-83pv-RKSJ-H", resource, setup;
    std::set<std::uint16_t> leftOut;
    EXPECT_EQ(MakeEmbedingFont(Japanese(), 0, name, c.characters, resource, setup, 0, &leftOut), c.result);
    EXPECT_EQ(leftOut, c.leftOut);
    EXPECT_NE(resource.find(c.directory), std::string::npos) << c.characters.oneByte << c.characters.twoByte;
    EXPECT_EQ(name, "BUZAAA+NotoSerifCJKjp-Regular-Composite-90pv-RKSJ-H");
    EXPECT_EQ(setup,
              "/BUZAAA+NotoSerifCJKjp-Regular-Composite-90pv-RKSJ-H /90pv-RKSJ-H "
              "[/BUZAAA+NotoSerifCJKjp-Regular-90pv-RKSJ-H] composefont pop\r");
    EXPECT_NE(resource.find("GlyphDirectory begin 0<"), std::string::npos);
  }
}

}  // namespace
}  // namespace eps::test
