#pragma once
// The installed fonts as the old font manager saw them: every font has a
// 16-bit family number and a name. Fonts are found through fontconfig with the
// program's own generated fonts added for the process. A family number is
// derived from the name, so it is the same in every run that sees the same name.
//
// The program's fonts are numbered first and on their own, so their numbers do
// not depend on what else is installed, then the few system fonts that stand
// in for names the factory styles use (DejaVu, Noto CJK); the other installed
// fonts join them only when a question needs them (a name or number not known
// yet, a font menu), because listing every installed font costs far more than
// a conversion. The stand-ins' names are answered as aliases whatever else is
// installed. Names the factory styles give to the text face are answered as
// fonts no machine has, so that every machine lays them out alike with the
// program's own face and the answer needs no list of the installed fonts.
// An installed font that carries one of these names is left out of the lists
// and menus: a menu never offers a name that would draw as another font.
//
// Names are byte strings as documents store them (Mac OS Roman, or Mac Japanese
// for the few Japanese names); the registry also accepts the UTF-8 form.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _FcConfig;  // fontconfig's configuration

namespace vorne {

using FontFamily = std::int16_t;

// The font manager's answer for a name that no installed font has.
inline constexpr FontFamily kNoFontFamily = -1;
// The port's default font; it has a name of its own so that it survives a save and restore.
inline constexpr FontFamily kSystemFontFamily = 0;
inline constexpr char kSystemFontName[] = "System Font";

// Format codes of font files, as the font manager reports them.
inline constexpr std::uint32_t kFontFormatOpenTypeCFF = 0x4F54544F;  // 'OTTO'
inline constexpr std::uint32_t kFontFormatTrueType = 0x74727565;     // 'true'
inline constexpr std::uint32_t kFontFormatSfnt = 0x73666E74;         // 'sfnt'
inline constexpr std::uint32_t kFontFormatType1 = 0x4C57464E;        // 'LWFN'

// What listing a font file said of its format. Settled: the format (or
// none the program knows) is known without opening the file; else the
// file's first bytes answer when the format is first asked for.
struct ListedFontFormat {
  bool settled = false;
  std::optional<std::uint32_t> format;
  bool operator==(const ListedFontFormat&) const = default;
};

struct FontFace {
  std::string name;   // the name this family is known by
  std::string file;   // font file
  int index = 0;      // face index inside a collection
  bool bold = false;  // the face's own style
  bool italic = false;
  ListedFontFormat listedFormat;
};

// One style of a family, as fontconfig names it, with the face bits it
// stands for (kFaceBold, kFaceItalic).
struct FontStyle {
  std::string name;
  std::int16_t face = 0;
};

// A family and its styles, for a font menu with a submenu per family.
struct FontFamilyStyles {
  std::string family;
  std::vector<FontStyle> styles;  // the regular one first, then by face and name
};

// Where a registry finds its fonts: the program's own folder, the fontconfig
// configuration of the few system fonts the program's aliases name (empty:
// none), and the one of every installed font (empty: the system's, or the one
// FONTCONFIG_FILE names).
struct FontSources {
  std::string programFontDirectory;
  std::string aliasedFontsConfig;
  std::string installedFontsConfig;
  // A cache folder read after the user's own (never written while the user's
  // is): the program fonts' cache made once for the build.
  std::string preparedCacheDirectory;
};

class FontRegistry {
 public:
  // The process-wide registry, built on first use.
  static FontRegistry& Instance();
  // A registry of its own (tests); the process-wide one uses ProgramFontDirectory().
  explicit FontRegistry(FontSources sources);
  ~FontRegistry();
  FontRegistry(const FontRegistry&) = delete;
  FontRegistry& operator=(const FontRegistry&) = delete;

  // kNoFontFamily when no font has that name.
  FontFamily FamilyFromName(std::string_view name) const;
  // Empty when the number is not a family.
  std::string FamilyName(FontFamily family) const;
  // The face a family number stands for; a missing family gets the substitute.
  const FontFace& Face(FontFamily family) const;
  bool Exists(FontFamily family) const;
  // The format of the family's file ('OTTO', 'true', 'LWFN'), nullopt when it cannot be read.
  std::optional<std::uint32_t> Format(FontFamily family) const;
  // Every installed family name, sorted by bytes: the platform's standard font menu.
  std::vector<std::string> StandardFontMenu() const;
  // Every installed family name and face full name ("C059 Bold"), sorted by bytes.
  std::vector<std::string> InstalledFontNames() const;
  // Every installed family with its styles, sorted by family name.
  std::vector<FontFamilyStyles> FamilyStyles() const;
  // The face bits of a family's style; nullopt when the family has no such style.
  std::optional<std::int16_t> StyleFace(std::string_view family, std::string_view style) const;
  // The family measured in place of a name no font has.
  FontFamily SubstituteFamily() const;
  // Lists the installed fonts now, if no question has made it list them yet;
  // fontconfig's current configuration then holds them with the program's.
  void LoadInstalledFonts() const;
  // Whether the installed fonts have been listed.
  bool InstalledFontsLoaded() const { return installed_.load(std::memory_order_acquire) != nullptr; }

  // Reads the format code of a font file from its first bytes.
  static std::optional<std::uint32_t> ReadFontFormat(const std::string& path, int index);
  // The format fontconfig's listing gives a file (its FC_FONTFORMAT), where
  // that is the answer ReadFontFormat would give: settled only for the
  // kinds of file whose first bytes always agree with fontconfig's word.
  static ListedFontFormat FormatFromListing(std::string_view fontconfigFormat, std::string_view file);
  // Whether the name is one of the factory text face's, answered as no
  // machine's font whatever is installed: no installed face stands for it,
  // so nothing need be listed to answer about it.
  static bool IsTextFaceNameNoMachineHas(std::string_view name);

 private:
  struct Entry {
    FontFamily family;
    FontFace face;
    bool menu;
    bool installed;  // a name the system's fonts carry, not one of our aliases
  };
  // Looked up for every measured character: hashed, and found by a string_view without a copy.
  struct NameKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  // One set of numbered names: the program's fonts alone, or with the installed ones.
  struct Table {
    std::vector<Entry> entries;  // sorted by family number
    std::map<std::string, std::map<std::string, std::int16_t, std::less<>>, std::less<>> styles;
    std::unordered_map<std::string, FontFamily, NameKeyHash, std::equal_to<>> byName;
    FontFamily substitute = kNoFontFamily;
    FontFace substituteFace;

    void Add(std::string name, FontFace face, bool menu, bool installed = true);
    void AddAlias(std::string name, std::string_view target);
    const FontFace* Find(FontFamily family) const;
    FontFamily FromName(std::string_view name) const;
    FontFamily ExactName(std::string_view name) const;
    // A name the program answers itself (the text face's names, an alias): an
    // installed font of that name would never draw, so it is neither numbered
    // nor offered in a menu, and the menu shows only what draws.
    bool AnsweredByProgram(std::string_view name) const;
    // Numbers every font of the list (families and full names) not yet numbered.
    void AddListed(_FcConfig* config);
    // The system font's entry, once the substitute is known.
    void AddSystemFont();
  };

  // The table that answers a question about this number or name.
  const Table& TableFor(FontFamily family) const;
  const Table& TableFor(std::string_view name) const;
  const Table& Installed() const;

  FontSources sources_;
  Table program_;  // the program's fonts, numbered at construction; never changed after
  mutable std::once_flag installedOnce_;
  mutable std::unique_ptr<Table> installedTable_;
  mutable std::atomic<const Table*> installed_{nullptr};
  // Formats the listing left unsettled, read once per family at most: reading opens the file.
  mutable std::shared_mutex formatsMutex_;
  mutable std::map<FontFamily, std::optional<std::uint32_t>> formats_;
};

// The folder of the generated program fonts: $VORNE_FONT_DIR, else the build's own.
std::string ProgramFontDirectory();

}  // namespace vorne
