#include "foundation/FontNameMemo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An answer is found again only for the same bytes in the same listing state.
TEST(FontNameMemo, KeepsAnAnswerPerNameAndListingState) {
  FontNameMemo<int> memo;
  EXPECT_EQ(memo.Find("QXa Fermat", false), nullptr);
  memo.Keep("QXa Fermat", false, 7);
  memo.Keep("QXa Pascal", false, 8);
  struct Case {
    const char* name;
    bool listed;
    const int* expected;
  };
  const int seven = 7, eight = 8;
  const Case cases[] = {
      {"QXa Fermat", false, &seven}, {"QXa Pascal", false, &eight},  {"QXa Fermat", true, nullptr},
      {"QXa Ferma", false, nullptr}, {"qxa fermat", false, nullptr}, {"", false, nullptr},
  };
  for (const Case& c : cases) {
    const int* found = memo.Find(c.name, c.listed);
    if (!c.expected) {
      EXPECT_EQ(found, nullptr) << c.name << " " << c.listed;
    } else {
      ASSERT_NE(found, nullptr) << c.name;
      EXPECT_EQ(*found, *c.expected) << c.name;
    }
  }
  // Once the fonts are listed a name is answered anew, beside its older answer.
  memo.Keep("QXa Fermat", true, 9);
  ASSERT_NE(memo.Find("QXa Fermat", true), nullptr);
  EXPECT_EQ(*memo.Find("QXa Fermat", true), 9);
  EXPECT_EQ(*memo.Find("QXa Fermat", false), 7);
}

// However many names ask, the memo stays bounded: the oldest answers give way
// and the newest are kept.
TEST(FontNameMemo, StaysBoundedAndKeepsTheNewest) {
  FontNameMemo<int> memo;
  constexpr int kNames = 1000;
  for (int i = 0; i < kNames; ++i) memo.Keep("font " + std::to_string(i), false, i);
  EXPECT_EQ(memo.Find("font 0", false), nullptr);
  ASSERT_NE(memo.Find("font 999", false), nullptr);
  EXPECT_EQ(*memo.Find("font 999", false), 999);
}

}  // namespace
