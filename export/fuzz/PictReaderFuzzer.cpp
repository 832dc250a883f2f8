// Fuzz target: any bytes read as a stored picture. The reader must refuse
// what it cannot use and never crash, overrun or run away.
#include "export/raster/PictReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)raster::ReadPictPicture(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
