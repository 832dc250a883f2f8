#pragma once
// The setting lists of one conversion: styles, sizes, colours and fonts of
// the QXF text read or written, and the LaTeX size commands.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>
#include <string>
#include <utility>

#include "MathMLConvert/ConvertParams.h"

// Records of the lists. Texts keep at most capacity - 1 bytes, as the
// fixed-size fields of the format do.
struct st_stylesetname {
  static constexpr std::size_t kNameCapacity = 256;
  std::string name;
};
struct st_style {
  static constexpr std::size_t kNameCapacity = 256;
  std::int32_t number = 0;
  std::string fontName;
  std::int32_t face = 0;  // 0 plain, 2 bold, 4 italic
};
// clang-format off
enum CMlSizeUnit : std::int32_t {
  kSizeUnitPercent = 1,
  kSizeUnitPoints = 2,
  kSizeUnitQ = 3,
  kSizeUnitMillimetres = 4,
  kSizeUnitInches = 5,
  kSizeUnitPicas = 6,
};
// clang-format on
struct st_fontsize {
  std::int32_t number = 0;
  std::int32_t unit = kSizeUnitPoints;
  double value = 0;
};
struct st_spacing {
  std::int32_t number = 0;
  std::int32_t values[2] = {};
};
struct st_gaprule {
  std::int32_t values[12] = {};  // a row number and eleven values
};
struct st_rootshape {
  double values[5] = {};
};
struct st_qxfont {
  static constexpr std::size_t kNameCapacity = 128;
  std::int32_t number = 0;
  std::string name;
};
struct st_fontname {
  static constexpr std::size_t kNameCapacity = 128;
  std::int32_t number = 0;
  std::string name;
};
struct st_arrowshape {
  std::int32_t values[14] = {};
};
// Components in the scale of the platform: 0 to 1 on Windows, 0 to 65535 on Mac.
struct st_color {
  static constexpr std::size_t kNameCapacity = 256;
  std::int32_t number = 0;
  std::string name;
  double red = 0, green = 0, blue = 0;
  double fourth = 1.0;
};

// The lists of one conversion, in the order the setting block has them.
struct CMlPreferenceLists {
  std::vector<st_stylesetname> m_styleSetNames;
  std::vector<st_style> m_styles;
  std::vector<st_fontsize> m_sizes;
  std::vector<st_spacing> m_spacings;
  std::vector<st_gaprule> m_gapRules;
  std::vector<st_rootshape> m_rootShapes;
  std::vector<st_qxfont> m_programFonts;
  std::vector<st_fontname> m_fontNames;
  std::vector<st_arrowshape> m_leftArrowShapes;
  std::vector<st_arrowshape> m_rightArrowShapes;
  std::vector<st_color> m_colors;
  std::vector<std::int32_t> m_backgroundColors;
  std::vector<std::int32_t> m_sumSymbols;
  std::vector<std::int32_t> m_integralSymbols;
  std::vector<std::int32_t> m_showBaselines;
};

class CMlPreference {
 public:
  CMlPreference() = default;
  CMlPreference(const CMlPreference& other);
  CMlPreference(CMlPreference&&) = default;
  CMlPreference& operator=(const CMlPreference& other);
  CMlPreference& operator=(CMlPreference&&) = default;
  virtual ~CMlPreference();

  // Appends the built-in defaults of the target; called once on a fresh object.
  // Lists still empty take the lists a reader before gave back, each set to
  // the defaults this thread loaded for the same kind of target where it
  // differs from them.
  void LoadPreference(std::int16_t platform, std::int32_t version);
  // Hands the lists over to this thread's next load, leaving them empty: a
  // reader gives them back when its conversion ends.
  void GiveRoomBack();
  // Whether the object holds what a new one holds: no list filled, the LaTeX
  // base size not set.
  bool IsFresh() const;

  // The kinds of target whose defaults differ; the defaults depend on
  // nothing else.
  enum class DefaultsKind : std::uint8_t { kMac, kOldWindows, kWindows };
  static constexpr std::size_t kDefaultsKindCount = 3;
  static DefaultsKind DefaultsKindOf(std::int16_t platform, std::int32_t version);

  void SetStyle(st_style record);
  void SetFontSize(st_fontsize record);
  void SetSpacing(st_spacing record);
  void SetQXFonts(st_qxfont record);
  void SetFontName(st_fontname record);
  void SetColor(st_color record);

  bool GetFontSize(int number, st_fontsize& record) const;
  // Value and unit text ("%", "pt", "q", "mm", "inch", "pc"); a missing
  // number records error 3.
  bool GetFontSize(int number, double& value, std::string& unit) const;
  bool GetStyle(int number, st_style& record) const;
  // The first style of that number where it stands in the list, or null:
  // for a reader that only looks, without copying its font name.
  const st_style* FindStyle(int number) const;
  // 0xRRGGBB of a colour number; black when there is none. Always true.
  bool GetColor(int number, std::uint32_t& rgb, std::int16_t platform) const;
  // Number of an exact colour; with add, a new entry from 128 up. -1 when
  // none and not adding.
  int GetColorIndex(std::uint32_t rgb, bool add, std::int16_t platform);
  int GetFontNameIndex(const std::string& name, bool add);

  // The \SETTING block.
  std::string GenerateQxf(const st_import_param& param) const;

  void InitLatexFontSize();
  std::string GetLatexFontSize(double points) const;
  std::string GetLatexFontSizeWiki(double points) const;
  // Length of the size command at the position (0 when none); sets points.
  unsigned GetFontSizeFromLatex(const std::string& text, unsigned position, double& points) const;
  int GetLatexBaseSize() const { return m_iLatexBaseSize; }

  void ChangeTextStyleFontName(std::int16_t platform, std::int32_t version);

  const CMlPreferenceLists& Lists() const;
  // The lists to change entries of in place. Loads after this object's lists
  // are given back compare them with the defaults again, so whatever is done
  // to them does not show in a later load.
  CMlPreferenceLists& EditLists();

 private:
  void AppendDefaults(std::int16_t platform, std::int32_t version);
  bool ListsEmpty() const;
  // The lists, made when first filled.
  CMlPreferenceLists& Own();

  // The \SETTING block written afresh.
  std::string SettingText(const st_import_param& param) const;

  // Whether the lists start with the defaults of a kind just as a load left
  // them: since then records were only added after them. Such lists, given
  // back, are made the defaults again by cutting them back, without
  // comparing a record. Lists moved away leave nothing to lead with.
  struct DefaultsLead {
    bool held = false;
    DefaultsKind kind = DefaultsKind::kWindows;

    DefaultsLead() = default;
    DefaultsLead(const DefaultsLead&) = default;
    DefaultsLead& operator=(const DefaultsLead&) = default;
    DefaultsLead(DefaultsLead&& other) noexcept : held(std::exchange(other.held, false)), kind(other.kind) {}
    DefaultsLead& operator=(DefaultsLead&& other) noexcept {
      held = std::exchange(other.held, false);
      kind = other.kind;
      return *this;
    }
    bool Of(DefaultsKind asked) const { return held && kind == asked; }
  };

  // Null until a list is filled: a reader that loads takes the lists a
  // reader before gave back, and gives them back in turn, whole.
  std::unique_ptr<CMlPreferenceLists> m_lists;
  DefaultsLead m_defaultsLead;
  // Before InitLatexFontSize a value other than 10 and 11 selects the 12-point row.
  static constexpr std::int32_t kLatexBaseSizeUnset = 12;
  std::int32_t m_iLatexBaseSize = kLatexBaseSizeUnset;
};

// The LaTeX size commands from \tiny to \Huge.
extern const std::array<const char*, 10> kLatexSizeCommands;

// Font for Japanese and Korean text by the locale name of the process; empty
// when the locale is not one of them.
std::string GetWinLocaleFont(const std::string& locale);
std::string GetMacLocaleFont(const std::string& locale);
