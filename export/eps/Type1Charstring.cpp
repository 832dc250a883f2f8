#include "export/eps/Type1Charstring.h"

namespace eps {

namespace {

// The cipher's constants, as the Type 1 format fixes them.
constexpr std::uint32_t kCipherMultiplier = 52845;
constexpr std::uint32_t kCipherIncrement = 22719;

}  // namespace

void CType1Encoder::mC(long v) {
  if (v >= -107 && v <= 107) {
    mPut(static_cast<std::uint8_t>(v + 139));
  } else if (v >= 108 && v <= 1131) {
    mPut(static_cast<std::uint8_t>((v - 108) / 256 + 247));
    mPut(static_cast<std::uint8_t>((v - 108) % 256));
  } else if (v >= -1131 && v <= -108) {
    mPut(static_cast<std::uint8_t>((-v - 108) / 256 + 251));
    mPut(static_cast<std::uint8_t>((-v - 108) % 256));
  } else {
    const auto u = static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
    mPut(255);
    for (int shift = 24; shift >= 0; shift -= 8) mPut(static_cast<std::uint8_t>((u >> shift) & 0xFF));
  }
}

void EncryptType1(std::string& bytes, std::uint16_t key) {
  std::uint32_t r = key;
  for (char& c : bytes) {
    const std::uint8_t cipher = static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) ^ (r >> 8));
    c = static_cast<char>(cipher);
    r = ((cipher + r) * kCipherMultiplier + kCipherIncrement) & 0xFFFF;
  }
}

}  // namespace eps
