// The palette picture set reads its folder's manifest and the grids' sizes
// at once and decodes each picture when it is first asked for.
#include "app/palettes/PaletteGeometry.h"
#include "app/palettes/PaletteManifest.h"
#include "app/palettes/PalettePictureSet.h"
#include "editor/PaletteGroups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vorne::test {
namespace {

using namespace vorne::palettes;
namespace fs = std::filesystem;

const fs::path kBuiltPictures = fs::path(VORNE_BINARY_DIR) / "generated/palettes";

// A copy of the build's pictures in a folder of the test's own.
fs::path CopyOfBuiltPictures(const std::string& name) {
  // Each case has its own folder name, and a folder left by a run that broke off is removed first.
  // The copy takes only the files directly in the folder, as copy without options does not
  // descend.
  const fs::path folder = fs::path(VORNE_BINARY_DIR) / ("palette-set-" + name);
  fs::remove_all(folder);
  fs::copy(kBuiltPictures, folder);
  return folder;
}

// The second argument is the scale: the picture for 2 must be twice as wide as the one for 1,
// whose size follows from the manifest's rows and columns.
TEST(PalettePictureSet, PicturesDecodedOnFirstUseHaveTheirManifestsSizes) {
  const PalettePictureSet set(kBuiltPictures.string());
  ASSERT_TRUE(set.Ready()) << set.Error();
  for (int group = 0; group < kPaletteGroupCount; ++group) {
    const PaletteGroupPictures& g = set.Manifest().groups[group];
    const CairoCanvas* one = set.SubPicture(group, 1);
    const CairoCanvas* two = set.SubPicture(group, 2);
    ASSERT_NE(one, nullptr) << group;
    ASSERT_NE(two, nullptr) << group;
    EXPECT_EQ(one->Width(), PictureWidth(g.columns)) << group;
    EXPECT_EQ(one->Height(), PictureHeight(g.rows)) << group;
    EXPECT_EQ(two->Width(), 2 * one->Width()) << group;
    // Asked again, the same decoded picture answers.
    EXPECT_EQ(set.SubPicture(group, 1), one) << group;
    EXPECT_NE(set.TopIcon(group, 1), nullptr) << group;
  }
  EXPECT_NE(set.BadgeStrip(1), nullptr);
  EXPECT_NE(set.ShiftMark(2), nullptr);
  // A group just past the end or below zero gives null, not a neighbour's picture.
  EXPECT_EQ(set.SubPicture(kPaletteGroupCount, 1), nullptr);
  EXPECT_EQ(set.TopIcon(-1, 1), nullptr);
}

// Spoils one grid in a fresh copy and expects the whole set to be refused when it is built, before
// a picture is asked for.
TEST(PalettePictureSet, AGridMissingOrNotItsManifestsSizeEmptiesTheSet) {
  struct Case {
    const char* name;
    void (*spoil)(const fs::path& grid, const fs::path& folder);
  };
  const Case cases[] = {
      {"missing", [](const fs::path& grid, const fs::path&) { fs::remove(grid); }},
      {"other-size",
       [](const fs::path& grid, const fs::path& folder) {
         // The badge strip is a readable PNG, so only the comparison of its size with the manifest
         // can reject it.
         fs::copy_file(folder / BadgeStripName(1), grid, fs::copy_options::overwrite_existing);
       }},
      {"no-png", [](const fs::path& grid, const fs::path&) { std::ofstream(grid, std::ios::binary) << "not a png"; }},
      {"cut-header", [](const fs::path& grid, const fs::path&) { fs::resize_file(grid, 20); }},
  };
  for (const Case& c : cases) {
    const fs::path folder = CopyOfBuiltPictures(c.name);
    // Only the grid of group 3 at scale 1 is touched, and the error must name that group.
    c.spoil(folder / SubPictureName(3, 1), folder);
    const PalettePictureSet set(folder.string());
    EXPECT_FALSE(set.Ready()) << c.name;
    EXPECT_NE(set.Error().find("group 3"), std::string::npos) << c.name << ": " << set.Error();
    // Group 0's own files are intact, yet it gives nothing: one bad grid empties the set for all
    // groups.
    EXPECT_EQ(set.SubPicture(0, 1), nullptr) << c.name;
    EXPECT_EQ(set.TopIcon(0, 1), nullptr) << c.name;
    fs::remove_all(folder);
  }
}

}  // namespace
}  // namespace vorne::test
