#pragma once
// Glyph programs of the Type 1 font format: the number and command encoding
// of charstrings and their encryption.
#include <cstdint>
#include <string>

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

}  // namespace eps
