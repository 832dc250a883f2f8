// Feeds arbitrary version texts and numbers, as QXF \CREATOR lines and
// import parameters bring them, to the version checks.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "MathMLConvert/core/CMlInformation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const int platform = data[0] & 1;
  std::int32_t number = 0;
  std::memcpy(&number, data + 1, sizeof number);
  const std::string text(reinterpret_cast<const char*>(data + 5), size - 5);

  const int fromText = CMlInformation::VersionNumberOfText(text);
  if (fromText < 0 || fromText > 999) __builtin_trap();

  CMlInformation info;
  const bool known = info.SetVersion(platform, text);
  if (known != (CMlInformation::MaxSymbolIdOf(platform, fromText) != -1)) __builtin_trap();
  if (info.GetVersionText() != text || info.GetVersionNumber() != fromText) __builtin_trap();

  CMlInformation numbered;
  numbered.SetVersionNumber(platform, number);
  // The text written for a number reads back as that number.
  const int again = CMlInformation::VersionNumberOfText(numbered.GetVersionText());
  if (numbered.GetVersionNumber() >= 100 && numbered.GetVersionNumber() <= 999 && again != numbered.GetVersionNumber())
    __builtin_trap();
  return 0;
}
