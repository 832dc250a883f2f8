#include "model/qxf/QxfText.h"

#include "model/qxf/QxfLexer.h"

#include <algorithm>

namespace qxf {
namespace {

// Unicode of the Mac OS Roman codes 128 to 255.
constexpr unsigned short kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

}  // namespace

void CatBytes(HString& out, std::string_view bytes) {
  if (!bytes.empty()) out.ncat(bytes.data(), static_cast<long>(bytes.size()));
}

void CatEscaped(HString& out, std::string_view text, bool dropControls) {
  std::string escaped;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsTwoByteLead(c) && i + 1 < text.size() && IsTwoByteTrail(static_cast<unsigned char>(text[i + 1]))) {
      escaped.push_back(text[i]);
      escaped.push_back(text[++i]);
      continue;
    }
    if (dropControls && c < 0x20) continue;
    if (QxfLexer::eq_save_is_reserved_symbol(static_cast<short>(c))) escaped.push_back('\\');
    escaped.push_back(text[i]);
  }
  CatBytes(out, escaped);
}

std::string PascalText(const unsigned char* name) {
  if (!name) return {};
  return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

void SetPascal(unsigned char* out, std::size_t capacity, std::string_view text) {
  std::size_t n = std::min(text.size(), capacity - 1);
  out[0] = static_cast<unsigned char>(n);
  std::copy(text.begin(), text.begin() + static_cast<long>(n), out + 1);
  if (n + 1 < capacity) out[n + 1] = 0;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

unsigned MacRoman2Unicode(unsigned short code) {
  if (code < 128) return code;
  if (code < 256) return kMacRomanHigh[code - 128];
  return code;
}

unsigned short Unicode2MacRoman(unsigned code) {
  if (code < 128) return static_cast<unsigned short>(code);
  for (unsigned i = 0; i < 128; ++i) {
    if (kMacRomanHigh[i] == code) return static_cast<unsigned short>(128 + i);
  }
  return 0;
}

}  // namespace qxf
