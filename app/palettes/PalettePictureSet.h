#pragma once
// The palette pictures the build drew, read once: the manifest, every group's
// grid and top icon, the badge strip and the shift mark, at scale 1 (the
// strip's own pixels) and scale 2 (for screens that scale).
#include "app/palettes/PaletteManifest.h"
#include "platform/gfx/CairoCanvas.h"

#include <memory>
#include <string>
#include <vector>

namespace vorne::palettes {

struct ScaledPicture {
  std::unique_ptr<CairoCanvas> one;  // null when missing
  std::unique_ptr<CairoCanvas> two;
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
  std::string m_Error;
  PaletteManifest m_Manifest;
  std::vector<ScaledPicture> m_Groups;
  std::vector<ScaledPicture> m_Icons;
  ScaledPicture m_Badges;
  ScaledPicture m_Shift;
};

}  // namespace vorne::palettes
