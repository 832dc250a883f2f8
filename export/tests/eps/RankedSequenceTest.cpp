// The ranked sequence holds its elements in the order a vector given the
// same insertions holds them.
#include "export/eps/RankedSequence.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace eps {
namespace {

TEST(RankedSequence, InsertionsAnywhereKeepTheOrderAVectorKeeps) {
  struct Case {
    const char* name;
    std::size_t count;
    std::size_t (*place)(std::size_t index, std::size_t size);
  };
  const Case cases[] = {
      {"at the end", 1000, [](std::size_t, std::size_t size) { return size; }},
      {"at the front", 1000, [](std::size_t, std::size_t) { return std::size_t{0}; }},
      {"in the middle", 1000, [](std::size_t, std::size_t size) { return size / 2; }},
      {"scattered", 1000, [](std::size_t index, std::size_t size) { return (index * 7919) % (size + 1); }},
  };
  for (const Case& c : cases) {
    RankedSequence<int> ranked;
    std::vector<int> expected;
    for (std::size_t i = 0; i < c.count; ++i) {
      const std::size_t place = c.place(i, expected.size());
      ranked.insert(place, static_cast<int>(i));
      expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(place), static_cast<int>(i));
    }
    ASSERT_EQ(ranked.size(), expected.size()) << c.name;
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(ranked.at(i), expected[i]) << c.name << " " << i;
    ranked.at(expected.size() / 2) = -1;
    expected[expected.size() / 2] = -1;
    std::vector<int> visited;
    ranked.ForEach([&](int element) { visited.push_back(element); });
    EXPECT_EQ(visited, expected) << c.name;
  }
}

}  // namespace
}  // namespace eps
