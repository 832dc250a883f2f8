#pragma once
// The hot-key lists: one row per math clip or user-toolbar item, its picture
// and its keyboard shortcut. The user selects a row and types a combination;
// a combination bound anywhere already is refused with a note.
//
// The lists edit copies of the two shortcut stores (HotKeyEdits) so that the
// dialog that holds them can put the copies back on OK and drop them on
// Cancel; conflicts are checked against the copies.
#include "app/widgets/CLDEF.h"
#include "editor/HotKeys.h"

#include <string>

namespace vorne::widgets {

inline constexpr ui::ClassIDT kClassHotKeyListBox = FourCharCodeFromText("HOTL");
inline constexpr ui::ClassIDT kClassMacroHotKeyListBox = FourCharCodeFromText("hotm");
inline constexpr ui::ClassIDT kClassButtonHotKeyListBox = FourCharCodeFromText("hotb");

// The note shown for a combination that is taken (string list 201, item 14).
inline constexpr unsigned short kHotKeyInUseList = 201;
inline constexpr unsigned short kHotKeyInUseItem = 14;

// Copies of the editor's two shortcut stores, as a dialog edits them.
struct HotKeyEdits {
  CHotKey buttons;
  MacroHotKey macros;

  // Copies of the live stores.
  static HotKeyEdits FromEditor();
  // Puts the copies into the live stores.
  void PutIntoEditor() const;
};

// Where a combination is bound: a menu or built-in key, or a copy's entry.
bool HotKeyIsTaken(const HOTKEY& key, const HotKeyEdits& edits);

// Draws one shortcut as the menus write it ("Ctrl+Shift+K"), its modifier
// icons in the order Command, Option, Shift, Control, with its left end,
// centre or right end at h (align 0, 1, 2) on the baseline v. Returns the
// width; 0 and nothing drawn for no record or a record without modifiers.
short draw_hotkey(Canvas& port, short h, short v, short align, const HOTKEY* key);
// The shortcut's text as the menus write it; empty without modifiers.
std::string HotKeyText(const HOTKEY& key);
// The width draw_hotkey would draw.
short HotKeyWidth(const Canvas& port, const HOTKEY* key);

class CHotKey_ListBox : public CLDEF {
 public:
  explicit CHotKey_ListBox(const ui::PaneDescription& description);

  // Shows a store's rows (single selection, one row per picture); false for
  // no store.
  bool set_hotkey(MacroHotKey* store);
  bool set_hotkey(CHotKey* store);
  // Shows the matching copy of `edits` and checks typed shortcuts against both.
  virtual void AttachEdits(HotKeyEdits& edits) { m_Edits = &edits; }

  // The plain list takes no keys and draws no rows; the two lists below do.
  bool HandleKeyPress(const ui::KeyPress& key) override { return LCommander::HandleKeyPress(key); }

 protected:
  // Typing a shortcut into the anchor row.
  bool TypeShortcut(const ui::KeyPress& key);
  // A row: its shortcut on the right, its picture left of it, a separator
  // below; highlighted when selected.
  void DrawRow(Canvas& port, short message, bool selected, const Rect& cellRect, Cell cell);
  const HOTKEY* RowKey(long row) const;
  bool SetRowKey(long row, const HOTKEY& key);
  long StoreRows() const;
  const std::string* RowPicture(long row) const;
  // Math clips sit a little further in from the left than toolbar icons.
  virtual short PictureInset() const { return 0; }
  virtual bool RedrawsPictureOnHighlight() const { return false; }

  MacroHotKey* m_MacroStore = nullptr;
  CHotKey* m_ButtonStore = nullptr;
  HotKeyEdits* m_Edits = nullptr;
  bool m_FramePictures = false;

 private:
  Rect PictureRect(const Canvas& port, const Rect& cellRect, long row) const;
  void DrawShortcut(Canvas& port, const Rect& cellRect, long row) const;
  void SetRows(long rows);
};

class CMacroHotKeyListBox : public CHotKey_ListBox {
 public:
  explicit CMacroHotKeyListBox(const ui::PaneDescription& description);
  ~CMacroHotKeyListBox() override;
  void AttachEdits(HotKeyEdits& edits) override;
  bool HandleKeyPress(const ui::KeyPress& key) override { return TypeShortcut(key); }

 protected:
  void ldef(Canvas& port, short message, bool selected, const Rect& cellRect, Cell cell) override {
    DrawRow(port, message, selected, cellRect, cell);
  }
  short PictureInset() const override { return 4; }
  bool RedrawsPictureOnHighlight() const override { return false; }
};

class CButtonHotKeyListBox : public CHotKey_ListBox {
 public:
  explicit CButtonHotKeyListBox(const ui::PaneDescription& description);
  ~CButtonHotKeyListBox() override;
  void AttachEdits(HotKeyEdits& edits) override;
  bool HandleKeyPress(const ui::KeyPress& key) override { return TypeShortcut(key); }

 protected:
  void ldef(Canvas& port, short message, bool selected, const Rect& cellRect, Cell cell) override {
    DrawRow(port, message, selected, cellRect, cell);
  }
  short PictureInset() const override { return 2; }
  // Toolbar icons never show inverted.
  bool RedrawsPictureOnHighlight() const override { return true; }
};

}  // namespace vorne::widgets
