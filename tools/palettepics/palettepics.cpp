// palettepics LAYOUT.tsv OUTDIR: draws the palettes' pictures with the
// program's own renderer. Every item of every group is run on an empty
// equation, drawn and fitted into its 30-pixel cell; the tool writes each
// group's grid with its tear-off strip, the top buttons' icons, the key badges
// and the shift mark at scales 1 and 2, and the manifest the program reads.
#include "app/palettes/PaletteGeometry.h"
#include "app/palettes/PaletteManifest.h"
#include "app/render/EquationRender.h"
#include "editor/PaletteGroups.h"
#include "tools/palettepics/Badges.h"
#include "tools/palettepics/ItemPicture.h"
#include "tools/palettepics/PaletteLayoutTable.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vorne;
using namespace vorne::palettes;
using namespace vorne::palettepics;

// Inside a cell's 29 pixels the ink keeps 2 pixels off the lines.
constexpr int kCellInside = kCellSide - 2;
constexpr int kCellInkMargin = 2;
constexpr int kIconInkMargin = 2;
// The tear-off strip's grip repeats every 33 pixels.
constexpr int kGripPitch = 33;
constexpr int kGripLength = 21;
constexpr std::uint32_t kStripBackground = 0xEEEEEE;

// The content's root box split around its nodes: "\CONTENT{\B[...]{" (the
// attributes optional), the nodes, and the closing "}}"; line ends dropped.
struct RootBoxText {
  std::string head;
  std::string nodes;
};

// Returns none unless the text has the expected opening and closing. With line ends dropped,
// "\CONTENT{\B[x]{ab}}" has its inner brace at 14, so the nodes begin at 15 and run for 19 - 2 -
// 15 = 2 characters, "ab". The head keeps everything up to and including that brace, which lets
// the caller put other nodes in the same box.
std::optional<RootBoxText> SplitRootBox(const std::string& content) {
  std::string compact;
  for (char c : content)
    if (c != '\r' && c != '\n') compact += c;
  const std::string start = "\\CONTENT{\\B";
  if (compact.rfind(start, 0) != 0 || compact.size() < start.size() + 3) return std::nullopt;
  std::size_t open = start.size();
  if (compact[open] == '[') open = compact.find(']', open);
  if (open == std::string::npos || ++open >= compact.size() || compact[open] != '{') return std::nullopt;
  const std::size_t nodesAt = open + 1;
  // The size check keeps the closing braces from overlapping the opening part, so the length taken
  // below cannot wrap around; a box without nodes passes with an empty string.
  if (compact.compare(compact.size() - 2, 2, "}}") != 0 || compact.size() < nodesAt + 2) return std::nullopt;
  return RootBoxText{compact.substr(0, nodesAt), compact.substr(nodesAt, compact.size() - 2 - nodesAt)};
}

// The content with its nodes put in the stand-in's place of @, in the same root box.
std::optional<std::string> WithStandIn(const std::string& content, const std::string& standIn) {
  const std::optional<RootBoxText> root = SplitRootBox(content);
  if (!root) return std::nullopt;
  std::string nodes = standIn;
  nodes.replace(nodes.find('@'), 1, root->nodes);
  return root->head + nodes + "}}";
}

// Picks the most telling name there is: the symbol's without its leading backslash, then the
// group's name with the letter if that is printable ASCII, and last the group's name with the
// item's number counted from 1, so item 4 ends in "5". An empty cell gets no name.
std::string CellName(const GroupLayout& layout, short item, const ItemResult& result) {
  if (result.empty) return {};
  if (!result.symbolName.empty()) return result.symbolName[0] == '\\' ? result.symbolName.substr(1) : result.symbolName;
  if (result.letter > ' ' && result.letter < 127) return layout.name + " " + static_cast<char>(result.letter);
  return layout.name + " " + std::to_string(item + 1);
}

// Draws one line more than there are columns and rows, which closes the grid at the right and
// bottom. Lines are `scale` pixels thick, and the extra 1 in the far ends fills the corner where
// the last two lines meet.
void DrawGridLines(PixelImage& picture, int columns, int rows, int scale) {
  for (int c = 0; c <= columns; ++c)
    picture.FillRect(CellLeft(c) * scale, kGridOrigin * scale, (CellLeft(c) + 1) * scale, (CellTop(rows) + 1) * scale,
                     kMidGrey);
  for (int r = 0; r <= rows; ++r)
    picture.FillRect(kGridOrigin * scale, CellTop(r) * scale, (CellLeft(columns) + 1) * scale, (CellTop(r) + 1) * scale,
                     kMidGrey);
}

void DrawTearOffStrip(PixelImage& picture, int rows, int scale) {
  const int top = GridHeight(rows) * scale, bottom = picture.Height();
  picture.FillRect(0, top, picture.Width(), bottom, kStripBackground);
  const int middle = (top + bottom) / 2;
  for (int left = 0; left < picture.Width(); left += kGripPitch * scale) {
    // Centres the grip in its pitch: (33 - 21) / 2 leaves 6 pixels on the left, so at scale 1 the
    // first grip covers columns 6 to 26 and the next starts at 39. One that overhangs the right
    // edge is clipped by FillRect.
    const int start = left + (kGripPitch - kGripLength) / 2 * scale;
    // The offsets lie evenly about the middle: at scale 1 the lines fill rows middle - 2 and
    // middle + 1, with two rows of background between them.
    for (int line : {-2, 1})
      picture.FillRect(start, middle + line * scale, start + kGripLength * scale, middle + (line + 1) * scale,
                       kLightGrey);
  }
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

bool Write(const PixelImage& picture, const std::string& folder, const std::string& name) {
  if (picture.WritePng(folder + "/" + name)) return true;
  std::fprintf(stderr, "palettepics: cannot write %s/%s\n", folder.c_str(), name.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: palettepics LAYOUT.tsv OUTDIR\n");
    return 2;
  }
  const std::string folder = argv[2];
  std::string text;
  std::vector<GroupLayout> layouts;
  if (!ReadFile(argv[1], text)) {
    std::fprintf(stderr, "palettepics: cannot read %s\n", argv[1]);
    return 1;
  }
  if (std::string error = ReadLayoutTable(text, layouts); !error.empty()) {
    std::fprintf(stderr, "palettepics: %s\n", error.c_str());
    return 1;
  }
  PrepareEquationTables();
  PaletteManifest manifest;
  manifest.groups.resize(kPaletteGroupCount);
  // A group is finished, pictures written, before the next begins, and the first failure ends the
  // run with 1. Pictures written up to then stay in the folder.
  for (short group = 0; group < kPaletteGroupCount; ++group) {
    const GroupLayout& layout = layouts[group];
    PaletteGroupPictures& entry = manifest.groups[group];
    entry.columns = layout.columns;
    entry.items = kPaletteGroupItems[group];
    entry.rows = (entry.items + entry.columns - 1) / entry.columns;
    entry.name = layout.name;
    entry.cells.resize(entry.items);
    std::vector<PixelImage> pictures;
    // One picture per scale, in the order of kPictureScales; the loops below rely on this when
    // they use the same index for both.
    for (int scale : kPictureScales) {
      pictures.emplace_back(PictureWidth(entry.columns) * scale, PictureHeight(entry.rows) * scale);
      DrawGridLines(pictures.back(), entry.columns, entry.rows, scale);
      DrawTearOffStrip(pictures.back(), entry.rows, scale);
    }
    std::string topContent;
    for (short item = 0; item < entry.items; ++item) {
      const ItemResult result = RunItem(group, item, layout.StartOf(item));
      // The cell is recorded before empty items are skipped, so the manifest's cells stay aligned
      // with the item numbers.
      entry.cells[item] = PaletteCell{CellName(layout, item, result), result.empty};
      // The top item's content is kept for the icon, which is fitted to its own size after the
      // cells. An empty one ends the run, as there would be nothing to draw on the button.
      if (item == layout.topItem) {
        if (result.empty) {
          std::fprintf(stderr, "palettepics: the top item of group %d is an empty cell\n", group);
          return 1;
        }
        topContent = result.content;
      }
      if (result.empty) continue;
      // Items fill the grid row by row: with 3 columns, item 7 lands in row 2, column 1, both
      // counted from 0.
      const int row = item / entry.columns, column = item % entry.columns;
      std::string content = result.content;
      Marks marks = Marks::kHidden;
      short rate = FittingRate(content, kCellInside - 2 * kCellInkMargin, kPictureScales);
      if (rate == 0 && !layout.standIn.empty()) {
        // What prints nothing shows as the view marks it (a space's width,
        // a phantom's kind) between the stand-in's ink.
        const std::optional<std::string> standIn = WithStandIn(result.content, layout.standIn);
        if (!standIn) {
          std::fprintf(stderr, "palettepics: group %d item %d left content of no known form\n", group, item);
          return 1;
        }
        content = *standIn;
        marks = Marks::kShown;
        rate = FittingRate(content, kCellInside - 2 * kCellInkMargin, kPictureScales, marks);
      }
      if (rate == 0) {
        std::fprintf(stderr, "palettepics: group %d item %d draws nothing and has no stand-in\n", group, item);
        return 1;
      }
      // Every scale draws at the one rate's multiple, so that scale 2 is scale 1 made finer.
      for (std::size_t s = 0; s < pictures.size(); ++s) {
        const int scale = kPictureScales[s];
        std::optional<PixelImage> cell =
            CentredPicture(content, static_cast<short>(rate * scale), (kCellInside - 2 * kCellInkMargin) * scale,
                           kCellInkMargin * scale, marks);
        if (!cell) {
          std::fprintf(stderr, "palettepics: group %d item %d does not fit its cell at scale %d\n", group, item, scale);
          return 1;
        }
        // The 1 added to the cell's left and top steps over the grid line there, so the white
        // background of the copied picture does not erase it.
        pictures[s].Copy(*cell, 0, 0, cell->Width(), cell->Height(), (CellLeft(column) + 1) * scale,
                         (CellTop(row) + 1) * scale);
      }
    }
    std::string iconContent = topContent;
    Marks iconMarks = Marks::kHidden;
    short iconRate = FittingRate(iconContent, kIconSide - 2 * kIconInkMargin, kPictureScales);
    if (iconRate == 0 && !layout.standIn.empty()) {
      iconContent = WithStandIn(topContent, layout.standIn).value_or(std::string());
      iconMarks = Marks::kShown;
      iconRate = FittingRate(iconContent, kIconSide - 2 * kIconInkMargin, kPictureScales, iconMarks);
    }
    if (iconRate == 0) {
      std::fprintf(stderr, "palettepics: the top item of group %d draws nothing\n", group);
      return 1;
    }
    for (std::size_t s = 0; s < pictures.size(); ++s) {
      const int scale = kPictureScales[s];
      if (!Write(pictures[s], folder, SubPictureName(group, scale))) return 1;
      std::optional<PixelImage> icon =
          CentredPicture(iconContent, static_cast<short>(iconRate * scale), (kIconSide - 2 * kIconInkMargin) * scale,
                         kIconInkMargin * scale, iconMarks);
      if (!icon) {
        std::fprintf(stderr, "palettepics: the top item of group %d does not fit its icon at scale %d\n", group, scale);
        return 1;
      }
      if (!Write(*icon, folder, TopIconName(group, scale))) return 1;
    }
  }
  // Badges and shift marks belong to no group, so they are drawn once per scale.
  for (int scale : kPictureScales)
    if (!Write(BadgeStrip(scale), folder, BadgeStripName(scale)) ||
        !Write(ShiftMark(scale), folder, ShiftMarkName(scale)))
      return 1;
  // The manifest is written last, after every picture has been written without an error; a run
  // that fails earlier leaves the manifest in the folder untouched.
  std::ofstream out(folder + "/" + kManifestFileName, std::ios::binary);
  out << WritePaletteManifest(manifest);
  // The flush forces buffered text out, so a write that fails late is still caught. A file that
  // could not be opened is reported here too, since the stream is already in a failed state.
  if (!out.flush()) {
    std::fprintf(stderr, "palettepics: cannot write the manifest\n");
    return 1;
  }
  return 0;
}
