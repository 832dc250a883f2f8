#pragma once
// The picture format's opcodes and the one kind of pixel map the writer makes
// and the reader takes back: direct 32-bit pixels, components packed apart.
#include <cstddef>
#include <cstdint>

namespace raster {

inline constexpr std::uint16_t kVersionOp = 0x0011, kVersion2 = 0x02FF, kHeaderOp = 0x0C00;
inline constexpr std::uint16_t kLongCommentOp = 0x00A1, kDirectBitsRectOp = 0x009A, kEndOfPictureOp = 0x00FF;
inline constexpr std::uint16_t kPixMapFlag = 0x8000;
// Pack type 4: each row's red, green and blue components apart, PackBits each row.
inline constexpr std::uint16_t kPackComponents = 4;
inline constexpr std::uint16_t kRgbDirect = 16, kPixelBits = 32, kComponents = 3, kComponentBits = 8;
// Rows longer than this carry a two-byte packed count, shorter ones one byte.
inline constexpr std::size_t kOneByteCountRowBytes = 250;

}  // namespace raster
