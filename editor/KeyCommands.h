#pragma once
// What keys and hot keys run: the editor's user operations. The editor sends
// them to itself; tests put a recorder in its place to see which operation
// each key reaches.
#include "editor/CAction.h"

class CEqEdit;

class KeyCommands {
 public:
  virtual ~KeyCommands() = default;
  // Palette items by group and item of the handler table.
  virtual unsigned char ETemplate(short group, short item) = 0;
  virtual unsigned char ESymbol(short group, short item) = 0;
  virtual unsigned char EUser(long index) = 0;
  virtual unsigned char EMacro(long index) = 0;
  // One of the movement commands, named by its action kind (Top to BackTab).
  virtual unsigned char EMove(ACTION_TYPE kind) = 0;
  virtual unsigned char EChar(unsigned char c) = 0;
  virtual unsigned char EReturn() = 0;
  virtual unsigned char EDel() = 0;
  virtual unsigned char EBackDelete() = 0;
  // Paste; `asTeX` converts the selected text as TeX.
  virtual unsigned char EPaste(bool asTeX) = 0;
  // A command of the front window (raising or lowering the view rate).
  virtual void WindowCommand(long command) = 0;
};

// The front window's view-rate commands.
inline constexpr long kCommandViewRateDown = 10208;
inline constexpr long kCommandViewRateUp = 10209;

// The editor's own operations.
class EditorKeyCommands : public KeyCommands {
 public:
  explicit EditorKeyCommands(CEqEdit* editor) : m_Editor(editor) {}
  unsigned char ETemplate(short group, short item) override;
  unsigned char ESymbol(short group, short item) override;
  unsigned char EUser(long index) override;
  unsigned char EMacro(long index) override;
  unsigned char EMove(ACTION_TYPE kind) override;
  unsigned char EChar(unsigned char c) override;
  unsigned char EReturn() override;
  unsigned char EDel() override;
  unsigned char EBackDelete() override;
  unsigned char EPaste(bool asTeX) override;
  void WindowCommand(long command) override;

 private:
  CEqEdit* m_Editor;
};

// Whether Shift was down with the last shortcut prefix (Command-T, -K or -G).
extern unsigned char gShiftShortcutKey;
