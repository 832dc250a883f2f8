// Fuzz target: any text read as an SVG file that may carry an equation. The
// reader must refuse what it cannot use and never crash or run away.
#include "export/svg/SvgExport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)svg::QxfTextFromSvg(text);
  return 0;
}
