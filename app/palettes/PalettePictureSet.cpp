/*
 * Holds the palette pictures of one folder and decodes each when it is first asked for. The
 * constructor reads the manifest, notes the paths and compares the size in each scale-1 grid's PNG
 * header with the manifest, without decoding pixels. Later requests go through one shared mutex to
 * the decoder, and the result is kept, a failure too. After an error in the constructor the lists
 * are empty and the paths blank, so requests give null.
 */
#include "app/palettes/PalettePictureSet.h"

#include "app/palettes/PaletteGeometry.h"
#include "editor/PaletteGroups.h"
#include "palettes/PalettePicturePaths.h"

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

namespace vorne::palettes {

namespace {

// Pictures are small: a grid of 31 by 26 cells at scale 2 is the largest.
constexpr int kLargestSide = 2 * 1024;

std::unique_ptr<CairoCanvas> LoadPng(const std::string& path) {
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  std::unique_ptr<CairoCanvas> out;
  // Cairo reports a failed load through the surface's status, not a null pointer, so the surface
  // is destroyed on this path as well.
  if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
    const int width = cairo_image_surface_get_width(png), height = cairo_image_surface_get_height(png);
    // Bounds the allocation below. The widest grid, 31 columns at scale 2, is 2 * 932 = 1864
    // pixels, which fits.
    if (width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide) {
      out = std::make_unique<CairoCanvas>(width, height);
      if (out->Valid()) {
        cairo_t* cr = cairo_create(out->Surface());
        // The pixels are copied into the canvas, so it does not depend on the PNG surface
        // destroyed at the end.
        cairo_set_source_surface(cr, png, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_mark_dirty(out->Surface());
      } else {
        out.reset();
      }
    }
  }
  cairo_surface_destroy(png);
  return out;
}

ScaledPicture PicturesNamed(const std::string& folder, const std::string& one, const std::string& two) {
  return {PictureOnFirstUse(folder + "/" + one), PictureOnFirstUse(folder + "/" + two)};
}

// The width and height a PNG file's header gives, without decoding it:
// the signature, then the IHDR chunk's length, type, width and height.
constexpr std::size_t kPngHeaderBytes = 24;
constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::optional<std::pair<int, int>> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[kPngHeaderBytes] = {};
  // A file shorter than the 24 bytes fails the read and counts as no picture.
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
  if (std::memcmp(head, kPngSignature, sizeof kPngSignature) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
    return std::nullopt;
  // PNG numbers have their highest byte first: 00 00 01 2C is 300. The bytes are widened to
  // unsigned before the shift, since a high byte of 0x80 or more would not fit a signed int.
  auto read32 = [&](int at) {
    return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) | (std::uint32_t{head[at + 2]} << 8) |
           head[at + 3];
  };
  const std::uint32_t width = read32(16), height = read32(20);
  const auto largest = static_cast<std::uint32_t>(kLargestSide);
  // Compared while still unsigned, so a huge value cannot turn negative in the cast and slip under
  // the limit.
  if (width == 0 || height == 0 || width > largest || height > largest) return std::nullopt;
  return std::pair<int, int>(static_cast<int>(width), static_cast<int>(height));
}

}  // namespace

const CairoCanvas* PictureOnFirstUse::Get(std::mutex& loading) const {
  // Held through the decoding, so a second thread asking for the same picture waits and then gets
  // the same canvas.
  const std::lock_guard<std::mutex> lock(loading);
  if (!m_Tried && !m_Path.empty()) m_Canvas = LoadPng(m_Path);
  // Set after a failure too: a missing or unreadable file is tried once and gives null from then
  // on.
  m_Tried = true;
  return m_Canvas.get();
}

const CairoCanvas* PalettePictureSet::Loaded(const ScaledPicture& picture, int scale) const {
  // Scales other than 2 get the scale-1 picture.
  return (scale == 2 ? picture.two : picture.one).Get(m_Loading);
}

const CairoCanvas* PalettePictureSet::At(const std::vector<ScaledPicture>& list, int index, int scale) const {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return Loaded(list[index], scale);
}

PalettePictureSet::PalettePictureSet(const std::string& folder) {
  std::ifstream in(folder + "/" + kManifestFileName, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    m_Error = "no palette manifest in " + folder;
    return;
  }
  // Success means the manifest has kPaletteGroupCount groups, which the loop below relies on when
  // it indexes them.
  if (std::string error = ReadPaletteManifest(text.str(), m_Manifest); !error.empty()) {
    m_Error = error;
    return;
  }
  for (int group = 0; group < kPaletteGroupCount; ++group) {
    m_Groups.push_back(PicturesNamed(folder, SubPictureName(group, 1), SubPictureName(group, 2)));
    m_Icons.push_back(PicturesNamed(folder, TopIconName(group, 1), TopIconName(group, 2)));
    const PaletteGroupPictures& g = m_Manifest.groups[group];
    // The expected size includes the tear-off strip: 4 columns by 2 rows make 122 by 62 + 11 = 73.
    // The scale-2 file is not measured.
    const std::optional<std::pair<int, int>> grid = PngSize(folder + "/" + SubPictureName(group, 1));
    // A picture that disagrees with its manifest would hit-test the wrong cells.
    if (!grid || grid->first != PictureWidth(g.columns) || grid->second != PictureHeight(g.rows)) {
      m_Error = "palette picture of group " + std::to_string(group) + " is missing or not its manifest's size";
      m_Groups.clear();
      m_Icons.clear();
      return;
    }
  }
  m_Badges = PicturesNamed(folder, BadgeStripName(1), BadgeStripName(2));
  m_Shift = PicturesNamed(folder, ShiftMarkName(1), ShiftMarkName(2));
}

const CairoCanvas* PalettePictureSet::SubPicture(int group, int scale) const { return At(m_Groups, group, scale); }
const CairoCanvas* PalettePictureSet::TopIcon(int group, int scale) const { return At(m_Icons, group, scale); }
const CairoCanvas* PalettePictureSet::BadgeStrip(int scale) const { return Loaded(m_Badges, scale); }
const CairoCanvas* PalettePictureSet::ShiftMark(int scale) const { return Loaded(m_Shift, scale); }

std::string PalettePictureSet::ButtonPicture(int group, int item) const {
  const CairoCanvas* grid = SubPicture(group);
  // A picture proves that the group number is in range, so it has to be tested before the manifest
  // is indexed with it.
  if (!grid || item < 0 || item >= m_Manifest.groups[group].items) return {};
  // Item 5 of a grid 122 wide: (122 - 2) / 31 + 1 = 4 columns, so row 1, column 1, a square of 31
  // pixels from (31, 31).
  const CellSquare square = ButtonSquareOfItem(grid->Width(), item);
  CairoCanvas button(square.right - square.left, square.bottom - square.top);
  if (!button.Valid()) return {};
  cairo_t* cr = cairo_create(button.Surface());
  // The negative offset brings the square's top-left corner to (0, 0); the canvas edges clip the
  // rest of the grid.
  cairo_set_source_surface(cr, grid->Surface(), -square.left, -square.top);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_mark_dirty(button.Surface());
  std::string bytes;
  return button.EncodePng(bytes) ? bytes : std::string();
}

const PalettePictureSet& PalettePictureSet::Program() {
  // Built on the first call, once even if threads race for it, so a later change of the
  // environment variable has no effect.
  static const PalettePictureSet set(std::getenv("VORNE_PALETTE_DIR") ? std::getenv("VORNE_PALETTE_DIR")
                                                                      : kBuiltPaletteDir);
  return set;
}

}  // namespace vorne::palettes
