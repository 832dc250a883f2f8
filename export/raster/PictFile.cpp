/*
 * Serialises a picture, high byte first, into one string: size word, frame, version and header,
 * long comments, a packed bitmap and the end op. The helpers append to that string, and PadToWord
 * judges evenness by its whole length, so the picture has to begin at offset 0. PutPixels splits
 * rows into colour planes and passes them through PackBits. ReadPictPicture expects this same
 * layout, so a change here needs its counterpart there.
 */
#include "export/raster/PictFile.h"

#include "export/raster/PictFormat.h"

namespace raster {

namespace {

constexpr std::int16_t kExtendedVersion2 = -2;
// A direct pixel map's base address: a placeholder the format fixes.
constexpr std::uint32_t kDirectBaseAddress = 0x000000FF;
constexpr std::uint16_t kSrcCopy = 0;
constexpr std::size_t kMaxPackBitsRun = 128;

void Put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v & 0xFF));
}
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v >> 16));
  Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
}
void PutRect(std::string& out, const vorne::Rect& r) {
  for (std::int16_t v : {r.top, r.left, r.bottom, r.right}) Put16(out, static_cast<std::uint16_t>(v));
}
// 16.16 fixed point with a zero fraction: 72 becomes 0x00480000.
void PutFixed(std::string& out, std::uint16_t whole) { Put32(out, std::uint32_t{whole} << 16); }
void PadToWord(std::string& out) {
  if (out.size() % 2 != 0) out.push_back('\0');
}

void PutPixels(std::string& out, const vorne::Rect& frame, std::uint16_t dpi, const RasterImage& pixels) {
  // Counts four bytes a pixel although three components are stored; ReadPictPicture checks the
  // field against width * 4.
  const std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * 4;
  Put16(out, kDirectBitsRectOp);
  Put32(out, kDirectBaseAddress);
  Put16(out, static_cast<std::uint16_t>(rowBytes | kPixMapFlag));
  PutRect(out, frame);
  Put16(out, 0);  // pixel map version
  Put16(out, kPackComponents);
  Put32(out, 0);  // packed size
  PutFixed(out, dpi);
  PutFixed(out, dpi);
  Put16(out, kRgbDirect);
  Put16(out, kPixelBits);
  Put16(out, kComponents);
  Put16(out, kComponentBits);
  Put32(out, 0);        // plane bytes
  Put32(out, 0);        // colour table
  Put32(out, 0);        // reserved
  PutRect(out, frame);  // source
  PutRect(out, frame);  // destination
  Put16(out, kSrcCopy);
  std::vector<std::uint8_t> planes(static_cast<std::size_t>(pixels.width) * kComponents);
  for (int y = 0; y < pixels.height; ++y) {
    const std::uint8_t* row = pixels.Row(y);
    for (int x = 0; x < pixels.width; ++x)
      for (std::size_t c = 0; c < kComponents; ++c)
        planes[c * static_cast<std::size_t>(pixels.width) + static_cast<std::size_t>(x)] = row[x * 3 + c];
    // The three planes are packed as one stretch, so a run may cross from red into green: two
    // white pixels are six 0xFF bytes and become FB FF.
    const std::string packed = PackBits(planes.data(), planes.size());
    // The unpacked row length decides, not the packed size: 62 pixels make 248 and a one-byte
    // count, 63 make 252 and two bytes. One byte suffices there, as 62 pixels' 186 plane bytes
    // pack to at most 248.
    if (rowBytes > kOneByteCountRowBytes)
      Put16(out, static_cast<std::uint16_t>(packed.size()));
    else
      out.push_back(static_cast<char>(packed.size()));
    out += packed;
  }
  PadToWord(out);
}

}  // namespace

// The bytes 5 5 5 7 8 become FE 05 01 07 08. Runs give headers -1 to -127 and literals 0 to 127,
// so -128, which UnpackRow skips, is not produced.
std::string PackBits(const std::uint8_t* bytes, std::size_t count) {
  std::string out;
  std::size_t at = 0;
  while (at < count) {
    std::size_t run = 1;
    while (at + run < count && run < kMaxPackBitsRun && bytes[at + run] == bytes[at]) ++run;
    if (run >= 2) {
      out.push_back(static_cast<char>(1 - static_cast<int>(run)));
      out.push_back(static_cast<char>(bytes[at]));
      at += run;
      continue;
    }
    // A literal stretch ends where a run of two equal bytes begins.
    std::size_t literal = 1;
    // The look-ahead needs a following byte, so a last byte with no successor joins the literal.
    while (at + literal < count && literal < kMaxPackBitsRun &&
           !(at + literal + 1 < count && bytes[at + literal] == bytes[at + literal + 1]))
      ++literal;
    out.push_back(static_cast<char>(literal - 1));
    out.append(reinterpret_cast<const char*>(bytes + at), literal);
    at += literal;
  }
  return out;
}

std::optional<std::string> MakePictureBytes(const vorne::Rect& frame, std::uint16_t resolutionDpi,
                                            const std::vector<PictureComment>& comments, const RasterImage& pixels) {
  if (pixels.Empty() || pixels.width != frame.right - frame.left || pixels.height != frame.bottom - frame.top)
    return std::nullopt;
  std::string out;
  Put16(out, 0);  // size, patched below
  PutRect(out, frame);
  Put16(out, kVersionOp);
  Put16(out, kVersion2);
  Put16(out, kHeaderOp);
  Put16(out, static_cast<std::uint16_t>(kExtendedVersion2));
  Put16(out, 0);
  PutFixed(out, resolutionDpi);
  PutFixed(out, resolutionDpi);
  PutRect(out, frame);
  Put32(out, 0);
  for (const PictureComment& comment : comments) {
    Put16(out, kLongCommentOp);
    Put16(out, static_cast<std::uint16_t>(comment.kind));
    Put16(out, static_cast<std::uint16_t>(comment.data.size()));
    out.append(reinterpret_cast<const char*>(comment.data.data()), comment.data.size());
    // The pad byte is not counted in the comment's size word; the reader passes it by aligning
    // before the next op.
    PadToWord(out);
  }
  PutPixels(out, frame, resolutionDpi, pixels);
  Put16(out, kEndOfPictureOp);
  // The size word keeps the low 16 bits, as version 2 pictures do.
  out[0] = static_cast<char>((out.size() >> 8) & 0xFF);
  out[1] = static_cast<char>(out.size() & 0xFF);
  return out;
}

std::optional<std::string> ExportPict(const std::string& picture) {
  if (picture.empty()) return std::nullopt;
  return picture;
}

// ReadPictPicture starts at the size word, so these bytes must be dropped before reading; left in,
// they would read as an all-zero frame, which is refused.
std::string PictFileBytes(const std::string& picture) { return std::string(kPictFileHeaderBytes, '\0') + picture; }

}  // namespace raster
