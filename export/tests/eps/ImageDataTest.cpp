// The equation's data carried in PNG and JPEG images and read back.
#include "export/tests/eps/EpsTestSupport.h"

#include "app/render/EquationRender.h"
#include "export/codec/SixBitText.h"
#include "export/raster/ImageData.h"
#include "export/readback/PictureData.h"
#include "foundation/HMemory.h"
#include "model/qxf/QxfWriter.h"
#include "platform/gfx/CairoCanvas.h"

#include <cairo.h>

namespace eps::test {
namespace {

std::string WebData(CEqn& eqn, std::string& own) {
  HString text;
  qxf::eq_save_all(eqn, text);
  own.assign(text.text(), static_cast<size_t>(text.length()));
  HStHandle web(MakeQXFWebData(text));
  return std::string(*web.Get(), static_cast<size_t>(get_handle_size(web.Get())));
}

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct Reader {
  const std::string* bytes;
  size_t at = 0;
};
cairo_status_t Read(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<Reader*>(closure);
  if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes->data() + r->at, length);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

TEST_F(EpsTest, EveryExampleReadsBackFromItsPng) {
  vorne::PrepareEquationTables();
  for (const fs::path& file : ExampleFiles()) {
    const std::string text = Slurp(file);
    auto eqn = Load(text);
    ASSERT_TRUE(eqn) << file;
    std::string own;
    const std::string web = WebData(*eqn, own);
    vorne::RenderedEquation picture = vorne::RenderEquationText(text, vorne::kDefaultRenderRate);
    ASSERT_TRUE(picture.image) << file;
    std::string png;
    ASSERT_EQ(cairo_surface_write_to_png_stream(picture.image->Surface(), Append, &png), CAIRO_STATUS_SUCCESS);
    ASSERT_TRUE(InsertQxfToPNG(png, web)) << file;
    // libpng still reads the image, chunk checksums included.
    Reader reader{&png};
    cairo_surface_t* back = cairo_image_surface_create_from_png_stream(Read, &reader);
    EXPECT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS) << file;
    cairo_surface_destroy(back);
    EXPECT_EQ(readback::ReadQXF6bitToHandle(png), own) << file;
  }
}

TEST_F(EpsTest, JpegCommentCarriesTheDataOrIsLeftOut) {
  auto eqn = Load(Slurp(ExamplesDir() / "02-quadratic-formula.qxf"));
  ASSERT_TRUE(eqn);
  std::string own;
  const std::string web = WebData(*eqn, own);
  const std::string image = std::string("\xFF\xD8\xFF\xDA\x00\x02\x11\x22\xFF\xD9", 10);
  std::string jpeg = image;
  ASSERT_TRUE(InsertQxfToJpeg(jpeg, web));
  EXPECT_EQ(jpeg.size(), image.size() + web.size() + 14);
  EXPECT_EQ(jpeg.substr(jpeg.size() - 2), "\xFF\xD9");
  EXPECT_EQ(jpeg.substr(image.size() - 2, 2), "\xFF\xFE");
  EXPECT_EQ(readback::ReadQXF6bitToHandle(jpeg), own);
  // Too short, too long for one segment, or no end of image: the JPEG stays as it was.
  for (const auto& [bytes, data] : {std::pair{image, std::string(99, 'o')}, std::pair{image, std::string(70000, 'o')},
                                    std::pair{image.substr(0, 8), web}}) {
    std::string unchanged = bytes;
    EXPECT_FALSE(InsertQxfToJpeg(unchanged, data));
    EXPECT_EQ(unchanged, bytes);
  }
}

TEST(ImageData, ImagesWithoutValidDataAreRefused) {
  // clang-format off
  const std::string cases[] = {
      "",
      "no marker at all",
      std::string("tEXtQuorvitex\0QXF.0000.qxf", 26),
      std::string("QuorvitexQXF.(((((((((((((.qxf\0", 31),
      "QuorviteQXF." + std::string(5000, 'o'),
  };
  // clang-format on
  for (const std::string& bytes : cases)
    EXPECT_EQ(readback::ReadQXF6bitToHandle(bytes), std::nullopt) << bytes.substr(0, 30);
}

}  // namespace
}  // namespace eps::test
