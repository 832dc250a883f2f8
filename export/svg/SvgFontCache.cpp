#include "export/svg/SvgFontCache.h"

#include "MathMLConvert/xml/CMlXMLDocument.h"
#include "MathMLConvert/xml/DomToStore.h"
#include "platform/core/Limits.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <mutex>
#include <sys/stat.h>

namespace svg {

namespace {

// A data file shorter than this holds no font.
constexpr long kMinFontFileBytes = 100;
constexpr char kGlyphReferencePrefix[] = "&#x";
// Files kept at most: the font table has 118 rows; the rest of the room is
// for other font folders (tests name their own). Past it the cache starts afresh.
constexpr std::size_t kMaxCachedFonts = 256;

// What tells one version of a file from another without reading it.
struct FileVersion {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modified = 0;  // nanoseconds
  long long changed = 0;   // nanoseconds
  bool operator==(const FileVersion&) const = default;
};

constexpr long long kNanosecondsPerSecond = 1000000000LL;

bool VersionOf(const std::string& path, FileVersion& version) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  version.device = st.st_dev;
  version.inode = st.st_ino;
  version.size = st.st_size;
  version.modified = static_cast<long long>(st.st_mtim.tv_sec) * kNanosecondsPerSecond + st.st_mtim.tv_nsec;
  version.changed = static_cast<long long>(st.st_ctim.tv_sec) * kNanosecondsPerSecond + st.st_ctim.tv_nsec;
  return true;
}

}  // namespace

std::string ReadSvgFontFile(const std::string& path) {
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

namespace {

// The code of one UTF-8 character of two or three bytes; -1 when the value is not exactly one.
long SingleCharacter(const std::string& value) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(value[i]); };
  const auto follows = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
  if (value.size() == 2 && (byte(0) & 0xE0) == 0xC0 && follows(1)) return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
  if (value.size() == 3 && (byte(0) & 0xF0) == 0xE0 && follows(1) && follows(2))
    return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
  return -1;
}

std::shared_ptr<const SvgFontData> ParseFont(const std::string& content) {
  CMlXMLDocument parsed;
  if (!parsed.CreateByXML(content)) return nullptr;
  auto font = std::make_shared<SvgFontData>();
  CMlXMLElement root = parsed.GetRootElement();
  try {
    font->root = vorne::xml::CopyDomNode(font->store, root.GetDOMNode(), false);
    if (font->root == vorne::xml::kNoXmlNode) return nullptr;
    CMlXMLNodeList children = root.GetNodeList();
    for (int i = 0; i < children.GetLength(); ++i) {
      CMlXMLNode child = children.GetItem(i);
      if (child.GetNodeType() != kXmlNodeElement) continue;
      SvgFontChild entry{vorne::xml::CopyDomNode(font->store, child.GetDOMNode(), true), false, -1};
      if (entry.node == vorne::xml::kNoXmlNode) return nullptr;
      if (child.GetNodeName() == "glyph") {
        entry.isGlyph = true;
        entry.glyphCode = GlyphCode(child.GetAttrValue("unicode"));
      }
      font->children.push_back(entry);
    }
  } catch (...) {
    return nullptr;  // the DOM refused a node
  }
  return font;
}

struct CachedFont {
  FileVersion version;
  std::shared_ptr<const SvgFontData> data;
};

struct FontCache {
  std::mutex lock;
  std::map<std::string, CachedFont> fonts;
};

FontCache& TheCache() {
  static FontCache cache;
  return cache;
}

}  // namespace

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

std::shared_ptr<const SvgFontData> LoadSvgFontData(const std::string& path) {
  FileVersion version;
  if (!VersionOf(path, version)) return nullptr;
  FontCache& cache = TheCache();
  {
    std::lock_guard<std::mutex> hold(cache.lock);
    const auto found = cache.fonts.find(path);
    if (found != cache.fonts.end() && found->second.version == version) return found->second.data;
  }
  // Parsed outside the lock: two threads may both parse a file the first
  // time, and the later one's copy is kept; both copies are the same.
  std::shared_ptr<const SvgFontData> data = ParseFont(ReadSvgFontFile(path));
  if (!data) return nullptr;
  // A file replaced while it was read is kept under the version seen before
  // the read, so the next look reads it again.
  std::lock_guard<std::mutex> hold(cache.lock);
  if (cache.fonts.size() >= kMaxCachedFonts) cache.fonts.clear();
  cache.fonts[path] = CachedFont{version, data};
  return data;
}

}  // namespace svg
