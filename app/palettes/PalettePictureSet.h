#pragma once
// The palette pictures the build drew: the manifest, every group's grid and
// top icon, the badge strip and the shift mark, at scale 1 (the strip's own
// pixels) and scale 2 (for screens that scale). The manifest and the grids'
// sizes are read at once; each picture is decoded when it is first drawn
// (start-up draws the top icons at one scale, a few megabytes of the grids
// wait for a pop-up or a tear-off) and then kept.
#include "app/palettes/PaletteManifest.h"
#include "platform/gfx/CairoCanvas.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vorne::palettes {

// One picture file, decoded on first use; null when missing or unreadable.
class PictureOnFirstUse {
 public:
  explicit PictureOnFirstUse(std::string path = {}) : m_Path(std::move(path)) {}
  const CairoCanvas* Get(std::mutex& loading) const;

 private:
  std::string m_Path;
  mutable bool m_Tried = false;
  mutable std::unique_ptr<CairoCanvas> m_Canvas;
};

struct ScaledPicture {
  PictureOnFirstUse one;
  PictureOnFirstUse two;
};

class PalettePictureSet {
 public:
  // Reads the folder; Error() says what was missing or wrong, and the set is
  // then empty (every strip draws nothing and opens nothing).
  explicit PalettePictureSet(const std::string& folder);

  const std::string& Error() const { return m_Error; }
  bool Ready() const { return m_Error.empty(); }
  const PaletteManifest& Manifest() const { return m_Manifest; }
  // Engine group numbers 0-35; null when absent.
  const CairoCanvas* SubPicture(int group, int scale = 1) const;
  const CairoCanvas* TopIcon(int group, int scale = 1) const;
  const CairoCanvas* BadgeStrip(int scale = 1) const;
  const CairoCanvas* ShiftMark(int scale = 1) const;
  // The PNG bytes of one cell cut from the group's scale-1 grid: the image of
  // a user button. Empty when the cell is none of the group's.
  std::string ButtonPicture(int group, int item) const;

  // The set the program draws with: the build's folder, or $VORNE_PALETTE_DIR.
  static const PalettePictureSet& Program();

 private:
  const CairoCanvas* Loaded(const ScaledPicture& picture, int scale) const;
  const CairoCanvas* At(const std::vector<ScaledPicture>& list, int index, int scale) const;

  std::string m_Error;
  PaletteManifest m_Manifest;
  std::vector<ScaledPicture> m_Groups;
  std::vector<ScaledPicture> m_Icons;
  ScaledPicture m_Badges;
  ScaledPicture m_Shift;
  // Pictures are decoded under it: drawing and the writers may ask at once.
  mutable std::mutex m_Loading;
};

}  // namespace vorne::palettes
