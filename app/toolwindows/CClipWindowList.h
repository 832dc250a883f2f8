#pragma once
// The grid of math clips in the math-clip window: one cell per clip (its
// picture in a frame, its name cut to fit, its shortcut), one selected clip
// shown in the window's name and shortcut fields, double clicks and
// selection changes told to the window. A clip is dragged out to an equation,
// onto the delete button, into another program or away (let go outside the
// window where nothing takes it, which deletes it); a selection dragged out of
// an equation of this program and dropped on the grid becomes a clip.
#include "app/widgets/CCaption.h"
#include "app/widgets/CLDEF.h"
#include "platform/ui/Drag.h"
#include "platform/ui/EditText.h"

#include <memory>
#include <optional>
#include <string>

class CEqEdit;

namespace vorne::toolwindows {

inline constexpr ui::ClassIDT kClassClipWindowList = FourCharCodeFromText("NumT");

// What the list tells the math-clip window.
inline constexpr ui::MessageT kMsgClipSelectionEmpty = 68000;
inline constexpr ui::MessageT kMsgClipSelected = 68001;
inline constexpr ui::MessageT kMsgClipAddedByDrop = 68002;
inline constexpr ui::MessageT kMsgClipDoubleClick = FourCharCodeFromText("dbLC");
// Delete or Backspace on the grid: the selected clip goes, as by the delete button.
inline constexpr ui::MessageT kMsgClipDeleteKey = FourCharCodeFromText("delK");
// The selected clip was dragged out and let go outside the window where
// nothing took it: it goes, as by the delete button.
inline constexpr ui::MessageT kMsgClipDraggedAway = FourCharCodeFromText("drgA");

// Texts of the window: the empty shortcut field (list 300) and the unit of
// the count (list 200), one clip or none, then several.
inline constexpr std::int16_t kNoHotKeyList = 300;
inline constexpr std::int16_t kNoHotKeyText = 1;
inline constexpr std::int16_t kClipCountList = 200;
inline constexpr std::int16_t kClipCountOne = 5;
inline constexpr std::int16_t kClipCountMany = 6;

// Every cell is this large; the window's width snaps to whole cells.
inline constexpr short kClipCellWidth = 110;
inline constexpr short kClipCellHeight = 100;

// A name fitted into a width: the characters that fit, then "..." when some did not.
struct FittedName {
  std::string text;
  short width = 0;  // the measured width the caller centres with
};

// Adds a clip of the editor's selection, named after the window `titled`
// (the front document); false when there is no selection to add.
bool AddClipFromSelection(CEqEdit& editor, const ui::LPane* titled);

class CClipWindowList : public widgets::CLDEF, public ui::LDropArea, public widgets::MathClipList {
 public:
  explicit CClipWindowList(const ui::PaneDescription& description);

  // The window's name and shortcut fields; clip 1 is shown in them.
  void SetNameAndShortcutField(ui::LEditText* nameField, ui::LEditText* hotKeyField);
  // Shows clip n (from 1) in the fields; -1 empties them; other numbers
  // outside the clips change nothing.
  void SetHotKeyInfo(long n);
  // The shortcut text of clip n (from 1); false and empty when it has none.
  bool GetHotKeyStr(long n, std::string& out) const;
  static FittedName CalcEnvNameWidthAndCut(const Canvas& port, const std::string& name, short limit);

  // Clips a and b (from 1) change places.
  void SwapCellByLeft(long a, long b);
  void SwapCellByRight(long a, long b) { SwapCellByLeft(a, b); }

  // Cells count row by row from 1; 0 is no cell.
  long NumberOf(widgets::Cell cell) const;
  widgets::Cell CellOf(long number) const;
  // The selected clip's number, 0 when none.
  long SelectedNumber() const;
  // Selects clip n and shows it; a number beyond the clips is refused.
  bool SelectCell(long n);
  // Selects nothing, empties the fields and tells the window.
  void SelectNone();
  // The rows and columns the table has now (a rebuild sets them).
  void SetTableSize(short rows, short columns) { SetDataSize(rows, columns); }

  // widgets::MathClipList, for the shortcut field.
  bool SelectedClip(long& index) const override;
  MacroHotKey& Clips() override { return m_Store; }
  void RefreshClip(long) override { Refresh(); }

  void ClickSelf(const ui::PaneClick& click) override;
  void DragSelf(const ui::PaneClick& drag) override;
  bool HandleKeyPress(const ui::KeyPress& key) override;
  std::string TipAt(Point local) const override;

  bool ItemIsAcceptable(const ui::DropData& data) override;
  bool ReceiveDragItem(const ui::DropData& data, const ui::DropPlace& place) override;

  // The drag of clip n (from 1): its index, its picture, and its equation
  // as PNG, LaTeX text and MathML for other programs.
  std::optional<ui::DragItem> MakeClipDrag(long n);
  // Where the last drag of a clip ended.
  ui::DragEnd LastDragEnd() const { return m_LastDragEnd; }

  // One cell, as the grid and the drag image draw it.
  void DrawClipCell(Canvas& port, long n, const Rect& cellRect, short nameRoom);

 protected:
  void ldef(Canvas& port, short message, bool selected, const Rect& cellRect, widgets::Cell cell) override;

 private:
  void SelectionChanged();
  void CreateDragEvent(const ui::PaneClick& click);
  widgets::Cell CellAt(Point local) const;

  MacroHotKey& m_Store;
  ui::LEditText* m_NameField = nullptr;
  ui::LEditText* m_HotKeyField = nullptr;
  // The last single click, for the double-click test.
  std::uint32_t m_LastClickTicks = 0;
  Point m_LastClickPlace{-100, -100};
  // The press a drag may start from; cleared once it has.
  std::optional<ui::PaneClick> m_Press;
  ui::DragEnd m_LastDragEnd = ui::DragEnd::kRefused;
  // The equation a drag out takes its text and pictures from, while the drag runs.
  std::unique_ptr<CEqEdit> m_DragEquation;
};

}  // namespace vorne::toolwindows
