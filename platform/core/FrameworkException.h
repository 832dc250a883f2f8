#pragma once
// The application framework's exception: a four-character reason code such
// as 'asrt' (an internal inconsistency) or 'nilP' (a missing window part).
#include "platform/core/FourCharCode.h"

#include <exception>
#include <string>

namespace vorne {

inline constexpr FourCharCode kErrAssertion = MakeFourCharCode('a', 's', 'r', 't');
inline constexpr FourCharCode kErrNilPointer = MakeFourCharCode('n', 'i', 'l', 'P');

class FrameworkException : public std::exception {
 public:
  explicit FrameworkException(FourCharCode code)
      : m_Code(code), m_What("framework exception '" + FourCharCodeToText(code) + "'") {}
  FourCharCode code() const noexcept { return m_Code; }
  const char* what() const noexcept override { return m_What.c_str(); }

 private:
  FourCharCode m_Code;
  std::string m_What;
};

[[noreturn]] inline void ThrowFramework(FourCharCode code) { throw FrameworkException(code); }
inline void ThrowIfNot(bool condition, FourCharCode code = kErrAssertion) {
  if (!condition) throw FrameworkException(code);
}
inline void ThrowIfNil(const void* p) {
  if (!p) throw FrameworkException(kErrNilPointer);
}

}  // namespace vorne
