#include "platform/fonts/FontMeasure.h"
#include "platform/fonts/UnicodeGlyphs.h"

#include "platform/text/MacRoman.h"
#include "platform/fonts/NameEncoding.h"
#include "platform/fonts/TextPort.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace vorne {
namespace {

constexpr double kPixelsPerInch = 72.0;

std::int16_t ClampedMetric(double v) {
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return static_cast<std::int16_t>(v);
}

// Halves away from zero, as the layout rounds.
double RoundHalfAway(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

class FaceCache {
 public:
  static FaceCache& Instance() {
    static FaceCache* cache = new FaceCache;  // lives as long as the process
    return *cache;
  }

  std::mutex mutex;

  FT_Face Get(const FontFace& face) {
    auto key = std::make_pair(face.file, face.index);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    FT_Face ft = nullptr;
    if (library_ && FT_New_Face(library_, face.file.c_str(), face.index, &ft) != 0) ft = nullptr;
    faces_.emplace(key, ft);
    return ft;
  }

 private:
  FaceCache() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  }
  FT_Library library_ = nullptr;
  std::map<std::pair<std::string, int>, FT_Face> faces_;
};

struct Prepared {
  FT_Face ft = nullptr;
  const FontFace* face = nullptr;
  double sx = 1, sy = 1;  // pixels per font unit
  bool fakeBold = false;
  bool fakeItalic = false;
};

// Picks the face, sets its size and decides which styles must be made up.
Prepared Prepare(const FontRequest& request) {
  Prepared p;
  const FontFace& face = FontRegistry::Instance().Face(request.family);
  p.face = &face;
  p.ft = FaceCache::Instance().Get(face);
  if (!p.ft || !FT_IS_SCALABLE(p.ft)) {
    p.ft = nullptr;
    return p;
  }
  double size = request.size > 0 ? request.size : kDefaultFontSize;
  const TextScale& s = request.scale;
  double fx = s.denomH > 0 && s.numerH > 0 ? double(s.numerH) / s.denomH : 1.0;
  double fy = s.denomV > 0 && s.numerV > 0 ? double(s.numerV) / s.denomV : 1.0;
  FT_F26Dot6 w = static_cast<FT_F26Dot6>(std::lround(size * fx * 64));
  FT_F26Dot6 h = static_cast<FT_F26Dot6>(std::lround(size * fy * 64));
  if (w < 1) w = 1;
  if (h < 1) h = 1;
  FT_Set_Char_Size(p.ft, w, h, static_cast<FT_UInt>(kPixelsPerInch), static_cast<FT_UInt>(kPixelsPerInch));
  double units = p.ft->units_per_EM ? p.ft->units_per_EM : 1000;
  p.sx = size * fx / units;
  p.sy = size * fy / units;
  p.fakeBold = (request.face & kFaceBold) && !face.bold;
  p.fakeItalic = (request.face & kFaceItalic) && !face.italic;
  return p;
}

FontInfo FontInfoOf(const Prepared& p) {
  FontInfo info;
  if (!p.ft) return info;
  const FT_Face f = p.ft;
  info.ascent = ClampedMetric(RoundHalfAway(f->ascender * p.sy));
  info.descent = ClampedMetric(RoundHalfAway(-f->descender * p.sy));
  info.leading = ClampedMetric(RoundHalfAway((f->height - f->ascender + f->descender) * p.sy));
  double widest = f->max_advance_width * p.sx;
  if (p.fakeBold) widest += 2 * kMadeUpBoldStrengthEm * p.sx * f->units_per_EM;
  info.widMax = ClampedMetric(RoundHalfAway(widest));
  return info;
}

FT_UInt GlyphIndexOfByte(FT_Face f, std::uint8_t code) {
  for (int i = 0; i < f->num_charmaps; ++i) {
    FT_CharMap map = f->charmaps[i];
    if (map->platform_id == 1 && map->encoding_id == 0) {
      FT_Set_Charmap(f, map);
      FT_UInt index = FT_Get_Char_Index(f, code);
      if (index) return index;
    }
  }
  if (FT_Select_Charmap(f, FT_ENCODING_UNICODE) != 0) return 0;
  return FT_Get_Char_Index(f, MacRomanToUnicode(code));
}

FT_UInt GlyphIndexOfTwoByte(FT_Face f, std::uint16_t code) {
  char32_t c = MacJapaneseToUnicode(code);
  if (!c || FT_Select_Charmap(f, FT_ENCODING_UNICODE) != 0) return 0;
  return FT_Get_Char_Index(f, c);
}

FT_UInt GlyphIndexOfUnicode(FT_Face f, char32_t code) {
  if (FT_Select_Charmap(f, FT_ENCODING_UNICODE) != 0) return 0;
  return FT_Get_Char_Index(f, code);
}

// Loads the glyph unhinted and applies the made-up styles to its outline.
bool LoadGlyph(const Prepared& p, FT_UInt index, FT_Pos& extraAdvance) {
  extraAdvance = 0;
  if (FT_Load_Glyph(p.ft, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
  FT_GlyphSlot slot = p.ft->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  if (p.fakeItalic) {
    FT_Matrix shear{0x10000, kMadeUpItalicShear, 0, 0x10000};
    FT_Outline_Transform(&slot->outline, &shear);
  }
  if (p.fakeBold) {
    FT_Pos strength = static_cast<FT_Pos>(std::lround(kMadeUpBoldStrengthEm * p.sx * p.ft->units_per_EM * 64));
    FT_Outline_EmboldenXY(&slot->outline, 2 * strength, 0);
    FT_Outline_Translate(&slot->outline, strength, 0);
    extraAdvance = 2 * strength;
  }
  return true;
}

// Everything a measurement depends on. Glyphs always load unhinted
// (FT_LOAD_NO_HINTING), so the hinting mode needs no field of its own; the
// family stands for its face because the registry never changes once built.
struct MeasureKey {
  FontFamily family;
  std::int16_t face;
  double size;
  TextScale scale;
  std::uint32_t code;
  std::uint8_t lookup;  // which code table: single byte, two byte, Unicode, or none (font metrics)

  bool operator==(const MeasureKey& o) const {
    return family == o.family && face == o.face && std::memcmp(&size, &o.size, sizeof size) == 0 &&
           scale.numerH == o.scale.numerH && scale.numerV == o.scale.numerV && scale.denomH == o.scale.denomH &&
           scale.denomV == o.scale.denomV && code == o.code && lookup == o.lookup;
  }
};

struct MeasureKeyHash {
  std::size_t operator()(const MeasureKey& k) const {
    std::uint64_t sizeBits;
    std::memcpy(&sizeBits, &k.size, sizeof sizeBits);
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(static_cast<std::uint16_t>(k.family));
    mix(static_cast<std::uint16_t>(k.face));
    mix(sizeBits);
    mix((std::uint64_t(std::uint16_t(k.scale.numerH)) << 48) | (std::uint64_t(std::uint16_t(k.scale.numerV)) << 32) |
        (std::uint64_t(std::uint16_t(k.scale.denomH)) << 16) | std::uint16_t(k.scale.denomV));
    mix(k.code);
    mix(k.lookup);
    return static_cast<std::size_t>(h);
  }
};

MeasureKey KeyOf(const FontRequest& request, std::uint32_t code, std::uint8_t lookup) {
  return MeasureKey{request.family, request.face, request.size, request.scale, code, lookup};
}

// Measured glyphs and font metrics. Loading a glyph outline and setting the
// size cost far more than the layout that asks for them, and a layout asks
// for the same few glyphs again and again. Emptied when full, so it stays small.
template <typename Value, std::size_t kMaxEntries>
class MeasureCache {
 public:
  const Value* Find(const MeasureKey& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
  }
  void Put(const MeasureKey& key, const Value& value) {
    if (values_.size() >= kMaxEntries) values_.clear();
    values_.emplace(key, value);
  }

 private:
  std::unordered_map<MeasureKey, Value, MeasureKeyHash> values_;
};

constexpr std::size_t kMaxMeasurements = 8192;
// Outlines are larger (a few kilobytes each) and drawing needs fewer at once.
constexpr std::size_t kMaxOutlines = 1024;

// Each thread keeps its own caches, so that a layout finds what it measured
// before without waiting for the faces, which one thread uses at a time.
MeasureCache<GlyphInfo, kMaxMeasurements>& GlyphCache() {
  thread_local MeasureCache<GlyphInfo, kMaxMeasurements> cache;
  return cache;
}

MeasureCache<FontInfo, kMaxMeasurements>& FontInfoCache() {
  thread_local MeasureCache<FontInfo, kMaxMeasurements> cache;
  return cache;
}

MeasureCache<GlyphOutline, kMaxOutlines>& OutlineCache() {
  thread_local MeasureCache<GlyphOutline, kMaxOutlines> cache;
  return cache;
}

constexpr std::uint8_t kLookupNone = 0;
constexpr std::uint8_t kLookupByte = 1;
constexpr std::uint8_t kLookupTwoByte = 2;
constexpr std::uint8_t kLookupUnicode = 3;

GlyphInfo MeasureUncached(const FontRequest& request, FT_UInt (*lookup)(FT_Face, std::uint32_t), std::uint32_t code) {
  GlyphInfo g;
  Prepared p = Prepare(request);
  if (!p.ft) return g;
  g.font = FontInfoOf(p);
  FT_UInt index = lookup(p.ft, code);
  g.found = index != 0;
  FT_Pos extra = 0;
  if (!LoadGlyph(p, index, extra)) return g;
  FT_GlyphSlot slot = p.ft->glyph;
  // The unhinted advance (16.16) plus what a made-up bold adds.
  double advance = slot->linearHoriAdvance / 65536.0 + extra / 64.0;
  g.advance = static_cast<std::int32_t>(RoundHalfAway(advance));
  if (slot->outline.n_points > 0) {
    FT_BBox box;
    FT_Outline_Get_BBox(&slot->outline, &box);
    g.xMin = static_cast<std::int32_t>(std::floor(box.xMin / 64.0));
    g.yMin = static_cast<std::int32_t>(std::floor(box.yMin / 64.0));
    g.xMax = static_cast<std::int32_t>(std::ceil(box.xMax / 64.0));
    g.yMax = static_cast<std::int32_t>(std::ceil(box.yMax / 64.0));
    g.leftBearingFixed = static_cast<std::int32_t>(box.xMin * 1024);
  }
  return g;
}

FT_UInt ByteLookup(FT_Face f, std::uint32_t code) { return GlyphIndexOfByte(f, static_cast<std::uint8_t>(code)); }
FT_UInt TwoByteLookup(FT_Face f, std::uint32_t code) {
  return GlyphIndexOfTwoByte(f, static_cast<std::uint16_t>(code));
}
FT_UInt UnicodeLookup(FT_Face f, std::uint32_t code) { return GlyphIndexOfUnicode(f, code); }

FT_UInt (*LookupOf(std::uint8_t lookup))(FT_Face, std::uint32_t) {
  if (lookup == kLookupTwoByte) return TwoByteLookup;
  if (lookup == kLookupUnicode) return UnicodeLookup;
  return ByteLookup;
}

GlyphInfo Measure(const FontRequest& request, std::uint8_t lookup, std::uint32_t code) {
  MeasureKey key = KeyOf(request, code, lookup);
  if (const GlyphInfo* known = GlyphCache().Find(key)) return *known;
  GlyphInfo g;
  {
    std::lock_guard<std::mutex> lock(FaceCache::Instance().mutex);
    g = MeasureUncached(request, LookupOf(lookup), code);
  }
  GlyphCache().Put(key, g);
  return g;
}

struct OutlineSink {
  GlyphOutline* out;
  bool open = false;
};

double X(const FT_Vector* v) { return v->x / 64.0; }
double Y(const FT_Vector* v) { return v->y / 64.0; }

int MoveTo(const FT_Vector* to, void* user) {
  auto* sink = static_cast<OutlineSink*>(user);
  if (sink->open) sink->out->push_back({PathCommand::kClose});
  PathCommand c{PathCommand::kMove};
  c.x[0] = X(to);
  c.y[0] = Y(to);
  sink->out->push_back(c);
  sink->open = true;
  return 0;
}
int LineTo(const FT_Vector* to, void* user) {
  PathCommand c{PathCommand::kLine};
  c.x[0] = X(to);
  c.y[0] = Y(to);
  static_cast<OutlineSink*>(user)->out->push_back(c);
  return 0;
}
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  PathCommand c{PathCommand::kQuad};
  c.x[0] = X(control);
  c.y[0] = Y(control);
  c.x[1] = X(to);
  c.y[1] = Y(to);
  static_cast<OutlineSink*>(user)->out->push_back(c);
  return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  PathCommand c{PathCommand::kCubic};
  c.x[0] = X(c1);
  c.y[0] = Y(c1);
  c.x[1] = X(c2);
  c.y[1] = Y(c2);
  c.x[2] = X(to);
  c.y[2] = Y(to);
  static_cast<OutlineSink*>(user)->out->push_back(c);
  return 0;
}

GlyphOutline OutlineUncached(const FontRequest& request, std::uint32_t code, std::uint8_t lookup) {
  GlyphOutline outline;
  Prepared p = Prepare(request);
  if (!p.ft) return outline;
  FT_UInt index = LookupOf(lookup)(p.ft, code);
  FT_Pos extra = 0;
  if (!LoadGlyph(p, index, extra)) return outline;
  FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  OutlineSink sink{&outline};
  FT_Outline_Decompose(&p.ft->glyph->outline, &funcs, &sink);
  if (sink.open) outline.push_back({PathCommand::kClose});
  return outline;
}

}  // namespace

FontInfo MeasureFont(const FontRequest& request) {
  MeasureKey key = KeyOf(request, 0, kLookupNone);
  if (const FontInfo* known = FontInfoCache().Find(key)) return *known;
  FontInfo info;
  {
    std::lock_guard<std::mutex> lock(FaceCache::Instance().mutex);
    info = FontInfoOf(Prepare(request));
  }
  FontInfoCache().Put(key, info);
  return info;
}

GlyphInfo MeasureGlyph(const FontRequest& request, std::uint8_t code) { return Measure(request, kLookupByte, code); }

namespace {

// A two-byte (Mac Japanese) character the asked font has not is drawn as its
// Unicode character in a font that has it (the Greek, Cyrillic and kanji a
// Latin text font lacks), as a Unicode character would be.
struct TwoByteStandIn {
  bool used = false;
  FontRequest request;
  char32_t code = 0;
};

TwoByteStandIn TwoByteStandInOf(const FontRequest& request, std::uint16_t code) {
  TwoByteStandIn standIn;
  if (Measure(request, kLookupTwoByte, code).found) return standIn;
  standIn.code = MacJapaneseToUnicode(code);
  if (standIn.code == 0) return standIn;
  standIn.request = request;
  standIn.request.family = UnicodeGlyphFamily(request.family, standIn.code);
  standIn.used = Measure(standIn.request, kLookupUnicode, standIn.code).found;
  return standIn;
}

}  // namespace

GlyphInfo MeasureTwoByteGlyph(const FontRequest& request, std::uint16_t code) {
  const TwoByteStandIn standIn = TwoByteStandInOf(request, code);
  if (standIn.used) {
    GlyphInfo g = Measure(standIn.request, kLookupUnicode, standIn.code);
    // The line keeps the asked font's metrics, as the text around it does.
    g.font = MeasureFont(request);
    return g;
  }
  return Measure(request, kLookupTwoByte, code);
}

FontFamily TwoByteGlyphFamily(const FontRequest& request, std::uint16_t code) {
  const TwoByteStandIn standIn = TwoByteStandInOf(request, code);
  return standIn.used ? standIn.request.family : request.family;
}

namespace {

GlyphOutline Outline(const FontRequest& request, std::uint32_t code, std::uint8_t lookup) {
  MeasureKey key = KeyOf(request, code, lookup);
  if (const GlyphOutline* known = OutlineCache().Find(key)) return *known;
  GlyphOutline outline;
  {
    std::lock_guard<std::mutex> lock(FaceCache::Instance().mutex);
    outline = OutlineUncached(request, code, lookup);
  }
  OutlineCache().Put(key, outline);
  return outline;
}

// The request with the family that draws the character: its own when it
// has the glyph, else the one fontconfig offers for it.
FontRequest UnicodeRequest(const FontRequest& request, char32_t code) {
  FontRequest r = request;
  r.family = UnicodeGlyphFamily(request.family, code);
  return r;
}

}  // namespace

GlyphOutline GlyphOutlineOf(const FontRequest& request, std::uint16_t code, bool twoByte) {
  if (twoByte) {
    const TwoByteStandIn standIn = TwoByteStandInOf(request, code);
    if (standIn.used) return Outline(standIn.request, standIn.code, kLookupUnicode);
  }
  return Outline(request, code, twoByte ? kLookupTwoByte : kLookupByte);
}

GlyphInfo MeasureUnicodeGlyph(const FontRequest& request, char32_t code) {
  return Measure(UnicodeRequest(request, code), kLookupUnicode, code);
}

GlyphOutline UnicodeGlyphOutline(const FontRequest& request, char32_t code) {
  return Outline(UnicodeRequest(request, code), code, kLookupUnicode);
}

FontFamily UnicodeGlyphFamily(FontFamily preferred, char32_t code) {
  // Asked for every measured and drawn Unicode character; a family's glyphs
  // never change. Each thread keeps its own answers.
  thread_local std::map<std::pair<FontFamily, char32_t>, FontFamily> known;
  const auto key = std::make_pair(preferred, code);
  if (auto it = known.find(key); it != known.end()) return it->second;
  bool has = false;
  {
    std::lock_guard<std::mutex> lock(FaceCache::Instance().mutex);
    FT_Face f = FaceCache::Instance().Get(FontRegistry::Instance().Face(preferred));
    has = f && FT_IS_SCALABLE(f) && GlyphIndexOfUnicode(f, code) != 0;
  }
  FontFamily family = preferred;
  if (!has) {
    const FontFamily fallback = FamilyCoveringCharacter(code);
    if (fallback != kNoFontFamily) family = fallback;
  }
  if (known.size() >= kMaxMeasurements) known.clear();  // kept small, as the glyph caches
  known.emplace(key, family);
  return family;
}

bool IsOutlineFont(FontFamily family) {
  // Asked for every measured character; the answer per family never changes,
  // and the families are fixed once the registry is built.
  // Each thread keeps its own answers, so that asking never waits.
  thread_local std::unordered_map<FontFamily, bool> known;
  auto it = known.find(family);
  if (it != known.end()) return it->second;
  bool outline = false;
  {
    std::lock_guard<std::mutex> lock(FaceCache::Instance().mutex);
    FT_Face f = FaceCache::Instance().Get(FontRegistry::Instance().Face(family));
    outline = f && FT_IS_SCALABLE(f);
  }
  known.emplace(family, outline);
  return outline;
}

FontRequest CurrentPortRequest() {
  const TextState& t = CurrentTextPort().text;
  FontRequest r;
  r.family = t.family;
  r.face = t.face;
  r.size = t.size;
  return r;
}

}  // namespace vorne
