#pragma once
// Named values of the node kinds, template kinds and flag bits that the
// layout rules test, so that no rule compares against a bare number.
#include <cstdint>

namespace vorne::layout {

enum NodeKind : std::int32_t {
  kBox = 1,
  kMultiBox = 2,
  kRowBox = 3,
  kTemplate = 4,
  kChar = 5,
  kAccent = 6,
  kStretchy = 7,
  kLargeOp = 8,
  kWideSymbol = 9,
  kIntegral = 10,
  kMathStrut = 11,
  kVPhantom = 12,
  kHPhantom = 13,
  kAlignMark = 14,
  kTab = 15,
  kSpace = 16,
  kHFill = 17,
  kStrutAscent = 18,
  kStrutDescent = 19,
  kStrutH = 20,
};

enum CharClass : std::int32_t { kSingleByte = 0, kTwoByte = 1, kSymbol = 2 };

enum TemplKind : std::int32_t {
  kTLeftRight = 0, kTLeft = 1, kTRight = 2, kTUpperHorizontal = 3, kTLowerHorizontal = 4,
  kTMid = 5, kTVerticalFraction = 6, kTScriptVerticalFraction = 7, kTDiagonalFraction = 8,
  kTScriptDiagonalFraction = 9, kTSlashFraction = 10, kTSqrt = 11, kTRootOf = 12,
  kTDivision = 13, kTDivisionQuotient = 14, kTSubSup = 15, kTSub = 16, kTSup = 17,
  kTLSubSup = 18, kTLSub = 19, kTLSup = 20, kTUnderOverScript = 21, kTUnderScript = 22,
  kTOverScript = 23, kTOpSubSup = 24, kTOpSub = 25, kTOpSup = 26, kTOpUnderOver = 27,
  kTOpUnder = 28, kTOpOver = 29, kTIntBox = 30, kTIntSubBox = 31, kTIntSubSupBox = 32,
  kTIntUnderBox = 33, kTIntUnderOverBox = 34, kTOpBox = 35, kTOpSubBox = 36,
  kTOpSubSupBox = 37, kTOpUnderBox = 38, kTOpUnderOverBox = 39, kTLongArrowUnderOver = 40,
  kTLongArrowUnder = 41, kTLongArrowOver = 42, kTUnderArrow = 43, kTOverArrow = 44,
  kTUnder = 45, kTOver = 46, kTMatrix = 47, kTLeftAccent = 48, kTUpperAccent = 49,
  kTRightAccent = 50, kTEquation = 51, kTBuildRel = 52, kTWide = 53, kTRDivision = 54,
  kTRDivisionQuotient = 55, kTNegate = 56, kTTempBox = 57, kTTempSlotFull = 58,
  kTTempSlotSymbol = 59, kTAngleDivision = 60, kTRSqrt = 61, kTRRootOf = 62,
  kTCenterArrow = 63,
};
inline constexpr std::int32_t kTemplateKinds = 64;

inline constexpr std::uint32_t kFlagClass = 0x8;
inline constexpr std::uint32_t kFlagFont = 0x10;
inline constexpr std::uint32_t kFlagFontSize = 0x20;
inline constexpr std::uint32_t kFlagFace = 0x40;
inline constexpr std::uint32_t kFlagAdded = 0x100;
inline constexpr std::uint32_t kFlagCalced = 0x200;
inline constexpr std::uint32_t kFlagRecalc = 0x400;
inline constexpr std::uint32_t kFlagDrawn = 0x800;
inline constexpr std::uint32_t kFlagFullName = 0x20000;
inline constexpr std::uint32_t kFlagMinAscent = 0x40000;
inline constexpr std::uint32_t kFlagMinDescent = 0x80000;

// The three layout bits and the states they form.
inline constexpr std::uint32_t kLayoutBits = kFlagAdded | kFlagCalced | kFlagRecalc;  // 0x700
inline constexpr std::uint32_t kStateNew = kFlagAdded | kFlagRecalc;                   // 0x500

inline bool IsClean(std::uint32_t flags) { return (flags & kLayoutBits) == kFlagCalced; }
inline bool IsCalcedUnmarked(std::uint32_t flags) {
  return (flags & (kFlagCalced | kFlagRecalc)) == kFlagCalced;
}

// Kinds that take no horizontal room: neighbour searches pass over them.
inline bool HasNoWidth(std::int32_t kind) {
  return kind == kMathStrut || kind == kVPhantom || kind == kAlignMark || kind == kStrutAscent ||
         kind == kStrutDescent;
}

}  // namespace vorne::layout
