#pragma once
// Shift-JIS codes of the Japanese fonts as CIDs of the Adobe-Japan1 collection.
#include <cstdint>

namespace eps {

// The CID a Shift-JIS code (a one-byte code as 0 to 255, a two-byte code first
// byte high) selects through the CMap "90pv-RKSJ-H"; -1 for a code it lacks.
long msSJIS2CID(std::uint16_t code);

}  // namespace eps
