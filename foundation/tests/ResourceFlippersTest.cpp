/*
 * Checks the routines that convert stored resources in place between big-endian and native byte
 * order, picked by domain and type. The native flag tells which order the data is in now, so a
 * call with false followed by one with true restores the bytes. A length that does not suit the
 * type gives -4942, and null data gives -4940. Converted values are read as little-endian, so the
 * expectations hold on a little-endian machine.
 */
#include "foundation/ResourceFlippers.h"

#include "platform/core/ByteOrder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vorne::FourCharCodeFromText;

constexpr vorne::FourCharCode kBVQX = FourCharCodeFromText("BVQX");

// Converts the vector's own bytes. The domain defaults to the Resource Manager's, and tests of the
// program's own data pass kBVQX instead.
vorne::OSStatus Flip(const char* type, std::vector<std::uint8_t>& data, bool native,
                     vorne::FourCharCode domain = vorne::kResourceManagerDomain) {
  return ProgramResourceFlipper(domain, FourCharCodeFromText(type), 0, data.data(), data.size(), native, nullptr);
}

TEST(ResourceFlippers, LengthsAndDomains) {
  struct Case {
    const char* type;
    std::size_t length;
    vorne::OSStatus result;
  };
  // clang-format off
  const Case cases[] = {
      {"size", 70, 0},     {"size", 71, -4942}, {"spac", 880, 0},  {"spac", 70, -4942},
      {"arrR", 56, 0},     {"arrL", 60, 0},     {"arrR", 57, -4942}, {"clwl", 16, 0},
      {"uiml", 8, -4942},  {"ewLC", 8, 0},      {"prLC", 16, -4942}, {"fnt ", 5, 0},
      {"gapr", 4, -4942},  {"intx", 6, 0},      {"symx", 7, -4942}, {"Sbsv", 6, 0},
      {"styl", 3124, 0},   {"styl", 3123, -4942}, {"htky", 3, -4942},
  };
  // clang-format on
  for (const auto& c : cases) {
    std::vector<std::uint8_t> data(c.length, 0);
    EXPECT_EQ(Flip(c.type, data, false), c.result) << c.type << " " << c.length;
  }
  EXPECT_EQ(ProgramResourceFlipper(vorne::kResourceManagerDomain, FourCharCodeFromText("size"), 0, nullptr, 70, false,
                                   nullptr),
            -4940);
}

TEST(ResourceFlippers, ConvertsTheListedFieldsOnly) {
  // 'size': the count and each entry's value, not its unit byte.
  std::vector<std::uint8_t> size(70, 0);
  // The 70 bytes are a 4-byte count and 11 entries of 6; the first has its unit at offset 4 and
  // its value at offset 6.
  vorne::WriteBE32(size.data(), 11);
  size[4] = 2;
  vorne::WriteBE32(size.data() + 6, 0x41400000);  // 12.0f big-endian
  ASSERT_EQ(Flip("size", size, false), 0);
  EXPECT_EQ(vorne::ReadLE32(size.data()), 11u);
  EXPECT_EQ(size[4], 2);
  EXPECT_EQ(vorne::ReadLE32(size.data() + 6), 0x41400000u);
  ASSERT_EQ(Flip("size", size, true), 0);
  EXPECT_EQ(vorne::ReadBE32(size.data()), 11u);

  // 'htky': the count decides the length, read in the data's current order.
  std::vector<std::uint8_t> htky(4 + 16, 0);
  // Two entries of 8 bytes after the count make 4 + 2 * 8 = 20; the value below is the last field
  // of the first entry.
  vorne::WriteBE32(htky.data(), 2);
  vorne::WriteBE16(htky.data() + 4 + 6, 0x0102);
  ASSERT_EQ(Flip("htky", htky, false), 0);
  EXPECT_EQ(vorne::ReadLE16(htky.data() + 4 + 6), 0x0102);
  // The count is native by now, so the flag must be true for it to be read as 2.
  EXPECT_EQ(Flip("htky", htky, true), 0);
  htky.push_back(0);
  EXPECT_EQ(Flip("htky", htky, true), -4942);

  // 'arrR' of 60 bytes: the leading int32, then the 56-byte arrowhead with
  // its point-table reference left alone.
  std::vector<std::uint8_t> arrow(60, 0);
  vorne::WriteBE32(arrow.data(), 7);
  vorne::WriteBE16(arrow.data() + 4, 0x0A0B);
  arrow[4 + 12] = 0xEE;
  // 4 + 16 + 36 = 56, the last four of the 60 bytes, which shows that conversion reaches the end
  // of the arrowhead.
  vorne::WriteBE32(arrow.data() + 4 + 16 + 36, 0x01020304);
  ASSERT_EQ(Flip("arrR", arrow, false), 0);
  EXPECT_EQ(vorne::ReadLE32(arrow.data()), 7u);
  EXPECT_EQ(vorne::ReadLE16(arrow.data() + 4), 0x0A0B);
  EXPECT_EQ(arrow[4 + 12], 0xEE);
  EXPECT_EQ(vorne::ReadLE32(arrow.data() + 4 + 16 + 36), 0x01020304u);

  // 'styl': only the face of each row; the size change and shift keep their order.
  std::vector<std::uint8_t> styl(3124, 0);
  vorne::WriteBE16(styl.data() + 4 + 64, 0x0001);
  // Two different bytes, because a swap of them as one 16-bit field would show as 0x34, 0x12.
  styl[4 + 66] = 0x12;
  styl[4 + 67] = 0x34;
  ASSERT_EQ(Flip("styl", styl, false), 0);
  EXPECT_EQ(vorne::ReadLE16(styl.data() + 4 + 64), 1);
  EXPECT_EQ(styl[4 + 66], 0x12);
  EXPECT_EQ(styl[4 + 67], 0x34);

  // 'hkys' and 'kdta' convert only for the program's own data domain.
  std::vector<std::uint8_t> hkys(12, 0);
  vorne::WriteBE32(hkys.data(), 0x01020304);
  auto before = hkys;
  // The result is 0 although nothing is converted, so the bytes have to be compared as well.
  EXPECT_EQ(Flip("hkys", hkys, false), 0);
  EXPECT_EQ(hkys, before);
  EXPECT_EQ(Flip("hkys", hkys, false, kBVQX), 0);
  EXPECT_EQ(vorne::ReadLE32(hkys.data()), 0x01020304u);
  std::vector<std::uint8_t> kdta(8, 0);
  vorne::WriteBE32(kdta.data() + 4, 5);
  EXPECT_EQ(Flip("kdta", kdta, false, kBVQX), 0);
  EXPECT_EQ(vorne::ReadLE32(kdta.data() + 4), 5u);
}

TEST(ResourceFlippers, SwapByteRecordsAndRegistration) {
  vorne::Rect r{1, 2, 3, 4};
  SwapByte::Swap_NtoB(r);
  // 1 with its two bytes exchanged reads as 0x0100.
  EXPECT_EQ(r.top, 0x0100);
  SwapByte::Swap_BtoN(r);
  EXPECT_EQ(r.right, 4);
  array_head_t h{1, 2, 3};
  SwapByte::Swap_NtoB(h);
  EXPECT_EQ(h.step, 0x03000000);
  HUnit m(kUnitPoint, 1.0f);
  SwapByte::Swap_NtoB(m);
  // The unit is a single byte and stays readable; the float is compared only after it has been
  // swapped back.
  EXPECT_EQ(m.m_Unit, kUnitPoint);
  SwapByte::Swap_BtoN(m);
  EXPECT_EQ(float(m.m_Value), 1.0f);
  std::uint8_t colour[kColorUnitBytes] = {};
  // The record is built as raw bytes, so that the field at offset 86 can be written in one order
  // and read in the other.
  vorne::WriteLE32(colour + 86, 9);
  SwapByte::Swap_NtoB(*reinterpret_cast<COLOR_UNIT*>(colour));
  EXPECT_EQ(vorne::ReadBE32(colour + 86), 9u);

  // Called before the lookups, so that they do not depend on other code having registered the
  // flippers.
  ResourceFlippersInstaller::Ensure();
  for (const char* type : {"size", "spac", "styl", "clwl", "mcpl", "mtbl", "nudg", "szlc", "uiml", "htky", "kdta"})
    EXPECT_NE(vorne::FindFlipper(vorne::kResourceManagerDomain, FourCharCodeFromText(type)), nullptr) << type;
}

}  // namespace
