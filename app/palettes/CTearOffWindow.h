#pragma once
// A palette group torn off into a small floating window of its own ('town',
// description 5000): its cells stay shown; a click on one performs it on the
// front document's equation (with Ctrl alone it goes on the user's button
// bar), dragging one out drags it as a palette cell, and keys typed while
// the window has the focus go to the front document. The window is as large
// as its group's picture; its place is the user's.
#include "app/palettes/PaletteManifest.h"
#include "platform/gfx/CairoCanvas.h"
#include "platform/ui/Drag.h"
#include "platform/ui/Window.h"

namespace vorne::palettes {

class TearOffWindows;

inline constexpr ui::ClassIDT kClassTearOffWindow = FourCharCodeFromText("town");
inline constexpr ui::ResIDT kTearOffWindowID = 5000;

// The cells of a torn-off group, as drawn and clicked. A palette or toolbar
// button of this program let go over them is taken and changes nothing, so
// a cell dragged and dropped back on its window ends quietly.
class TearOffCells : public ui::LPane, public ui::LDropArea {
 public:
  TearOffCells(const ui::PaneDescription& description, bool isTemplate, int group, const CairoCanvas& picture,
               int columns, int rows);

  // The cell at a point of the pane, row by row; -1 for none.
  int CellAt(Point local) const;
  const std::vector<Rect>& Cells() const { return m_Cells; }
  int HoverCell() const { return m_HoverCell; }

  bool DrawsOwnImage() const override { return true; }
  bool DrawsAtPixelRatio() const override { return true; }
  void DrawImage(CairoCanvas& image) override;
  // The group's picture drawn twice as fine, for screens of two or more
  // pixels a point; null: the picture is enlarged.
  void SetFinePicture(const CairoCanvas* picture) { m_FinePicture = picture; }
  void ClickSelf(const ui::PaneClick& click) override;
  bool FollowsPointer() const override { return true; }
  void PointerMoved(Point local, std::uint16_t modifiers, std::uint32_t when) override;
  void PointerLeft() override;

  bool ItemIsAcceptable(const ui::DropData& data) override { return data.HasFlavor(ui::kFlavorButton); }
  bool ReceiveDragItem(const ui::DropData& data, const ui::DropPlace&) override { return ItemIsAcceptable(data); }

 private:
  void Perform(int cell, std::uint16_t modifiers);
  void DragCell(int cell, std::uint16_t modifiers);

  bool m_IsTemplate;
  int m_Group;  // within its palette, 0-17
  const CairoCanvas& m_Picture;
  const CairoCanvas* m_FinePicture = nullptr;
  std::vector<Rect> m_Cells;
  int m_HoverCell = -1;
  int m_PressedCell = -1;
};

class CTearOffWindow : public ui::LWindow {
 public:
  CTearOffWindow(const ui::WindowDescription& description, ui::LCommander* super);
  // A window destroyed without its close box (at the end of a run) leaves its list too.
  ~CTearOffWindow() override;

  // Shows group `group` (0-17) of the template or symbol palette with its
  // top-left at `place` (global); false, leaving the window hidden and
  // empty, without a picture.
  bool SetPopType(bool isTemplate, int group, Point place, const CairoCanvas* picture,
                  const PaletteGroupPictures* grid);
  bool IsTemplate() const { return m_IsTemplate; }
  int Group() const { return m_Group; }
  TearOffCells* Cells() const { return m_Cells; }

  // The close box: this window closes, and with Alt alone held every tear-off.
  void AttemptClose() override;
  // Keys belong to the front document, never to a palette.
  bool HandleKeyPress(const ui::KeyPress& key) override;

  void SetLists(TearOffWindows* lists) { m_Lists = lists; }

 private:
  bool m_IsTemplate = true;
  int m_Group = -1;
  TearOffCells* m_Cells = nullptr;
  TearOffWindows* m_Lists = nullptr;
};

// Only Alt of the keys that modify a click is down (the close box's "all").
bool OnlyAltHeld();

}  // namespace vorne::palettes
