#pragma once
// Length-prefixed strings: a length byte (0 to 255) then the characters.
// Buffers that hold one are 256 bytes. These helpers bridge them to
// standard strings; the classic in-place functions live in the foundation.
#include <cstddef>
#include <string>
#include <string_view>

namespace vorne {

using Str255 = unsigned char[256];

inline std::string_view PStringView(const unsigned char* p) {
  if (!p) return {};
  return {reinterpret_cast<const char*>(p + 1), p[0]};
}

inline std::string PStringToString(const unsigned char* p) { return std::string(PStringView(p)); }

// Writes `text` as a length-prefixed string into a 256-byte buffer, cut to
// 255 bytes. Returns false when the text had to be cut.
inline bool PStringFromText(std::string_view text, unsigned char* out) {
  std::size_t n = text.size() > 255 ? 255 : text.size();
  out[0] = static_cast<unsigned char>(n);
  for (std::size_t i = 0; i < n; ++i) out[1 + i] = static_cast<unsigned char>(text[i]);
  return n == text.size();
}

}  // namespace vorne
