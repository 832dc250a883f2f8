#include "export/raster/ImageData.h"

#include "export/raster/PngWriter.h"

#include <cstdint>

namespace eps {

namespace {

constexpr std::string_view kKeyword = "Quorvitex";
constexpr std::size_t kIendChunkBytes = 12;
constexpr std::string_view kIendType = "IEND";
// A JPEG comment's length field counts itself and must fit 16 bits.
constexpr std::size_t kMaxSegmentLength = 0xFFFF;
constexpr std::size_t kSmallestJpegData = 100;
constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kComment = 0xFE;
constexpr unsigned char kEndOfImage = 0xD9;
// PNG chunk data lengths stay below 2^31.
constexpr std::size_t kMaxChunkData = 0x7FFFFFFF;

}  // namespace

bool InsertQxfToPNG(std::string& png, const std::string& webData) {
  if (png.size() < kIendChunkBytes || png.compare(png.size() - 8, 4, kIendType) != 0) return false;
  const std::size_t length = kKeyword.size() + 1 + webData.size();
  if (length > kMaxChunkData) return false;
  std::string text(kKeyword);
  text.push_back('\0');
  text += webData;
  std::string chunk;
  raster::AppendPngChunk(chunk, "tEXt", reinterpret_cast<const unsigned char*>(text.data()), text.size());
  png.insert(png.size() - kIendChunkBytes, chunk);
  return true;
}

bool InsertQxfToJpeg(std::string& jpeg, const std::string& webData) {
  if (webData.size() < kSmallestJpegData || jpeg.size() < 2) return false;
  const std::size_t length = 2 + kKeyword.size() + webData.size() + 1;
  if (length > kMaxSegmentLength) return false;
  if (static_cast<unsigned char>(jpeg[jpeg.size() - 2]) != kMarker ||
      static_cast<unsigned char>(jpeg[jpeg.size() - 1]) != kEndOfImage)
    return false;
  jpeg.resize(jpeg.size() - 2);
  jpeg.push_back(static_cast<char>(kMarker));
  jpeg.push_back(static_cast<char>(kComment));
  jpeg.push_back(static_cast<char>((length >> 8) & 0xFF));
  jpeg.push_back(static_cast<char>(length & 0xFF));
  jpeg += kKeyword;
  jpeg += webData;
  jpeg.push_back('\0');
  jpeg.push_back(static_cast<char>(kMarker));
  jpeg.push_back(static_cast<char>(kEndOfImage));
  return true;
}

}  // namespace eps
