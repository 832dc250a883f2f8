/*
 * Escapes and appends bytes for the equation text, and converts between plain text and names
 * stored with a leading length byte.
 */
#include "model/qxf/QxfText.h"

#include "model/qxf/QxfLexer.h"

#include <algorithm>

namespace qxf {

void CatBytes(HString& out, std::string_view bytes) {
  if (!bytes.empty()) out.ncat(bytes.data(), static_cast<long>(bytes.size()));
}

void CatEscaped(HString& out, std::string_view text, bool dropControls) {
  std::string escaped;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // A pair is copied whole, so a trail byte equal to a reserved character gets no backslash. A
    // lead byte without a valid trail is handled as a single byte.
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

// Capacity must be 1 to 256 to suit the length byte. With 32, a 40-byte text keeps 31 bytes and
// gets no closing zero.
void SetPascal(unsigned char* out, std::size_t capacity, std::string_view text) {
  std::size_t n = std::min(text.size(), capacity - 1);
  out[0] = static_cast<unsigned char>(n);
  std::copy(text.begin(), text.begin() + static_cast<long>(n), out + 1);
  if (n + 1 < capacity) out[n + 1] = 0;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool IsProgramFontName(std::string_view name) { return StartsWith(name, "QX") || StartsWith(name, "TS"); }

}  // namespace qxf
