// Feeds arbitrary bytes to the readers of embedded equation data (EPS and PDF
// data blocks, image data) and to the 6-bit decoder: each must find valid
// data or refuse, never crash, hang or read outside the bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "export/codec/SixBitText.h"
#include "export/readback/EpsDataBlock.h"
#include "export/raster/ImageData.h"
#include "foundation/HMemory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)eps::EquationTextFromEpsOrPdf(bytes);
  (void)eps::ReadQXF6bitFromImage(bytes);
  const std::string text(bytes);
  std::string decoded(text.size() + 1, '\0');
  make8BitData(text.data(), reinterpret_cast<unsigned char*>(decoded.data()), static_cast<long>(text.size()));
  if (char** h = Decode6bitTo8bit(text.data(), static_cast<long>(text.size()))) dispose_handle(h);
  return 0;
}
