// The readers of both plug-in preference files, over any bytes.
#include "QX_Mac/Preferences.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  vorne::qxplugin::Preferences pref;
  vorne::qxplugin::ReadPreferencesBytes(bytes, pref);
  vorne::qxplugin::EqConversionPref conversion;
  vorne::qxplugin::ReadEqConversionBytes(bytes, conversion);
  return 0;
}
