#pragma once
// The colour list: one colour table shown as rows of names with swatches,
// one row selected, arrow keys to move, clicks and keys reported to the
// colour window, and a drop area for colours dragged from the other list or
// from another program.
#include "app/toolwindows/ColorWindowActions.h"
#include "app/widgets/CLDEF.h"
#include "app/widgets/DropPanes.h"
#include "platform/ui/Drag.h"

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

using ui::kFlavorOtherProgramColor;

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

// What a drop of the drag layer offers, as the lists read items.
widgets::DragItem ColorItemOf(const ui::DropData& data);

// A row pressed and dragged leaves as the program's colour drag; the other
// list takes it (a copy), anything else refuses it.
class CColorListBox : public widgets::CLDEF, public widgets::DropArea, public ui::LDropArea {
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
  // Past the drag distance from the press on a row, that row is dragged.
  void DragSelf(const ui::PaneClick& drag) override;
  void PointerReleased(Point local, std::uint16_t modifiers, std::uint32_t when) override { m_PressedRow = -1; }
  // How the last row drag ended.
  ui::DragEnd LastDragEnd() const { return m_LastDragEnd; }
  bool HandleKeyPress(const ui::KeyPress& key) override;
  std::string TipAt(Point local) const override;
  void DrawImage(CairoCanvas& image) override;
  bool DrawsAtPixelRatio() const override { return true; }

  bool ItemIsAcceptable(const widgets::DragItem& item) const override;
  // Broadcasts kMsgColorDropped; the window decides what the drop does.
  bool ReceiveDragItem(const widgets::DragItem& item) override;
  // The same through the drag layer, highlighted while over the list.
  bool ItemIsAcceptable(const ui::DropData& data) override;
  void EnterDropArea(const ui::DropData& data) override;
  void LeaveDropArea() override;
  bool ReceiveDragItem(const ui::DropData& data, const ui::DropPlace& place) override;

 protected:
  void ldef(Canvas& port, short message, bool selected, const Rect& cellRect, widgets::Cell cell) override;

 private:
  void drawMsg(Canvas& port, const Rect& r, int row);
  void Announce(ui::MessageT application, ui::MessageT document);
  int RowAt(Point local) const;
  void DragRow(int row, const ui::PaneClick& drag);

  CColorTable* m_Table = nullptr;
  ColorList m_Kind = ColorList::None;
  int m_RowCount = 0;
  int m_PressedRow = -1;  // the row a press in the list landed on, until it is dragged
  Point m_PressedAt{0, 0};
  std::int16_t m_PressedRowTop = 0;  // the pressed row's top in the list as it was shown at the press
  ui::DragEnd m_LastDragEnd = ui::DragEnd::kRefused;
};

}  // namespace vorne::toolwindows
