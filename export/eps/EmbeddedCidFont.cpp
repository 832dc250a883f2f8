/*
 * Writes a CIDFont resource as PostScript text and the line that composes it with a CMap. Each
 * character is turned into a CID, its outline is read at 1000 points, and the glyphs are sorted by
 * CID before their common box and their encrypted charstrings are written. A character that fails
 * is left out and sets the result, but the font is still written with the others, so a nonzero
 * result does not mean that the output is empty.
 */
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
// The width of .notdef, and the one a glyph starts with until ReadGlyph sets its advance.
constexpr long kDefaultWidth = 1000;
constexpr char kCMapName[] = "90pv-RKSJ-H";
constexpr char kOtherCMapName[] = "83pv-RKSJ-H";
// The subroutine data of every embedded CIDFont: its six offsets and the five
// standard subroutines (flex and hint replacement), encrypted.
constexpr char kSubroutineData[] =
    "06151E272C3910BF31707C1014103D2D93445CE25210BF317079BCF6557A10BF317079BDC49E6910BF3170F910BF31707C1733357211B7054"
    "9";
// The count of bytes in kSubroutineData, two hex digits each, so 114 digits. It is written as the
// length of the data and as CIDMapOffset, and has to change with the data.
constexpr int kSubroutineBytes = 57;
constexpr int kHexBytesPerLine = 32;
constexpr long kCidCount = 8719;

// The entry with code 0 and CID 0 at the front of the list is .notdef.
struct CidGlyph {
  std::uint16_t code = 0;
  long cid = 0;
  Type1Glyph shape;
};

// Reads a character's metrics and outline from the font at 1000 points.
bool ReadGlyph(std::int16_t family, std::int16_t face, std::uint16_t code, bool twoByte, CidGlyph& glyph) {
  vorne::FontRequest request;
  request.family = family;
  request.face = face;
  request.size = kFontUnitsPerEm;
  const vorne::GlyphInfo info = twoByte ? vorne::MeasureTwoByteGlyph(request, code)
                                        : vorne::MeasureGlyph(request, static_cast<std::uint8_t>(code));
  if (!info.found) return false;
  glyph.shape.width = info.advance;
  // The bearing is 16.16 fixed point: 98304 / 65536 is 1.5, rounded to 2.
  glyph.shape.sideBearing = std::lround(info.leftBearingFixed / 65536.0);
  AddOutline(vorne::GlyphOutlineOf(request, code, twoByte), 1.0, glyph.shape);
  return true;
}

}  // namespace

int MakeEmbedingFont(std::int16_t family, std::int16_t face, std::string& name, const CidFontCharacters& characters,
                     std::string& resource, std::string& setup, std::uint32_t minutes,
                     std::set<std::uint16_t>* leftOut) {
  // The base name, without a CMap ending.
  std::string base = name;
  // The name is cut from where the ending begins, so a base of "Foo-90pv-RKSJ-H" becomes "Foo".
  // Without this the ending would stand twice in the new names.
  for (const char* ending : {kOtherCMapName, kCMapName}) {
    const size_t at = base.find(std::string("-") + ending);
    if (at != std::string::npos) {
      base.resize(at);
      break;
    }
  }
  // Three letters of the clock, so that fonts embedded at other times do not clash.
  std::string prefix = "BUZ";
  // The letters are the lowest three digits of the product in base 24, lowest first. For 1 minute,
  // 256 gives 16, 10 and 0, so the prefix is "BUZQKA". The product may wrap, which unsigned
  // arithmetic allows.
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
  glyphs[0].shape.width = kDefaultWidth;
  // Adds one character to the glyphs, or notes why it cannot. A later failure overwrites the
  // result of an earlier one, and a success does not clear it.
  auto add = [&](std::uint16_t code, bool twoByte) {
    const long cid = msSJIS2CID(code);
    if (cid < 0) {
      result = kDDPSMakeInvalidCharacterErr;
      if (leftOut) leftOut->insert(code);
      return;
    }
    // The search skips the first entry, since .notdef has code 0 without standing for a character.
    // A repeated code is dropped here, because each glyph is to be written once.
    if (std::any_of(glyphs.begin() + 1, glyphs.end(), [&](const CidGlyph& g) { return g.code == code; })) return;
    CidGlyph glyph;
    glyph.shape.width = kDefaultWidth;
    glyph.code = code;
    glyph.cid = cid;
    if (!ReadGlyph(family, face, code, twoByte, glyph)) {
      // No font has it: the CID would show nothing where the window draws a glyph.
      result = kDDPSMakeInvalidGlyphSysErr;
      if (leftOut) leftOut->insert(code);
      return;
    }
    glyphs.push_back(glyph);
  };
  for (const char byte : characters.oneByte) {
    if (byte == 0) break;
    add(static_cast<std::uint8_t>(byte), false);
  }
  // A lone last byte is ignored. The casts to unsigned keep a byte of 0x80 or above from being
  // extended with its sign: 0x82 and 0xA0 give 0x82A0.
  for (size_t i = 0; i + 1 < characters.twoByte.size(); i += 2)
    add(static_cast<std::uint16_t>(static_cast<std::uint8_t>(characters.twoByte[i]) << 8 |
                                   static_cast<std::uint8_t>(characters.twoByte[i + 1])),
        true);
  // CID 0 sorts first and the sort is stable, so .notdef stays at the front.
  std::stable_sort(glyphs.begin(), glyphs.end(), [](const CidGlyph& a, const CidGlyph& b) { return a.cid < b.cid; });
  // The pointers go into `glyphs`, so they are taken after the sort and the vector must not grow
  // from here on.
  std::vector<const Type1Glyph*> shapes;
  for (const CidGlyph& g : glyphs) shapes.push_back(&g.shape);
  const Type1Box box = FontBox(shapes);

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
  // One byte in front of each glyph's charstring selects its entry in FDArray, which has the
  // single entry 0. The zero byte put before each charstring below is that selector.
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
  // The offsets of the subroutines stand at the very start of the data, one byte each. Five
  // subroutines need six offsets, the last marking the end.
  PutLine(resource, "/SubrMapOffset 0 def");
  PutLine(resource, "/SDBytes 1 def");
  PutLine(resource, "/SubrCount 5 def");
  for (const char* text : {"end def", "%ADOEndPrivateDict", "end put", "%ADOEndFontDict", "def"})
    PutLine(resource, text);
  PutLine(resource, "/GlyphDirectory " + std::to_string(glyphs.size()) + " dict def");
  for (const CidGlyph& g : glyphs) {
    PutLine(resource, "GlyphDirectory begin " + std::to_string(g.cid) + "<");
    resource += HexLines(std::string(1, '\0') + EncryptedCharstring(g.shape), kHexBytesPerLine, kLineEnd);
    PutLine(resource, "> def end");
  }
  // StartData reads the hex digits that follow it in the file, so nothing may come between this
  // line and the data. The ">" ends the data.
  PutLine(resource, "(Hex) " + std::to_string(kSubroutineBytes) + " StartData");
  PutLine(resource, std::string(kSubroutineData) + ">");
  PutLine(resource, "%%EndResource");

  // This line looks the CIDFont up by name, so `resource` has to come before `setup` in the
  // finished file.
  PutLine(setup, "/" + compositeName + " /" + kCMapName + " [/" + fontName + "-" + kCMapName + "] composefont pop");
  name = compositeName;
  return result;
}

}  // namespace eps
