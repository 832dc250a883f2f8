/*
 * Parses a picture in one forward pass and gives back its frame and interleaved RGB pixels. A
 * bounds-checked cursor supplies big-endian fields to ReadPictPicture, which checks the frame,
 * version and header, then loops over ops until the end op. Comments are skipped, and a single
 * bitmap is unpacked row by row through UnpackRow and a reused plane buffer. A failed check
 * returns through Refuse, and `ok` is set only after the end op has been met with pixels in hand.
 */
#include "export/raster/PictReader.h"

#include "export/raster/PictFormat.h"

#include <cstdint>
#include <vector>

namespace raster {

namespace {

// The header op's data: version, reserved, two resolutions, the frame, reserved.
constexpr std::size_t kHeaderOpBytes = 24;
// Pixel map fields read past: the base address; pack size and the two
// resolutions; plane bytes, colour table and reserved.
constexpr std::size_t kBaseAddressBytes = 4, kPackSizeAndResolutionBytes = 12, kPlaneAndTableBytes = 12;
// Removes the top two bits, the pixel map flag among them: 0x8190 becomes 0x0190, which is 400
// bytes or 100 pixels.
constexpr std::uint16_t kRowBytesMask = 0x3FFF;
// A flag run header that repeats nothing.
constexpr int kPackBitsNoOp = -128;
// Far beyond any equation picture; keeps a forged frame from asking for gigabytes.
constexpr long kMaxPicturePixels = long{1} << 24;

// A cursor over bytes it does not own, so the input must outlive it and the views Take returns. A
// failed multi-byte read may already have moved the position, so parsing has to stop there rather
// than try again.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : m_Bytes(bytes) {}

  // Compares with the bytes left instead of adding `n` to the position, so a large `n` cannot wrap
  // around.
  bool Has(std::size_t n) const { return m_At <= m_Bytes.size() && m_Bytes.size() - m_At >= n; }
  std::size_t At() const { return m_At; }
  bool Skip(std::size_t n) {
    if (!Has(n)) return false;
    m_At += n;
    return true;
  }
  bool U8(std::uint8_t& v) {
    if (!Has(1)) return false;
    v = static_cast<std::uint8_t>(m_Bytes[m_At++]);
    return true;
  }
  bool U16(std::uint16_t& v) {
    std::uint8_t hi = 0, lo = 0;
    if (!U8(hi) || !U8(lo)) return false;
    v = static_cast<std::uint16_t>(hi << 8 | lo);
    return true;
  }
  bool Rect(vorne::Rect& r) {
    std::uint16_t v[4];
    for (auto& x : v)
      if (!U16(x)) return false;
    // The values are placed by position, so vorne::Rect has to take them as top, left, bottom,
    // right, the order PutRect writes.
    r = {static_cast<std::int16_t>(v[0]), static_cast<std::int16_t>(v[1]), static_cast<std::int16_t>(v[2]),
         static_cast<std::int16_t>(v[3])};
    return true;
  }
  // An empty view means either too few bytes or `n` of 0, so the caller compares the size with
  // what it asked for.
  std::string_view Take(std::size_t n) {
    if (!Has(n)) return {};
    std::string_view out = m_Bytes.substr(m_At, n);
    m_At += n;
    return out;
  }
  // Ops start on even offsets.
  bool AlignToWord() { return m_At % 2 == 0 || Skip(1); }

 private:
  std::string_view m_Bytes;
  std::size_t m_At = 0;
};

bool SameRect(const vorne::Rect& a, const vorne::Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// Unpacks one row into exactly `out.size()` bytes; false when the packed
// bytes do not make exactly that.
bool UnpackRow(std::string_view packed, std::uint8_t* out, std::size_t size) {
  std::size_t in = 0, made = 0;
  while (in < packed.size()) {
    // The signed reading separates the two forms: 0xFB is -5 and repeats the next byte 1 + 5 = 6
    // times, while 0x01 copies the next two bytes.
    const int header = static_cast<std::int8_t>(packed[in++]);
    if (header == kPackBitsNoOp) continue;
    if (header >= 0) {
      const std::size_t n = static_cast<std::size_t>(header) + 1;
      // Input and output room are both checked before the copy, so a damaged count can neither
      // read past `packed` nor write past `out`.
      if (packed.size() - in < n || size - made < n) return false;
      for (std::size_t i = 0; i < n; ++i) out[made++] = static_cast<std::uint8_t>(packed[in++]);
    } else {
      const std::size_t n = static_cast<std::size_t>(1 - header);
      if (in >= packed.size() || size - made < n) return false;
      const auto value = static_cast<std::uint8_t>(packed[in++]);
      for (std::size_t i = 0; i < n; ++i) out[made++] = value;
    }
  }
  return made == size;
}

// Builds a fresh result, so rows decoded before the failure do not reach the caller.
PictReadResult Refuse(const char* why) {
  PictReadResult result;
  result.error = why;
  return result;
}

}  // namespace

PictReadResult ReadPictPicture(std::string_view bytes) {
  Reader in(bytes);
  std::uint16_t word = 0;
  vorne::Rect frame;
  // The size word is read to move past it and then ignored; it holds just the low 16 bits of the
  // length and could not bound a larger picture.
  if (!in.U16(word) || !in.Rect(frame)) return Refuse("the picture is too short for its frame");
  const long width = long{frame.right} - frame.left, height = long{frame.bottom} - frame.top;
  if (width <= 0 || height <= 0) return Refuse("the picture's frame is empty or inverted");
  if (width * height > kMaxPicturePixels) return Refuse("the picture is too large");
  std::uint16_t version = 0;
  if (!in.U16(word) || word != kVersionOp || !in.U16(version) || version != kVersion2)
    return Refuse("not a version 2 picture");
  if (!in.U16(word) || word != kHeaderOp || !in.Skip(kHeaderOpBytes)) return Refuse("the picture has no header");

  PictReadResult result;
  bool havePixels = false;
  for (;;) {
    // Aligning here covers the pad byte after an odd-sized comment as well as the one after the
    // pixel rows.
    if (!in.AlignToWord() || !in.U16(word)) return Refuse("the picture ends without its end");
    if (word == kEndOfPictureOp) break;
    if (word == kLongCommentOp) {
      std::uint16_t kind = 0, size = 0;
      if (!in.U16(kind) || !in.U16(size) || !in.Skip(size)) return Refuse("a comment runs past the picture");
      continue;
    }
    // A second bitmap is refused too, since the result has room for one image.
    if (word != kDirectBitsRectOp || havePixels) return Refuse("the picture holds a drawing this reader does not read");
    std::uint16_t rowBytes = 0, packType = 0, pixelType = 0, pixelSize = 0, components = 0, componentSize = 0;
    vorne::Rect bounds, source, destination;
    std::uint16_t scratch = 0;
    if (!in.Skip(kBaseAddressBytes) || !in.U16(rowBytes) || !in.Rect(bounds) || !in.U16(scratch) || !in.U16(packType) ||
        !in.Skip(kPackSizeAndResolutionBytes) || !in.U16(pixelType) || !in.U16(pixelSize) || !in.U16(components) ||
        !in.U16(componentSize) || !in.Skip(kPlaneAndTableBytes) || !in.Rect(source) || !in.Rect(destination) ||
        !in.U16(scratch))
      return Refuse("the pixel map is cut short");
    if ((rowBytes & kPixMapFlag) == 0 || packType != kPackComponents || pixelType != kRgbDirect ||
        pixelSize != kPixelBits || components != kComponents || componentSize != kComponentBits)
      return Refuse("the pixels are not packed direct pixels");
    // With the three rectangles equal to the frame there is no scaling, offset or clipping to
    // apply, and rows can be stored as they come.
    if (!SameRect(bounds, frame) || !SameRect(source, frame) || !SameRect(destination, frame) ||
        (rowBytes & kRowBytesMask) != static_cast<std::uint16_t>(width * 4))
      return Refuse("the pixels do not fill the frame");
    RasterImage& image = result.picture.pixels;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgb.assign(image.RowBytes() * static_cast<std::size_t>(height), 0);
    std::vector<std::uint8_t> planes(static_cast<std::size_t>(width) * kComponents);
    // Must use the same threshold as PutPixels: 62 pixels are 248 bytes with a one-byte count, 63
    // are 252 with two. A mismatch would shift the reading of the rows that follow.
    const bool twoByteCount = static_cast<std::size_t>(width) * 4 > kOneByteCountRowBytes;
    for (long y = 0; y < height; ++y) {
      std::uint16_t count = 0;
      std::uint8_t shortCount = 0;
      if (twoByteCount ? !in.U16(count) : !in.U8(shortCount)) return Refuse("the pixel rows are cut short");
      if (!twoByteCount) count = shortCount;
      const std::string_view packed = in.Take(count);
      // A count of 0 passes the size test but fails in UnpackRow, because the plane buffer is not
      // empty.
      if (packed.size() != count || !UnpackRow(packed, planes.data(), planes.size()))
        return Refuse("a pixel row is damaged");
      std::uint8_t* row = image.rgb.data() + static_cast<std::size_t>(y) * image.RowBytes();
      // Undoes the plane split: for two pixels, R0 R1 G0 G1 B0 B1 becomes R0 G0 B0 R1 G1 B1.
      for (long x = 0; x < width; ++x)
        for (std::size_t c = 0; c < kComponents; ++c)
          row[x * 3 + static_cast<long>(c)] = planes[c * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    havePixels = true;
  }
  // Comments followed by the end op are well formed and leave the loop normally, so missing pixels
  // have to be caught here.
  if (!havePixels) return Refuse("the picture holds no pixels");
  result.ok = true;
  result.picture.frame = frame;
  return result;
}

}  // namespace raster
