// The PNG image data of every example equation, as Save As writes it, stays
// within a tenth of the size the reference compression level gives the same
// rows: the quicker level the writer uses may not make users' files larger
// than that.
#include "app/picture/PictureExport.h"
#include "export/tests/eps/EpsTestSupport.h"
#include "platform/core/ByteOrder.h"

#include <libdeflate.h>

#include <memory>

namespace picture::test {
namespace {

using eps::test::EpsTest;
using eps::test::ExampleFiles;
using eps::test::Slurp;

// The level the image data sizes are held to: pictures were written at it
// until a quicker one was taken.
constexpr int kReferenceLevel = 7;
constexpr std::size_t kSignatureBytes = 8;
// The header's colour types Save As writes: indices into a colour table, or RGBA.
constexpr unsigned char kColourTable = 3;
constexpr unsigned char kColourRgba = 6;

struct ImageData {
  std::string compressed;  // every IDAT chunk's data, joined
  std::uint32_t width = 0, height = 0;
  std::size_t bytesPerPixel = 0;
};

ImageData ImageDataOf(const std::string& png) {
  ImageData image;
  std::size_t at = kSignatureBytes;
  while (at + 12 <= png.size()) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(png.data() + at);
    const std::uint32_t length = vorne::ReadBE32(bytes);
    const std::string type = png.substr(at + 4, 4);
    if (at + 12 + length > png.size()) break;
    if (type == "IHDR") {
      image.width = vorne::ReadBE32(bytes + 8);
      image.height = vorne::ReadBE32(bytes + 12);
      const unsigned char colourType = bytes[17];
      image.bytesPerPixel = colourType == kColourTable ? 1 : colourType == kColourRgba ? 4 : 0;
    } else if (type == "IDAT") {
      image.compressed.append(png, at + 8, length);
    }
    at += 12 + length;
  }
  return image;
}

TEST_F(EpsTest, ExamplePngImageDataStaysWithinATenthOfTheReferenceLevel) {
  const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> decompressor(
      libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
  const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> reference(
      libdeflate_alloc_compressor(kReferenceLevel), libdeflate_free_compressor);
  ASSERT_TRUE(decompressor && reference);
  for (const auto& path : ExampleFiles()) {
    const std::string name = path.stem().string();
    std::string error;
    const std::optional<std::string> png =
        EquationPictureFileBytes(Slurp(path), PictureKind::kPng, FactorySaveAsOptions(200), error);
    ASSERT_TRUE(png.has_value()) << name << ": " << error;
    const ImageData image = ImageDataOf(*png);
    ASSERT_GT(image.width, 0u) << name;
    ASSERT_GT(image.bytesPerPixel, 0u) << name;
    std::string rows((image.width * image.bytesPerPixel + 1) * image.height, '\0');
    ASSERT_EQ(libdeflate_zlib_decompress(decompressor.get(), image.compressed.data(), image.compressed.size(),
                                         rows.data(), rows.size(), nullptr),
              LIBDEFLATE_SUCCESS)
        << name;
    std::string tighter(libdeflate_zlib_compress_bound(reference.get(), rows.size()), '\0');
    const std::size_t tighterBytes =
        libdeflate_zlib_compress(reference.get(), rows.data(), rows.size(), tighter.data(), tighter.size());
    ASSERT_GT(tighterBytes, 0u) << name;
    EXPECT_LE(image.compressed.size(), tighterBytes + tighterBytes / 10) << name;
  }
}

}  // namespace
}  // namespace picture::test
