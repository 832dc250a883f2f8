/*
 * Turns tab-separated text into one GroupLayout per palette group, indexed by group number, and
 * stops at the first error. A line of six fields describes a group; a line whose first field is
 * "item" adds a start for one item of a group read before it. The table grows in a local vector
 * and is moved out only once no group is missing, so a failed read leaves `out` as it was.
 */
#include "tools/palettepics/PaletteLayoutTable.h"

#include "app/palettes/PaletteGeometry.h"
#include "editor/PaletteGroups.h"

#include <charconv>
#include <sstream>

namespace vorne::palettepics {

namespace {

// The whole text must be the number: from_chars skips no blanks, and in "12x" it stops short of
// `end`. Both bounds are allowed values.
bool Number(const std::string& text, int low, int high, int& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && out >= low && out <= high;
}

}  // namespace

std::string ReadLayoutTable(const std::string& text, std::vector<GroupLayout>& out) {
  std::vector<GroupLayout> groups(kPaletteGroupCount);
  std::vector<bool> seen(kPaletteGroupCount, false);
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
    const std::string where = "layout line " + std::to_string(lineNumber) + ": ";
    int group = 0;
    if (!f.empty() && f[0] == "item") {
      int item = 0;
      // The range check on the group comes first, since `seen` and kPaletteGroupItems are indexed
      // with it. emplace reports false for an item given twice.
      if (f.size() != 4 || !Number(f[1], 0, kPaletteGroupCount - 1, group) || !seen[group] ||
          !Number(f[2], 0, kPaletteGroupItems[group] - 1, item) || f[3].empty() ||
          !groups[group].itemStarts.emplace(item, f[3]).second)
        return where + "an item's start needs its group's line before it, an item of the group seen once, and nodes";
      continue;
    }
    if (f.size() != 6 || !Number(f[0], 0, kPaletteGroupCount - 1, group) || seen[group])
      return where + "six fields for a group not seen before";
    GroupLayout& g = groups[group];
    const int items = kPaletteGroupItems[group];
    // The lower bound of 1 guards the division, which rounds up: 10 items in 4 columns take (10 +
    // 3) / 4 = 3 rows.
    if (!Number(f[2], 1, palettes::kMaxColumns, g.columns) || (items + g.columns - 1) / g.columns > palettes::kMaxRows)
      return where + "the columns give a grid the pop-ups cannot count";
    if (!Number(f[3], 0, items - 1, g.topItem)) return where + "the top item is none of the group's";
    g.name = f[1];
    g.standIn = f[4] == "-" ? std::string() : f[4];
    if (!g.standIn.empty() && g.standIn.find('@') == std::string::npos) return where + "a stand-in needs its @";
    g.start = f[5] == "-" ? std::string() : f[5];
    seen[group] = true;
  }
  for (int group = 0; group < kPaletteGroupCount; ++group)
    if (!seen[group]) return "layout: group " + std::to_string(group) + " is missing";
  out = std::move(groups);
  return {};
}

}  // namespace vorne::palettepics
