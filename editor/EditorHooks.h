#pragma once
// What the editor asks of the window around it and of the clock. The editor
// runs headless: a document window installs its own hooks, tests install
// recorders, and without hooks the editor simply shows nothing.
#include <cstdint>

// The feedback a window and its toolbar give about one editor's history.
class EditorWindowHooks {
 public:
  virtual ~EditorWindowHooks() = default;
  // The toolbar's undo and redo counters.
  virtual void SetUndoRedoValue(unsigned undo, unsigned redo) = 0;
  // The window's modified mark.
  virtual void SetDirty() = 0;
};

// The system's tick count (sixtieths of a second) and caret blink time.
class EditorClock {
 public:
  virtual ~EditorClock() = default;
  virtual std::uint32_t TickCount() = 0;
  virtual std::uint32_t CaretTime() = 0;
};

// The clock in use; never null.
EditorClock& ed_clock();
// Installs a clock (null restores the system one); returns the previous one.
EditorClock* ed_set_clock(EditorClock* clock);

// The keyboard script of the input method: two-byte scripts send a character
// as a lead byte and a trail byte.
// clang-format off
enum KeyboardScript : int {
  kScriptRoman = 0,
  kScriptJapanese = 1,
  kScriptTradChinese = 2,
  kScriptKorean = 3,
  kScriptSimpChinese = 25,
};
// clang-format on
int ed_keyboard_script();
void ed_set_keyboard_script(int script);
bool ed_is_two_byte_script(int script);
