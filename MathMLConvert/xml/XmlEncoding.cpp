/*
 * Brings UTF-16 XML to UTF-8 before parsing. The first bytes decide the encoding; UTF-16 is then
 * decoded without its byte-order mark, and last the XML declaration is rewritten, which works only
 * once the text is ASCII-based. Text in other 8-bit forms is left to the caller untouched.
 */
#include "MathMLConvert/xml/XmlEncoding.h"

#include <cstddef>
#include <cstdint>

#include "platform/text/Utf8.h"

namespace vorne::xml {

namespace {

enum class ByteOrder { kLittleEndian, kBigEndian };

struct DetectedEncoding {
  XmlEncodingOutcome kind = XmlEncodingOutcome::kAsIs;
  ByteOrder order = ByteOrder::kLittleEndian;
  std::size_t markBytes = 0;  // the byte-order mark, not part of the text
};

// substr stops at the end of a short text, so one shorter than the mark compares unequal.
bool StartsWith(std::string_view text, std::string_view bytes) { return text.substr(0, bytes.size()) == bytes; }

// The encoding as the XML recommendation tells it from the first bytes.
DetectedEncoding DetectEncoding(std::string_view text) {
  using namespace std::string_view_literals;
  // UTF-32 first: its little-endian mark begins with UTF-16's.
  if (StartsWith(text, "\xFF\xFE\0\0"sv) || StartsWith(text, "\0\0\xFE\xFF"sv) || StartsWith(text, "<\0\0\0"sv) ||
      StartsWith(text, "\0\0\0<"sv))
    return {XmlEncodingOutcome::kUnsupported};
  if (StartsWith(text, "\xFF\xFE"sv)) return {XmlEncodingOutcome::kConverted, ByteOrder::kLittleEndian, 2};
  if (StartsWith(text, "\xFE\xFF"sv)) return {XmlEncodingOutcome::kConverted, ByteOrder::kBigEndian, 2};
  // With no mark, the zero byte beside '<' tells the order: 3C 00 is little-endian, 00 3C
  // big-endian.
  if (StartsWith(text, "<\0"sv)) return {XmlEncodingOutcome::kConverted, ByteOrder::kLittleEndian, 0};
  if (StartsWith(text, "\0<"sv)) return {XmlEncodingOutcome::kConverted, ByteOrder::kBigEndian, 0};
  return {};
}

// Needs at + 1 inside the text; the even length checked by Utf16ToUtf8 ensures it.
char32_t CodeUnitAt(std::string_view text, std::size_t at, ByteOrder order) {
  const auto first = static_cast<std::uint8_t>(text[at]);
  const auto second = static_cast<std::uint8_t>(text[at + 1]);
  return order == ByteOrder::kLittleEndian ? char32_t(first | (second << 8)) : char32_t((first << 8) | second);
}

bool Utf16ToUtf8(std::string_view units, ByteOrder order, std::string& utf8) {
  if (units.size() % 2 != 0) return false;
  utf8.clear();
  utf8.reserve(units.size());
  for (std::size_t at = 0; at < units.size(); at += 2) {
    char32_t unit = CodeUnitAt(units, at, order);
    // A pair's low half is skipped below, so one met here has no high half before it.
    if (IsLowSurrogate(unit)) return false;
    if (IsHighSurrogate(unit)) {
      // A high surrogate in the last two bytes has no partner to read.
      if (at + 3 >= units.size()) return false;
      const char32_t low = CodeUnitAt(units, at + 2, order);
      if (!IsLowSurrogate(low)) return false;
      unit = JoinSurrogates(unit, low);
      // Together with the loop's own step this passes all four bytes: D83D DE00 becomes the single
      // character U+1F600.
      at += 2;
    }
    AppendUtf8(utf8, unit);
  }
  return true;
}

// The declaration's encoding now names UTF-8, which the text has become: the
// library takes a declared UTF-16 at its word and would misread the bytes.
void DeclareUtf8(std::string& text) {
  constexpr std::string_view kDeclarationOpening = "<?xml";
  constexpr std::string_view kEncodingName = "encoding";
  if (!StartsWith(text, kDeclarationOpening)) return;
  const std::size_t end = text.find("?>");
  const std::size_t name = text.find(kEncodingName);
  // An "encoding" found after the declaration's end belongs to the content and must stay as it is.
  if (end == std::string::npos || name == std::string::npos || name > end) return;
  const std::size_t open = text.find_first_of("\"'", name + kEncodingName.size());
  if (open == std::string::npos || open > end) return;
  // The closing quote must be the same character as the opening one.
  const std::size_t close = text.find(text[open], open + 1);
  if (close == std::string::npos || close > end) return;
  // Only the name between the quotes changes: encoding='UTF-16' becomes encoding='UTF-8'.
  text.replace(open + 1, close - open - 1, "UTF-8");
}

}  // namespace

XmlEncodingOutcome XmlTextAsUtf8(std::string_view text, std::string& utf8, std::string& refusal) {
  const DetectedEncoding detected = DetectEncoding(text);
  switch (detected.kind) {
    case XmlEncodingOutcome::kUnsupported:
      refusal = "the XML is in UTF-32; only UTF-8 and UTF-16 are read";
      return detected.kind;
    case XmlEncodingOutcome::kConverted:
      // On failure utf8 may hold the part decoded so far, so use it only after kConverted.
      if (!Utf16ToUtf8(text.substr(detected.markBytes), detected.order, utf8)) {
        refusal = "the XML is not well-formed UTF-16";
        return XmlEncodingOutcome::kMalformed;
      }
      DeclareUtf8(utf8);
      return detected.kind;
    default: return XmlEncodingOutcome::kAsIs;
  }
}

}  // namespace vorne::xml
