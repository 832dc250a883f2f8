#pragma once
// The first two letters the automatic function names begin with, made once
// with the name list: most letters of a run begin no name, which the pair
// tells before any name is compared (and, inline, before a name lookup is
// called at all). A one-letter name matches whatever follows its letter.
#include <bitset>
#include <cstddef>

class FunctionNameStarts {
 public:
  // Names are looked up by their ASCII letters only.
  static constexpr unsigned kAsciiLimit = 128;

  void Add(const char* text, std::size_t length) {
    if (!text || length == 0) return;
    const auto first = static_cast<unsigned char>(text[0]);
    if (first >= kAsciiLimit) return;
    if (length == 1) {
      m_OneLetter.set(first);
      return;
    }
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < kAsciiLimit) m_Pairs.set(first * kAsciiLimit + second);
  }
  // Whether a name may begin a text whose first two bytes are given (the
  // second a NUL for a text of one letter).
  bool MayBegin(unsigned char first, unsigned char second) const {
    // Both bytes are checked against the limit here: the bits are read unchecked.
    if (first >= kAsciiLimit) return false;
    return m_OneLetter[first] || (second < kAsciiLimit && m_Pairs[first * kAsciiLimit + second]);
  }

 private:
  std::bitset<kAsciiLimit * kAsciiLimit> m_Pairs;
  std::bitset<kAsciiLimit> m_OneLetter;
};

// The process's, filled as the function-name list is made (empty before).
// Made without a constructor run, so that asking costs no guard.
inline FunctionNameStarts& FunctionNameBeginnings() {
  static constinit FunctionNameStarts starts;
  return starts;
}
