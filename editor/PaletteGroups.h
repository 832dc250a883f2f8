#pragma once
// Groups of the palette handler table: 0 to 17 hold templates, 18 to 35 symbols.
// clang-format off
enum PaletteGroup : short {
  kGroupFence = 0,
  kGroupFraction = 1,
  kGroupScript = 2,
  kGroupAccents = 3,
  kGroupNegate = 4,
  kGroupSqrt = 5,
  kGroupIntegral = 6,
  kGroupSummation = 7,
  kGroupLargeOp = 8,
  kGroupLimits = 9,
  kGroupBar = 10,
  kGroupVector = 11,
  kGroupSlot = 12,
  kGroupMatrix = 13,
  kGroupBox = 14,
  kGroupSpace = 15,
  kGroupPhantom = 16,
  kGroupAlign = 17,
  kGroupGreek = 18,
  kGroupGreekSmall = 19,
  kGroupArrow = 20,
  kGroupCup = 21,
  kGroupNotSet = 22,
  kGroupLeq = 23,
  kGroupNotLeq = 24,
  kGroupTriangle = 25,
  kGroupDddot = 26,
  kGroupDoteqdot = 27,
  kGroupDiv = 28,
  kGroupCircle = 29,
  kGroupEtcSymbol = 30,
  kGroupEtc = 31,
  kGroupShape = 32,
  kGroupMathBB = 33,
  kGroupMathCal = 34,
  kGroupMathFrak = 35,
};
// clang-format on
inline constexpr short kFirstSymbolGroup = kGroupGreek;
inline constexpr short kPaletteGroupCount = 36;

// How many items each group's sub-palette offers, by group.
inline constexpr short kPaletteGroupItems[kPaletteGroupCount] = {
    24, 10, 9,  24, 14, 12, 40, 6,  45, 12, 28, 15, 27, 15, 10, 42, 6,  2,    // templates
    28, 32, 96, 32, 36, 48, 28, 40, 24, 44, 40, 24, 20, 44, 28, 28, 28, 28};  // symbols

class CEqEdit;
struct do_info_t;
// A palette item's handler: true when it changed something the calling action records.
using PaletteHandler = bool (*)(CEqEdit*, do_info_t*);
