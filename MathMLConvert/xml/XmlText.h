#pragma once
// How text crosses between the engine's 8-bit strings and the DOM's UTF-16.
// The engine's side is UTF-8 here; the conversion is our own so that it does
// not depend on the process locale and never throws.

#include <cstdint>
#include <string>
#include <string_view>

#include <xercesc/util/XercesDefs.hpp>

namespace vorne::xml {

// Character codes the readers take as printable ASCII: those below the first
// are blanks and control characters, those above the last are DEL and
// everything outside ASCII.
inline constexpr std::uint16_t kFirstPrintableCode = 33;
inline constexpr std::uint16_t kLastSevenBitCode = 126;

// UTF-8 to UTF-16; a malformed byte becomes U+FFFD.
std::u16string ToUtf16(const std::string& text);

// UTF-16 to UTF-8; an unpaired surrogate becomes '?'.
std::string ToUtf8(const XMLCh* text, size_t length);
std::string ToUtf8(const XMLCh* text);

// A text read back from the DOM: one that begins with INVISIBLE TIMES reads
// as empty, so that readers drop invisible-times operators.
std::string FromDom(const XMLCh* text);

// The UTF-8 text that a round trip through UTF-16 gives back: each byte of a
// malformed sequence becomes U+FFFD; well-formed text comes back unchanged.
std::string CleanUtf8(const std::string& text);
// The same, made in the text itself: well-formed text is left as it is.
void CleanUtf8InPlace(std::string& text);

// Whether the text (clean UTF-8) is an XML 1.0 name: a letter, "_" or ":"
// first, then letters, digits, ".", "-", "_", ":" and combining marks.
bool IsXmlName(std::string_view text);

// Whether every character of the text (clean UTF-8) may stand in an XML 1.0
// document: tab, line feed, carriage return and everything from U+0020 but
// U+FFFE and U+FFFF.
bool HoldsOnlyXmlCharacters(std::string_view text);

// Zero-terminated UTF-16 for handing to the DOM.
class DomText {
 public:
  explicit DomText(const std::string& text) : m_text(ToUtf16(text)) {}
  const XMLCh* get() const { return reinterpret_cast<const XMLCh*>(m_text.c_str()); }

 private:
  std::u16string m_text;
};

constexpr char16_t kInvisibleTimes = 0x2062;

}  // namespace vorne::xml
