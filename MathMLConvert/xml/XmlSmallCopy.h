#pragma once
// Copying the short pieces XML is made of (names, marks, a token's text)
// without a call: most are a few bytes, for which the library's copy costs
// more in its call and its size checks than in the copy itself.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vorne::xml {

namespace detail {

// Copies size bytes (from one to two words' worth) as the word at the start
// and the word at the end, which may overlap.
template <typename Word>
inline void CopyEnds(char* to, const char* from, std::size_t size) {
  Word head;
  Word tail;
  std::memcpy(&head, from, sizeof head);
  std::memcpy(&tail, from + size - sizeof tail, sizeof tail);
  std::memcpy(to, &head, sizeof head);
  std::memcpy(to + size - sizeof tail, &tail, sizeof tail);
}

}  // namespace detail

// Puts the piece at `at` (room for it is there) and gives the place after it.
inline char* CopySmall(char* at, std::string_view piece) {
  const std::size_t size = piece.size();
  const char* from = piece.data();
  if (size > 2 * sizeof(std::uint64_t)) {
    std::memcpy(at, from, size);
  } else if (size >= sizeof(std::uint64_t)) {
    detail::CopyEnds<std::uint64_t>(at, from, size);
  } else if (size >= sizeof(std::uint32_t)) {
    detail::CopyEnds<std::uint32_t>(at, from, size);
  } else if (size >= sizeof(std::uint16_t)) {
    detail::CopyEnds<std::uint16_t>(at, from, size);
  } else if (size == 1) {
    *at = *from;
  }
  return at + size;
}

}  // namespace vorne::xml
