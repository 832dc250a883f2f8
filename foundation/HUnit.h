#pragma once
// A length with its unit. Six bytes packed on 2-byte boundaries: this is
// also the stored form of one size or spacing table entry.
#include <cstdint>

// clang-format off
enum HUnitCode : char {
  kUnitPercent = 1,
  kUnitPoint = 2,
  kUnitQ = 3,
  kUnitMillimetre = 4,
  kUnitInch = 5,
  kUnitPica = 6,
};
// clang-format on

#pragma pack(push, 2)
class HUnit {
 public:
  HUnit() : m_Unit(kUnitPoint), m_Pad(0), m_Value(0) {}
  HUnit(char unit, float value) : m_Unit(unit), m_Pad(0), m_Value(value) {}

  // The length in points; a percentage is of `base`.
  float to_point(float base) const;
  void convert_unit(char unit, float base);
  // Writes the unit's abbreviation and a terminating zero.
  void get_unit_string(char* out) const;

  std::int8_t m_Unit;
  std::int8_t m_Pad;
  float m_Value;
};
#pragma pack(pop)

static_assert(sizeof(HUnit) == 6, "HUnit is stored as six bytes");
