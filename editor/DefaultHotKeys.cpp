// The built-in shortcuts: Command with a key inserts a template at once;
// Command-T, Command-K and Command-G are prefixes after which the next key
// picks a template, a symbol or space, or a Greek letter.
#include "editor/CEqEdit.h"
#include "editor/PaletteGroups.h"
#include "foundation/UtilEvents.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace {

// Prefix states of m_HotKeyState.
constexpr std::int32_t kNoPrefix = 0;
constexpr std::int32_t kTemplatePrefix = 1;  // after Command-T
constexpr std::int32_t kSymbolPrefix = 2;    // after Command-K
constexpr std::int32_t kGreekPrefix = 3;     // after Command-G

constexpr unsigned char kTabCharacter = 9;

struct PaletteRef {
  short group = -1;
  short item = 0;
  bool Valid() const { return group >= 0; }
};

// Which Shift makes a row's key shifted: Shift now or with the prefix, only
// now (a character that needs Shift to be typed), or only with the prefix.
enum class ShiftRule { kNowOrPrefix, kNowOnly, kPrefixOnly };

struct ShortcutRow {
  const char* keys;  // the characters of the row; letters are given in upper case
  PaletteRef plain;
  PaletteRef shifted;
  PaletteRef capsLock;  // invalid: Caps Lock plays no part
  ShiftRule shift = ShiftRule::kNowOrPrefix;
  bool shiftBeforeCaps = false;
};

constexpr PaletteRef None{};
PaletteRef Fence(short i) { return {kGroupFence, i}; }
PaletteRef Fraction(short i) { return {kGroupFraction, i}; }
PaletteRef Script(short i) { return {kGroupScript, i}; }
PaletteRef Accents(short i) { return {kGroupAccents, i}; }
PaletteRef Negate(short i) { return {kGroupNegate, i}; }
PaletteRef Sqrt(short i) { return {kGroupSqrt, i}; }
PaletteRef Integral(short i) { return {kGroupIntegral, i}; }
PaletteRef Summation(short i) { return {kGroupSummation, i}; }
PaletteRef LargeOp(short i) { return {kGroupLargeOp, i}; }
PaletteRef Limits(short i) { return {kGroupLimits, i}; }
PaletteRef Bar(short i) { return {kGroupBar, i}; }
PaletteRef Vector(short i) { return {kGroupVector, i}; }
PaletteRef Matrix(short i) { return {kGroupMatrix, i}; }
PaletteRef Box(short i) { return {kGroupBox, i}; }
PaletteRef Space(short i) { return {kGroupSpace, i}; }
PaletteRef Align(short i) { return {kGroupAlign, i}; }
PaletteRef Arrow(short i) { return {kGroupArrow, i}; }
PaletteRef Cup(short i) { return {kGroupCup, i}; }
PaletteRef Leq(short i) { return {kGroupLeq, i}; }
PaletteRef Dddot(short i) { return {kGroupDddot, i}; }
PaletteRef Doteqdot(short i) { return {kGroupDoteqdot, i}; }
PaletteRef Div(short i) { return {kGroupDiv, i}; }
PaletteRef Circle(short i) { return {kGroupCircle, i}; }
PaletteRef Etc(short i) { return {kGroupEtc, i}; }

constexpr ShiftRule kNowOnly = ShiftRule::kNowOnly;
constexpr ShiftRule kPrefixOnly = ShiftRule::kPrefixOnly;
constexpr ShiftRule kEither = ShiftRule::kNowOrPrefix;

// Command held, no prefix. Caps Lock is tested before Shift.
const std::vector<ShortcutRow>& CommandRows() {
  // clang-format off
  static const std::vector<ShortcutRow> rows = {
      {"\"'", Accents(6), Accents(7), Accents(8)},
      {"(9", Fence(0), Fence(3), None},
      {")0", Fence(23), Bar(27), None},
      {"-_", Bar(0), Bar(1), Negate(4)},
      {"/?", Negate(2), Negate(3), Negate(0)},
      {"B", Box(0), Box(0), Box(0)},
      {"F", Fraction(0), Fraction(1), Fraction(4)},
      {"H", Script(0), Script(0), Script(0)},
      {"I", Integral(4), Integral(4), Integral(0)},
      {"J", Script(2), Script(2), Script(2)},
      {"L", Script(1), Script(1), Script(1)},
      {"R", Sqrt(0), Sqrt(1), None},
      {"[]{}", Fence(1), Fence(2), None},
      {"\\|", Fence(4), Fence(5), None},
  };
  // clang-format on
  return rows;
}

// After Command-T: templates.
const std::vector<ShortcutRow>& TemplateRows() {
  // clang-format off
  static const std::vector<ShortcutRow> rows = {
      {"\"'", Accents(6), Accents(7), Accents(8)},
      {"(9", Fence(0), Fence(3), None},
      {")0", Fence(23), Bar(27), None, kNowOnly},
      {"-", Bar(0), Bar(1), Negate(4)},
      {"_", Bar(1), Bar(0), Negate(4)},
      {".", Accents(9), Accents(10), Accents(11)},
      {">", Accents(10), Accents(9), Accents(11)},
      {"/?", Negate(2), Negate(3), Negate(0)},
      {"`~", Accents(3), Accents(19), Accents(4)},
      {"A", Vector(0), Vector(1), None},
      {"B", Box(0), Box(9), None},
      {"D", Sqrt(6), Sqrt(7), None},
      {"F", Fraction(0), Fraction(1), Fraction(4)},
      {"H", Script(0), Script(0), None},
      {"J", Script(2), Script(2), None},
      {"L", Script(1), Script(1), None},
      {"I", Integral(4), Integral(2), Integral(0), kEither, true},
      {"M", Matrix(11), Matrix(5), Matrix(2), kEither, true},
      {"N", LargeOp(7), LargeOp(6), LargeOp(5), kEither, true},
      {"P", LargeOp(2), LargeOp(1), LargeOp(0), kEither, true},
      {"R", Sqrt(0), Sqrt(1), None},
      {"S", Summation(2), Summation(1), Summation(0), kEither, true},
      {"U", Limits(1), Limits(0), None},
      {"[]", Fence(1), Fence(2), None, kPrefixOnly},
      {"{}", Fence(2), Fence(1), None, kPrefixOnly},
      {"\\", Fence(4), Fence(5), None, kPrefixOnly},
      {"|", Fence(5), Fence(4), None, kPrefixOnly},
  };
  // clang-format on
  return rows;
}

// After Command-K: symbols and spaces. Caps Lock counts only when not shifted.
const std::vector<ShortcutRow>& SymbolRows() {
  // clang-format off
  static const std::vector<ShortcutRow> rows = {
      {"\"", Dddot(22), Dddot(19), None, kPrefixOnly, true},
      {"'", Dddot(19), Dddot(22), None, kPrefixOnly, true},
      {"+", Doteqdot(7), Doteqdot(24), None, kPrefixOnly, true},
      {"=", Doteqdot(24), Doteqdot(7), None, kPrefixOnly, true},
      {",", Leq(0), Leq(4), Leq(6), kPrefixOnly, true},
      {"<", Leq(4), Leq(0), Leq(6), kPrefixOnly, true},
      {".", Leq(1), Leq(5), Leq(7), kPrefixOnly, true},
      {">", Leq(5), Leq(1), Leq(7), kPrefixOnly, true},
      {"-", Div(4), Div(5), None, kPrefixOnly, true},
      {"_", Div(5), Div(4), None, kPrefixOnly, true},
      {":", Dddot(4), Dddot(3), None, kPrefixOnly, true},
      {";", Dddot(3), Dddot(4), None, kPrefixOnly, true},
      {"[", Dddot(18), Dddot(21), None, kPrefixOnly, true},
      {"{", Dddot(21), Dddot(18), None, kPrefixOnly, true},
      {"]", Dddot(20), Dddot(23), None, kPrefixOnly, true},
      {"}", Dddot(23), Dddot(20), None, kPrefixOnly, true},
      {"\\", Doteqdot(23), Doteqdot(22), None, kPrefixOnly, true},
      {"|", Doteqdot(22), Doteqdot(23), None, kPrefixOnly, true},
      {"A", Arrow(1), Arrow(0), None},
      {"B", Circle(16), Circle(12), None},
      {"C", Cup(0), Cup(1), None},
      {"D", Etc(0), Etc(16), None},
      {"E", Cup(12), Cup(13), None},
      {"I", Etc(2), Etc(33), None},
      {"O", Div(16), Div(17), None},
      {"P", Etc(40), Etc(3), None},
      {"S", Dddot(0), Dddot(1), None},
      {"T", Div(6), Div(7), None},
      {"U", Cup(3), Cup(2), None},
      {"V", Circle(20), Circle(21), None},
      {"0", Space(14), Space(14), None},
      {"1", Space(16), Space(16), None},
      {"2", Space(17), Space(17), None},
      {"3", Space(18), Space(18), None},
      {"4", Space(19), Space(19), None},
      {"5", Space(15), Space(15), None},
      {"6", Space(4), Space(4), None},
      {"7", Space(5), Space(5), None},
      {"8", Space(6), Space(6), None},
      {"9", Space(13), Space(13), None},
  };
  // clang-format on
  return rows;
}

// After Command-G: the Greek item of each Latin letter (J and V are special).
short GreekItemOf(char upper) {
  static const short kItems[26] = {0,  1,  21, 3, 4,  20, 2,  6,  8,  -1, 9,  10, 11,
                                   12, 14, 15, 7, 16, 17, 18, 19, -1, 23, 13, 22, 5};
  return kItems[upper - 'A'];
}

PaletteRef GreekLetter(unsigned char c) {
  if (!std::isalpha(c)) return None;
  if (c == 'j') return {kGroupGreekSmall, 24};
  if (c == 'v') return {kGroupGreekSmall, 27};
  // The capital J and V take their shapes from the small-letter group.
  if (c == 'J') return {kGroupGreekSmall, 28};
  if (c == 'V') return {kGroupGreekSmall, 26};
  const bool capital = std::isupper(c);
  const short item = GreekItemOf(static_cast<char>(std::toupper(c)));
  return {capital ? kGroupGreek : kGroupGreekSmall, item};
}

struct KeyState {
  unsigned char character;
  bool shiftNow;
  bool shiftWithPrefix;
  bool capsLock;
};

PaletteRef Pick(const std::vector<ShortcutRow>& rows, const KeyState& key) {
  const unsigned char lookup = std::isalpha(key.character) ? std::toupper(key.character) : key.character;
  for (const ShortcutRow& row : rows) {
    if (!std::strchr(row.keys, lookup) || lookup == 0) continue;
    bool shifted = key.shiftNow || key.shiftWithPrefix;
    if (row.shift == ShiftRule::kNowOnly) shifted = key.shiftNow;
    if (row.shift == ShiftRule::kPrefixOnly) shifted = key.shiftWithPrefix;
    const bool capsCounts = row.capsLock.Valid() && key.capsLock && !(row.shiftBeforeCaps && shifted);
    if (capsCounts) return row.capsLock;
    return shifted ? row.shifted : row.plain;
  }
  return None;
}

}  // namespace

// The Shift of the last prefix key; it lasts until the key after the prefix.
unsigned char gShiftShortcutKey = 0;

namespace {

void Insert(CEqEdit& ed, PaletteRef ref) {
  if (ref.group < kFirstSymbolGroup)
    ed.ed_key_commands().ETemplate(ref.group, ref.item);
  else
    ed.ed_key_commands().ESymbol(ref.group, ref.item);
}

}  // namespace

bool CEqEdit::do_default_hotkey(const vorne::ui::EventRecord* event) {
  if (!event) return false;
  const short modifiers = static_cast<short>(event->modifiers);
  const auto character = static_cast<unsigned char>(get_char_code(static_cast<long>(event->message)));
  KeyState key{character, is_shift_key(modifiers), gShiftShortcutKey != 0, is_alphaLock_key(modifiers)};

  if (m_HotKeyState == kNoPrefix) {
    if (!is_command_key(modifiers)) return false;
    // clang-format off
    switch (std::toupper(character)) {
      case 'T': m_HotKeyState = kTemplatePrefix; break;
      case 'K': m_HotKeyState = kSymbolPrefix; break;
      case 'G': m_HotKeyState = kGreekPrefix; break;
      default: m_HotKeyState = kNoPrefix; break;
    }
    // clang-format on
    if (m_HotKeyState != kNoPrefix) {
      gShiftShortcutKey = key.shiftNow;
      return true;
    }
    // The prefix's Shift belongs to the prefix only.
    key.shiftWithPrefix = false;
    PaletteRef ref;
    if (character == kTabCharacter) {
      if (!is_option_key(modifiers) || is_control_key(modifiers)) return false;
      ref = key.shiftNow ? Align(1) : Align(0);
    } else {
      ref = Pick(CommandRows(), key);
    }
    if (!ref.Valid()) return false;
    Insert(*this, ref);
    return true;
  }

  const std::int32_t state = m_HotKeyState;
  m_HotKeyState = kNoPrefix;
  gShiftShortcutKey = 0;
  PaletteRef ref;
  if (state == kTemplatePrefix) ref = Pick(TemplateRows(), key);
  if (state == kSymbolPrefix) ref = Pick(SymbolRows(), key);
  if (state == kGreekPrefix) ref = GreekLetter(character);
  if (!ref.Valid()) return false;
  Insert(*this, ref);
  return true;
}
