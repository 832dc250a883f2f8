#include "platform/fonts/NameEncoding.h"

#include "platform/text/MacRoman.h"
#include "platform/text/Utf8.h"

#include <iconv.h>

#include <algorithm>

namespace vorne {
namespace {

// Converts with iconv; empty when the bytes are not valid in the source encoding.
std::string Convert(const char* from, const char* to, std::string_view text) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string out(text.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (result == static_cast<size_t>(-1) || inLeft != 0) return {};
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace

std::vector<std::string> NameSpellings(std::string_view name) {
  std::vector<std::string> spellings{std::string(name)};
  bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; });
  if (ascii) return spellings;
  std::string japanese = Convert("CP932", "UTF-8", name);
  if (!japanese.empty() && japanese != name) spellings.push_back(japanese);
  std::string roman;
  for (char c : name) AppendUtf8(roman, MacRomanToUnicode(static_cast<unsigned char>(c)));
  if (roman != name) spellings.push_back(roman);
  return spellings;
}

std::string DisplayFontName(std::string_view name) {
  // A Japanese name holds at least one two-byte character; its UTF-8 is then
  // not the single-byte reading of the same bytes.
  const std::string japanese = Convert("CP932", "UTF-8", name);
  bool twoByte = false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const unsigned char lead = static_cast<unsigned char>(name[i]);
    if ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) {
      twoByte = true;
      break;
    }
  }
  if (twoByte && !japanese.empty()) return japanese;
  std::string roman;
  for (char c : name) AppendUtf8(roman, MacRomanToUnicode(static_cast<unsigned char>(c)));
  return roman;
}

char32_t MacJapaneseToUnicode(unsigned short code) {
  char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  std::string_view text(bytes, code > 0xFF ? 2 : 1);
  if (code <= 0xFF) text = std::string_view(bytes + 1, 1);
  std::string utf32 = Convert("CP932", "UTF-32LE", text);
  if (utf32.size() != 4) return 0;
  return static_cast<char32_t>(static_cast<unsigned char>(utf32[0])) |
         (static_cast<char32_t>(static_cast<unsigned char>(utf32[1])) << 8) |
         (static_cast<char32_t>(static_cast<unsigned char>(utf32[2])) << 16) |
         (static_cast<char32_t>(static_cast<unsigned char>(utf32[3])) << 24);
}

}  // namespace vorne
