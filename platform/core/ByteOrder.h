#pragma once
// Reading and writing fixed-width integers in a stated byte order, and
// swapping values in place. Stored resources are big-endian; the compressed
// block and a few stored lists are little-endian.
#include <cstdint>
#include <cstring>

namespace vorne {

constexpr std::uint16_t SwapBytes16(std::uint16_t v) { return std::uint16_t((v >> 8) | (v << 8)); }
constexpr std::uint32_t SwapBytes32(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

inline std::uint16_t ReadBE16(const void* p) {
  auto* b = static_cast<const std::uint8_t*>(p);
  return std::uint16_t((b[0] << 8) | b[1]);
}
inline std::uint32_t ReadBE32(const void* p) {
  auto* b = static_cast<const std::uint8_t*>(p);
  return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) | b[3];
}
inline std::uint16_t ReadLE16(const void* p) {
  auto* b = static_cast<const std::uint8_t*>(p);
  return std::uint16_t(b[0] | (b[1] << 8));
}
inline std::uint32_t ReadLE32(const void* p) {
  auto* b = static_cast<const std::uint8_t*>(p);
  return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
}
inline void WriteBE16(void* p, std::uint16_t v) {
  auto* b = static_cast<std::uint8_t*>(p);
  b[0] = std::uint8_t(v >> 8);
  b[1] = std::uint8_t(v);
}
inline void WriteBE32(void* p, std::uint32_t v) {
  auto* b = static_cast<std::uint8_t*>(p);
  b[0] = std::uint8_t(v >> 24);
  b[1] = std::uint8_t(v >> 16);
  b[2] = std::uint8_t(v >> 8);
  b[3] = std::uint8_t(v);
}
inline void WriteLE16(void* p, std::uint16_t v) {
  auto* b = static_cast<std::uint8_t*>(p);
  b[0] = std::uint8_t(v);
  b[1] = std::uint8_t(v >> 8);
}
inline void WriteLE32(void* p, std::uint32_t v) {
  auto* b = static_cast<std::uint8_t*>(p);
  b[0] = std::uint8_t(v);
  b[1] = std::uint8_t(v >> 8);
  b[2] = std::uint8_t(v >> 16);
  b[3] = std::uint8_t(v >> 24);
}

// Reverse the bytes of a 2- or 4-byte field in place, wherever it sits
// (stored records are packed, so fields may be unaligned).
inline void SwapInPlace16(void* p) { WriteBE16(p, ReadLE16(p)); }
inline void SwapInPlace32(void* p) { WriteBE32(p, ReadLE32(p)); }

inline constexpr bool kHostIsBigEndian = false;
static_assert(sizeof(void*) >= 4);

}  // namespace vorne
