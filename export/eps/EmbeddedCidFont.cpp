#include "export/eps/EmbeddedCidFont.h"

#include "export/eps/EpsText.h"
#include "export/eps/ShiftJisCid.h"
#include "export/eps/Type1Charstring.h"
#include "platform/fonts/FontMeasure.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

namespace eps {

namespace {

// Glyphs are read at a size of 1000 points: one unit a thousandth of the em.
constexpr double kFontUnitsPerEm = 1000;
constexpr long kDefaultWidth = 1000;
constexpr char kCMapName[] = "90pv-RKSJ-H";
constexpr char kOtherCMapName[] = "83pv-RKSJ-H";
// A byte that begins a two-byte Shift-JIS character.
bool IsLeadByte(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// The subroutine data of every embedded CIDFont: its six offsets and the five
// standard subroutines (flex and hint replacement), encrypted.
constexpr char kSubroutineData[] =
    "06151E272C3910BF31707C1014103D2D93445CE25210BF317079BCF6557A10BF317079BDC49E6910BF3170F910BF31707C1733357211B7054"
    "9";
constexpr int kSubroutineBytes = 57;
constexpr int kHexBytesPerLine = 32;
constexpr long kCidCount = 8719;

enum PointKind { kFirst = 0, kLine = 1, kCurve = 2 };

struct CidPoint {
  PointKind kind;
  long x, y, c1x, c1y, c2x, c2y;  // whole font units, y upward
};

struct CidGlyph {
  std::uint16_t code = 0;
  long cid = 0;
  bool hasOutline = false;
  std::vector<std::vector<CidPoint>> contours;
  long sideBearing = 0;
  long width = kDefaultWidth;
};

long Units(double v) { return std::lround(v); }

// Reads a character's metrics and outline from the font at 1000 points.
bool ReadGlyph(std::int16_t family, std::uint16_t code, bool twoByte, CidGlyph& glyph) {
  vorne::FontRequest request;
  request.family = family;
  request.size = kFontUnitsPerEm;
  const vorne::GlyphInfo info = twoByte ? vorne::MeasureTwoByteGlyph(request, code)
                                        : vorne::MeasureGlyph(request, static_cast<std::uint8_t>(code));
  if (!info.found) return false;
  glyph.width = info.advance;
  glyph.sideBearing = Units(info.leftBearingFixed / 65536.0);
  const vorne::GlyphOutline outline = vorne::GlyphOutlineOf(request, code, twoByte);
  double lastX = 0, lastY = 0;
  for (const vorne::PathCommand& command : outline) {
    switch (command.kind) {
      case vorne::PathCommand::kMove:
        glyph.contours.push_back({CidPoint{kFirst, Units(command.x[0]), Units(command.y[0]), 0, 0, 0, 0}});
        lastX = command.x[0];
        lastY = command.y[0];
        break;
      case vorne::PathCommand::kLine:
        if (glyph.contours.empty()) break;
        if (command.x[0] != lastX || command.y[0] != lastY)
          glyph.contours.back().push_back(CidPoint{kLine, Units(command.x[0]), Units(command.y[0]), 0, 0, 0, 0});
        lastX = command.x[0];
        lastY = command.y[0];
        break;
      case vorne::PathCommand::kQuad: {
        if (glyph.contours.empty()) break;
        // A quadratic segment as the cubic that draws it.
        const double qx = command.x[0], qy = command.y[0], ex = command.x[1], ey = command.y[1];
        glyph.contours.back().push_back(CidPoint{kCurve, Units(ex), Units(ey), Units((lastX + 2 * qx) / 3),
                                                 Units((lastY + 2 * qy) / 3), Units((2 * qx + ex) / 3),
                                                 Units((2 * qy + ey) / 3)});
        lastX = ex;
        lastY = ey;
        break;
      }
      case vorne::PathCommand::kCubic:
        if (glyph.contours.empty()) break;
        glyph.contours.back().push_back(CidPoint{kCurve, Units(command.x[2]), Units(command.y[2]), Units(command.x[0]),
                                                 Units(command.y[0]), Units(command.x[1]), Units(command.y[1])});
        lastX = command.x[2];
        lastY = command.y[2];
        break;
      case vorne::PathCommand::kClose: break;
    }
  }
  glyph.hasOutline = true;
  return true;
}

struct CidBox {
  long xMin = SHRT_MAX, yMin = SHRT_MAX, xMax = SHRT_MIN, yMax = SHRT_MIN;
  void Record(double x, double y) {
    xMin = std::min<long>(xMin, static_cast<long>(std::floor(x)));
    yMin = std::min<long>(yMin, static_cast<long>(std::floor(y)));
    xMax = std::max<long>(xMax, static_cast<long>(std::ceil(x)));
    yMax = std::max<long>(yMax, static_cast<long>(std::ceil(y)));
  }
};

// The parameters in (0, 1) where a cubic coordinate's derivative is zero.
std::vector<double> Extremes(double p0, double p1, double p2, double p3) {
  const double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 3 * p0 - 6 * p1 + 3 * p2, c = 3 * p1 - 3 * p0;
  const double a2 = 3 * a, b2 = 2 * b;
  std::vector<double> roots;
  if (a2 != 0) {
    const double disc = b2 * b2 - 4 * a2 * c;
    if (disc == 0) {
      roots.push_back(-b2 / (2 * a2));
    } else if (disc > 0) {
      const double q = -(b2 + (b2 < 0 ? -std::sqrt(disc) : std::sqrt(disc))) / 2;
      roots.push_back(q / a2);
      if (q != 0) roots.push_back(c / q);
    }
  } else if (b2 != 0) {
    roots.push_back(-c / b2);
  }
  std::vector<double> inside;
  for (double t : roots)
    if (t > 0 && t < 1) inside.push_back(t);
  return inside;
}

double CubicAt(double p0, double p1, double p2, double p3, double t) {
  const double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 3 * p0 - 6 * p1 + 3 * p2, c = 3 * p1 - 3 * p0;
  return ((a * t + b) * t + c) * t + p0;
}

CidBox FontBox(const std::vector<CidGlyph>& glyphs) {
  CidBox box;
  for (const CidGlyph& g : glyphs)
    for (const auto& contour : g.contours) {
      double px = 0, py = 0;
      for (const CidPoint& p : contour) {
        if (p.kind == kCurve) {
          box.Record(p.x, p.y);
          for (double t : Extremes(px, p.c1x, p.c2x, p.x))
            box.Record(CubicAt(px, p.c1x, p.c2x, p.x, t), CubicAt(py, p.c1y, p.c2y, p.y, t));
          for (double t : Extremes(py, p.c1y, p.c2y, p.y))
            box.Record(CubicAt(px, p.c1x, p.c2x, p.x, t), CubicAt(py, p.c1y, p.c2y, p.y, t));
        } else {
          box.Record(p.x, p.y);
        }
        px = p.x;
        py = p.y;
      }
    }
  return box;
}

std::string Charstring(const CidGlyph& g) {
  CType1Encoder e;
  for (int i = 0; i < 4; ++i) e.mPut(0);  // the default of four leading random bytes
  e.mC(g.sideBearing);
  e.mC(g.width);
  e.mPut(kHsbw);
  long x = g.sideBearing, y = 0;
  for (const auto& contour : g.contours) {
    if (contour.empty()) continue;
    const CidPoint& first = contour.front();
    e.mC(first.x - x);
    e.mC(first.y - y);
    e.mPut(kRMoveTo);
    x = first.x;
    y = first.y;
    for (size_t i = 1; i < contour.size(); ++i) {
      const CidPoint& p = contour[i];
      if (p.kind == kLine) {
        // The closing line back to the start is drawn by closepath.
        if (i + 1 == contour.size() && p.x == first.x && p.y == first.y) continue;
        const long dx = p.x - x, dy = p.y - y;
        if (dx == 0 && dy != 0) {
          e.mC(dy);
          e.mPut(kVLineTo);
        } else if (dy == 0 && dx != 0) {
          e.mC(dx);
          e.mPut(kHLineTo);
        } else if (dx != 0 || dy != 0) {
          e.mC(dx);
          e.mC(dy);
          e.mPut(kRLineTo);
        }
      } else {
        const long dxa = p.c1x - x, dya = p.c1y - y, dxb = p.c2x - p.c1x, dyb = p.c2y - p.c1y, dxc = p.x - p.c2x,
                   dyc = p.y - p.c2y;
        if (dya == 0 && dxc == 0) {
          for (long v : {dxa, dxb, dyb, dyc}) e.mC(v);
          e.mPut(kHVCurveTo);
        } else if (dxa == 0 && dyc == 0) {
          for (long v : {dya, dxb, dyb, dxc}) e.mC(v);
          e.mPut(kVHCurveTo);
        } else {
          for (long v : {dxa, dya, dxb, dyb, dxc, dyc}) e.mC(v);
          e.mPut(kRRCurveTo);
        }
      }
      x = p.x;
      y = p.y;
    }
    e.mPut(kClosePath);
  }
  e.mPut(kEndChar);
  EncryptType1(e.Bytes(), kCharstringKey);
  return e.Bytes();
}

std::string Hex(std::uint8_t b) {
  char digits[3];
  std::snprintf(digits, sizeof digits, "%02X", b);
  return digits;
}

}  // namespace

int MakeEmbedingFont(std::int16_t family, std::string& name, const std::string& characters, std::string& resource,
                     std::string& setup, std::uint32_t minutes) {
  // The base name, without a CMap ending.
  std::string base = name;
  for (const char* ending : {kOtherCMapName, kCMapName}) {
    const size_t at = base.find(std::string("-") + ending);
    if (at != std::string::npos) {
      base.resize(at);
      break;
    }
  }
  // Three letters of the clock, so that fonts embedded at other times do not clash.
  std::string prefix = "BUZ";
  std::uint32_t n = minutes * 256u;
  for (int i = 0; i < 3; ++i) {
    prefix.push_back(static_cast<char>('A' + n % 24));
    n /= 24;
  }
  const std::string fontName = prefix + "+" + NameText(base);
  const std::string cidFontName = fontName + "-" + kCMapName;
  const std::string compositeName = fontName + "-Composite-" + kCMapName;

  int result = 0;
  std::vector<CidGlyph> glyphs(1);  // .notdef: CID 0, an empty glyph of the default width
  glyphs[0].hasOutline = true;
  for (size_t i = 0; i < characters.size(); ++i) {
    const auto first = static_cast<std::uint8_t>(characters[i]);
    if (first == 0) break;
    const bool twoByte = IsLeadByte(first) && i + 1 < characters.size();
    const std::uint16_t code =
        twoByte ? static_cast<std::uint16_t>(first << 8 | static_cast<std::uint8_t>(characters[++i])) : first;
    const long cid = msSJIS2CID(code);
    if (cid < 0) {
      result = kDDPSMakeInvalidCharacterErr;
      continue;
    }
    if (std::any_of(glyphs.begin() + 1, glyphs.end(), [&](const CidGlyph& g) { return g.code == code; })) continue;
    CidGlyph glyph;
    glyph.code = code;
    glyph.cid = cid;
    if (!ReadGlyph(family, code, twoByte, glyph)) {
      glyph.contours.clear();
      glyph.hasOutline = false;
      result = kDDPSMakeInvalidGlyphSysErr;
    }
    glyphs.push_back(glyph);
  }
  std::stable_sort(glyphs.begin(), glyphs.end(), [](const CidGlyph& a, const CidGlyph& b) { return a.cid < b.cid; });
  const CidBox box = FontBox(glyphs);

  PutLine(resource, "%%BeginResource: CIDFont (" + cidFontName + ")");
  PutLine(resource, "/CIDInit /ProcSet findresource begin");
  PutLine(resource, "23 dict begin");
  PutLine(resource, "/CIDFontName /" + cidFontName + " def");
  PutLine(resource, "/CIDFontType 0 def");
  for (const char* text : {"/CIDSystemInfo 3 dict dup begin", "/Registry (Adobe) def", "/Ordering (Japan1) def",
                           "/Supplement 2 def", "end def"})
    PutLine(resource, text);
  PutLine(resource, "/FontBBox { " + std::to_string(box.xMin) + " " + std::to_string(box.yMin) + " " +
                        std::to_string(box.xMax) + " " + std::to_string(box.yMax) + " } def");
  for (const char* text : {"/FontInfo 4 dict dup begin", "/FSType 4 def", "end def"}) PutLine(resource, text);
  PutLine(resource, "/CIDMapOffset " + std::to_string(kSubroutineBytes) + " def");
  PutLine(resource, "/FDBytes 1 def");
  PutLine(resource, "/GDBytes 1 def");
  PutLine(resource, "/CIDCount " + std::to_string(kCidCount) + " def");
  for (const char* text : {"/FDArray 1 array",
                           "dup 0",
                           "%ADOBeginFontDict",
                           "4 dict dup begin",
                           "/FontType 1 def",
                           "/PaintType 0 def",
                           "/FontMatrix [0.001 0 0 0.001 0 0] def",
                           "%ADOBeginPrivateDict",
                           "/Private 7 dict dup begin",
                           "/BlueValues [0 0] def",
                           "/OtherSubrs",
                           "[ { } { } { }",
                           "{ systemdict /internaldict known not",
                           "{ pop 3 }",
                           "{ 1183615869 systemdict /internaldict get exec dup",
                           "/startlock known",
                           "{ /startlock get exec }",
                           "{ dup /strtlck known { /strtlck get exec } { pop 3 } ifelse }",
                           "ifelse",
                           "} ifelse",
                           "} bind",
                           "{ } { } { } { } { } { } { } { } { }",
                           "{ 2 {cvi { { pop 0 lt { exit } if } loop } repeat } repeat } bind",
                           "] def"})
    PutLine(resource, text);
  PutLine(resource, "/SubrMapOffset 0 def");
  PutLine(resource, "/SDBytes 1 def");
  PutLine(resource, "/SubrCount 5 def");
  for (const char* text : {"end def", "%ADOEndPrivateDict", "end put", "%ADOEndFontDict", "def"})
    PutLine(resource, text);
  PutLine(resource, "/GlyphDirectory " + std::to_string(glyphs.size()) + " dict def");
  for (const CidGlyph& g : glyphs) {
    PutLine(resource, "GlyphDirectory begin " + std::to_string(g.cid) + "<");
    const std::string data = std::string(1, '\0') + Charstring(g);
    for (size_t i = 0; i < data.size(); ++i) {
      resource += Hex(static_cast<std::uint8_t>(data[i]));
      if ((i + 1) % kHexBytesPerLine == 0) resource += kLineEnd;
    }
    PutLine(resource, "> def end");
  }
  PutLine(resource, "(Hex) " + std::to_string(kSubroutineBytes) + " StartData");
  PutLine(resource, std::string(kSubroutineData) + ">");
  PutLine(resource, "%%EndResource");

  PutLine(setup, "/" + compositeName + " /" + kCMapName + " [/" + fontName + "-" + kCMapName + "] composefont pop");
  name = compositeName;
  return result;
}

}  // namespace eps
