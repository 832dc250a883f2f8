#include "export/svg/SvgGlyphOutlines.h"

#include <charconv>
#include <cmath>

namespace svg {

namespace {

// Decimals of a definition's coordinates: a tenth of a thousandth of the em
// is far below what any viewer shows at any size.
constexpr int kGlyphDecimals = 1;
constexpr char kGlyphIdPrefix[] = "glyph";

std::string GlyphNumber(double value) {
  if (!std::isfinite(value)) return "0";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, kGlyphDecimals);
  std::string text(buffer, result.ptr);
  // Trailing zeros and a bare point say nothing.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

}  // namespace

std::string SvgPathData(const vorne::GlyphOutline& outline, const std::function<std::string(double, double)>& point) {
  std::string d;
  for (const vorne::PathCommand& c : outline) {
    // clang-format off
    switch (c.kind) {
      case vorne::PathCommand::kMove: d += "M" + point(c.x[0], c.y[0]); break;
      case vorne::PathCommand::kLine: d += "L" + point(c.x[0], c.y[0]); break;
      case vorne::PathCommand::kQuad: d += "Q" + point(c.x[0], c.y[0]) + " " + point(c.x[1], c.y[1]); break;
      case vorne::PathCommand::kCubic:
        d += "C" + point(c.x[0], c.y[0]) + " " + point(c.x[1], c.y[1]) + " " + point(c.x[2], c.y[2]);
        break;
      case vorne::PathCommand::kClose: d += "Z"; break;
    }
    // clang-format on
  }
  return d;
}

std::string SvgGlyphSet::PathDataOf(const GlyphKey& key) {
  vorne::FontRequest request;
  request.family = key.family;
  request.face = key.face;
  request.size = kGlyphDefinitionSize;
  const vorne::GlyphOutline outline = vorne::GlyphOutlineOf(request, key.code, key.twoByte);
  // The outline runs upward, the document downward.
  auto point = [](double x, double y) { return GlyphNumber(x) + " " + GlyphNumber(-y); };
  return SvgPathData(outline, point);
}

std::string SvgGlyphSet::IdOf(const GlyphKey& key) {
  auto known = ids_.find(key);
  if (known != ids_.end()) return known->second;
  std::string d = PathDataOf(key);
  std::string id;
  if (!d.empty()) {
    id = kGlyphIdPrefix + std::to_string(paths_.size() + 1);
    paths_.emplace_back(id, std::move(d));
  }
  ids_.emplace(key, id);
  return id;
}

void SvgGlyphSet::AppendDefinitions(CMlXMLDocument& doc, CMlXMLElement& root) const {
  if (paths_.empty()) return;
  CMlXMLElement defs = doc.CreateElement("defs");
  for (const auto& [id, d] : paths_) {
    CMlXMLElement path = doc.CreateElement("path");
    path.SetAttribute("id", id);
    path.SetAttribute("d", d);
    defs.AppendChild(path);
  }
  root.InsertFirst(defs);
}

}  // namespace svg
