#pragma once
// Panes that take drags: the drop button that a math clip is dragged onto,
// and the colour swatch that colour drags highlight. A drag item is given
// as its flavours' bytes and whether it comes from this program.
#include "platform/core/FourCharCode.h"
#include "platform/gfx/Canvas.h"
#include "platform/ui/Drag.h"
#include "platform/ui/Pane.h"

#include <cstdint>
#include <map>
#include <string>

namespace vorne::widgets {

inline constexpr ui::ClassIDT kClassBevelButton = FourCharCodeFromText("Dbut");
inline constexpr ui::ClassIDT kClassColorPane = FourCharCodeFromText("cpan");
// A math clip dragged out of the math-clip window: its 32-bit index, from 0.
inline constexpr std::uint32_t kFlavorClipIndex = FourCharCodeFromText("qxcp");
inline constexpr std::uint32_t kFlavorColor = FourCharCodeFromText("clri");
// A clip was dropped on the button; the parameter points to its 32-bit index.
inline constexpr ui::MessageT kMsgClipDropped = 68200;

struct DragItem {
  std::map<std::uint32_t, std::string> flavors;  // flavour -> bytes
  bool fromThisProgram = false;
  bool Has(std::uint32_t flavor) const { return flavors.count(flavor) != 0; }
};

// A pane's drop area: highlighted while an acceptable item is over it.
class DropArea {
 public:
  virtual ~DropArea() = default;
  virtual bool ItemIsAcceptable(const DragItem& item) const = 0;
  // True when the drop was taken.
  virtual bool ReceiveDragItem(const DragItem& item) = 0;
  void EnterDropArea(const DragItem& item) { m_Highlighted = ItemIsAcceptable(item); }
  void LeaveDropArea() { m_Highlighted = false; }
  bool Highlighted() const { return m_Highlighted; }
  // The whole drop: taken only when acceptable and received; the highlight goes.
  bool Drop(const DragItem& item);

 private:
  bool m_Highlighted = false;
};

class CBevelButton : public ui::LPane, public DropArea, public ui::LDropArea {
 public:
  explicit CBevelButton(const ui::PaneDescription& description) : LPane(description) {}

  bool ItemIsAcceptable(const DragItem& item) const override { return item.Has(kFlavorClipIndex); }
  // Broadcasts kMsgClipDropped for a clip of this program that exists;
  // anything else is refused and nothing is broadcast.
  bool ReceiveDragItem(const DragItem& item) override;
  // The same through the drag layer: a desktop drag is read into a DragItem.
  bool ItemIsAcceptable(const ui::DropData& data) override;
  bool ReceiveDragItem(const ui::DropData& data, const ui::DropPlace& place) override;
  using DropArea::EnterDropArea;
  void EnterDropArea(const ui::DropData& data) override;
  void LeaveDropArea() override;
  // A press broadcasts the button's pane number.
  void ClickSelf(const ui::PaneClick& click) override;
  void draw() { Refresh(); }

  bool DrawsOwnImage() const override { return true; }
  void DrawImage(CairoCanvas& image) override { DrawButton(image); }
  void DrawButton(Canvas& port) const;
};

class CColorPane : public ui::LPane, public DropArea {
 public:
  explicit CColorPane(const ui::PaneDescription& description) : LPane(description) {}

  void SetColor(const RGBColor& color) {
    m_Color = color;
    Refresh();
  }
  const RGBColor& Color() const { return m_Color; }

  bool ItemIsAcceptable(const DragItem& item) const override { return item.Has(kFlavorColor); }
  // Nothing reads the colour of a drop: the pane only shows it is a target.
  bool ReceiveDragItem(const DragItem&) override { return true; }

  bool DrawsOwnImage() const override { return true; }
  void DrawImage(CairoCanvas& image) override { DrawSwatch(image); }
  void DrawSwatch(Canvas& port) const;

 private:
  RGBColor m_Color = kBlackColor;
};

}  // namespace vorne::widgets
