#pragma once
// The installed fonts as the old font manager saw them: every font has a
// 16-bit family number and a name. Fonts are found through fontconfig with the
// program's own generated fonts added for the process. A family number is
// derived from the name, so it is the same in every run that sees the same name.
//
// Names are byte strings as documents store them (Mac OS Roman, or Mac Japanese
// for the few Japanese names); the registry also accepts the UTF-8 form.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

struct FontFace {
  std::string name;   // the name this family is known by
  std::string file;   // font file
  int index = 0;      // face index inside a collection
  bool bold = false;  // the face's own style
  bool italic = false;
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

class FontRegistry {
 public:
  // The process-wide registry, built on first use.
  static FontRegistry& Instance();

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
  FontFamily SubstituteFamily() const { return substitute_; }

  // Reads the format code of a font file from its first bytes.
  static std::optional<std::uint32_t> ReadFontFormat(const std::string& path, int index);

 private:
  FontRegistry();
  void Add(std::string name, FontFace face, bool menu, bool installed = true);
  void AddAlias(std::string name, std::string_view target);
  const FontFace* Find(FontFamily family) const;

  struct Entry {
    FontFamily family;
    FontFace face;
    bool menu;
    bool installed;  // a name the system's fonts carry, not one of our aliases
  };
  std::vector<Entry> entries_;  // sorted by family number
  std::map<std::string, std::map<std::string, std::int16_t, std::less<>>, std::less<>> styles_;
  // Looked up for every measured character: hashed, and found by a string_view without a copy.
  struct NameKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, FontFamily, NameKeyHash, std::equal_to<>> byName_;
  FontFamily substitute_ = kNoFontFamily;
  FontFace substituteFace_;
  // Formats already read, one per family at most: reading opens the file.
  mutable std::mutex formatsMutex_;
  mutable std::map<FontFamily, std::optional<std::uint32_t>> formats_;
};

// The folder of the generated program fonts: $VORNE_FONT_DIR, else the build's own.
std::string ProgramFontDirectory();

}  // namespace vorne
