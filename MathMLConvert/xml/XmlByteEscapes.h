#pragma once
// What a writer of XML does with each byte of a text or attribute value, as
// one table per kind of value, shared by every writer of the XML text so
// that they escape alike.

#include <array>
#include <cstddef>
#include <string_view>

namespace vorne::xml {

// Room reserved per node of a store written: an export's nodes take about
// eight bytes each (a short element's two tags, a text of a character or
// two), so that the text seldom moves while it grows, while the room made
// ahead, which is filled in before it is written, stays small.
constexpr std::size_t kBytesReservedPerNode = 12;

enum class EscapeKind : unsigned char {
  kPlain,              // copied as it is
  kEscaped,            // written as its reference
  kAmpersand,          // written as its reference, marked apart for a writer that reads references in texts
  kNotAllowed,         // a control character XML 1.0 does not allow
  kMaybeNonCharacter,  // the lead byte of U+FFFE and U+FFFF, which XML does not allow either
};

struct ByteEscape {
  EscapeKind kind = EscapeKind::kPlain;
  std::string_view text;
};

// One entry for each of the 256 values a byte takes.
using ByteEscapes = std::array<ByteEscape, 256>;

// The bytes every value shares: control characters other than tab, line
// feed and carriage return are refused, and the lead byte of the two
// non-characters is looked at further.
constexpr ByteEscapes CheckedBytes() {
  ByteEscapes escapes{};
  for (unsigned byte = 0; byte < 0x20; ++byte)
    if (byte != '\t' && byte != '\n' && byte != '\r') escapes[byte].kind = EscapeKind::kNotAllowed;
  escapes[0xEF].kind = EscapeKind::kMaybeNonCharacter;
  return escapes;
}

struct EscapedByte {
  char byte;
  std::string_view text;
};

template <std::size_t count>
constexpr ByteEscapes WithEscapes(ByteEscapes escapes, const EscapedByte (&escaped)[count]) {
  for (const EscapedByte& each : escaped)
    escapes[static_cast<unsigned char>(each.byte)] = {EscapeKind::kEscaped, each.text};
  return escapes;
}

// The same table with its ampersand told apart from the other escapes.
constexpr ByteEscapes WithAmpersandMarked(ByteEscapes escapes) {
  escapes[static_cast<unsigned char>('&')].kind = EscapeKind::kAmpersand;
  return escapes;
}

inline constexpr EscapedByte kTextReferences[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\r', "&#xD;"}};
inline constexpr EscapedByte kAttributeReferences[] = {{'&', "&amp;"},  {'<', "&lt;"},   {'"', "&quot;"},
                                                       {'\t', "&#x9;"}, {'\n', "&#xA;"}, {'\r', "&#xD;"}};

inline constexpr ByteEscapes kTextEscapes = WithEscapes(CheckedBytes(), kTextReferences);
inline constexpr ByteEscapes kAttributeEscapes = WithEscapes(CheckedBytes(), kAttributeReferences);

}  // namespace vorne::xml
