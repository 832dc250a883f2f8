#pragma once
// Glyph programs of the Type 1 font format: the number and command encoding
// of charstrings and their encryption, and glyphs made from outlines.
#include "platform/fonts/FontMeasure.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eps {

class CType1Encoder {
 public:
  // Appends a number in the charstring number encoding.
  void mC(long value);
  // Appends a command byte.
  void mPut(std::uint8_t command) { m_Bytes.push_back(static_cast<char>(command)); }
  const std::string& Bytes() const { return m_Bytes; }
  std::string& Bytes() { return m_Bytes; }

 private:
  std::string m_Bytes;
};

// Charstring commands.
inline constexpr std::uint8_t kVLineTo = 7;
inline constexpr std::uint8_t kHLineTo = 6;
inline constexpr std::uint8_t kRLineTo = 5;
inline constexpr std::uint8_t kRRCurveTo = 8;
inline constexpr std::uint8_t kClosePath = 9;
inline constexpr std::uint8_t kHsbw = 13;
inline constexpr std::uint8_t kEndChar = 14;
inline constexpr std::uint8_t kRMoveTo = 21;
inline constexpr std::uint8_t kVHCurveTo = 30;
inline constexpr std::uint8_t kHVCurveTo = 31;

// The key of charstring encryption.
inline constexpr std::uint16_t kCharstringKey = 4330;

// Encrypts the bytes in place as the Type 1 format encrypts charstrings.
void EncryptType1(std::string& bytes, std::uint16_t key);

enum Type1PointKind { kType1First = 0, kType1Line = 1, kType1Curve = 2 };

struct Type1Point {
  Type1PointKind kind;
  long x, y, c1x, c1y, c2x, c2y;  // whole font units, y upward
};

// One glyph of a font of a thousand units to the em.
struct Type1Glyph {
  std::vector<std::vector<Type1Point>> contours;
  long sideBearing = 0;
  long width = 0;
};

// The outline's contours (its coordinates times `scale`, rounded to whole
// units; quadratic pieces become the cubics that draw them) added to the glyph.
void AddOutline(const vorne::GlyphOutline& outline, double scale, Type1Glyph& glyph);

// The ink box of a set of glyphs, whole units.
struct Type1Box {
  long xMin, yMin, xMax, yMax;
};
Type1Box FontBox(const std::vector<const Type1Glyph*>& glyphs);

// The glyph's charstring: four leading bytes, the glyph's program and its
// end, encrypted with the charstring key.
std::string EncryptedCharstring(const Type1Glyph& glyph);

// Bytes as upper-case hexadecimal digits, a line end after every `perLine` bytes
// (the last full line's included).
std::string HexLines(const std::string& bytes, std::size_t perLine, char lineEnd);

}  // namespace eps
