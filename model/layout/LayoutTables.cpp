#include "model/layout/LayoutTables.h"

#include "model/CEqn.h"

#include <array>

namespace vorne::layout {
namespace {

constexpr std::array<std::int16_t, kGlyphCodeCount> MakePartRelationTable() {
  std::array<std::int16_t, kGlyphCodeCount> t{};
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = kSpacingLetter;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = kSpacingLetter;
  for (int c = '0'; c <= '9'; ++c) t[c] = kSpacingDigit;
  for (int c : {int{'*'}, int{'+'}, int{'-'}, int{'^'}, int{'|'}, 0xB1, 0xD6}) t[c] = kSpacingBinary;
  for (int c : {int{'<'}, int{'='}, int{'>'}, 0xAD, 0xB2, 0xB3, 0xC5}) t[c] = kSpacingRelation;
  for (int c : {'(', '[', '{'}) t[c] = kSpacingOpening;
  for (int c : {')', ']', '}'}) t[c] = kSpacingClosing;
  for (int c : {',', ':', ';'}) t[c] = kSpacingPunctuation;
  return t;
}
constexpr auto kPartRelationTable = MakePartRelationTable();

constexpr std::array<std::uint16_t, kGlyphCodeCount> MakeGreekMap() {
  std::array<std::uint16_t, kGlyphCodeCount> t{};
  for (int i = 0; i < kGlyphCodeCount; ++i) t[i] = static_cast<std::uint16_t>(i);
  // clang-format off
  constexpr std::uint16_t kPairs[][2] = {
      {0x43, 0x47}, {0x46, 0x5A}, {0x47, 0x48}, {0x48, 0x51}, {0x4A, 0x4B}, {0x4B, 0x4C},
      {0x4C, 0x4D}, {0x4D, 0x4E}, {0x4E, 0x58}, {0x51, 0x52}, {0x52, 0x53}, {0x53, 0x54},
      {0x54, 0x55}, {0x55, 0x46}, {0x56, 0x43}, {0x57, 0x59}, {0x58, 0x57}, {0x59, 0xA1},
      {0x5A, 0x55}, {0x5B, 0x62}, {0x5C, 0x6B}, {0x5D, 0x79}, {0x63, 0x67}, {0x66, 0x65},
      {0x67, 0x7A}, {0x69, 0x71}, {0x6A, 0x4A}, {0x6B, 0x69}, {0x6C, 0x6B}, {0x6D, 0x6C},
      {0x6E, 0x6D}, {0x6F, 0x6E}, {0x70, 0x78}, {0x71, 0x6F}, {0x72, 0x70}, {0x73, 0x76},
      {0x74, 0x72}, {0x75, 0xB6}, {0x76, 0x73}, {0x77, 0x56}, {0x78, 0x74}, {0x79, 0x75},
      {0x7A, 0x66}, {0x7B, 0x6A}, {0x7C, 0x63}, {0x7D, 0x79}, {0x7E, 0x77}};
  // clang-format on
  for (const auto& p : kPairs) t[p[0]] = p[1];
  return t;
}
constexpr auto kGreekMap = MakeGreekMap();

}  // namespace

std::int16_t PartRelationClass(std::int32_t code) {
  if (code < 0 || code >= kGlyphCodeCount) return kSpacingOrdinary;
  return kPartRelationTable[static_cast<std::size_t>(code)];
}

TemplateSides TemplateRelationSides(std::int32_t t) {
  if (t >= 0 && t <= 2) return {kSpacingOpening, kSpacingClosing};
  if (t >= 15 && t <= 17) return {kSpacingOrdinary, kSpacingTemplate};
  if (t >= 18 && t <= 20) return {kSpacingTemplate, kSpacingOrdinary};
  if (t >= 21 && t <= 23) return {kSpacingOrdinary, kSpacingOrdinary};
  if (t >= 24 && t <= 39) return {kSpacingOperatorLeft, kSpacingOrdinary};
  if (t >= 40 && t <= 42) return {kSpacingRelation, kSpacingRelation};
  if (t >= 51 && t <= 53) return {kSpacingOrdinary, kSpacingOrdinary};
  if (t >= 58 && t <= 59) return {kSpacingOperatorLeft, kSpacingOrdinary};
  // 3-14, 43-50, 54-57, 60-62, and the centre arrow (63), which has no row of its own.
  return {kSpacingTemplate, kSpacingTemplate};
}

float SuperScriptWeight(std::int32_t code, int column) {
  if (code < 0 || code >= kGlyphCodeCount || column < 0 || column >= kWeightColumns) return 0.0f;
  // An italic base's top leans right, away from a pre-superscript, which
  // moves closer by half a pixel for each full size of the base's font.
  return (column == 2 || column == 3) ? 0.5f : 0.0f;
}

float SubScriptWeight(std::int32_t code, int column) {
  if (code < 0 || code >= kGlyphCodeCount || column < 0 || column >= kWeightColumns) return 0.0f;
  // L and Z have no overhang at the foot, nor has the last code.
  if (code == 76 || code == 90 || code == 255) return 0.0f;
  // An italic base's foot lies left of its top, away from its subscript,
  // which moves closer by half a pixel for each full size of the base's font.
  return (column == 6 || column == 7) ? 0.5f : 0.0f;
}

int ScriptWeightFaceColumn(std::int32_t face) {
  // clang-format off
  switch (face) {
    case 0: return 0;
    case 1: case 0x81: return 1;
    case 2: return 2;
    case 3: case 0x83: return 3;
    default: return -1;
  }
  // clang-format on
}

std::uint16_t GreekCodeMap(std::uint32_t code) {
  if (code >= static_cast<std::uint32_t>(kGlyphCodeCount)) return static_cast<std::uint16_t>(code);
  return kGreekMap[code];
}

}  // namespace vorne::layout

namespace {

struct TempRelationTable {
  int16_t v[kTemplateKindCount][2];
};
struct WeightTable {
  float v[256][8];
};
struct GreekTable {
  uint16_t v[256];
};

TempRelationTable MakeTempRelation() {
  TempRelationTable t{};
  for (int k = 0; k < kTemplateKindCount; ++k) {
    const auto sides = vorne::layout::TemplateRelationSides(k);
    t.v[k][0] = sides.left;
    t.v[k][1] = sides.right;
  }
  return t;
}

template <bool kSuper>
WeightTable MakeWeights() {
  WeightTable t{};
  for (int code = 0; code < 256; ++code)
    for (int col = 0; col < 8; ++col)
      t.v[code][col] = kSuper ? vorne::layout::SuperScriptWeight(code, col) : vorne::layout::SubScriptWeight(code, col);
  return t;
}

GreekTable MakeGreek() {
  GreekTable t{};
  for (int i = 0; i < 256; ++i) t.v[i] = vorne::layout::GreekCodeMap(static_cast<uint32_t>(i));
  return t;
}

const TempRelationTable kTempRelation = MakeTempRelation();
const WeightTable kSuperWeights = MakeWeights<true>();
const WeightTable kSubWeights = MakeWeights<false>();
const GreekTable kGreek = MakeGreek();

}  // namespace

// The same tables, laid out as the other subsystems read them.
const int16_t (&CEqn::m_EqTempRelationTbl)[kTemplateKindCount][2] = kTempRelation.v;
const float (&CEqn::m_SuperScriptWeightTbl)[256][8] = kSuperWeights.v;
const float (&CEqn::m_SubScriptWeightTbl)[256][8] = kSubWeights.v;
const uint16_t (&CEqn::m_GreekCodeMapTbl)[256] = kGreek.v;
