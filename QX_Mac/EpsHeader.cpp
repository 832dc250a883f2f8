/*
 * Parses equation EPS text held in memory, without touching files. The text is cut into views, the
 * header readers stop at the end-of-comments line, and small per-line readers turn a marked line
 * into a value or report that it has none. GetBaselineInfo combines those values and
 * getQXDataFromQXEPS joins the data block. The views point into the caller's text, which must
 * outlive them.
 */
#include "QX_Mac/EpsHeader.h"

#include <charconv>
#include <cmath>

namespace vorne::qxplugin {

namespace {

// The four fields of a bounding box line.
constexpr int kBoxFields = 4;

// A line shorter than the marker is clamped by substr and simply compares unequal.
bool StartsWith(std::string_view line, std::string_view marker) { return line.substr(0, marker.size()) == marker; }

// A number as the EPS writer puts it, read without the locale. Trailing tabs
// belong to the field and are ignored; anything else makes it no number.
std::optional<double> Coordinate(std::string_view field) {
  while (!field.empty() && field.back() == '\t') field.remove_suffix(1);
  if (field.empty()) return std::nullopt;
  // from_chars takes no leading plus, so it is dropped here; a lone "+" leaves an empty field,
  // which fails below.
  if (field.front() == '+') field.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
  // The number must fill the whole field: "12" passes, "12pt" does not.
  if (result.ec != std::errc() || result.ptr != field.data() + field.size()) return std::nullopt;
  // from_chars also accepts "inf" and "nan", which must not reach the layout.
  if (!std::isfinite(value) || std::fabs(value) > kMaxEpsCoordinate) return std::nullopt;
  return value;
}

}  // namespace

std::vector<std::string_view> EpsLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\r' || text[i] == '\n') {
      // "a\r\nb" gives "a", an empty line and "b"; readers have to tolerate the empty one.
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  // Text that ends with a line end adds no empty last line: "a\n" gives just "a".
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string_view> EpsHeaderLines(std::string_view text) {
  std::vector<std::string_view> lines = EpsLines(text);
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (StartsWith(lines[k], kEndCommentsMarker)) {
      lines.resize(k + 1);
      break;
    }
  return lines;
}

bool isBaselineInfo(std::string_view line) { return StartsWith(line, kBaselineMarker); }
bool isBoundingBoxInfo(std::string_view line) { return StartsWith(line, kBoundingBoxMarker); }

std::optional<double> getBaselineInfo(std::string_view line) {
  // Keeps substr within its range; a line of exactly this length yields an empty field, which
  // Coordinate refuses.
  if (line.size() < kBaselineValueOffset) return std::nullopt;
  std::string_view rest = line.substr(kBaselineValueOffset);
  // The count of 4 is needed because the set starts with a NUL, which would otherwise end it at
  // once. With "%%Baseline: 3.5 x" the field is "3.5"; when no stop character follows, the rest of
  // the line is taken.
  const std::size_t end = rest.find_first_of(std::string_view("\0\r\n ", 4));
  return Coordinate(rest.substr(0, end));
}

namespace {

// The four numbers of a box line from `offset` on.
bool BoxFields(std::string_view line, std::size_t offset, pagehost::PageRect& box) {
  if (line.size() < offset) return false;
  std::string_view fields[kBoxFields];
  int field = 0;
  std::size_t fieldStart = offset;
  // The index runs one past the last character so that the line's end closes the last field.
  // "%%BoundingBox: 0 -3 40 12" gives 0, -3, 40 and 12 for left, top, right and bottom; text after
  // the fourth field is ignored.
  for (std::size_t i = offset; i <= line.size() && field < kBoxFields; ++i) {
    if (i == line.size() || line[i] == ' ') {
      fields[field++] = line.substr(fieldStart, i - fieldStart);
      fieldStart = i + 1;
    }
  }
  double values[kBoxFields] = {};
  for (int k = 0; k < kBoxFields; ++k) {
    // An empty field (two blanks in a row, or a short line) is 0, as the
    // editor's own readers take it.
    if (fields[k].empty()) continue;
    const std::optional<double> value = Coordinate(fields[k]);
    if (!value) return false;
    values[k] = *value;
  }
  // Assigned only once the four fields have passed, so a bad line leaves the caller's box as it
  // was.
  box = {values[0], values[1], values[2], values[3]};
  return true;
}

}  // namespace

bool getBoundingBoxInfo(std::string_view line, pagehost::PageRect& box) {
  return BoxFields(line, kBoundingBoxValueOffset, box);
}

bool isHiResBoundingBoxInfo(std::string_view line) { return StartsWith(line, kHiResBoundingBoxMarker); }

bool getHiResBoundingBoxInfo(std::string_view line, pagehost::PageRect& box) {
  return BoxFields(line, kHiResBoundingBoxValueOffset, box);
}

std::optional<bool> getShowBaselineFlag(std::string_view line) {
  if (!StartsWith(line, kShowBaselineMarker) || line.size() <= kShowBaselineDigitOffset) return std::nullopt;
  // Any character other than '0' reads as on, whereas SetBaselineFlag insists on a digit before it
  // changes one.
  return line[kShowBaselineDigitOffset] != '0';
}

std::int16_t GetBaselineInfo(std::string_view text, pagehost::PageRect& box, float& baseline, bool& flag) {
  box.top = 0;
  box.bottom = 0;
  baseline = 0;
  bool haveBox = false, haveExactBox = false, haveBaseline = false, haveFlag = false;
  for (std::string_view line : EpsHeaderLines(text)) {
    // A box line that cannot be read, such as "%%BoundingBox: (atend)", does not set the mark, so
    // a later one is still tried. Once the exact box is known, whole-point lines are passed over,
    // whichever came first.
    if (!haveBox && !haveExactBox && isBoundingBoxInfo(line)) {
      pagehost::PageRect read = box;
      if (getBoundingBoxInfo(line, read)) {
        box = read;
        haveBox = true;
      }
    } else if (!haveExactBox && isHiResBoundingBoxInfo(line)) {
      // The whole-point box encloses this one; the equation stands in this one.
      pagehost::PageRect read = box;
      if (getHiResBoundingBoxInfo(line, read)) {
        box = read;
        haveExactBox = true;
      }
    } else if (!haveBaseline && isBaselineInfo(line)) {
      if (const std::optional<double> value = getBaselineInfo(line)) {
        // The range check in Coordinate keeps the value well inside what a float can hold, though
        // it may be rounded.
        baseline = static_cast<float>(*value);
        haveBaseline = true;
      }
    }
  }
  // A second pass over the full text; the first line long enough to hold the flag decides, and
  // shorter ones are skipped.
  for (std::string_view line : EpsLines(text)) {
    if (haveFlag) break;
    if (const std::optional<bool> value = getShowBaselineFlag(line)) {
      flag = *value;
      haveFlag = true;
    }
  }
  return 1;
}

QXDataStatus getQXDataFromQXEPS(std::string_view text, std::string& data) {
  data.clear();
  const std::vector<std::string_view> lines = EpsHeaderLines(text);
  std::size_t k = 0;
  while (k < lines.size() && !StartsWith(lines[k], kDataBeginMarker)) ++k;
  if (k == lines.size()) return QXDataStatus::kNone;
  for (++k; k < lines.size(); ++k) {
    // The end marker is tested before anything is appended, so it never becomes part of the data.
    if (StartsWith(lines[k], kDataEndMarker)) return QXDataStatus::kComplete;
    // "%% AbC" adds "AbC". Lines of three characters or fewer add nothing, so the empty lines from
    // CR LF pairs do no harm.
    if (lines[k].size() > kDataLineTextOffset) data.append(lines[k].substr(kDataLineTextOffset));
  }
  // Reached when the header ends inside the block; the part gathered so far is dropped so that it
  // cannot pass for a whole equation.
  data.clear();
  return QXDataStatus::kDamaged;
}

}  // namespace vorne::qxplugin
