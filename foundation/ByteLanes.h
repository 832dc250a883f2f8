#pragma once
// Eight bytes of a text asked about at once, each byte a lane of one 64-bit
// word: whether some lane is below a bound, above one or equal to a byte.
// Each answer is exact for the word as a whole (a borrow or carry may mark a
// lane next to one that qualifies, never a word without one), which is all
// a scan that skips plain words needs. Short texts are compared a word at a
// time alike.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vorne::lanes {

// A one in every lane, to spread a byte over all eight; and every lane's top bit.
inline constexpr std::uint64_t kEveryLane = 0x0101010101010101ULL;
inline constexpr std::uint64_t kLaneHighBits = kEveryLane * 0x80;

// The first sizeof(Word) bytes from `bytes` as one word, in whatever order:
// every test here looks at all lanes alike.
template <class Word>
Word BytesAsWord(const char* bytes) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The eight bytes from `bytes` as one word.
inline std::uint64_t WordAt(const char* bytes) { return BytesAsWord<std::uint64_t>(bytes); }

// Whether `size` bytes at `a` and at `b`, one to two words of them, are the
// same: told by their first and last word, which overlap where shorter.
template <class Word>
bool SameFirstAndLastWord(const char* a, const char* b, std::size_t size) {
  const std::size_t last = size - sizeof(Word);
  return BytesAsWord<Word>(a) == BytesAsWord<Word>(b) && BytesAsWord<Word>(a + last) == BytesAsWord<Word>(b + last);
}

// Whether the `size` bytes at `a` and at `b` are the same: up to two words
// of them with no call out, longer ones by the library.
inline bool SameBytes(const char* a, const char* b, std::size_t size) {
  if (size > 2 * sizeof(std::uint64_t)) return std::memcmp(a, b, size) == 0;
  if (size >= sizeof(std::uint64_t)) return SameFirstAndLastWord<std::uint64_t>(a, b, size);
  if (size >= sizeof(std::uint32_t)) return SameFirstAndLastWord<std::uint32_t>(a, b, size);
  if (size >= sizeof(std::uint16_t)) return SameFirstAndLastWord<std::uint16_t>(a, b, size);
  return size == 0 || *a == *b;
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
