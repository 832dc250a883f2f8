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

TIFF* TIFFClientOpen(const char* name, const char* mode, thandle_t handle, TIFFReadWriteProc read,
                     TIFFReadWriteProc write, TIFFSeekProc seek, TIFFCloseProc close, TIFFSizeProc size,
                     TIFFMapFileProc map, TIFFUnmapFileProc unmap) {
  VORNE_ON_DEMAND_FUNCTION(kTiffLibrary, TIFFClientOpen);
  return library_function(name, mode, handle, read, write, seek, close, size, map, unmap);
}

void TIFFClose(TIFF* tif) {
  VORNE_ON_DEMAND_FUNCTION(kTiffLibrary, TIFFClose);
  library_function(tif);
}

int TIFFVSetField(TIFF* tif, uint32_t tag, va_list values) {
  VORNE_ON_DEMAND_FUNCTION(kTiffLibrary, TIFFVSetField);
  return library_function(tif, tag, values);
}

int TIFFWriteScanline(TIFF* tif, void* buf, uint32_t row, uint16_t sample) {
  VORNE_ON_DEMAND_FUNCTION(kTiffLibrary, TIFFWriteScanline);
  return library_function(tif, buf, row, sample);
}

int TIFFSetField(TIFF* tif, uint32_t tag, ...) {
  va_list values;
  va_start(values, tag);
  const int result = TIFFVSetField(tif, tag, values);
  va_end(values);
  return result;
}

}  // extern "C"
