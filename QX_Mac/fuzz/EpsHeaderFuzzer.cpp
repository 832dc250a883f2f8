// The readers of an equation EPS's header and flag, over any bytes.
#include "QX_Mac/EpsHeader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vorne::pagehost::PageRect box;
  float baseline = 0;
  bool flag = false;
  vorne::qxplugin::GetBaselineInfo(text, box, baseline, flag);
  std::string payload;
  vorne::qxplugin::getQXDataFromQXEPS(text, payload);
  return 0;
}
