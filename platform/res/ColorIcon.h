#pragma once
// Colour icons: a record (pixel map, mask and one-bit image descriptions,
// followed by the mask and one-bit image bits) that refers to two more
// blocks: its pixel data and the colour table of its pixel map. Loaded from
// 'cicn' resources.
#include "platform/core/Memory.h"
#include "platform/core/GraphicsTypes.h"

#include <cstdint>

namespace vorne {

struct PixMap {
  Ptr baseAddr;
  std::int16_t rowBytes;  // the high bits flag a pixel map; & 0x3FFF is the row length
  Rect bounds;
  std::int16_t pmVersion;
  std::int16_t packType;
  std::int32_t packSize;
  std::int32_t hRes;
  std::int32_t vRes;
  std::int16_t pixelType;
  std::int16_t pixelSize;
  std::int16_t cmpCount;
  std::int16_t cmpSize;
  std::uint32_t pixelFormat;
  Handle pmTable;  // colour table block (ColorTable)
  Handle pmExt;
};

struct BitMap {
  Ptr baseAddr;
  std::int16_t rowBytes;
  Rect bounds;
};

struct ColorSpec {
  std::int16_t value;
  std::uint16_t red, green, blue;
};

struct ColorTable {
  std::int32_t ctSeed;
  std::int16_t ctFlags;
  std::int16_t ctSize;  // number of entries minus one
  ColorSpec ctTable[1];
};

struct CIcon {
  PixMap iconPMap;
  BitMap iconMask;
  BitMap iconBMap;
  Handle iconData;               // pixel data block
  std::int16_t iconMaskData[1];  // mask bits, then the one-bit image bits
};

using CIconHandle = CIcon**;

inline constexpr std::int16_t kPixMapRowBytesMask = 0x3FFF;
inline constexpr int kMaxIconSide = 1024;

// Loads the 'cicn' resource of that id from the open resource files; null
// when it is missing or malformed.
CIconHandle GetCIcon(std::int16_t id);
// Frees the record and its two blocks.
void DisposeCIcon(CIconHandle icon);

}  // namespace vorne
