#include "platform/core/FourCharCode.h"

#include <gtest/gtest.h>

namespace vorne {
namespace {

TEST(FourCharCode, RoundTripsThroughText) {
  struct Case {
    const char* text;
    FourCharCode code;
    const char* back;
  };
  // clang-format off
  const Case cases[] = {
      {"QXFF", 0x51584646u, "QXFF"},
      {"PDF", 0x50444620u, "PDF "},
      {"", 0x20202020u, "    "},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(FourCharCodeFromText(c.text), c.code) << c.text;
    EXPECT_EQ(FourCharCodeToText(c.code), c.back);
  }
}

}  // namespace
}  // namespace vorne
