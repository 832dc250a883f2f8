/*
 * Encodes a RasterImage as a TIFF entirely in memory, with libtiff working through callbacks on
 * one growing string. ExportTIFF sets the tags, hands over the rows from the top, closes the
 * handle and only then takes the string. Reads, writes and seeks share one position, so each
 * transfer starts where the last call left it.
 */
#include "export/raster/TiffImage.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>

namespace raster {

namespace {

// An in-memory file for libtiff: it writes, seeks back to patch offsets and
// may read what it wrote.
struct MemoryFile {
  std::string bytes;
  std::size_t at = 0;
};

tsize_t ReadMemory(thandle_t h, tdata_t data, tsize_t size) {
  auto* file = static_cast<MemoryFile*>(h);
  if (size <= 0 || file->at >= file->bytes.size()) return 0;
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(size), file->bytes.size() - file->at);
  std::memcpy(data, file->bytes.data() + file->at, count);
  file->at += count;
  return static_cast<tsize_t>(count);
}

// Grows the string only when the write passes its end; earlier bytes are overwritten in place.
// After a seek past the end, resize fills the gap with zeros.
tsize_t WriteMemory(thandle_t h, tdata_t data, tsize_t size) {
  auto* file = static_cast<MemoryFile*>(h);
  if (size < 0) return -1;
  const std::size_t count = static_cast<std::size_t>(size);
  if (file->at + count > file->bytes.size()) file->bytes.resize(file->at + count);
  std::memcpy(file->bytes.data() + file->at, data, count);
  file->at += count;
  return size;
}

toff_t SeekMemory(thandle_t h, toff_t offset, int whence) {
  auto* file = static_cast<MemoryFile*>(h);
  const std::size_t base = whence == SEEK_CUR ? file->at : whence == SEEK_END ? file->bytes.size() : 0;
  file->at = base + static_cast<std::size_t>(offset);
  return static_cast<toff_t>(file->at);
}

int CloseMemory(thandle_t) { return 0; }
toff_t SizeOfMemory(thandle_t h) { return static_cast<toff_t>(static_cast<MemoryFile*>(h)->bytes.size()); }
int MapNothing(thandle_t, tdata_t*, toff_t*) { return 0; }
void UnmapNothing(thandle_t, tdata_t, toff_t) {}

// Rows per strip: strips of about this many bytes keep memory small on reading.
constexpr std::size_t kStripBytes = 8192;

}  // namespace

std::optional<std::string> ExportTIFF(const RasterImage& image) {
  if (image.Empty()) return std::nullopt;
  MemoryFile file;
  TIFF* tiff = TIFFClientOpen("picture.tif", "w", &file, ReadMemory, WriteMemory, SeekMemory, CloseMemory, SizeOfMemory,
                              MapNothing, UnmapNothing);
  if (!tiff) return std::nullopt;
  // A 100-pixel row takes 300 bytes, giving 8192 / 300 = 27 rows a strip. A row longer than 8192
  // bytes would give 0, hence the minimum of 1. The Empty() check above rules out dividing by
  // zero.
  const auto rowsPerStrip = static_cast<std::uint32_t>(std::max<std::size_t>(1, kStripBytes / image.RowBytes()));
  bool ok = TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(image.width)) &&
            TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(image.height)) &&
            TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3) && TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8) &&
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
            TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
            TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW) &&
            TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
  for (int y = 0; ok && y < image.height; ++y)
    ok = TIFFWriteScanline(tiff, const_cast<std::uint8_t*>(image.Row(y)), static_cast<std::uint32_t>(y), 0) >= 0;
  // Closing writes what libtiff still holds, including the directory, so the bytes must not be
  // taken earlier. It also runs after a failed step, to release the handle.
  TIFFClose(tiff);
  if (!ok || file.bytes.empty()) return std::nullopt;
  return std::move(file.bytes);
}

}  // namespace raster
