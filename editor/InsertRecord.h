#pragma once
// What a builder inserted, for the action that runs it to undo and redo.
#include <cstdint>

class CEq;
class CAction_BlockDelete;

// What a builder recorded (do_info_t::kind).
enum InsertKind : std::int32_t {
  kInsertNothing = 0,
  kInsertTemplate = 1,
  kInsertNode = 2,       // symbol, space, alignment mark, strut
  kInsertCharacter = 3,  // single-byte or two-byte
  kInsertAccent = 5,     // an accent attached to a character
};

struct do_info_t {
  std::int32_t kind = kInsertNothing;
  // The deletion that removed the replaced selection, already done; owned by
  // the action that runs the builder. Null when nothing was replaced.
  CAction_BlockDelete* ref = nullptr;
  CEq* node = nullptr;  // the inserted node (the template node for a template)
  CEq* base = nullptr;  // the character that carries an attached accent
};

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
