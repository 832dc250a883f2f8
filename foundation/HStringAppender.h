#pragma once
// Appends literal text and integers to a string in a few large steps. A
// formatted append runs the whole printf machinery for a "%d", and every
// append resizes the string's block: a writer that puts out a command as
// many small pieces gathers them here and hands them over at once.
#include "foundation/HString.h"

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

// The integers whose digits "%d" writes as they are: the signed types and
// those the call promotes to int. A wider unsigned type would read as
// negative above INT_MAX, so it is cast where it is written.
template <class Number>
concept PrintedAsInt = std::integral<Number> && !std::same_as<Number, bool> && !std::same_as<Number, char> &&
                       (std::signed_integral<Number> || sizeof(Number) < sizeof(int));

class HStringAppender {
 public:
  explicit HStringAppender(HString& out) : m_Out(out) {}
  HStringAppender(const HStringAppender&) = delete;
  HStringAppender& operator=(const HStringAppender&) = delete;
  ~HStringAppender() { flush(); }

  // Bytes taken literally, never read as a format.
  HStringAppender& text(std::string_view bytes) {
    if (bytes.size() > kCapacity - m_Used) {
      flush();
      if (bytes.size() > kCapacity) {
        m_Out.ncat(bytes.data(), static_cast<long>(bytes.size()));
        return *this;
      }
    }
    std::memcpy(m_Bytes + m_Used, bytes.data(), bytes.size());
    m_Used += bytes.size();
    return *this;
  }

  HStringAppender& byte(char c) { return text(std::string_view(&c, 1)); }

  // The decimal digits as "%d" writes them: a minus sign before a negative
  // number, no padding.
  template <PrintedAsInt Number>
  HStringAppender& number(Number value) {
    char digits[kMostDigits];
    const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value));
    return text(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
  }

  // Text parts literally, a char as its byte and an integer as "%d" writes
  // it: `put("(", a, ",", b, ")")` adds what `cat("(%d,%d)", a, b)` does.
  template <class... Parts>
  HStringAppender& put(const Parts&... parts) {
    (putOne(parts), ...);
    return *this;
  }

  // Hands what is gathered to the string; the appender may go on after.
  // Nothing gathered appends nothing, so a string without a block keeps none.
  void flush() {
    if (m_Used == 0) return;
    m_Out.ncat(m_Bytes, static_cast<long>(m_Used));
    m_Used = 0;
  }

 private:
  template <class Part>
  void putOne(const Part& part) {
    if constexpr (std::same_as<Part, char>)
      byte(part);
    else if constexpr (std::integral<Part>)
      number(part);
    else
      text(std::string_view(part));
  }

  // Room for a run of characters or a parameter list, so that most
  // commands reach the string in one append.
  static constexpr std::size_t kCapacity = 256;
  // A sign and the nineteen digits of the widest long long.
  static constexpr std::size_t kMostDigits = 20;

  HString& m_Out;
  char m_Bytes[kCapacity];
  std::size_t m_Used = 0;
};

// Appends every part in one step: text parts literally, a char as its byte
// and an integer as "%d" writes it. `CatParts(out, "(", a, ",", b, ")")`
// writes what `out.cat("(%d,%d)", a, b)` does.
template <class... Parts>
void CatParts(HString& out, const Parts&... parts) {
  HStringAppender(out).put(parts...);
}
