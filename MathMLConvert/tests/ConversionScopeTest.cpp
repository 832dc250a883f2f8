#include "MathMLConvert/convert/ConversionScope.h"

#include <gtest/gtest.h>

#include <xercesc/util/OutOfMemoryException.hpp>

#include <functional>

namespace {

// Whatever the libraries underneath throw ends the conversion with the
// out-of-memory error instead of ending the process.
TEST(ConversionScope, LibraryExceptionsBecomeTheOutOfMemoryError) {
  const struct {
    const char* name;
    std::function<void()> raise;
  } cases[] = {
      {"standard allocation failure", [] { throw std::bad_alloc(); }},
      {"XML library out of memory", [] { throw xercesc::OutOfMemoryException(); }},
      {"foundation refusal", [] { throw 1001u; }},
  };
  for (const auto& c : cases) {
    const bool converted = RunConversion("TestConversion", [&] {
      c.raise();
      return true;
    });
    EXPECT_FALSE(converted) << c.name;
    EXPECT_EQ(CMlSingleton<CMlError>::GetInstance()->GetErrorCode(), kMlErrorMemory) << c.name;
  }
}

}  // namespace
