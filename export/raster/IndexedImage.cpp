/*
 * Reduces an RGB image to one byte a pixel by matching its colours against a fixed 256-entry
 * table. The matching and the copy of colours placed in the result read the same table, so indices
 * and colours stay in step. A map kept for one call, from packed RGB to index, limits the linear
 * search to one run per distinct colour. An empty image gives a result with no pixels and no
 * colours.
 */
#include "export/raster/IndexedImage.h"

#include <limits>
#include <unordered_map>

namespace raster {

namespace {

// The cube's six levels per channel and the ramps' ten levels, high byte.
constexpr std::array<std::uint8_t, 6> kCubeLevels = {0xFF, 0xCC, 0x99, 0x66, 0x33, 0x00};
constexpr std::array<std::uint8_t, 10> kRampLevels = {0xEE, 0xDD, 0xBB, 0xAA, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};

// Repeats the byte in both halves: 0xCC becomes 0xCCCC, and a shift right by 8 gives the level
// back.
constexpr std::uint16_t Wide(std::uint8_t level) { return static_cast<std::uint16_t>(level * 0x101); }

std::array<TableColour, 256> MakeDefaultTable() {
  std::array<TableColour, 256> table{};
  std::size_t at = 0;
  for (std::uint8_t r : kCubeLevels)
    for (std::uint8_t g : kCubeLevels)
      for (std::uint8_t b : kCubeLevels)
        if (r != 0 || g != 0 || b != 0) table[at++] = TableColour{Wide(r), Wide(g), Wide(b)};
  // The cube filled 216 - 1 = 215 entries, so the ramps take 215 to 254, grey from 245, and leave
  // `at` on 255 for black.
  for (int channel = 0; channel < 4; ++channel)
    for (std::uint8_t level : kRampLevels) {
      const std::uint16_t v = Wide(level);
      table[at++] = channel == 0   ? TableColour{v, 0, 0}
                    : channel == 1 ? TableColour{0, v, 0}
                    : channel == 2 ? TableColour{0, 0, v}
                                   : TableColour{v, v, v};
    }
  table[at] = TableColour{0, 0, 0};
  return table;
}

// Compares squared distances; the strict test lets the lowest index win a tie. Grey 0x80 is 3 * 64
// = 192 from 0x88 and 3 * 81 = 243 from 0x77, so it gets index 249.
std::uint8_t NearestIndex(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const auto& table = DefaultColourTable();
  int best = 0;
  long bestDistance = std::numeric_limits<long>::max();
  for (int i = 0; i < 256; ++i) {
    const long dr = r - (table[i].red >> 8), dg = g - (table[i].green >> 8), db = b - (table[i].blue >> 8);
    const long distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return static_cast<std::uint8_t>(best);
}

}  // namespace

const std::array<TableColour, 256>& DefaultColourTable() {
  static const std::array<TableColour, 256> table = MakeDefaultTable();
  return table;
}

IndexedImage ToDefaultColourTable(const RasterImage& image) {
  IndexedImage out;
  if (image.Empty()) return out;
  out.width = image.width;
  out.height = image.height;
  out.bitsPerPixel = 8;
  out.rowBytes = static_cast<std::size_t>(image.width);
  out.colours.assign(DefaultColourTable().begin(), DefaultColourTable().end());
  out.pixels.resize(out.rowBytes * static_cast<std::size_t>(image.height));
  // Drawings hold few distinct colours: each is matched once.
  std::unordered_map<std::uint32_t, std::uint8_t> matched;
  const std::uint8_t* in = image.rgb.data();
  for (std::uint8_t& pixel : out.pixels) {
    const std::uint32_t key = (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
    auto [it, added] = matched.try_emplace(key, 0);
    if (added) it->second = NearestIndex(in[0], in[1], in[2]);
    pixel = it->second;
    in += 3;
  }
  return out;
}

}  // namespace raster
