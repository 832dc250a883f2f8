#pragma once
// The small records of the old 2-D drawing library: colours with 16-bit
// channels, 8x8 one-bit patterns, the pen and the transfer modes.
#include "platform/core/GraphicsTypes.h"

#include <array>
#include <cstdint>

namespace vorne {

struct RGBColor {
  std::uint16_t red = 0;
  std::uint16_t green = 0;
  std::uint16_t blue = 0;
};

inline bool operator==(const RGBColor& a, const RGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

inline constexpr RGBColor kBlackColor{0, 0, 0};
inline constexpr RGBColor kWhiteColor{0xFFFF, 0xFFFF, 0xFFFF};

// Row y of the pattern is byte y; its high bit is the leftmost pixel. A set
// bit takes the fore colour, a clear one the back colour.
struct Pattern {
  std::array<std::uint8_t, 8> pat{};
  bool Bit(int x, int y) const {
    return (pat[static_cast<unsigned>(y) & 7] >> (7 - (static_cast<unsigned>(x) & 7))) & 1;
  }
};

inline bool operator==(const Pattern& a, const Pattern& b) { return a.pat == b.pat; }

inline constexpr Pattern kBlackPattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
inline constexpr Pattern kWhitePattern{{0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr Pattern kGrayPattern{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
inline constexpr Pattern kLightGrayPattern{{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}};
inline constexpr Pattern kDarkGrayPattern{{0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}};

// Transfer modes. The source modes apply to text and copied pixels, the
// pattern modes to the pen; both sets mean the same with the source being
// the glyph ink or the pattern.
// clang-format off
enum TransferMode : std::int16_t {
  srcCopy = 0,
  srcOr = 1,
  srcXor = 2,
  srcBic = 3,
  notSrcCopy = 4,
  notSrcOr = 5,
  notSrcXor = 6,
  notSrcBic = 7,
  patCopy = 8,
  patOr = 9,
  patXor = 10,
  patBic = 11,
  notPatCopy = 12,
  notPatOr = 13,
  notPatXor = 14,
  notPatBic = 15,
};
// clang-format on

// The pen is a rectangle whose top-left corner follows the path, so a line
// covers pixels below and to the right of the points it joins.
struct PenState {
  Point pnLoc;
  Point pnSize{1, 1};  // v = height, h = width
  std::int16_t pnMode = patCopy;
  Pattern pnPat = kBlackPattern;
};

inline bool operator==(const PenState& a, const PenState& b) {
  return a.pnLoc.h == b.pnLoc.h && a.pnLoc.v == b.pnLoc.v && a.pnSize.h == b.pnSize.h && a.pnSize.v == b.pnSize.v &&
         a.pnMode == b.pnMode && a.pnPat == b.pnPat;
}

inline Rect MakeRect(int left, int top, int right, int bottom) {
  return Rect{static_cast<std::int16_t>(top), static_cast<std::int16_t>(left), static_cast<std::int16_t>(bottom),
              static_cast<std::int16_t>(right)};
}

}  // namespace vorne
