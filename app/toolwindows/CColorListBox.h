#pragma once
// The colour list: one colour table shown as rows of names with swatches,
// one row selected, arrow keys to move, clicks and keys reported to the
// colour window, and a drop area for colours dragged from the other list or
// from another program.
#include "app/toolwindows/ColorWindowActions.h"
#include "app/widgets/CLDEF.h"
#include "app/widgets/DropPanes.h"

#include <optional>

namespace vorne::toolwindows {

inline constexpr ui::ClassIDT kClassColorListBox = FourCharCodeFromText("OCLB");

// What the lists tell the colour window.
inline constexpr ui::MessageT kMsgApplicationListTarget = 1020;
inline constexpr ui::MessageT kMsgDocumentListTarget = 1021;
inline constexpr ui::MessageT kMsgApplicationRowChosen = 1022;
inline constexpr ui::MessageT kMsgDocumentRowChosen = 1023;
inline constexpr ui::MessageT kMsgApplicationDoubleClick = 1026;
inline constexpr ui::MessageT kMsgDocumentDoubleClick = 1027;
// A colour was dropped on a list; the parameter is the ColorDrop.
inline constexpr ui::MessageT kMsgColorDropped = 1028;

// A colour drag from another program: the application/x-color MIME type.
inline constexpr std::uint32_t kFlavorOtherProgramColor = FourCharCodeFromText("xclr");

// A dropped colour: a row of one of the program's lists, or a colour
// another program dragged.
struct ColorDrop {
  ColorList target = ColorList::None;
  ColorList source = ColorList::None;
  int row = -1;
  std::optional<RGBColor> outside;
};

// The bytes of the program's own colour drag of a row.
std::string ColorDragBytes(ColorList source, int row);
// The drop an item stands for on a list of `target` kind; nothing when the
// item is no colour the lists take (malformed data included).
std::optional<ColorDrop> ReadColorDrop(const widgets::DragItem& item, ColorList target);

class CColorListBox : public widgets::CLDEF, public widgets::DropArea {
 public:
  explicit CColorListBox(const ui::PaneDescription& description);

  void setColorTable(CColorTable* table) { m_Table = table; }
  CColorTable* getColorTable() const { return m_Table; }
  // Kinds 1 (application) and 2 (document); anything else is none.
  void setColorListSort(int kind);
  ColorList Kind() const { return m_Kind; }
  // One row per colour of the table (none without one); the selection goes.
  void refreshColorList();
  int RowCountFilled() const { return m_RowCount; }

  // The selected row, -1 when none.
  int SelectedRow() const;
  void SelectRow(int row);
  void setCurrentColor(unsigned uid);
  void autoScroll();

  void ClickSelf(const ui::PaneClick& click) override;
  bool HandleKeyPress(const ui::KeyPress& key) override;
  std::string TipAt(Point local) const override;

  bool ItemIsAcceptable(const widgets::DragItem& item) const override;
  // Broadcasts kMsgColorDropped; the window decides what the drop does.
  bool ReceiveDragItem(const widgets::DragItem& item) override;

 protected:
  void ldef(Canvas& port, short message, bool selected, const Rect& cellRect, widgets::Cell cell) override;

 private:
  void drawMsg(Canvas& port, const Rect& r, int row);
  void Announce(ui::MessageT application, ui::MessageT document);
  int RowAt(Point local) const;

  CColorTable* m_Table = nullptr;
  ColorList m_Kind = ColorList::None;
  int m_RowCount = 0;
};

}  // namespace vorne::toolwindows
