#include "app/palettes/PalettePictureSet.h"

#include "app/palettes/PaletteGeometry.h"
#include "editor/PaletteGroups.h"
#include "palettes/PalettePicturePaths.h"

#include <cairo.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vorne::palettes {

namespace {

// Pictures are small: a grid of 31 by 26 cells at scale 2 is the largest.
constexpr int kLargestSide = 2 * 1024;

std::unique_ptr<CairoCanvas> LoadPng(const std::string& path) {
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  std::unique_ptr<CairoCanvas> out;
  if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
    const int width = cairo_image_surface_get_width(png), height = cairo_image_surface_get_height(png);
    if (width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide) {
      out = std::make_unique<CairoCanvas>(width, height);
      if (out->Valid()) {
        cairo_t* cr = cairo_create(out->Surface());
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

ScaledPicture LoadScaled(const std::string& folder, const std::string& one, const std::string& two) {
  return {LoadPng(folder + "/" + one), LoadPng(folder + "/" + two)};
}

const CairoCanvas* At(const std::vector<ScaledPicture>& list, int index, int scale) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return (scale == 2 ? list[index].two : list[index].one).get();
}

}  // namespace

PalettePictureSet::PalettePictureSet(const std::string& folder) {
  std::ifstream in(folder + "/" + kManifestFileName, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    m_Error = "no palette manifest in " + folder;
    return;
  }
  if (std::string error = ReadPaletteManifest(text.str(), m_Manifest); !error.empty()) {
    m_Error = error;
    return;
  }
  for (int group = 0; group < kPaletteGroupCount; ++group) {
    m_Groups.push_back(LoadScaled(folder, SubPictureName(group, 1), SubPictureName(group, 2)));
    m_Icons.push_back(LoadScaled(folder, TopIconName(group, 1), TopIconName(group, 2)));
    const PaletteGroupPictures& g = m_Manifest.groups[group];
    const CairoCanvas* grid = m_Groups.back().one.get();
    // A picture that disagrees with its manifest would hit-test the wrong cells.
    if (!grid || grid->Width() != PictureWidth(g.columns) || grid->Height() != PictureHeight(g.rows)) {
      m_Error = "palette picture of group " + std::to_string(group) + " is missing or not its manifest's size";
      m_Groups.clear();
      m_Icons.clear();
      return;
    }
  }
  m_Badges = LoadScaled(folder, BadgeStripName(1), BadgeStripName(2));
  m_Shift = LoadScaled(folder, ShiftMarkName(1), ShiftMarkName(2));
}

const CairoCanvas* PalettePictureSet::SubPicture(int group, int scale) const { return At(m_Groups, group, scale); }
const CairoCanvas* PalettePictureSet::TopIcon(int group, int scale) const { return At(m_Icons, group, scale); }
const CairoCanvas* PalettePictureSet::BadgeStrip(int scale) const {
  return (scale == 2 ? m_Badges.two : m_Badges.one).get();
}
const CairoCanvas* PalettePictureSet::ShiftMark(int scale) const {
  return (scale == 2 ? m_Shift.two : m_Shift.one).get();
}

std::string PalettePictureSet::ButtonPicture(int group, int item) const {
  const CairoCanvas* grid = SubPicture(group);
  if (!grid || item < 0 || item >= m_Manifest.groups[group].items) return {};
  const CellSquare square = ButtonSquareOfItem(grid->Width(), item);
  CairoCanvas button(square.right - square.left, square.bottom - square.top);
  if (!button.Valid()) return {};
  cairo_t* cr = cairo_create(button.Surface());
  cairo_set_source_surface(cr, grid->Surface(), -square.left, -square.top);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_mark_dirty(button.Surface());
  std::string bytes;
  return button.EncodePng(bytes) ? bytes : std::string();
}

const PalettePictureSet& PalettePictureSet::Program() {
  static const PalettePictureSet set(std::getenv("VORNE_PALETTE_DIR") ? std::getenv("VORNE_PALETTE_DIR")
                                                                      : kBuiltPaletteDir);
  return set;
}

}  // namespace vorne::palettes
