#include "export/raster/JpegImage.h"

#include "export/raster/ImageData.h"

#include <cstdio>
#include <csetjmp>
#include <cstdlib>
#include <jpeglib.h>

namespace raster {

namespace {

// The codec's highest quality: the closest a JPEG comes to the drawn pixels.
constexpr int kJpegQuality = 100;

struct ErrorJump {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void JumpOnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1); }
void NoMessages(j_common_ptr) {}

// libjpeg reports errors by a long jump, so nothing with a destructor lives
// in this frame; the compressed bytes come back in a malloc'ed buffer.
bool Compress(const RasterImage& image, unsigned char** buffer, unsigned long* size) {
  jpeg_compress_struct info{};
  ErrorJump error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JumpOnError;
  error.manager.output_message = NoMessages;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, buffer, size);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, kJpegQuality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(image.Row(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::optional<std::string> EncodeJpeg(const RasterImage& image) {
  if (image.Empty()) return std::nullopt;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool compressed = Compress(image, &buffer, &size);
  std::optional<std::string> jpeg;
  if (compressed && buffer && size > 0) jpeg.emplace(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return jpeg;
}

std::optional<std::string> ExportJpeg(const RasterImage& image, const std::string& webData) {
  std::optional<std::string> jpeg = EncodeJpeg(image);
  if (jpeg && !webData.empty()) eps::InsertQxfToJpeg(*jpeg, webData);
  return jpeg;
}

}  // namespace raster
