/*
 * Moves the user toolbar's items between the program's hot-key store and a file. Loading checks
 * the cells and attaches palette faces before the store is touched; saving renders each face as
 * picture bytes for the file. The two functions without parameters bind this to the program's own
 * store, palette pictures and path, and report failures on stderr.
 */
#include "app/toolwindows/UserItemStore.h"

#include "app/application/UserDataFolder.h"
#include "app/palettes/PaletteGeometry.h"
#include "app/toolwindows/CUserItemToolbar.h"
#include "editor/CEqEdit.h"
#include "editor/UserItemFile.h"
#include "export/raster/PictFile.h"
#include "export/raster/RasterImage.h"

#include <cairo.h>
#include <cstdio>

namespace vorne::toolwindows {

namespace {

// Pictures of faces say 72 dots per inch: one pixel a point.
constexpr std::uint16_t kFaceResolution = 72;

// The PICT of an item's face, as the scale-1 palette picture shows it.
std::string FacePicture(const palettes::PalettePictureSet& pictures, const UserItemEntry& entry) {
  // An empty string stands for no picture, whether the group has no valid grid, the canvas cannot
  // be made or the encoding fails.
  const CairoCanvas* grid = pictures.SubPicture(entry.group);
  if (!grid || !grid->Valid()) return {};
  const palettes::CellSquare square = palettes::ButtonSquareOfItem(grid->Width(), entry.item);
  const int w = square.right - square.left, h = square.bottom - square.top;
  CairoCanvas face(w, h);
  if (!face.Valid()) return {};
  cairo_t* cr = cairo_create(face.Surface());
  // White goes down first, so transparent parts of the palette picture come out white.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // The negative offset brings the cell's top left corner to 0, 0; the rest of the grid falls
  // outside the small canvas.
  cairo_set_source_surface(cr, grid->Surface(), -square.left, -square.top);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_mark_dirty(face.Surface());
  const Rect frame{0, 0, static_cast<std::int16_t>(h), static_cast<std::int16_t>(w)};
  return raster::MakePictureBytes(frame, kFaceResolution, {}, raster::RasterOf(face)).value_or(std::string());
}

}  // namespace

std::string UserItemFilePath() {
  return g_qxUserDataPath.empty() ? std::string() : g_qxUserDataPath + kUserItemFileName;
}

bool LoadUserItems(CHotKey& store, const palettes::PalettePictureSet& pictures, const std::string& path,
                   std::string* error) {
  auto allowed = [&pictures](int group, int item) { return UserItemCellAllowed(pictures, group, item); };
  // Reading goes into a temporary store, so a failure returns with the caller's items untouched.
  CHotKey read;
  if (!ReadUserItemsFile(read, path, allowed, error)) return false;
  std::vector<UserItemEntry> entries = UserItemsOf(read);
  // Faces come from the palette by group and item, replacing whatever picture the entry had.
  for (UserItemEntry& entry : entries) entry.picture = pictures.ButtonPicture(entry.group, entry.item);
  SetUserItems(store, std::move(entries));
  return true;
}

bool SaveUserItems(const CHotKey& store, const palettes::PalettePictureSet& pictures, const std::string& path,
                   std::string* error) {
  return WriteUserItemsFile(
      store, path, [&pictures](const UserItemEntry& entry) { return FacePicture(pictures, entry); }, error);
}

// A false result with an empty error means a missing file, which is normal on a first run and
// stays silent.
void ReadUserItemsAtStart() {
  const std::string path = UserItemFilePath();
  std::string error;
  if (!path.empty() &&
      !LoadUserItems(CEqEdit::m_EqButtonHotKey, palettes::PalettePictureSet::Program(), path, &error) && !error.empty())
    std::fprintf(stderr, "vorne: %s: %s\n", path.c_str(), error.c_str());
}

// Here every failure is printed, even one without a reason; with no user-data folder nothing is
// attempted.
void WriteUserItems() {
  const std::string path = UserItemFilePath();
  std::string error;
  if (!path.empty() && !SaveUserItems(CEqEdit::m_EqButtonHotKey, palettes::PalettePictureSet::Program(), path, &error))
    std::fprintf(stderr, "vorne: %s was not written: %s\n", path.c_str(), error.c_str());
}

}  // namespace vorne::toolwindows
