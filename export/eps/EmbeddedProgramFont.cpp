#include "export/eps/EmbeddedProgramFont.h"

#include "export/eps/EpsText.h"
#include "export/eps/FontNameTable.h"
#include "export/eps/ProgramGlyphCharacters.h"
#include "export/eps/Type1Charstring.h"
#include "platform/fonts/FontRegistry.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

namespace eps {

namespace {

// The embedded fonts' units: a thousandth of the em.
constexpr double kType1UnitsPerEm = 1000;
constexpr std::size_t kHexBytesPerFontLine = 32;
constexpr char kNotDef[] = ".notdef";
// Font files looked at in the program's folder.
constexpr const char* kFontFileExtensions[] = {".otf", ".ttf"};

using NameToFile = std::map<std::string, std::string>;

NameToFile ProgramFontFiles(const std::string& folder) {
  NameToFile files;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::filesystem::path& path = it->path();
    bool fontFile = false;
    for (const char* extension : kFontFileExtensions) fontFile = fontFile || path.extension() == extension;
    if (!fontFile || !it->is_regular_file(error)) continue;
    if (auto name = PostScriptNameOfFontFile(path.string(), 0)) files.emplace(*name, path.string());
  }
  return files;
}

// Characters of the first plane: one UTF-16 unit each. Ghostscript drops a
// font's whole map when any entry takes two units (a surrogate pair), so a
// glyph of a character past it (the math alphabets' letters) is left out and
// a reader takes its code, which in those fonts is the plain letter's.
constexpr char32_t kFirstPlaneEnd = 0x10000;

// A character as the UTF-16 (big-endian) hex string a glyph-to-Unicode map holds.
std::string Utf16Hex(char32_t character) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "<%04X>", static_cast<unsigned>(character));
  return hex;
}

// The font's information dictionary with the character of every glyph it
// holds that stands for one, by glyph name: PDF converters (Ghostscript)
// turn it into the PDF font's ToUnicode map, so that text copied or
// searched in the PDF has the characters drawn.
void PutGlyphCharacters(std::string& out, const std::map<std::string, char32_t>& characters) {
  PutLine(out, "/FontInfo 1 dict dup begin");
  PutLine(out, "/GlyphNames2Unicode " + std::to_string(characters.size()) + " dict dup begin");
  for (const auto& [glyphName, character] : characters)
    PutLine(out, "/" + glyphName + " " + Utf16Hex(character) + " def");
  PutLine(out, "end def");
  PutLine(out, "end readonly def");
}

}  // namespace

std::string ProgramFontFileOf(const std::string& postScriptName) {
  // The folder's fonts are read once per folder: every export asks.
  static std::mutex mutex;
  static std::map<std::string, NameToFile> byFolder;
  const std::string folder = vorne::ProgramFontDirectory();
  if (folder.empty()) return {};
  std::lock_guard<std::mutex> lock(mutex);
  auto known = byFolder.find(folder);
  if (known == byFolder.end()) known = byFolder.emplace(folder, ProgramFontFiles(folder)).first;
  auto it = known->second.find(postScriptName);
  return it != known->second.end() ? it->second : std::string();
}

std::string ProgramFontResource(const std::string& name, const std::string& file, const FontGlyphUse& use,
                                FontGlyphNames& glyphNames, std::int16_t madeUpFace) {
  std::map<std::uint8_t, std::string> encoding;
  std::set<std::string> wanted = use.names;
  // The characters are the file's own, whatever name the body knows it by.
  const std::string fileFontName = PostScriptNameOfFontFile(file, 0).value_or(std::string());
  std::map<std::string, char32_t> characters;
  for (std::uint8_t code : use.codes) {
    if (auto glyphName = glyphNames.NameOf(file, 0, code)) {
      encoding.emplace(code, *glyphName);
      wanted.insert(*glyphName);
      if (char32_t character = ProgramGlyphCharacter(fileFontName, code)) characters.emplace(*glyphName, character);
    }
  }
  for (const std::string& glyphName : use.names) {
    const std::optional<std::uint8_t> code = glyphNames.CodeOfName(file, 0, glyphName);
    if (!code) continue;
    if (char32_t character = ProgramGlyphCharacter(fileFontName, *code)) characters.emplace(glyphName, character);
  }
  wanted.insert(kNotDef);
  std::map<std::string, Type1Glyph> glyphs;
  for (const std::string& glyphName : wanted) {
    // A name that could not be written as a name in the font is never asked for.
    if (glyphName.empty() || NameText(glyphName) != glyphName) continue;
    const std::optional<FontFileGlyph> read = glyphNames.GlyphNamed(file, 0, glyphName, madeUpFace);
    if (!read || read->unitsPerEm <= 0) {
      if (glyphName == kNotDef) glyphs.emplace(glyphName, Type1Glyph{});
      continue;
    }
    const double scale = kType1UnitsPerEm / read->unitsPerEm;
    Type1Glyph glyph;
    glyph.width = std::lround(read->advance * scale);
    AddOutline(read->outline, scale, glyph);
    glyphs.emplace(glyphName, std::move(glyph));
  }
  std::erase_if(characters,
                [&](const auto& entry) { return !glyphs.count(entry.first) || entry.second >= kFirstPlaneEnd; });
  std::vector<const Type1Glyph*> shapes;
  for (const auto& [glyphName, glyph] : glyphs) shapes.push_back(&glyph);
  const Type1Box box = FontBox(shapes);

  const std::string fontName = NameText(name);
  std::string out;
  PutLine(out, "%%BeginResource: font " + fontName);
  PutLine(out, "13 dict begin");
  PutLine(out, "/FontName /" + fontName + " def");
  PutLine(out, "/FontType 1 def");
  PutLine(out, "/PaintType 0 def");
  PutLine(out, "/FontMatrix [0.001 0 0 0.001 0 0] readonly def");
  PutLine(out, "/FontBBox {" + std::to_string(box.xMin) + " " + std::to_string(box.yMin) + " " +
                   std::to_string(box.xMax) + " " + std::to_string(box.yMax) + "} readonly def");
  PutLine(out, "/Encoding 256 array");
  PutLine(out, "0 1 255 {1 index exch /.notdef put} for");
  for (const auto& [code, glyphName] : encoding)
    if (glyphs.count(glyphName)) PutLine(out, "dup " + std::to_string(code) + " /" + glyphName + " put");
  PutLine(out, "readonly def");
  if (!characters.empty()) PutGlyphCharacters(out, characters);
  PutLine(out, "/Private 6 dict dup begin");
  PutLine(out, "/lenIV 4 def");
  PutLine(out, "/BlueValues [] def");
  PutLine(out, "/password 5839 def");
  PutLine(out, "/MinFeature {16 16} def");
  PutLine(out, "/Subrs 0 array def");
  PutLine(out, "end readonly def");
  PutLine(out, "/CharStrings " + std::to_string(glyphs.size()) + " dict dup begin");
  for (const auto& [glyphName, glyph] : glyphs) {
    out += "/" + glyphName + " <";
    out += HexLines(EncryptedCharstring(glyph), kHexBytesPerFontLine, kLineEnd);
    PutLine(out, "> def");
  }
  PutLine(out, "end readonly def");
  PutLine(out, "currentdict end");
  PutLine(out, "dup /FontName get exch definefont pop");
  PutLine(out, "%%EndResource");
  return out;
}

}  // namespace eps
