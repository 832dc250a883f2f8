#pragma once
// Eight bytes of a text asked about at once, each byte a lane of one 64-bit
// word: whether some lane is below a bound, above one or equal to a byte.
// Each answer is exact for the word as a whole (a borrow or carry may mark a
// lane next to one that qualifies, never a word without one), which is all
// a scan that skips plain words needs.
#include <cstdint>
#include <cstring>

namespace vorne::lanes {

// A one in every lane, to spread a byte over all eight; and every lane's top bit.
inline constexpr std::uint64_t kEveryLane = 0x0101010101010101ULL;
inline constexpr std::uint64_t kLaneHighBits = kEveryLane * 0x80;

// The eight bytes from `bytes` as one word, in whatever order: every test
// here looks at all lanes alike.
inline std::uint64_t WordAt(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Whether some lane is below `bound` (at most 0x80).
constexpr bool HasLaneBelow(std::uint64_t word, unsigned bound) {
  return ((word - kEveryLane * bound) & ~word & kLaneHighBits) != 0;
}

// Whether some lane is above `bound` (at most 0x7F).
constexpr bool HasLaneAbove(std::uint64_t word, unsigned bound) {
  return (((word + kEveryLane * (0x7F - bound)) | word) & kLaneHighBits) != 0;
}

// Whether some lane holds `byte`.
constexpr bool HasLaneEqualTo(std::uint64_t word, unsigned char byte) {
  return HasLaneBelow(word ^ (kEveryLane * byte), 1);
}

}  // namespace vorne::lanes
