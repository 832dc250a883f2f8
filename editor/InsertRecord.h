#pragma once
// What a builder inserted, for the action that runs it to undo and redo.
#include <cstdint>

class CEq;
class CAction_BlockDelete;

// What a builder recorded (do_info_t::kind).
// clang-format off
enum InsertKind : std::int32_t {
  kInsertNothing = 0,
  kInsertTemplate = 1,
  kInsertNode = 2,       // symbol, space, alignment mark, strut
  kInsertCharacter = 3,  // single-byte or two-byte
  kInsertAccent = 5,     // an accent attached to a character
  kInsertAccentRemoval = 6,  // every accent taken off a character
};
// clang-format on

// The six accent links of a character, kept while its accents are off it.
struct SavedAccents {
  CEq* left = nullptr;
  CEq* right = nullptr;
  CEq* upper = nullptr;
  CEq* lower = nullptr;
  CEq* through = nullptr;
  CEq* all = nullptr;
};

struct do_info_t {
  std::int32_t kind = kInsertNothing;
  // The deletion that removed the replaced selection, already done; owned by
  // the action that runs the builder. Null when nothing was replaced.
  CAction_BlockDelete* ref = nullptr;
  CEq* node = nullptr;  // the inserted node (the template node for a template)
  // Set when an item inserted a run of siblings ending at `node`: the run's first node.
  CEq* first = nullptr;
  CEq* base = nullptr;         // the character that carries an attached accent
  SavedAccents saved_accents;  // what an accent removal took off `base`
};

// Takes every accent off a character without freeing any (the links are
// returned), puts them back, and frees accents that are off for good.
SavedAccents ed_detach_accents(CEq* character);
void ed_reattach_accents(CEq* character, const SavedAccents& accents);
void ed_free_accents(const SavedAccents& accents);

// How a builder places a template: the size of the template node and of each
// of its children, where the caret and a kept selection go, and which
// children the Option key makes bold.
enum class SlotSize : std::uint8_t { Current, Script, Symbol };
enum class ScriptDefaults : std::uint8_t { None, Subscript, Superscript };

constexpr int kMaxProfileSlots = 4;
// The target slot that follows the caret-movement preference: the second box
// when the caret enters fractions at their denominator, else the first.
constexpr int kTargetByCursorMove = -1;

struct TemplateProfile {
  SlotSize templateSize = SlotSize::Current;
  int slotCount = 0;
  SlotSize slots[kMaxProfileSlots] = {};
  int target = 0;
  unsigned boldSlots = 0;  // bit i: slot i
  ScriptDefaults script = ScriptDefaults::None;
};
