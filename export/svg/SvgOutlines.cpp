#include "export/svg/SvgOutlines.h"

#include "foundation/HUnit.h"
#include "MathMLConvert/xml/CMlXMLDocument.h"

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

namespace svg {

namespace {

using vorne::PathCommand;
using vorne::print::VectorColour;
using vorne::print::VectorDrawing;
using vorne::print::VectorOutline;
using vorne::print::VectorShape;

// Points per CSS pixel (96 to the inch), the unit of a size given without one.
constexpr double kPointsPerPixel = 0.75;
constexpr double kMillimetresPerCentimetre = 10;
// Unspecified stroke width: one unit, as SVG has it.
constexpr double kDefaultStrokeWidth = 1;
// An elliptical arc is drawn as cubic pieces of at most a quarter turn each,
// close to the true curve far below a printer's dot.
constexpr double kArcPieceAngle = std::numbers::pi / 2;

// Attributes that change how a shape looks and that this reader does not
// follow: a document with any of them is not read.
constexpr std::array kUnfollowedAttributes = {
    "style",
    "class",
    "opacity",
    "fill-opacity",
    "stroke-opacity",
    "stroke-linecap",
    "stroke-linejoin",
    "stroke-miterlimit",
    "stroke-dasharray",
    "visibility",
    "display",
    "mask",
    "filter",
    "marker-start",
    "marker-mid",
    "marker-end",
    "vector-effect",
    "paint-order",
};

// An affine map (x, y) -> (a x + c y + e, b x + d y + f).
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  // This map after `first`.
  Affine After(const Affine& first) const {
    return {a * first.a + c * first.b, b * first.a + d * first.b,     a * first.c + c * first.d,
            b * first.c + d * first.d, a * first.e + c * first.f + e, b * first.e + d * first.f + f};
  }
  void Apply(double& x, double& y) const {
    const double mapped = a * x + c * y + e;
    y = b * x + d * y + f;
    x = mapped;
  }
  // How much it scales a length, for stroke widths.
  double LengthScale() const { return std::sqrt(std::abs(a * d - b * c)); }
};

bool IsSeparator(char ch) { return ch == ' ' || ch == ',' || ch == '\t' || ch == '\n' || ch == '\r'; }

// Numbers and words read one after another from an attribute's text.
class ValueScanner {
 public:
  explicit ValueScanner(std::string text) : text_(std::move(text)) {}
  void Skip() {
    while (at_ < text_.size() && IsSeparator(text_[at_])) ++at_;
  }
  bool AtEnd() {
    Skip();
    return at_ >= text_.size();
  }
  char Peek() {
    Skip();
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  void Advance() { ++at_; }
  bool NextIsNumber() {
    const char ch = Peek();
    return (ch >= '0' && ch <= '9') || ch == '-' || ch == '+' || ch == '.';
  }
  // A finite number; false (and nothing read) otherwise.
  bool Number(double& value) {
    Skip();
    std::size_t start = at_;
    if (start < text_.size() && text_[start] == '+') ++start;  // from_chars takes no plus sign
    const char* end = text_.data() + text_.size();
    const auto [stop, error] = std::from_chars(text_.data() + start, end, value);
    if (error != std::errc() || !std::isfinite(value)) return false;
    at_ = static_cast<std::size_t>(stop - text_.data());
    return true;
  }
  // The letters at the current place (a unit or a function's name).
  std::string Word() {
    Skip();
    const std::size_t start = at_;
    while (at_ < text_.size() && ((text_[at_] >= 'a' && text_[at_] <= 'z') || (text_[at_] >= 'A' && text_[at_] <= 'Z')))
      ++at_;
    return text_.substr(start, at_ - start);
  }

 private:
  const std::string text_;
  std::size_t at_ = 0;
};

// A length of the document's size in points; "%" and unknown units are refused.
std::optional<double> PointsOf(const std::string& text) {
  ValueScanner scanner(text);
  double value = 0;
  // No unit makes a length past the limit reasonable; refused before any
  // conversion can overflow.
  if (!scanner.Number(value) || value <= 0 || value > kLargestOutlineDrawing) return std::nullopt;
  const std::string unit = scanner.Word();
  if (!scanner.AtEnd()) return std::nullopt;
  if (unit == "pt") return value;
  if (unit.empty() || unit == "px") return value * kPointsPerPixel;
  if (unit == "in") return HUnit(kUnitInch, static_cast<float>(value)).to_point(0);
  if (unit == "mm") return HUnit(kUnitMillimetre, static_cast<float>(value)).to_point(0);
  if (unit == "cm") return HUnit(kUnitMillimetre, static_cast<float>(value * kMillimetresPerCentimetre)).to_point(0);
  return std::nullopt;
}

// A plain number attribute; an absent one is `fallback`.
std::optional<double> NumberOf(const CMlXMLNode& element, const char* name, double fallback) {
  if (!element.IsAttrValue(name)) return fallback;
  const std::string text = element.GetAttrValue(name);
  ValueScanner scanner(text);
  double value = 0;
  if (!scanner.Number(value) || !scanner.AtEnd()) return std::nullopt;
  return value;
}

// "transform": matrix, translate and scale, applied right to left.
std::optional<Affine> TransformOf(const std::string& text) {
  ValueScanner scanner(text);
  Affine total;
  while (!scanner.AtEnd()) {
    const std::string name = scanner.Word();
    if (scanner.Peek() != '(') return std::nullopt;
    scanner.Advance();
    std::vector<double> values;
    for (double value = 0; values.size() < 6 && scanner.NextIsNumber();) {
      if (!scanner.Number(value)) return std::nullopt;
      values.push_back(value);
    }
    if (scanner.Peek() != ')') return std::nullopt;
    scanner.Advance();
    Affine step;
    if (name == "matrix" && values.size() == 6) {
      step = {values[0], values[1], values[2], values[3], values[4], values[5]};
    } else if (name == "translate" && (values.size() == 1 || values.size() == 2)) {
      step.e = values[0];
      step.f = values.size() == 2 ? values[1] : 0;
    } else if (name == "scale" && (values.size() == 1 || values.size() == 2)) {
      step.a = values[0];
      step.d = values.size() == 2 ? values[1] : values[0];
    } else {
      return std::nullopt;
    }
    total = total.After(step);
  }
  return total;
}

// A paint: "none", or a colour as "#rgb" or "#rrggbb".
struct Paint {
  bool valid = true;
  std::optional<VectorColour> colour;
};

Paint PaintOf(const std::string& text) {
  if (text == "none") return {};
  const auto hex = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  std::array<int, 6> digits{};
  if (text.size() == 7 && text[0] == '#') {
    for (std::size_t i = 0; i < 6; ++i) digits[i] = hex(text[i + 1]);
  } else if (text.size() == 4 && text[0] == '#') {
    // "#abc" is "#aabbcc".
    for (std::size_t i = 0; i < 6; ++i) digits[i] = hex(text[i / 2 + 1]);
  } else if (text == "black") {
    return {true, VectorColour{}};
  } else {
    return {false, std::nullopt};
  }
  for (int digit : digits)
    if (digit < 0) return {false, std::nullopt};
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(digits[i] * 16 + digits[i + 1]); };
  return {true, VectorColour{byte(0), byte(2), byte(4)}};
}

// Builds an outline in the drawing's points from user coordinates.
class OutlineBuilder {
 public:
  explicit OutlineBuilder(const Affine& map) : map_(map) {}
  void Move(double x, double y) { Add(PathCommand::kMove, {x}, {y}); }
  void Line(double x, double y) { Add(PathCommand::kLine, {x}, {y}); }
  void Quad(double x1, double y1, double x, double y) { Add(PathCommand::kQuad, {x1, x}, {y1, y}); }
  void Cubic(double x1, double y1, double x2, double y2, double x, double y) {
    Add(PathCommand::kCubic, {x1, x2, x}, {y1, y2, y});
  }
  void Close() { outline_.commands.push_back(PathCommand{PathCommand::kClose}); }
  // The arc of the ellipse about (cx, cy) with radii rx, ry turned by `turn`,
  // from angle `start` through `sweep` (radians; y downward), in cubic pieces.
  void EllipseArc(double cx, double cy, double rx, double ry, double turn, double start, double sweep) {
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / kArcPieceAngle - 1e-9)));
    const double step = sweep / pieces;
    // The control points' distance along the tangent for a piece of `step`.
    const double reach = 4.0 / 3.0 * std::tan(step / 4);
    const double cosTurn = std::cos(turn), sinTurn = std::sin(turn);
    const auto place = [&](double ux, double uy, double& x, double& y) {
      x = cx + rx * cosTurn * ux - ry * sinTurn * uy;
      y = cy + rx * sinTurn * ux + ry * cosTurn * uy;
    };
    for (int i = 0; i < pieces; ++i) {
      const double from = start + step * i, to = from + step;
      double x1, y1, x2, y2, x, y;
      place(std::cos(from) - reach * std::sin(from), std::sin(from) + reach * std::cos(from), x1, y1);
      place(std::cos(to) + reach * std::sin(to), std::sin(to) - reach * std::cos(to), x2, y2);
      place(std::cos(to), std::sin(to), x, y);
      Cubic(x1, y1, x2, y2, x, y);
    }
  }
  VectorOutline Take() { return std::move(outline_); }
  bool Empty() const { return outline_.commands.empty(); }

 private:
  void Add(PathCommand::Kind kind, std::initializer_list<double> xs, std::initializer_list<double> ys) {
    PathCommand command{kind};
    std::size_t i = 0;
    for (auto x = xs.begin(), y = ys.begin(); x != xs.end(); ++x, ++y, ++i) {
      command.x[i] = *x;
      command.y[i] = *y;
      map_.Apply(command.x[i], command.y[i]);
    }
    outline_.commands.push_back(command);
  }

  Affine map_;
  VectorOutline outline_;
};

// The arc command from (x1, y1) to (x2, y2), turned into its ellipse's centre
// and angles as SVG defines the endpoint form.
void AppendArc(OutlineBuilder& out, double x1, double y1, double rx, double ry, double turnDegrees, bool largeArc,
               bool sweep, double x2, double y2) {
  if (x1 == x2 && y1 == y2) return;
  rx = std::abs(rx);
  ry = std::abs(ry);
  if (rx == 0 || ry == 0) {
    out.Line(x2, y2);
    return;
  }
  const double turn = turnDegrees * std::numbers::pi / 180;
  const double cosTurn = std::cos(turn), sinTurn = std::sin(turn);
  const double dx = (x1 - x2) / 2, dy = (y1 - y2) / 2;
  const double px = cosTurn * dx + sinTurn * dy, py = -sinTurn * dx + cosTurn * dy;
  // Radii too small to reach the end grow just enough.
  const double reach = px * px / (rx * rx) + py * py / (ry * ry);
  if (reach > 1) {
    rx *= std::sqrt(reach);
    ry *= std::sqrt(reach);
  }
  const double num = rx * rx * ry * ry - rx * rx * py * py - ry * ry * px * px;
  const double den = rx * rx * py * py + ry * ry * px * px;
  const double root = (largeArc == sweep ? -1 : 1) * std::sqrt(std::max(0.0, num / den));
  const double qx = root * rx * py / ry, qy = -root * ry * px / rx;
  const double cx = cosTurn * qx - sinTurn * qy + (x1 + x2) / 2;
  const double cy = sinTurn * qx + cosTurn * qy + (y1 + y2) / 2;
  const auto angle = [](double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  const double start = angle(1, 0, (px - qx) / rx, (py - qy) / ry);
  double span = angle((px - qx) / rx, (py - qy) / ry, (-px - qx) / rx, (-py - qy) / ry);
  if (!sweep && span > 0) span -= 2 * std::numbers::pi;
  if (sweep && span < 0) span += 2 * std::numbers::pi;
  out.EllipseArc(cx, cy, rx, ry, turn, start, span);
}

// Path data: moves, lines, horizontal and vertical lines, quadratic and cubic
// curves, arcs and closes, absolute or relative; anything else is refused.
bool AppendPathData(OutlineBuilder& out, const std::string& d) {
  ValueScanner scanner(d);
  char command = '\0';
  double x = 0, y = 0, startX = 0, startY = 0;
  while (!scanner.AtEnd()) {
    if (!scanner.NextIsNumber()) {
      command = scanner.Peek();
      scanner.Advance();
    } else if (command == '\0' || command == 'z' || command == 'Z') {
      return false;  // numbers with no command before them
    }
    // A path's first command is a move.
    if (out.Empty() && command != 'M' && command != 'm') return false;
    const bool relative = command >= 'a' && command <= 'z';
    const double baseX = relative ? x : 0, baseY = relative ? y : 0;
    std::array<double, 7> v{};
    const auto read = [&](std::size_t count) {
      for (std::size_t i = 0; i < count; ++i)
        if (!scanner.Number(v[i])) return false;
      return true;
    };
    switch (command) {
      case 'M':
      case 'm':
        if (!read(2)) return false;
        x = baseX + v[0];
        y = baseY + v[1];
        out.Move(x, y);
        startX = x;
        startY = y;
        // Further pairs after a move are lines.
        command = relative ? 'l' : 'L';
        break;
      case 'L':
      case 'l':
        if (!read(2)) return false;
        x = baseX + v[0];
        y = baseY + v[1];
        out.Line(x, y);
        break;
      case 'H':
      case 'h':
        if (!read(1)) return false;
        x = baseX + v[0];
        out.Line(x, y);
        break;
      case 'V':
      case 'v':
        if (!read(1)) return false;
        y = baseY + v[0];
        out.Line(x, y);
        break;
      case 'Q':
      case 'q':
        if (!read(4)) return false;
        out.Quad(baseX + v[0], baseY + v[1], baseX + v[2], baseY + v[3]);
        x = baseX + v[2];
        y = baseY + v[3];
        break;
      case 'C':
      case 'c':
        if (!read(6)) return false;
        out.Cubic(baseX + v[0], baseY + v[1], baseX + v[2], baseY + v[3], baseX + v[4], baseY + v[5]);
        x = baseX + v[4];
        y = baseY + v[5];
        break;
      case 'A':
      case 'a': {
        if (!read(7)) return false;
        const double toX = baseX + v[5], toY = baseY + v[6];
        AppendArc(out, x, y, v[0], v[1], v[2], v[3] != 0, v[4] != 0, toX, toY);
        x = toX;
        y = toY;
        break;
      }
      case 'Z':
      case 'z':
        out.Close();
        x = startX;
        y = startY;
        break;
      default: return false;
    }
  }
  return true;
}

// A rectangle, its corners rounded by rx and ry (one given stands for both).
bool AppendRect(OutlineBuilder& out, const CMlXMLNode& element) {
  const std::optional<double> x = NumberOf(element, "x", 0), y = NumberOf(element, "y", 0);
  const std::optional<double> width = NumberOf(element, "width", 0), height = NumberOf(element, "height", 0);
  std::optional<double> rx = NumberOf(element, "rx", -1), ry = NumberOf(element, "ry", -1);
  if (!x || !y || !width || !height || !rx || !ry || *width < 0 || *height < 0) return false;
  if (*rx < 0) rx = *ry < 0 ? 0 : *ry;
  if (*ry < 0) ry = *rx;
  const double w = *width, h = *height;
  const double cornerX = std::min(*rx, w / 2), cornerY = std::min(*ry, h / 2);
  if (w == 0 || h == 0) return true;  // draws nothing
  const double left = *x, top = *y, right = left + w, bottom = top + h;
  const double quarter = std::numbers::pi / 2;
  out.Move(left + cornerX, top);
  out.Line(right - cornerX, top);
  if (cornerX > 0 && cornerY > 0)
    out.EllipseArc(right - cornerX, top + cornerY, cornerX, cornerY, 0, -quarter, quarter);
  out.Line(right, bottom - cornerY);
  if (cornerX > 0 && cornerY > 0) out.EllipseArc(right - cornerX, bottom - cornerY, cornerX, cornerY, 0, 0, quarter);
  out.Line(left + cornerX, bottom);
  if (cornerX > 0 && cornerY > 0)
    out.EllipseArc(left + cornerX, bottom - cornerY, cornerX, cornerY, 0, quarter, quarter);
  out.Line(left, top + cornerY);
  if (cornerX > 0 && cornerY > 0)
    out.EllipseArc(left + cornerX, top + cornerY, cornerX, cornerY, 0, 2 * quarter, quarter);
  out.Close();
  return true;
}

bool AppendEllipse(OutlineBuilder& out, const CMlXMLNode& element, bool circle) {
  const std::optional<double> cx = NumberOf(element, "cx", 0), cy = NumberOf(element, "cy", 0);
  const std::optional<double> rx = NumberOf(element, circle ? "r" : "rx", 0);
  const std::optional<double> ry = NumberOf(element, circle ? "r" : "ry", 0);
  if (!cx || !cy || !rx || !ry || *rx < 0 || *ry < 0) return false;
  if (*rx == 0 || *ry == 0) return true;  // draws nothing
  out.Move(*cx + *rx, *cy);
  out.EllipseArc(*cx, *cy, *rx, *ry, 0, 0, 2 * std::numbers::pi);
  out.Close();
  return true;
}

bool FillRuleIsEvenOdd(const CMlXMLNode& element, const char* name, bool inherited, bool& evenOdd) {
  if (!element.IsAttrValue(name)) {
    evenOdd = inherited;
    return true;
  }
  const std::string rule = element.GetAttrValue(name);
  evenOdd = rule == "evenodd";
  return evenOdd || rule == "nonzero";
}

std::vector<CMlXMLNode> ChildElements(const CMlXMLNode& parent) {
  std::vector<CMlXMLNode> elements;
  CMlXMLNodeList children = parent.GetNodeList();
  for (int i = 0; i < children.GetLength(); ++i)
    if (CMlXMLNode child = children.GetItem(i); child.GetNodeType() == kXmlNodeElement) elements.push_back(child);
  return elements;
}

// The elements a shape may name ("use" and "clip-path"), by identifier.
void CollectIds(const CMlXMLNode& parent, std::map<std::string, CMlXMLNode>& ids) {
  for (const CMlXMLNode& element : ChildElements(parent)) {
    if (element.IsAttrValue("id")) ids.emplace(element.GetAttrValue("id"), element);
    CollectIds(element, ids);
  }
}

// The identifier in "url(#id)" or "#id".
std::optional<std::string> Reference(const std::string& text, bool url) {
  const std::string prefix = url ? "url(#" : "#";
  const std::string suffix = url ? ")" : "";
  if (text.size() <= prefix.size() + suffix.size() || text.compare(0, prefix.size(), prefix) != 0 ||
      text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
    return std::nullopt;
  return text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
}

class OutlineReader {
 public:
  OutlineReader(const Affine& page, std::map<std::string, CMlXMLNode> ids) : page_(page), ids_(std::move(ids)) {}

  // The drawable children of `parent`; false at anything not understood.
  bool ReadChildren(const CMlXMLNode& parent) {
    for (const CMlXMLNode& element : ChildElements(parent)) {
      const std::string name = element.GetNodeName();
      // Definitions draw only where they are used.
      if (name == "defs" || name == "clipPath") {
        if (!Checked(element)) return false;
        continue;
      }
      if (!ReadShape(element, element, Affine{})) return false;
    }
    return true;
  }

  VectorDrawing& Drawing() { return drawing_; }

 private:
  // True when no attribute of the element or its children asks for what is not followed.
  static bool Checked(const CMlXMLNode& element) {
    for (const char* attribute : kUnfollowedAttributes)
      if (element.IsAttrValue(attribute)) return false;
    for (const CMlXMLNode& child : ChildElements(element))
      if (!Checked(child)) return false;
    return true;
  }

  // One shape: `element` gives the geometry, `paint` (the element or the
  // "use" that places it) the fill, stroke and clip; `placed` maps it into
  // the user space of `paint`.
  bool ReadShape(const CMlXMLNode& paint, const CMlXMLNode& element, const Affine& placed) {
    if (!Checked(element) || !Checked(paint)) return false;
    std::optional<Affine> own = TransformOf(element.GetAttrValue("transform"));
    if (!own) return false;
    const std::string name = element.GetNodeName();
    if (name == "use") {
      // A "use" places one path (never another "use": no cycles).
      const std::optional<std::string> id = Reference(
          element.IsAttrValue("xlink:href") ? element.GetAttrValue("xlink:href") : element.GetAttrValue("href"), false);
      const auto target = id ? ids_.find(*id) : ids_.end();
      if (target == ids_.end() || target->second.GetNodeName() != "path") return false;
      const std::optional<double> x = NumberOf(element, "x", 0), y = NumberOf(element, "y", 0);
      if (!x || !y) return false;
      const Affine shift{1, 0, 0, 1, *x, *y};
      return ReadShape(element, target->second, own->After(shift));
    }
    const Affine userToPage = page_.After(placed).After(*own);
    OutlineBuilder out(userToPage);
    bool drawn = true;
    if (name == "path") {
      drawn = AppendPathData(out, element.GetAttrValue("d"));
    } else if (name == "rect") {
      drawn = AppendRect(out, element);
    } else if (name == "circle" || name == "ellipse") {
      drawn = AppendEllipse(out, element, name == "circle");
    } else {
      return false;
    }
    if (!drawn) return false;
    VectorShape shape;
    shape.outline = out.Take();
    // The element's own paint comes first, then that of the "use" placing it.
    const auto attribute = [&](const char* key) -> std::optional<std::string> {
      if (element.IsAttrValue(key)) return element.GetAttrValue(key);
      if (paint.IsAttrValue(key)) return paint.GetAttrValue(key);
      return std::nullopt;
    };
    const Paint fill = PaintOf(attribute("fill").value_or("black"));
    const Paint stroke = PaintOf(attribute("stroke").value_or("none"));
    if (!fill.valid || !stroke.valid) return false;
    shape.fill = fill.colour;
    shape.stroke = stroke.colour;
    ValueScanner widthText(attribute("stroke-width").value_or(""));
    double width = kDefaultStrokeWidth;
    if (!widthText.AtEnd() && (!widthText.Number(width) || !widthText.AtEnd() || width < 0)) return false;
    shape.strokeWidth = width * userToPage.LengthScale();
    if (width == 0) shape.stroke.reset();
    bool placedEvenOdd = false, evenOdd = false;
    if (!FillRuleIsEvenOdd(paint, "fill-rule", false, placedEvenOdd) ||
        !FillRuleIsEvenOdd(element, "fill-rule", placedEvenOdd, evenOdd))
      return false;
    shape.outline.evenOdd = evenOdd;
    if (std::optional<std::string> clip = attribute("clip-path")) {
      // The clip is in the user space of the element it cuts.
      if (!ReadClip(*clip, userToPage, shape.clip)) return false;
    }
    if (shape.outline.commands.empty() || (!shape.fill && !shape.stroke)) return true;
    drawing_.shapes.push_back(std::move(shape));
    return true;
  }

  bool ReadClip(const std::string& reference, const Affine& userToPage, std::vector<VectorOutline>& areas) {
    const std::optional<std::string> id = Reference(reference, true);
    const auto clip = id ? ids_.find(*id) : ids_.end();
    if (clip == ids_.end() || clip->second.GetNodeName() != "clipPath" || clip->second.IsAttrValue("clip-path") ||
        clip->second.IsAttrValue("clipPathUnits") || clip->second.IsAttrValue("transform"))
      return false;
    bool inherited = false;
    if (!FillRuleIsEvenOdd(clip->second, "clip-rule", false, inherited)) return false;
    for (const CMlXMLNode& part : ChildElements(clip->second)) {
      if (part.GetNodeName() != "path" || part.IsAttrValue("transform") || part.IsAttrValue("clip-path")) return false;
      OutlineBuilder out(userToPage);
      if (!AppendPathData(out, part.GetAttrValue("d"))) return false;
      VectorOutline area = out.Take();
      if (!FillRuleIsEvenOdd(part, "clip-rule", inherited, area.evenOdd)) return false;
      areas.push_back(std::move(area));
    }
    // A clip path without parts shows nothing: one empty area stands for it.
    if (areas.empty()) areas.emplace_back();
    return true;
  }

  Affine page_;
  std::map<std::string, CMlXMLNode> ids_;
  VectorDrawing drawing_;
};

}  // namespace

std::optional<VectorDrawing> OutlinesOfSvg(const std::string& svgText) {
  CMlXMLDocument doc;
  if (!doc.CreateByXML(svgText)) return std::nullopt;
  CMlXMLElement root = doc.GetRootElement();
  if (root.IsEmpty() || root.GetNodeName() != "svg") return std::nullopt;
  for (const char* attribute : kUnfollowedAttributes)
    if (root.IsAttrValue(attribute)) return std::nullopt;
  const std::optional<double> width = PointsOf(root.GetAttrValue("width"));
  const std::optional<double> height = PointsOf(root.GetAttrValue("height"));
  if (!width || !height || *width > kLargestOutlineDrawing || *height > kLargestOutlineDrawing) return std::nullopt;
  ValueScanner box(root.GetAttrValue("viewBox"));
  std::array<double, 4> view{};
  for (double& value : view)
    if (!box.Number(value)) return std::nullopt;
  if (!box.AtEnd() || view[2] <= 0 || view[3] <= 0) return std::nullopt;
  // The view box fills the document's size.
  const double sx = *width / view[2], sy = *height / view[3];
  const Affine page{sx, 0, 0, sy, -view[0] * sx, -view[1] * sy};

  std::map<std::string, CMlXMLNode> ids;
  CollectIds(root, ids);
  OutlineReader reader(page, std::move(ids));
  if (!reader.ReadChildren(root)) return std::nullopt;
  VectorDrawing drawing = std::move(reader.Drawing());
  drawing.width = *width;
  drawing.height = *height;
  return drawing;
}

}  // namespace svg
