#include "MathMLConvert/core/CMlPreference.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/NumberText.h"
#include "MathMLConvert/qxf/CMlLineString.h"
#include "MathMLConvert/tree/CMlBase.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

// The first record of that number where it stands, or null.
template <typename Record>
const Record* NumberedIn(const std::vector<Record>& records, int number) {
  for (const Record& candidate : records)
    if (candidate.number == number) return &candidate;
  return nullptr;
}

// The first record of that number, copied into `record`; false (and
// `record` untouched) when there is none.
template <typename Record>
bool FindNumbered(const std::vector<Record>& records, int number, Record& record) {
  const Record* found = NumberedIn(records, number);
  if (found) record = *found;
  return found != nullptr;
}

// The smallest number from `first` up that no record holds. Of n records at
// most n numbers are taken, so one of first .. first + n is free: a mark per
// candidate finds it in one pass.
template <typename Record>
int FirstFreeNumber(const std::vector<Record>& records, int first) {
  // Lists of a conversion hold a few entries: their marks need no allocation.
  constexpr std::size_t kMarksAtHand = 64;
  const std::size_t candidates = records.size() + 1;
  std::array<bool, kMarksAtHand> atHand{};
  std::vector<bool> allocated;
  if (candidates > kMarksAtHand) allocated.resize(candidates);
  auto mark = [&](std::size_t index) {
    if (candidates > kMarksAtHand)
      allocated[index] = true;
    else
      atHand[index] = true;
  };
  for (const Record& record : records)
    if (record.number >= first && static_cast<std::size_t>(record.number - first) < candidates)
      mark(static_cast<std::size_t>(record.number - first));
  for (std::size_t index = 0; index < candidates; ++index)
    if (!(candidates > kMarksAtHand ? allocated[index] : atHand[index])) return first + static_cast<int>(index);
  return first + static_cast<int>(candidates);  // not reached: one candidate is always free
}

constexpr int kFirstAddedColor = 128;

// "Color " and the number, written into one buffer and made a name at once:
// every LaTeX read adds its phantom colour so, and a short name then needs
// no room of its own.
std::string AddedColourName(int number) {
  constexpr std::string_view kPrefix = "Color ";
  // The prefix, and the digits of any int with a sign.
  char text[kPrefix.size() + std::numeric_limits<int>::digits10 + 2];
  std::memcpy(text, kPrefix.data(), kPrefix.size());
  const char* const end = std::to_chars(text + kPrefix.size(), std::end(text), number).ptr;
  return std::string(static_cast<const char*>(text), end);
}

constexpr double kMacColorScale = 65535;

struct StyleDefault {
  int number;
  const char* font;
  int face;
};
// clang-format off
constexpr StyleDefault kStyleDefaults[] = {
    {0, "QXTimes", 0},     {1, "QXTimes", 0},         {2, "QXTimes", 4},      {3, "QXa Greek", 4},
    {4, "QXa Greek", 0},   {5, "QXTimes", 2},         {6, "QXTimes", 0},      {7, "Times New Roman", 0},
    {8, "Courier New", 0}, {9, "Times New Roman", 0}, {10, "QXTimes", 0},
};
// clang-format on
constexpr int kOldWindowsStyleCount = 8;

struct SizeDefault {
  double value;
  int unit;
};
// clang-format off
constexpr SizeDefault kOldWindowsSizes[] = {
    {10.5, kSizeUnitPoints}, {50, kSizeUnitPercent}, {35, kSizeUnitPercent},
    {145, kSizeUnitPercent}, {70, kSizeUnitPercent},
};
// clang-format on
// clang-format off
constexpr SizeDefault kSizes[] = {
    {12, kSizeUnitPoints},   {50, kSizeUnitPercent},  {35, kSizeUnitPercent}, {145, kSizeUnitPercent},
    {70, kSizeUnitPercent},  {125, kSizeUnitPercent}, {75, kSizeUnitPercent}, {50, kSizeUnitPercent},
    {145, kSizeUnitPercent}, {70, kSizeUnitPercent},  {22, kSizeUnitPercent},
};
// clang-format on

constexpr st_rootshape kWindowsRootShape = {{0.05, 0.6, 0.15, 0.23, 0.085}};
constexpr st_rootshape kMacRootShape = {{0.05, 0.59, 0.17, 0.27, 0.05}};
constexpr int kGapRuleRows = 12;

constexpr int kDefaultSumSymbol = 2;
constexpr int kDefaultIntegralSymbol = 1;

std::string Bounded(std::string text, std::size_t capacity) {
  if (text.size() > capacity - 1) text.resize(capacity - 1);
  return text;
}

st_color DefaultColor() {
  st_color color;
  color.number = 0;
  color.name = "Normal Text";
  return color;
}

// Truncation toward zero of a component kept within its scale, so that
// whatever a reader stored never overflows what is written.
int ClampedComponent(double value, double scaleMax) {
  if (!(value > 0)) return 0;  // also NaN
  return static_cast<int>(std::min(value, scaleMax));
}

}  // namespace

CMlPreference::~CMlPreference() { CMlBase::ReleasePreference(this); }

namespace {

// A list that grew past this many entries is let go rather than kept for the
// next load: the defaults have at most a dozen, and a conversion adds a few
// colours or fonts at most, so a larger room would only hold memory.
constexpr std::size_t kKeptListRoom = 64;

// What every load of this thread shares: the defaults of each kind of
// target, loaded on first use, and the lists that the last reader gave back,
// as it left them.
struct LoadedDefaults {
  std::array<std::unique_ptr<CMlPreference>, CMlPreference::kDefaultsKindCount> byKind;
  CMlPreference room;
};

// Bit for bit: a negative zero is written otherwise than a zero.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Whether two texts hold the same bytes. The names of the lists are a few
// bytes long, and every load compares a dozen of them: up to sixteen bytes
// are compared as two words that overlap, without a library call for each.
bool SameText(const std::string& a, const std::string& b) {
  const std::size_t size = a.size();
  if (size != b.size()) return false;
  constexpr std::size_t kWord = sizeof(std::uint64_t), kHalfWord = sizeof(std::uint32_t);
  if (size > 2 * kWord) return std::memcmp(a.data(), b.data(), size) == 0;
  auto sameEnds = [&](auto word) {
    decltype(word) headA, headB, tailA, tailB;
    std::memcpy(&headA, a.data(), sizeof word);
    std::memcpy(&headB, b.data(), sizeof word);
    std::memcpy(&tailA, a.data() + size - sizeof word, sizeof word);
    std::memcpy(&tailB, b.data() + size - sizeof word, sizeof word);
    return ((headA ^ headB) | (tailA ^ tailB)) == 0;
  };
  if (size >= kWord) return sameEnds(std::uint64_t{});
  if (size >= kHalfWord) return sameEnds(std::uint32_t{});
  for (std::size_t i = 0; i < size; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Lists of records of numbers alone, compared bit for bit in one piece:
// such records have no padding whose bytes could differ.
template <typename Record>
bool SameLeadingBytes(const std::vector<Record>& list, const std::vector<Record>& lead) {
  static_assert(std::is_trivially_copyable_v<Record>);
  return list.size() >= lead.size() &&
         (lead.empty() || std::memcmp(list.data(), lead.data(), lead.size() * sizeof(Record)) == 0);
}

// Whether a list starts with the records of `lead`, bit for bit (as they are
// written); records after them are not looked at.
template <typename Record>
bool SameLeadingRecords(const std::vector<Record>& list, const std::vector<Record>& lead) {
  static_assert(std::has_unique_object_representations_v<Record>);
  return SameLeadingBytes(list, lead);
}
bool SameLeadingRecords(const std::vector<st_rootshape>& list, const std::vector<st_rootshape>& lead) {
  static_assert(sizeof(st_rootshape) == sizeof(st_rootshape::values), "no padding to compare");
  return SameLeadingBytes(list, lead);
}
bool SameLeadingRecords(const std::vector<st_fontsize>& list, const std::vector<st_fontsize>& lead) {
  static_assert(sizeof(st_fontsize) == 2 * sizeof(std::int32_t) + sizeof(double), "no padding to compare");
  return SameLeadingBytes(list, lead);
}
// The records of `lead` against the first as many of `list`, by `same`.
template <typename Record, typename Same>
bool LeadingRecordsAre(const std::vector<Record>& list, const std::vector<Record>& lead, Same same) {
  return list.size() >= lead.size() && std::equal(lead.begin(), lead.end(), list.begin(), same);
}
bool SameLeadingRecords(const std::vector<st_stylesetname>& list, const std::vector<st_stylesetname>& lead) {
  return LeadingRecordsAre(list, lead,
                           [](const st_stylesetname& x, const st_stylesetname& y) { return SameText(x.name, y.name); });
}
bool SameLeadingRecords(const std::vector<st_style>& list, const std::vector<st_style>& lead) {
  return LeadingRecordsAre(list, lead, [](const st_style& x, const st_style& y) {
    return x.number == y.number && x.face == y.face && SameText(x.fontName, y.fontName);
  });
}
template <typename Record>
bool SameLeadingNumberedNames(const std::vector<Record>& list, const std::vector<Record>& lead) {
  return LeadingRecordsAre(
      list, lead, [](const Record& x, const Record& y) { return x.number == y.number && SameText(x.name, y.name); });
}
bool SameLeadingRecords(const std::vector<st_qxfont>& list, const std::vector<st_qxfont>& lead) {
  return SameLeadingNumberedNames(list, lead);
}
bool SameLeadingRecords(const std::vector<st_fontname>& list, const std::vector<st_fontname>& lead) {
  return SameLeadingNumberedNames(list, lead);
}
bool SameLeadingRecords(const std::vector<st_color>& list, const std::vector<st_color>& lead) {
  return LeadingRecordsAre(list, lead, [](const st_color& x, const st_color& y) {
    return x.number == y.number && SameText(x.name, y.name) && SameBits(x.red, y.red) && SameBits(x.green, y.green) &&
           SameBits(x.blue, y.blue) && SameBits(x.fourth, y.fourth);
  });
}

// Whether two lists hold the same records, bit for bit (as they are written).
template <typename Record>
bool SameRecords(const std::vector<Record>& a, const std::vector<Record>& b) {
  return a.size() == b.size() && SameLeadingRecords(a, b);
}

// Calls visit(list of one, the same list of other) for every list.
template <class One, class Other, class Visit>
void ForEachList(One& one, Other& other, Visit visit) {
  visit(one.m_styleSetNames, other.m_styleSetNames);
  visit(one.m_styles, other.m_styles);
  visit(one.m_sizes, other.m_sizes);
  visit(one.m_spacings, other.m_spacings);
  visit(one.m_gapRules, other.m_gapRules);
  visit(one.m_rootShapes, other.m_rootShapes);
  visit(one.m_programFonts, other.m_programFonts);
  visit(one.m_fontNames, other.m_fontNames);
  visit(one.m_leftArrowShapes, other.m_leftArrowShapes);
  visit(one.m_rightArrowShapes, other.m_rightArrowShapes);
  visit(one.m_colors, other.m_colors);
  visit(one.m_backgroundColors, other.m_backgroundColors);
  visit(one.m_sumSymbols, other.m_sumSymbols);
  visit(one.m_integralSymbols, other.m_integralSymbols);
  visit(one.m_showBaselines, other.m_showBaselines);
}

LoadedDefaults& ThreadDefaults() {
  thread_local LoadedDefaults defaults;
  return defaults;
}

}  // namespace

CMlPreference::DefaultsKind CMlPreference::DefaultsKindOf(std::int16_t platform, std::int32_t version) {
  if (platform != 0) return DefaultsKind::kMac;
  return version <= qxf::kWindowsOldDefaultsUpTo ? DefaultsKind::kOldWindows : DefaultsKind::kWindows;
}

CMlPreference::CMlPreference(const CMlPreference& other)
    : m_lists(other.m_lists ? std::make_unique<CMlPreferenceLists>(*other.m_lists) : nullptr),
      m_defaultsLead(other.m_defaultsLead),
      m_iLatexBaseSize(other.m_iLatexBaseSize) {}

CMlPreference& CMlPreference::operator=(const CMlPreference& other) {
  if (this != &other) *this = CMlPreference(other);
  return *this;
}

const CMlPreferenceLists& CMlPreference::Lists() const {
  static const CMlPreferenceLists kNoLists;
  return m_lists ? *m_lists : kNoLists;
}

CMlPreferenceLists& CMlPreference::Own() {
  if (!m_lists) m_lists = std::make_unique<CMlPreferenceLists>();
  return *m_lists;
}

bool CMlPreference::ListsEmpty() const {
  if (!m_lists) return true;
  bool empty = true;
  ForEachList(*m_lists, *m_lists, [&](const auto& list, const auto&) { empty &= list.empty(); });
  return empty;
}

bool CMlPreference::IsFresh() const { return m_iLatexBaseSize == kLatexBaseSizeUnset && ListsEmpty(); }

CMlPreferenceLists& CMlPreference::EditLists() {
  m_defaultsLead = {};
  return Own();
}

void CMlPreference::LoadPreference(std::int16_t platform, std::int32_t version) {
  if (!ListsEmpty()) {
    // The lists keep leading with whatever they led with.
    AppendDefaults(platform, version);
    return;
  }
  // Every conversion loads the same few lists: they are copied from this
  // thread's defaults of the kind, into the lists the reader before gave back.
  const DefaultsKind kind = DefaultsKindOf(platform, version);
  LoadedDefaults& kept = ThreadDefaults();
  std::unique_ptr<CMlPreference>& defaults = kept.byKind[static_cast<std::size_t>(kind)];
  if (!defaults) {
    defaults = std::make_unique<CMlPreference>();
    defaults->AppendDefaults(platform, version);
  }
  const bool roomLeadsWithDefaults = kept.room.m_defaultsLead.Of(kind);
  m_lists.swap(kept.room.m_lists);
  kept.room.m_defaultsLead = {};
  CMlPreferenceLists& lists = Own();
  m_defaultsLead.held = true;
  m_defaultsLead.kind = kind;
  // The lists given back mostly hold the defaults still, some with entries
  // the reader added after them (every LaTeX read adds its phantom colour).
  // Lists known to lead with the defaults untouched are cut back to them
  // without a look at their records (a list let go for its size comes back
  // empty, and is copied).
  if (roomLeadsWithDefaults) {
    ForEachList(lists, defaults->Lists(), [](auto& mine, const auto& loaded) {
      assert(mine.empty() || SameLeadingRecords(mine, loaded));
      if (mine.size() > loaded.size())
        mine.erase(mine.begin() + static_cast<std::ptrdiff_t>(loaded.size()), mine.end());
      else if (mine.size() < loaded.size())
        mine = loaded;
    });
    return;
  }
  // Others are cut back where they lead with the defaults still, and only a
  // list that differs from them in any bit is copied.
  ForEachList(lists, defaults->Lists(), [](auto& mine, const auto& loaded) {
    if (SameLeadingRecords(mine, loaded))
      mine.erase(mine.begin() + static_cast<std::ptrdiff_t>(loaded.size()), mine.end());
    else
      mine = loaded;
  });
}

void CMlPreference::GiveRoomBack() {
  // A reader that filled no list (one that only counted formulas) has
  // nothing worth keeping: the lists kept before stay for the next load.
  if (!m_lists) return;
  ForEachList(*m_lists, *m_lists, [](auto& mine, const auto&) {
    if (mine.capacity() > kKeptListRoom) std::remove_reference_t<decltype(mine)>().swap(mine);
  });
  CMlPreference& kept = ThreadDefaults().room;
  kept.m_lists = std::move(m_lists);
  kept.m_defaultsLead = std::move(m_defaultsLead);
}

void CMlPreference::AppendDefaults(std::int16_t platform, std::int32_t version) {
  const DefaultsKind kind = DefaultsKindOf(platform, version);
  const bool mac = kind == DefaultsKind::kMac;
  const bool oldWindows = kind == DefaultsKind::kOldWindows;
  CMlPreferenceLists& lists = Own();
  if (mac)
    lists.m_styleSetNames.push_back({"Default Setting"});
  else if (!oldWindows)
    lists.m_styleSetNames.push_back({"User Setting"});

  const int styleCount = oldWindows ? kOldWindowsStyleCount : int(std::size(kStyleDefaults));
  // Every conversion loads these lists: each made at its full length at once.
  lists.m_styles.reserve(lists.m_styles.size() + std::size_t(styleCount));
  lists.m_sizes.reserve(lists.m_sizes.size() + (oldWindows ? std::size(kOldWindowsSizes) : std::size(kSizes)));
  if (!oldWindows) lists.m_gapRules.reserve(lists.m_gapRules.size() + std::size_t(kGapRuleRows));
  for (int i = 0; i < styleCount; ++i)
    lists.m_styles.push_back({kStyleDefaults[i].number, kStyleDefaults[i].font, kStyleDefaults[i].face});

  int number = 0;
  if (oldWindows) {
    for (const SizeDefault& size : kOldWindowsSizes) lists.m_sizes.push_back({number++, size.unit, size.value});
  } else {
    for (const SizeDefault& size : kSizes) lists.m_sizes.push_back({number++, size.unit, size.value});
    for (int row = 0; row < kGapRuleRows; ++row) {
      st_gaprule rule;
      rule.values[0] = row;
      lists.m_gapRules.push_back(rule);
    }
  }
  lists.m_rootShapes.push_back(mac ? kMacRootShape : kWindowsRootShape);
  if (!oldWindows) {
    lists.m_leftArrowShapes.push_back({});
    lists.m_rightArrowShapes.push_back({});
  }
  lists.m_colors.push_back(DefaultColor());
  lists.m_backgroundColors.push_back(0);
  if (!oldWindows) {
    lists.m_sumSymbols.push_back(kDefaultSumSymbol);
    lists.m_integralSymbols.push_back(kDefaultIntegralSymbol);
    lists.m_showBaselines.push_back(0);
  }
}

void CMlPreference::SetStyle(st_style record) {
  record.fontName = Bounded(std::move(record.fontName), st_style::kNameCapacity);
  Own().m_styles.push_back(std::move(record));
}
void CMlPreference::SetFontSize(st_fontsize record) { Own().m_sizes.push_back(record); }
void CMlPreference::SetSpacing(st_spacing record) { Own().m_spacings.push_back(record); }
void CMlPreference::SetQXFonts(st_qxfont record) {
  record.name = Bounded(std::move(record.name), st_qxfont::kNameCapacity);
  Own().m_programFonts.push_back(std::move(record));
}
void CMlPreference::SetFontName(st_fontname record) {
  record.name = Bounded(std::move(record.name), st_fontname::kNameCapacity);
  Own().m_fontNames.push_back(std::move(record));
}
void CMlPreference::SetColor(st_color record) {
  record.name = Bounded(std::move(record.name), st_color::kNameCapacity);
  Own().m_colors.push_back(std::move(record));
}

bool CMlPreference::GetFontSize(int number, st_fontsize& record) const {
  return FindNumbered(Lists().m_sizes, number, record);
}

bool CMlPreference::GetFontSize(int number, double& value, std::string& unit) const {
  st_fontsize record;
  if (!GetFontSize(number, record)) {
    SetError(kMlErrorIllegalQxf, "CMlPreference::GetFontSize");
    return false;
  }
  value = record.value;
  // clang-format off
  switch (record.unit) {
    case kSizeUnitPercent: unit = "%"; return true;
    case kSizeUnitPoints: unit = "pt"; return true;
    case kSizeUnitQ: unit = "q"; return true;
    case kSizeUnitMillimetres: unit = "mm"; return true;
    case kSizeUnitInches: unit = "inch"; return true;
    case kSizeUnitPicas: unit = "pc"; return true;
    default: unit = "pt"; return false;
  }
  // clang-format on
}

bool CMlPreference::GetStyle(int number, st_style& record) const {
  return FindNumbered(Lists().m_styles, number, record);
}

const st_style* CMlPreference::FindStyle(int number) const { return NumberedIn(Lists().m_styles, number); }

bool CMlPreference::GetColor(int number, std::uint32_t& rgb, std::int16_t platform) const {
  st_color color = DefaultColor();
  FindNumbered(Lists().m_colors, number, color);
  const double scale = platform == 0 ? 255.0 : 255.0 / kMacColorScale;
  auto byte = [&](double component) { return std::uint32_t(ClampedComponent(component * scale, 255)); };
  rgb = (byte(color.red) << 16) | (byte(color.green) << 8) | byte(color.blue);
  return true;
}

int CMlPreference::GetColorIndex(std::uint32_t rgb, bool add, std::int16_t platform) {
  const double factor = platform == 0 ? 1.0 : kMacColorScale;
  const double red = ((rgb >> 16) & 0xFF) / 255.0 * factor;
  const double green = ((rgb >> 8) & 0xFF) / 255.0 * factor;
  const double blue = (rgb & 0xFF) / 255.0 * factor;
  for (const st_color& entry : Lists().m_colors)
    if (entry.red == red && entry.green == green && entry.blue == blue) return entry.number;
  if (!add) return -1;

  const int number = FirstFreeNumber(Lists().m_colors, kFirstAddedColor);
  // Made in its place in the list, as the phantom colour of every LaTeX read is.
  st_color& color = Own().m_colors.emplace_back();
  color.number = number;
  color.name = AddedColourName(number);
  color.red = red;
  color.green = green;
  color.blue = blue;
  color.fourth = 1.0;
  return number;
}

int CMlPreference::GetFontNameIndex(const std::string& name, bool add) {
  for (const st_fontname& entry : Lists().m_fontNames)
    if (SameText(entry.name, name)) return entry.number;
  if (!add) return -1;
  const int number = FirstFreeNumber(Lists().m_fontNames, 0);
  SetFontName({number, name});
  return number;
}

namespace {

// The lists the setting block is written from and the block written last
// from them. A run of conversions writes the same block for nearly every
// equation, so each thread writes it again only when a list differs.
struct KeptSettingText {
  bool valid = false;
  std::int16_t platform = 0;
  std::vector<st_stylesetname> styleSetNames;
  std::vector<st_color> colors;
  std::vector<std::int32_t> backgroundColors, sumSymbols, integralSymbols, showBaselines;
  std::string text;
};

}  // namespace

std::string CMlPreference::GenerateQxf(const st_import_param& param) const {
  thread_local KeptSettingText kept;
  if (kept.valid && kept.platform == param.platform && SameRecords(kept.colors, Lists().m_colors) &&
      kept.backgroundColors == Lists().m_backgroundColors && kept.sumSymbols == Lists().m_sumSymbols &&
      kept.integralSymbols == Lists().m_integralSymbols && kept.showBaselines == Lists().m_showBaselines &&
      SameRecords(kept.styleSetNames, Lists().m_styleSetNames))
    return kept.text;
  std::string text = SettingText(param);
  kept.valid = false;
  kept.platform = param.platform;
  kept.styleSetNames = Lists().m_styleSetNames;
  kept.colors = Lists().m_colors;
  kept.backgroundColors = Lists().m_backgroundColors;
  kept.sumSymbols = Lists().m_sumSymbols;
  kept.integralSymbols = Lists().m_integralSymbols;
  kept.showBaselines = Lists().m_showBaselines;
  kept.text = text;
  kept.valid = true;
  return text;
}

std::string CMlPreference::SettingText(const st_import_param& param) const {
  CMlLineString lines(kQxfLineEnd);
  lines.AddLine("\\SETTING");
  lines.AddLine("{");
  for (const st_stylesetname& name : Lists().m_styleSetNames) lines.AddItemLine("\\SSNAME", name.name);
  for (const st_color& color : Lists().m_colors) {
    // Components are written in the target's scale; values beyond it are cut.
    const double scaleMax = param.platform == 0 ? 1.0 : kMacColorScale;
    lines.AddItemLine("\\CLR", std::to_string(color.number) + "," + color.name + ",1,1," +
                                   std::to_string(ClampedComponent(color.red, scaleMax)) + "," +
                                   std::to_string(ClampedComponent(color.green, scaleMax)) + "," +
                                   std::to_string(ClampedComponent(color.blue, scaleMax)) + ",0," +
                                   FormatFixed(color.fourth, 1));
  }
  for (int value : Lists().m_backgroundColors) lines.AddItemLine("\\BKCLR", std::to_string(value));
  for (int value : Lists().m_sumSymbols) lines.AddItemLine("\\SUM", std::to_string(value));
  for (int value : Lists().m_integralSymbols) lines.AddItemLine("\\INT", std::to_string(value));
  for (int value : Lists().m_showBaselines) lines.AddItemLine("\\SHOWBASE", std::to_string(value));
  lines.AddLine("}");
  return lines.GetString();
}

void CMlPreference::ChangeTextStyleFontName(std::int16_t, std::int32_t) {
  static const std::string kTextFont = "Times New Roman";
  if (!m_lists) return;
  for (st_style& style : m_lists->m_styles) {
    if (style.number != 7 && style.number != 17 && style.number != 27) continue;
    // A name already the text font (as the defaults' is) changes nothing.
    if (SameText(style.fontName, kTextFont)) continue;
    m_defaultsLead = {};
    style.fontName = kTextFont;
  }
}
