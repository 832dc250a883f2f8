/*
 * Reads the tab-separated manifest into grids and cell names, writes it back, and forms the
 * picture file names from group and scale. Reading fills a local manifest and moves it out once
 * the whole text has passed, so an error leaves the caller's one empty. A group line has to come
 * before its cell lines, because it sets the item count they are checked against; the writer keeps
 * that order.
 */
#include "app/palettes/PaletteManifest.h"

#include "app/palettes/PaletteGeometry.h"
#include "editor/PaletteGroups.h"

#include <charconv>
#include <sstream>

namespace vorne::palettes {

namespace {

// Empty fields are kept, the last one too: a text with four tabs gives five fields. An empty cell,
// whose name is blank, thus still passes the five-field check.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return out;
    start = tab + 1;
  }
}

bool ManifestNumber(const std::string& text, int low, int high, int& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  // The number must fill the field: "7x", " 7" and an empty field fail. A number out of range has
  // been written to `out` by then, so callers must go by the result.
  return ec == std::errc() && p == end && out >= low && out <= high;
}

std::string LineError(int lineNumber, const char* what) {
  return "manifest line " + std::to_string(lineNumber) + ": " + what;
}

}  // namespace

std::string ReadPaletteManifest(const std::string& text, PaletteManifest& out) {
  out.groups.clear();
  PaletteManifest read;
  read.groups.resize(kPaletteGroupCount);
  std::vector<bool> seen(kPaletteGroupCount, false);
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    // Counted before blank and comment lines are skipped, so errors give the line as an editor
    // shows it.
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = Fields(line);
    int group = 0;
    if (f.size() < 2 || !ManifestNumber(f[1], 0, kPaletteGroupCount - 1, group))
      return LineError(lineNumber, "no group");
    PaletteGroupPictures& g = read.groups[group];
    if (f[0] == "group") {
      if (f.size() != 6 || seen[group]) return LineError(lineNumber, "a group line needs six fields, once a group");
      // The order matters: columns and rows are known to be in range before their product bounds
      // the items, so it is at most 31 * 26 = 806. The count must also equal the engine's own for
      // that group.
      if (!ManifestNumber(f[2], 1, kMaxColumns, g.columns) || !ManifestNumber(f[3], 1, kMaxRows, g.rows) ||
          !ManifestNumber(f[4], 1, g.columns * g.rows, g.items) || g.items != kPaletteGroupItems[group])
        return LineError(lineNumber, "the grid does not hold the group's items");
      g.name = f[5];
      g.cells.resize(g.items);
      seen[group] = true;
    } else if (f[0] == "cell") {
      int item = 0, empty = 0;
      // `seen` is tested before g.items is used, since that stays 0 until the group line is read.
      // A repeated cell line replaces the earlier one, and an item without a line stays an empty
      // cell.
      if (f.size() != 5 || !seen[group] || !ManifestNumber(f[2], 0, g.items - 1, item) ||
          !ManifestNumber(f[3], 0, 1, empty))
        return LineError(lineNumber, "a cell line needs its group first, an item of it and 0 or 1");
      g.cells[item] = PaletteCell{f[4], empty != 0};
    } else {
      return LineError(lineNumber, "unknown line");
    }
  }
  // Missing groups are refused here, so after success the list can be indexed by any engine group
  // number.
  for (int group = 0; group < kPaletteGroupCount; ++group)
    if (!seen[group]) return "manifest: group " + std::to_string(group) + " is missing";
  out = std::move(read);
  return {};
}

// Names are written as they are, so they must hold no tab or line break. For the text to read
// back, g.cells must have g.items entries.
std::string WritePaletteManifest(const PaletteManifest& manifest) {
  std::ostringstream out;
  out << "# kind\tgroup\tcolumns\trows\titems\tname  |  cell\tgroup\titem\tempty\tname\n";
  for (std::size_t group = 0; group < manifest.groups.size(); ++group) {
    const PaletteGroupPictures& g = manifest.groups[group];
    out << "group\t" << group << '\t' << g.columns << '\t' << g.rows << '\t' << g.items << '\t' << g.name << '\n';
    for (std::size_t item = 0; item < g.cells.size(); ++item)
      out << "cell\t" << group << '\t' << item << '\t' << (g.cells[item].empty ? 1 : 0) << '\t' << g.cells[item].name
          << '\n';
  }
  return out.str();
}

std::string SubPictureName(int group, int scale) {
  return "group-" + std::to_string(group) + "@" + std::to_string(scale) + "x.png";
}
std::string TopIconName(int group, int scale) {
  return "top-" + std::to_string(group) + "@" + std::to_string(scale) + "x.png";
}
std::string BadgeStripName(int scale) { return "badges@" + std::to_string(scale) + "x.png"; }
std::string ShiftMarkName(int scale) { return "shift@" + std::to_string(scale) + "x.png"; }

}  // namespace vorne::palettes
