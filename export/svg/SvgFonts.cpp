// Embedded subset fonts: every font the text elements use, cut down to the
// glyphs of the characters written, copied from the SVG font data files into
// a "defs" element at the start of the document.
#include "export/svg/SvgFontTable.h"
#include "export/svg/SvgGenerator.h"

#include "platform/core/Limits.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace svg {

namespace {

// A data file shorter than this holds no font.
constexpr long kMinFontFileBytes = 100;
// Longest path to a data file.
constexpr std::size_t kMaxFontPathBytes = 1024;
constexpr char kGlyphReferencePrefix[] = "&#x";

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The code of one UTF-8 character of two or three bytes; -1 when the value is not exactly one.
long SingleCharacter(const std::string& value) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(value[i]); };
  const auto follows = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
  if (value.size() == 2 && (byte(0) & 0xE0) == 0xC0 && follows(1)) return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
  if (value.size() == 3 && (byte(0) & 0xF0) == 0xE0 && follows(1) && follows(2))
    return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
  return -1;
}

// The code a glyph's "unicode" value stands for: one character (the text
// elements write a code as that character), or "&#x" and hex digits; -1 for none.
long GlyphCode(const std::string& value) {
  if (value.size() == 1) {
    const unsigned char byte = static_cast<unsigned char>(value[0]);
    return byte < 0x80 ? byte : -1;
  }
  if (const long character = SingleCharacter(value); character >= 0) return character;
  if (value.compare(0, 3, kGlyphReferencePrefix) != 0) return -1;
  unsigned long code = 0;
  for (std::size_t i = 3; i < value.size() && std::isxdigit(static_cast<unsigned char>(value[i])); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(value[i])));
    const unsigned long digit =
        c <= '9' ? static_cast<unsigned long>(c - '0') : static_cast<unsigned long>(c - 'a' + 10);
    // Only the low 16 bits are kept, however long the number.
    code = ((code << 4) | digit) & 0xFFFFu;
  }
  return static_cast<long>(code);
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
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "r"), &std::fclose);
  if (!file) return {};
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return {};
  const long size = std::ftell(file.get());
  // A file too large for the XML reader is refused like a missing one.
  if (size < kMinFontFileBytes || static_cast<std::size_t>(size) > vorne::limits::kMaxXmlInputBytes) return {};
  std::rewind(file.get());
  std::string content(static_cast<std::size_t>(size), '\0');
  if (std::fread(content.data(), 1, content.size(), file.get()) != content.size()) return {};
  return content;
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
    const std::string content = getSVGfile(folder, fileName);
    // The first font that cannot be had ends the embedding; those copied stay.
    if (content.empty()) return;
    CMlXMLDocument font;
    if (!font.CreateByXML(content)) return;
    CMlXMLElement fontRoot = font.GetRootElement();
    CMlXMLNode copy = doc.ImportNode(fontRoot, false);
    defs.AppendChild(copy);
    CMlXMLNodeList children = fontRoot.GetNodeList();
    std::size_t matched = 0;
    for (int i = 0; i < children.GetLength(); ++i) {
      CMlXMLNode child = children.GetItem(i);
      if (child.GetNodeType() != kXmlNodeElement) continue;
      if (child.GetNodeName() != "glyph") {
        CMlXMLNode imported = doc.ImportNode(child, true);
        copy.AppendChild(imported);
        continue;
      }
      const long code = GlyphCode(child.GetAttrValue("unicode"));
      if (code < 0 || std::find(used.codes.begin(), used.codes.end(), code) == used.codes.end()) continue;
      CMlXMLNode imported = doc.ImportNode(child, true);
      copy.AppendChild(imported);
      ++matched;
    }
    // A code without its glyph (or matched twice): the whole glyph set follows.
    if (matched == used.codes.size()) continue;
    for (int i = 0; i < children.GetLength(); ++i) {
      CMlXMLNode child = children.GetItem(i);
      if (child.GetNodeType() != kXmlNodeElement || child.GetNodeName() != "glyph") continue;
      CMlXMLNode imported = doc.ImportNode(child, true);
      copy.AppendChild(imported);
    }
  }
}

}  // namespace svg
