// The key of an equation's setting rows: built once, then compared with the
// tables in place; any change of what the rows are written from makes it
// another key.
#include <cstdint>
#include <string>

#include "model/EqTables.h"
#include "model/qxf/QxfSettingRowsKept.h"
#include "model/tests/ModelTestSupport.h"

namespace vorne::test {
namespace {

bool SameKey(const std::string& kept, const CEqn& eqn) {
  auto compared = qxf::KeyBytes::Comparing(kept);
  qxf::AddSettingRowsKey(eqn, compared);
  return compared.SameAsKept();
}

TEST(QxfKeyBytes, ValuesAddedTogetherAreTheBytesOfEachInTurn) {
  const std::int16_t small = -3;
  const std::uint32_t large = 0x01020304;
  const bool flag = true;
  std::string together, oneByOne;
  auto gathered = qxf::KeyBytes::Building(together);
  gathered.AddValues(small, large, flag);
  auto each = qxf::KeyBytes::Building(oneByOne);
  each.AddValue(small);
  each.AddValue(large);
  each.AddValue(flag);
  EXPECT_EQ(together, oneByOne);
  EXPECT_EQ(together.size(), sizeof small + sizeof large + sizeof flag);
}

TEST(QxfKeyBytes, ComparingSkipsKeptBytesAndStopsAtTheFirstDifference) {
  const std::string kept = "abcdef";
  auto skipped = qxf::KeyBytes::Comparing(kept);
  skipped.Add("ab", 2);
  skipped.SkipKept(2);
  skipped.Add("ef", 2);
  EXPECT_FALSE(skipped.Differs());
  EXPECT_TRUE(skipped.SameAsKept());

  auto beyond = qxf::KeyBytes::Comparing(kept);
  beyond.SkipKept(kept.size() + 1);
  EXPECT_TRUE(beyond.Differs());
  EXPECT_FALSE(beyond.SameAsKept());

  auto other = qxf::KeyBytes::Comparing(kept);
  other.Add("ax", 2);
  EXPECT_TRUE(other.Differs());
  other.Add("cdef", 4);  // nothing later makes it the same again
  EXPECT_FALSE(other.SameAsKept());

  auto shorter = qxf::KeyBytes::Comparing(kept);
  shorter.Add("abc", 3);
  EXPECT_FALSE(shorter.Differs());
  EXPECT_FALSE(shorter.SameAsKept());
}

// A service put in by a caller is asked at every compare: a changed answer
// is another key, though the tables stay as they were.
TEST_F(ModelTest, SettingRowsKeyAsksACallersFontServiceEveryTime) {
  CEqn eqn;
  const std::string key = qxf::SettingRowsKey(eqn);
  EXPECT_TRUE(SameKey(key, eqn));
  const unsigned char* name = eqn.m_EqDefineStyleTbl[0].m_FontName;
  fonts.openType.insert(std::string(reinterpret_cast<const char*>(name + 1), name[0]));
  EXPECT_FALSE(SameKey(key, eqn));
  const std::string openTypeKey = qxf::SettingRowsKey(eqn);
  EXPECT_NE(openTypeKey, key);
  EXPECT_TRUE(SameKey(openTypeKey, eqn));

  // The built-in service's answers are another key's.
  eq_set_font_service(nullptr);
  EXPECT_FALSE(SameKey(key, eqn));
  EXPECT_FALSE(SameKey(openTypeKey, eqn));
}

// Under a caller's service (asked every time) and the built-in one (whose
// answers the kept key holds).
class SettingRowsKey : public ModelTest, public testing::WithParamInterface<bool> {};

TEST_P(SettingRowsKey, FollowsEveryTableItIsMadeOf) {
  if (GetParam()) eq_set_font_service(nullptr);
  CEqn eqn;
  const std::string key = qxf::SettingRowsKey(eqn);
  ASSERT_FALSE(key.empty());
  // Compared twice: the second compare takes the font answers the key holds.
  EXPECT_TRUE(SameKey(key, eqn));
  EXPECT_TRUE(SameKey(key, eqn));
  EXPECT_EQ(qxf::SettingRowsKey(eqn), key);

  // Each change gives a key of its own, and undoing it gives the kept key back.
  struct Change {
    const char* what;
    void (*make)(CEqn&, int);
  };
  const Change changes[] = {
      {"style row font", [](CEqn& e, int by) { e.m_EqDefineStyleTbl[kStyleCount - 1].m_FontName[1] += by; }},
      {"style row face", [](CEqn& e, int by) { e.m_EqDefineStyleTbl[0].m_Face += by; }},
      {"size row", [](CEqn& e, int by) { e.m_EqDefineSizeTbl[0].m_Value += by; }},
      {"font slot", [](CEqn& e, int by) { e.m_EqFontTbl[kFontSlotCount - 1][1] += by; }},
      {"left arrow glyph", [](CEqn& e, int by) { e.m_LeftArrowGlyph.m_Height += by; }},
      {"left arrow point", [](CEqn& e, int by) { e.m_LeftArrowGlyphTbl[kArrowPointCount - 1].y += by; }},
      {"right arrow point", [](CEqn& e, int by) { e.m_RightArrowGlyphTbl[0].x += by; }},
  };
  for (const Change& change : changes) {
    change.make(eqn, 1);
    EXPECT_FALSE(SameKey(key, eqn)) << change.what;
    const std::string changedKey = qxf::SettingRowsKey(eqn);
    EXPECT_NE(changedKey, key) << change.what;
    EXPECT_TRUE(SameKey(changedKey, eqn)) << change.what;
    change.make(eqn, -1);
    EXPECT_TRUE(SameKey(key, eqn)) << change.what;
    EXPECT_FALSE(SameKey(changedKey, eqn)) << change.what;
  }
}

INSTANTIATE_TEST_SUITE_P(FontServices, SettingRowsKey, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "BuiltIn" : "Callers"; });

}  // namespace
}  // namespace vorne::test
