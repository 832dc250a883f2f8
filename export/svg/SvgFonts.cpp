// Embedded subset fonts: every font the text elements use, cut down to the
// glyphs of the characters written, copied from the SVG font data files into
// a "defs" element at the start of the document.
#include "export/svg/SvgFontCache.h"
#include "export/svg/SvgFontTable.h"
#include "export/svg/SvgGenerator.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace svg {

namespace {

// Longest path to a data file.
constexpr std::size_t kMaxFontPathBytes = 1024;

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A copy of a node of a cached font for the document. The node wrapper holds
// a store it could change; the import only reads it, so the shared font is
// never written.
CMlXMLNode ImportCached(CMlXMLDocument& doc, const SvgFontData& font, vorne::xml::XmlNodeIndex index, bool deep) {
  CMlXMLNode node(const_cast<vorne::xml::XmlNodeStore*>(&font.store), index);
  return doc.ImportNode(node, deep);
}

}  // namespace

std::string ProgramSvgFontDirectory() {
  const char* dir = std::getenv("VORNE_SVG_FONT_DIR");
  return dir && *dir ? dir : VORNE_SVG_FONT_DIR;
}

void svg_generator::add_font_to_list(const std::string& key, std::uint16_t code) {
  for (UsedFont& font : used_fonts) {
    if (font.key != key) continue;
    if (std::find(font.codes.begin(), font.codes.end(), code) == font.codes.end()) font.codes.push_back(code);
    return;
  }
  used_fonts.push_back(UsedFont{key, {code}});
}

std::string svg_generator::getSVGfile(const std::string& folder, const std::string& fileName) {
  const std::string path = folder + "/" + fileName;
  if (path.size() > kMaxFontPathBytes) return {};
  return ReadSvgFontFile(path);
}

void svg_generator::add_font_definition(CMlXMLDocument& doc, CMlXMLElement& root) {
  if (!options_.embedUsedFonts) return;
  const std::string folder = options_.fontFolder.empty() ? ProgramSvgFontDirectory() : options_.fontFolder;
  if (folder.empty() || folder.size() > kMaxFontPathBytes || !IsFolder(folder)) return;
  if (used_fonts.empty()) return;
  CMlXMLElement defs = doc.CreateElement("defs");
  root.InsertFirst(defs);
  for (const UsedFont& used : used_fonts) {
    const char* fileName = SvgFontFileOf(used.key);
    if (!fileName) continue;
    const std::string path = folder + "/" + fileName;
    // The first font that cannot be had ends the embedding; those copied stay.
    if (path.size() > kMaxFontPathBytes) return;
    const std::shared_ptr<const SvgFontData> font = LoadSvgFontData(path);
    if (!font) return;
    CMlXMLNode copy = ImportCached(doc, *font, font->root, false);
    defs.AppendChild(copy);
    std::size_t matched = 0;
    for (const SvgFontChild& child : font->children) {
      if (child.isGlyph &&
          (child.glyphCode < 0 || std::find(used.codes.begin(), used.codes.end(), child.glyphCode) == used.codes.end()))
        continue;
      CMlXMLNode imported = ImportCached(doc, *font, child.node, true);
      copy.AppendChild(imported);
      if (child.isGlyph) ++matched;
    }
    // A code without its glyph (or matched twice): the whole glyph set follows.
    if (matched == used.codes.size()) continue;
    for (const SvgFontChild& child : font->children) {
      if (!child.isGlyph) continue;
      CMlXMLNode imported = ImportCached(doc, *font, child.node, true);
      copy.AppendChild(imported);
    }
  }
}

}  // namespace svg
