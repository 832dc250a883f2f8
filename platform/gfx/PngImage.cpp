#include "platform/gfx/PngImage.h"

#include "platform/gfx/CairoCanvas.h"

#include <cairo.h>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vorne {

namespace {

// A picture the program ships (a dialog's illustration) is small; a file
// beyond these is refused before it is decoded.
constexpr std::size_t kMaxProgramPictureBytes = std::size_t{8} << 20;
constexpr std::uint32_t kMaxProgramPictureSide = 4096;

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The image header chunk follows the signature: length, "IHDR", width, height.
constexpr std::size_t kWidthOffset = 16;
constexpr std::size_t kHeaderEnd = 24;

std::uint32_t BigEndian32(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The size is checked before cairo allocates the pixels.
bool HeaderWithinLimits(std::string_view bytes) {
  if (bytes.size() < kHeaderEnd || bytes.size() > kMaxProgramPictureBytes) return false;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
    return false;
  const std::uint32_t width = BigEndian32(data + kWidthOffset);
  const std::uint32_t height = BigEndian32(data + kWidthOffset + 4);
  return width > 0 && height > 0 && width <= kMaxProgramPictureSide && height <= kMaxProgramPictureSide;
}

struct PngMemoryReader {
  std::string_view bytes;
  std::size_t at = 0;
};

cairo_status_t ReadChunk(void* closure, unsigned char* into, unsigned int length) {
  auto* reader = static_cast<PngMemoryReader*>(closure);
  if (reader->bytes.size() - reader->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(into, reader->bytes.data() + reader->at, length);
  reader->at += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PngImage::~PngImage() { cairo_surface_destroy(m_Surface); }

std::unique_ptr<PngImage> PngImage::Decode(std::string_view bytes) {
  if (!HeaderWithinLimits(bytes)) return nullptr;
  PngMemoryReader reader{bytes};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadChunk, &reader);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return std::unique_ptr<PngImage>(new PngImage(surface));
}

std::unique_ptr<PngImage> PngImage::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::string bytes;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxProgramPictureBytes) return nullptr;
  }
  return Decode(bytes);
}

int PngImage::Width() const { return cairo_image_surface_get_width(m_Surface); }
int PngImage::Height() const { return cairo_image_surface_get_height(m_Surface); }

void PngImage::DrawScaled(CairoCanvas& canvas, const Rect& frame) const {
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  if (width <= 0 || height <= 0 || !canvas.Valid()) return;
  cairo_t* cr = cairo_create(canvas.Surface());
  cairo_rectangle(cr, frame.left, frame.top, width, height);
  cairo_clip(cr);
  cairo_translate(cr, frame.left, frame.top);
  cairo_scale(cr, static_cast<double>(width) / Width(), static_cast<double>(height) / Height());
  cairo_set_source_surface(cr, m_Surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_mark_dirty(canvas.Surface());
}

}  // namespace vorne
