#pragma once
// Mac Japanese (CP932), the program's two-byte text encoding, from Unicode at
// the program's input boundary.
#include <cstdint>

namespace vorne {

// The two-byte code (lead byte × 256 + trail byte) of a character, or 0 when
// Mac Japanese has no two-byte code for it.
std::uint16_t UnicodeToMacJapanese(char32_t codePoint);

}  // namespace vorne
