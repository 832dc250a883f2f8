// The TIFF library's functions the program calls, forwarded to the library
// loaded on the first call. Setting a field takes a variable argument list,
// so it goes through the library's list-taking form.
#include "platform/ondemand/OnDemandLibrary.h"

#include <cstdarg>

#include <tiffio.h>

namespace {
constexpr char kTiffLibrary[] = VORNE_TIFF_SONAME;
}  // namespace

extern "C" {

VORNE_FORWARD_ON_DEMAND(kTiffLibrary, TIFF*, TIFFClientOpen,
                        (const char* name, const char* mode, thandle_t handle, TIFFReadWriteProc read,
                         TIFFReadWriteProc write, TIFFSeekProc seek, TIFFCloseProc close, TIFFSizeProc size,
                         TIFFMapFileProc map, TIFFUnmapFileProc unmap),
                        (name, mode, handle, read, write, seek, close, size, map, unmap))
VORNE_FORWARD_ON_DEMAND(kTiffLibrary, void, TIFFClose, (TIFF * tif), (tif))
VORNE_FORWARD_ON_DEMAND(kTiffLibrary, int, TIFFVSetField, (TIFF * tif, uint32_t tag, va_list values),
                        (tif, tag, values))
VORNE_FORWARD_ON_DEMAND(kTiffLibrary, int, TIFFWriteScanline, (TIFF * tif, void* buf, uint32_t row, uint16_t sample),
                        (tif, buf, row, sample))

int TIFFSetField(TIFF* tif, uint32_t tag, ...) {
  va_list values;
  va_start(values, tag);
  const int result = TIFFVSetField(tif, tag, values);
  va_end(values);
  return result;
}

}  // extern "C"
