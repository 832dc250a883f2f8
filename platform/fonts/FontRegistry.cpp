#include "platform/fonts/FontRegistry.h"

#include "fonts/ProgramFontPaths.h"
#include "platform/fonts/FontMeasure.h"
#include "platform/fonts/NameEncoding.h"
#include "platform/fonts/UnicodeGlyphs.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <tuple>

namespace vorne {
namespace {

// Names a document may ask for that the machine has under another name. The
// Japanese entry is the Mac Japanese spelling of the Mincho font the style
// table names; the Noto font stands in for it.
struct Alias {
  const char* name;
  const char* target;
};
// clang-format off
constexpr Alias kAliases[] = {
    {"Geneva", "DejaVu Sans"},
    {"Courier New", "DejaVu Sans Mono"},
    {"\x83\x71\x83\x89\x83\x4D\x83\x6D\x96\xBE\x92\xA9 Pro W3", "Noto Serif CJK JP"},
};
// clang-format on

constexpr char kPreferredSubstitute[] = "QXa Century";

// The text face of the factory styles. Taken as fonts no machine has, they are
// measured and drawn with the substitute, the program's own text face, on
// every machine alike; answering so needs no list of the installed fonts.
constexpr const char* kTextFaceNamesNoMachineHas[] = {"Times New Roman", "QXTimes"};

// The program's folder keeps its fontconfig cache where the user's other fonts keep theirs.
constexpr char kProgramFontsConfig[] =
    "<?xml version=\"1.0\"?><fontconfig><cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";

// A configuration that adds a cache folder, read after the configuration's
// own: a prepared cache of the program fonts, so that a first start (a new
// user, a fresh home) need not scan them. Empty for no folder.
std::string PreparedCacheConfig(const std::string& folder) {
  if (folder.empty()) return {};
  std::string config = "<?xml version=\"1.0\"?><fontconfig><cachedir>";
  for (char c : folder) {
    if (c == '&')
      config += "&amp;";
    else if (c == '<')
      config += "&lt;";
    else if (c == '>')
      config += "&gt;";
    else
      config += c;
  }
  return config + "</cachedir></fontconfig>";
}

void AddPreparedCache(FcConfig* config, const std::string& folder) {
  const std::string text = PreparedCacheConfig(folder);
  if (!text.empty()) FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.c_str()), FcFalse);
}

// Fonts asked first for a character the program's fonts lack: the math and
// text faces the program's own fonts are made from, so that a borrowed
// letter looks like its neighbours, then the broad DejaVu set.
constexpr const char* kCoveringPreference[] = {"TeX Gyre Schola Math", "TeX Gyre Schola", "DejaVu Sans"};
constexpr std::size_t kMaxCoveringAnswers = 4096;

// The first fontconfig version whose current configuration holds a reference of its own (2.14.0).
constexpr int kFontconfigKeepsCurrentReference = 21400;

// Family numbers below this are left to the platform's fixed fonts.
constexpr std::uint32_t kFirstHashedFamily = 256;
constexpr std::uint32_t kHashedFamilyRange = 32767 - kFirstHashedFamily;

std::uint32_t NameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

std::string PatternString(FcPattern* pattern, const char* object, int n) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}

bool IsRegularStyle(const std::string& style) {
  return style.empty() || style == "Regular" || style == "Book" || style == "Roman" || style == "Normal" ||
         style == "Medium";
}

std::uint32_t Read32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// fontconfig's names for the formats its listing reports (FreeType's driver
// names) and the file name endings under which they mean what the file's
// head says: an sfnt font file (TrueType or CFF outlines), a Type 1 font
// (PFB or PFA). A WOFF or bare CFF file, which FreeType also reads, has
// other endings and is left to its head. Bitmap and other formats' heads
// are none the program reads, whatever the file is called.
struct ListedFormatName {
  const char* fontconfigName;
  std::optional<std::uint32_t> format;
  std::array<std::string_view, 4> endings;  // unused ones empty; all empty: any name
};
// clang-format off
const ListedFormatName kListedFormatNames[] = {
    {"TrueType", kFontFormatTrueType, {".ttf", ".ttc", ".otf", ".otc"}},
    {"CFF", kFontFormatOpenTypeCFF, {".otf", ".otc", ".ttf", ".ttc"}},
    {"Type 1", kFontFormatType1, {".pfb", ".pfa"}},
    {"PCF", std::nullopt, {}},
    {"BDF", std::nullopt, {}},
    {"Windows FNT", std::nullopt, {}},
    {"PFR", std::nullopt, {}},
};
// clang-format on

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  const std::string_view tail = text.substr(text.size() - ending.size());
  return std::equal(tail.begin(), tail.end(), ending.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// A configuration file's fonts; null when it cannot be read.
FcConfig* LoadConfigFile(const std::string& path) {
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) return nullptr;
  if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue) ||
      !FcConfigBuildFonts(config)) {
    FcConfigDestroy(config);
    return nullptr;
  }
  return config;
}

}  // namespace

bool FontRegistry::IsTextFaceNameNoMachineHas(std::string_view name) {
  for (const char* unowned : kTextFaceNamesNoMachineHas)
    if (name == unowned) return true;
  return false;
}

std::string ProgramFontDirectory() {
  const char* dir = std::getenv("VORNE_FONT_DIR");
  return dir && *dir ? dir : kProgramFontDir;
}

FontRegistry& FontRegistry::Instance() {
  // The folder is asked for once, with the registry: every measurement asks
  // for the registry, and the folder never changes what an existing one holds.
  static FontRegistry registry = [] {
    // The build's own list of the aliased fonts names the build's program folder: unused for another folder.
    const std::string folder = ProgramFontDirectory();
    const bool buildFolder = folder == kProgramFontDir;
    return FontRegistry(
        FontSources{folder, buildFolder ? kProgramFontConfig : "", {}, buildFolder ? kProgramFontCacheDir : ""});
  }();
  return registry;
}

FontRegistry::FontRegistry(FontSources sources) : sources_(std::move(sources)) {
  // Fontconfig on the program's folder alone: its cache is the user's usual
  // one, so after the first run nothing is scanned.
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) return;
  FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kProgramFontsConfig), FcFalse);
  AddPreparedCache(config, sources_.preparedCacheDirectory);
  FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(sources_.programFontDirectory.c_str()));
  program_.AddListed(config);
  FcConfigDestroy(config);
  if (!sources_.aliasedFontsConfig.empty()) {
    FcConfig* aliased = LoadConfigFile(sources_.aliasedFontsConfig);
    if (aliased == nullptr) return;
    program_.AddListed(aliased);
    FcConfigDestroy(aliased);
    for (const Alias& alias : kAliases) program_.AddAlias(alias.name, alias.target);
  }
  // Without the preferred substitute the choice depends on the installed fonts.
  if (program_.ExactName(kPreferredSubstitute) != kNoFontFamily) program_.AddSystemFont();
}

FontRegistry::~FontRegistry() = default;

const FontRegistry::Table& FontRegistry::Installed() const {
  if (const Table* table = installed_.load(std::memory_order_acquire)) return *table;
  std::call_once(installedOnce_, [this] {
    // FONTCONFIG_FILE (the tests' limited configuration) is honoured here; the
    // program fonts are added for this process whatever the configuration says.
    FcConfig* config = nullptr;
    if (sources_.installedFontsConfig.empty()) {
      config = FcInitLoadConfigAndFonts();
    } else {
      config = LoadConfigFile(sources_.installedFontsConfig);
    }
    // The program's numbers stay as they are; the installed fonts take theirs after them.
    auto table = std::make_unique<Table>(program_);
    if (config) {
      AddPreparedCache(config, sources_.preparedCacheDirectory);
      FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(sources_.programFontDirectory.c_str()));
      table->AddListed(config);
    }
    for (const Alias& alias : kAliases) table->AddAlias(alias.name, alias.target);
    if (table->Find(kSystemFontFamily) == nullptr) table->AddSystemFont();
    if (config) {
      // cairo and the search for a font with a character then see the same fonts
      // fontconfig from 2.14 keeps a reference of its own to the current
      // configuration: ours is then given up, or it is never freed. Older
      // versions take ours over, so it must stay.
      const bool current = sources_.installedFontsConfig.empty() && FcConfigSetCurrent(config);
      if (!current || FcGetVersion() >= kFontconfigKeepsCurrentReference) FcConfigDestroy(config);
    }
    installedTable_ = std::move(table);
    installed_.store(installedTable_.get(), std::memory_order_release);
  });
  return *installedTable_;
}

void FontRegistry::LoadInstalledFonts() const { Installed(); }

const FontRegistry::Table& FontRegistry::TableFor(FontFamily family) const {
  if (const Table* table = installed_.load(std::memory_order_acquire)) return *table;
  // A number below the system font's is no font anywhere: the substitute answers.
  const bool noFont = family < kSystemFontFamily && program_.substitute != kNoFontFamily;
  return noFont || program_.Find(family) != nullptr ? program_ : Installed();
}

const FontRegistry::Table& FontRegistry::TableFor(std::string_view name) const {
  if (const Table* table = installed_.load(std::memory_order_acquire)) return *table;
  // Only the exact bytes: another spelling might be an installed font's name.
  return program_.ExactName(name) != kNoFontFamily ? program_ : Installed();
}

void FontRegistry::Table::AddListed(_FcConfig* config) {
  struct Found {
    std::string name;
    FontFace face;
    bool regular;
    bool isFamily;  // a family name, not a face's full name
  };
  std::vector<Found> found;
  FcPattern* all = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT,
                                          FC_FONTFORMAT, nullptr);
  FcFontSet* set = all && objects ? FcFontList(config, all, objects) : nullptr;
  for (int i = 0; set && i < set->nfont; ++i) {
    FcPattern* p = set->fonts[i];
    FontFace face;
    face.file = PatternString(p, FC_FILE, 0);
    if (face.file.empty()) continue;
    FcPatternGetInteger(p, FC_INDEX, 0, &face.index);
    // The format comes with the list: the menus' and the name lookups'
    // hundreds of fonts are not opened to learn it.
    face.listedFormat = FormatFromListing(PatternString(p, FC_FONTFORMAT, 0), face.file);
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(p, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(p, FC_SLANT, 0, &slant);
    face.bold = weight >= FC_WEIGHT_DEMIBOLD;
    face.italic = slant != FC_SLANT_ROMAN;
    std::string style = PatternString(p, FC_STYLE, 0);
    bool regular = IsRegularStyle(style) && !face.bold && !face.italic;
    if (const std::string family = PatternString(p, FC_FAMILY, 0);
        !family.empty() && !style.empty() && !AnsweredByProgram(family))
      styles[family][style] = static_cast<std::int16_t>((face.bold ? kFaceBold : 0) | (face.italic ? kFaceItalic : 0));
    for (int n = 0;; ++n) {
      std::string full = PatternString(p, FC_FULLNAME, n);
      if (full.empty()) break;
      if (AnsweredByProgram(full)) continue;
      found.push_back({full, face, true, false});
    }
    for (int n = 0;; ++n) {
      std::string family = PatternString(p, FC_FAMILY, n);
      if (family.empty()) break;
      if (AnsweredByProgram(family)) continue;
      found.push_back({family, face, regular, true});
    }
  }
  if (set) FcFontSetDestroy(set);
  if (objects) FcObjectSetDestroy(objects);
  if (all) FcPatternDestroy(all);

  // A family name stands for its regular face; full names for their own face.
  // Sorting first makes the numbering independent of fontconfig's order.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.name != b.name) return a.name < b.name;
    if (a.regular != b.regular) return a.regular;
    return std::tie(a.face.file, a.face.index) < std::tie(b.face.file, b.face.index);
  });
  // The font menu lists each family once, by its family name; the faces'
  // full names ("C059 Bold Italic", "C059-BdIta") are known but not listed.
  std::set<std::string> familyNames;
  for (const Found& f : found)
    if (f.isFamily) familyNames.insert(f.name);
  for (auto& f : found) {
    if (FromName(f.name) != kNoFontFamily) continue;
    f.face.name = f.name;
    Add(f.name, f.face, familyNames.count(f.name) != 0);
  }
}

void FontRegistry::Table::AddSystemFont() {
  substitute = FromName(kPreferredSubstitute);
  if (substitute == kNoFontFamily && !entries.empty()) substitute = entries.front().family;
  if (const FontFace* face = Find(substitute)) substituteFace = *face;
  substituteFace.name = kSystemFontName;
  Entry system{kSystemFontFamily, substituteFace, false, false};
  entries.insert(entries.begin(), system);
  byName.emplace(kSystemFontName, kSystemFontFamily);
}

void FontRegistry::Table::Add(std::string name, FontFace face, bool menu, bool installed) {
  std::uint32_t slot = NameHash(name) % kHashedFamilyRange;
  for (std::uint32_t probe = 0; probe < kHashedFamilyRange; ++probe) {
    auto family = static_cast<FontFamily>(kFirstHashedFamily + (slot + probe) % kHashedFamilyRange);
    auto at = std::lower_bound(entries.begin(), entries.end(), family,
                               [](const Entry& e, FontFamily f) { return e.family < f; });
    if (at != entries.end() && at->family == family) continue;
    byName.emplace(name, family);
    face.name = std::move(name);
    entries.insert(at, Entry{family, std::move(face), menu, installed});
    return;
  }
}

void FontRegistry::Table::AddAlias(std::string name, std::string_view target) {
  FontFamily family = FromName(target);
  const FontFace* face = Find(family);
  if (!face || FromName(name) != kNoFontFamily) return;
  FontFace copy = *face;
  Add(std::move(name), copy, false, false);
}

bool FontRegistry::Table::AnsweredByProgram(std::string_view name) const {
  if (IsTextFaceNameNoMachineHas(name)) return true;
  const FontFamily family = ExactName(name);
  auto at = std::lower_bound(entries.begin(), entries.end(), family,
                             [](const Entry& e, FontFamily f) { return e.family < f; });
  return family != kNoFontFamily && at != entries.end() && at->family == family && !at->installed;
}

const FontFace* FontRegistry::Table::Find(FontFamily family) const {
  auto at = std::lower_bound(entries.begin(), entries.end(), family,
                             [](const Entry& e, FontFamily f) { return e.family < f; });
  return at != entries.end() && at->family == family ? &at->face : nullptr;
}

FontFamily FontRegistry::Table::ExactName(std::string_view name) const {
  auto exact = byName.find(name);
  return exact != byName.end() ? exact->second : kNoFontFamily;
}

FontFamily FontRegistry::Table::FromName(std::string_view name) const {
  if (name.empty()) return kNoFontFamily;
  // The bytes as given are the first spelling tried, and nearly always the
  // one found: look them up before making the other spellings.
  if (const FontFamily exact = ExactName(name); exact != kNoFontFamily) return exact;
  for (const std::string& candidate : NameSpellings(name)) {
    auto it = byName.find(candidate);
    if (it != byName.end()) return it->second;
  }
  return kNoFontFamily;
}

FontFamily FamilyCoveringCharacter(char32_t code) {
  // The registry makes the configuration with the program's fonts current.
  const FontRegistry& registry = FontRegistry::Instance();
  registry.LoadInstalledFonts();
  // Asking fontconfig lists every font: the answers are kept.
  static std::mutex coveringMutex;
  static std::map<char32_t, FontFamily> covering;
  std::lock_guard<std::mutex> lock(coveringMutex);
  if (auto known = covering.find(code); known != covering.end()) return known->second;
  // Every outline font that has the character (colour bitmaps cannot be
  // measured, drawn as outlines or written into pictures), by family name.
  std::set<std::string> families;
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* wanted = FcCharSetCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_OUTLINE, FC_COLOR, nullptr);
  if (pattern && wanted && objects) {
    FcCharSetAddChar(wanted, code);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcFontSet* set = FcFontList(FcConfigGetCurrent(), pattern, objects);
    for (int i = 0; set && i < set->nfont; ++i) {
      FcBool color = FcFalse;
      FcPatternGetBool(set->fonts[i], FC_COLOR, 0, &color);
      if (color) continue;
      if (std::string family = PatternString(set->fonts[i], FC_FAMILY, 0); !family.empty()) families.insert(family);
    }
    if (set) FcFontSetDestroy(set);
  }
  if (objects) FcObjectSetDestroy(objects);
  if (wanted) FcCharSetDestroy(wanted);
  if (pattern) FcPatternDestroy(pattern);
  FontFamily found = kNoFontFamily;
  for (const char* name : kCoveringPreference)
    if (found == kNoFontFamily && families.count(name)) found = registry.FamilyFromName(name);
  // Else the first by name, so that every run chooses the same.
  for (auto it = families.begin(); found == kNoFontFamily && it != families.end(); ++it)
    found = registry.FamilyFromName(*it);
  // Emptied when full: a document naming many characters keeps it small.
  if (covering.size() >= kMaxCoveringAnswers) covering.clear();
  covering.emplace(code, found);
  return found;
}

FontFamily FontRegistry::FamilyFromName(std::string_view name) const {
  if (name.empty() || IsTextFaceNameNoMachineHas(name)) return kNoFontFamily;
  return TableFor(name).FromName(name);
}

std::string FontRegistry::FamilyName(FontFamily family) const {
  const FontFace* face = TableFor(family).Find(family);
  return face ? face->name : std::string();
}

bool FontRegistry::Exists(FontFamily family) const { return TableFor(family).Find(family) != nullptr; }

const FontFace& FontRegistry::Face(FontFamily family) const {
  const Table& table = TableFor(family);
  const FontFace* face = table.Find(family);
  return face ? *face : table.substituteFace;
}

FontFamily FontRegistry::SubstituteFamily() const {
  const Table* table = installed_.load(std::memory_order_acquire);
  if (table == nullptr && program_.substitute != kNoFontFamily) table = &program_;
  return (table != nullptr ? *table : Installed()).substitute;
}

std::optional<std::uint32_t> FontRegistry::Format(FontFamily family) const {
  const FontFace* face = TableFor(family).Find(family);
  if (!face || family == kSystemFontFamily) return std::nullopt;
  if (face->listedFormat.settled) return face->listedFormat.format;
  {
    // Every conversion asks for the formats of its fonts: the threads of a
    // folder run read the formats known side by side.
    const std::shared_lock<std::shared_mutex> reading(formatsMutex_);
    const auto known = formats_.find(family);
    if (known != formats_.end()) return known->second;
  }
  const std::lock_guard<std::shared_mutex> writing(formatsMutex_);
  // Another thread may have read the file since.
  const auto known = formats_.find(family);
  if (known != formats_.end()) return known->second;
  std::optional<std::uint32_t> format = ReadFontFormat(face->file, face->index);
  formats_.emplace(family, format);
  return format;
}

std::vector<std::string> FontRegistry::StandardFontMenu() const {
  std::vector<std::string> names;
  for (const Entry& e : Installed().entries) {
    if (e.menu) names.push_back(e.face.name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> FontRegistry::InstalledFontNames() const {
  std::vector<std::string> names;
  for (const Entry& e : Installed().entries) {
    if (e.installed) names.push_back(e.face.name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<FontFamilyStyles> FontRegistry::FamilyStyles() const {
  std::vector<FontFamilyStyles> families;
  for (const auto& [family, styles] : Installed().styles) {
    FontFamilyStyles entry{family, {}};
    for (const auto& [name, face] : styles) entry.styles.push_back({name, face});
    std::stable_sort(entry.styles.begin(), entry.styles.end(), [](const FontStyle& a, const FontStyle& b) {
      const bool aRegular = a.face == 0 && IsRegularStyle(a.name), bRegular = b.face == 0 && IsRegularStyle(b.name);
      if (aRegular != bRegular) return aRegular;
      return std::tie(a.face, a.name) < std::tie(b.face, b.name);
    });
    families.push_back(std::move(entry));
  }
  return families;
}

std::optional<std::int16_t> FontRegistry::StyleFace(std::string_view family, std::string_view style) const {
  const auto& known = Installed().styles;
  auto styles = known.find(family);
  if (styles == known.end()) return std::nullopt;
  auto found = styles->second.find(style);
  if (found == styles->second.end()) return std::nullopt;
  return found->second;
}

ListedFontFormat FontRegistry::FormatFromListing(std::string_view fontconfigFormat, std::string_view file) {
  for (const ListedFormatName& known : kListedFormatNames) {
    if (fontconfigFormat != known.fontconfigName) continue;
    const bool named = known.endings.front().empty() ||
                       std::any_of(known.endings.begin(), known.endings.end(), [&](std::string_view ending) {
                         return !ending.empty() && EndsWithIgnoringCase(file, ending);
                       });
    return named ? ListedFontFormat{true, known.format} : ListedFontFormat{};
  }
  return {};
}

std::optional<std::uint32_t> FontRegistry::ReadFontFormat(const std::string& path, int index) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[16] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
  if (head[0] == 0x80 && head[1] == 0x01) return kFontFormatType1;  // PFB
  if (std::memcmp(head, "%!PS-AdobeFont", 14) == 0 || std::memcmp(head, "%!FontType1", 11) == 0)
    return kFontFormatType1;
  std::uint32_t tag = Read32(head);
  if (tag == 0x74746366) {  // 'ttcf': the tag of the indexed face inside the collection
    std::uint32_t count = Read32(head + 8);
    if (index < 0 || static_cast<std::uint32_t>(index) >= count) return std::nullopt;
    unsigned char offset[4];
    in.seekg(12 + 4 * static_cast<std::streamoff>(index));
    if (!in.read(reinterpret_cast<char*>(offset), 4)) return std::nullopt;
    in.seekg(Read32(offset));
    unsigned char inner[4];
    if (!in.read(reinterpret_cast<char*>(inner), 4)) return std::nullopt;
    tag = Read32(inner);
  }
  if (tag == 0x00010000 || tag == kFontFormatTrueType) return kFontFormatTrueType;
  if (tag == kFontFormatOpenTypeCFF) return kFontFormatOpenTypeCFF;
  if (tag == 0x74797031) return kFontFormatType1;  // 'typ1': a Type 1 font in an sfnt wrapper
  return std::nullopt;
}

}  // namespace vorne
