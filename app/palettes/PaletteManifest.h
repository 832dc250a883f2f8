#pragma once
// What the palette picture generator wrote beside the pictures: per group its
// grid, how many items it offers, its name and every cell's name. The strip
// and the pop-ups take columns and rows from here, never from picture sizes.
#include <string>
#include <vector>

namespace vorne::palettes {

struct PaletteCell {
  std::string name;   // tooltip and accessible name; empty for an empty cell
  bool empty = true;  // the cell's item does nothing
};

struct PaletteGroupPictures {
  int columns = 0;
  int rows = 0;
  int items = 0;
  std::string name;
  std::vector<PaletteCell> cells;  // `items` of them, row by row
};

struct PaletteManifest {
  std::vector<PaletteGroupPictures> groups;  // by the editing engine's group number
};

// The manifest's text name beside the pictures.
inline constexpr char kManifestFileName[] = "manifest.tsv";

// Reads the manifest text; an empty error on success, else what is wrong
// (the manifest then stays empty). Every group must be there once, with a
// grid that holds its items and fits the largest grid the pop-ups can count.
std::string ReadPaletteManifest(const std::string& text, PaletteManifest& out);
std::string WritePaletteManifest(const PaletteManifest& manifest);

// File names of the pictures, at scale 1 or 2.
std::string SubPictureName(int group, int scale);
std::string TopIconName(int group, int scale);
std::string BadgeStripName(int scale);
std::string ShiftMarkName(int scale);

}  // namespace vorne::palettes
