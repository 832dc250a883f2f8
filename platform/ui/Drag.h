#pragma once
// Drag and drop between panes, and to and from other programs.
//
// A drag carries one item: data under four-character flavours, an image that
// follows the pointer and the rectangle the item was dragged from. A pane
// starts it with StartDrag, which answers where it ended. A pane becomes a
// drop area by deriving from LDropArea as well; the back end then shows it
// drags and hands it the drop. On the desktop each flavour travels under the
// MIME type of platform/clip/ScrapMimeTypes.
//
//   DragItem item;
//   item.AddFlavor(kFlavor, bytes);                 // cheap data, given now
//   item.AddPromisedFlavor(kPdf, [] { return ...; }); // made only when asked for
//   item.SetRect(global);
//   switch (StartDrag(pane, item)) { ... }
//
// Flavours that only this program understands (IsProgramOwnFlavor) count only
// in drags this process started: the same types from another program are not
// offered to a drop area at all. A drag also carries a token (DragItem::Token)
// that only this process resolves back to the item (ResolveDragToken).
#include "platform/core/FourCharCode.h"
#include "platform/gfx/CairoCanvas.h"
#include "platform/gfx/PortTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vorne::ui {

class LPane;

using DragFlavor = FourCharCode;
using FlavorBytes = std::vector<std::uint8_t>;
// Makes a flavour's data when a receiver asks for it; nothing when it cannot.
using FlavorMaker = std::function<std::optional<FlavorBytes>()>;

// The flavours that carry the program's own records between its windows:
// an equation drag's marker, a palette or toolbar button, a math clip, a colour.
inline constexpr DragFlavor kFlavorEquationDrag = FourCharCodeFromText("qxap");
inline constexpr DragFlavor kFlavorButton = FourCharCodeFromText("qxbt");
inline constexpr DragFlavor kFlavorClip = FourCharCodeFromText("qxcp");
inline constexpr DragFlavor kFlavorColor = FourCharCodeFromText("clri");
// A colour other programs drag: red, green, blue and alpha, 16 bits each in
// the machine's order (application/x-color).
inline constexpr DragFlavor kFlavorOtherProgramColor = FourCharCodeFromText("xclr");
// Files, as a list of URLs (one a line).
inline constexpr DragFlavor kFlavorFileList = FourCharCodeFromText("hfs ");

bool IsProgramOwnFlavor(DragFlavor type);

// The picture that follows the pointer: premultiplied ARGB pixels, 32 bits
// each in native order (cairo's and Qt's layout), drawn at `pixelRatio`
// device pixels per point; `hotSpot` is where the pointer holds it, in points.
struct DragImage {
  int width = 0;
  int height = 0;
  double pixelRatio = 1.0;
  std::vector<std::uint32_t> pixels;
  Point hotSpot{0, 0};
  bool Empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
};

// The part `area` of a picture as a drag image, cut to the picture; a
// picture without alpha of its own gives an opaque image.
DragImage DragImageOf(const CairoCanvas& picture, const Rect& area);

enum class DragEnd {
  kRefused,           // let go where nothing took it within the window it left, or cancelled
  kDroppedHere,       // a drop area of this program took it
  kDroppedElsewhere,  // another program took it
  kLetGoOutside,      // let go where nothing took it, outside the window it left
};

class DragItem;
DragEnd StartDrag(LPane& source, DragItem& item);

class DragItem {
 public:
  DragItem();

  // Flavours are offered in the order they are added; adding one again
  // replaces its data.
  void AddFlavor(DragFlavor type, FlavorBytes bytes);
  void AddPromisedFlavor(DragFlavor type, FlavorMaker make);
  const std::vector<DragFlavor>& Flavors() const { return m_Order; }
  bool HasFlavor(DragFlavor type) const;
  // The data, made at the first request for a promised flavour; nothing for
  // a flavour it lacks, one that could not be made, or one over the limit.
  std::optional<FlavorBytes> FlavorData(DragFlavor type) const;

  void SetImage(DragImage image) { m_Image = std::move(image); }
  const DragImage& Image() const { return m_Image; }
  // Where the item was, in global coordinates.
  void SetRect(const Rect& global) { m_Rect = global; }
  const Rect& GetRect() const { return m_Rect; }

  // Set by StartDrag: the pane the drag left and the modifiers at its start.
  LPane* Source() const { return m_Source; }
  std::uint16_t StartModifiers() const { return m_StartModifiers; }
  void SetStartModifiers(std::uint16_t modifiers) { m_StartModifiers = modifiers; }

  // Random bytes naming this drag; meaningless outside this process.
  const FlavorBytes& Token() const { return m_Token; }

 private:
  friend DragEnd StartDrag(LPane& source, DragItem& item);
  struct Flavor {
    std::optional<FlavorBytes> bytes;
    FlavorMaker make;
    bool made = false;
  };
  // Shared so the desktop's copy of the item and the item agree on what was made.
  std::shared_ptr<std::vector<std::pair<DragFlavor, Flavor>>> m_Flavors;
  std::vector<DragFlavor> m_Order;
  DragImage m_Image;
  Rect m_Rect{0, 0, 0, 0};
  LPane* m_Source = nullptr;
  std::uint16_t m_StartModifiers = 0;
  FlavorBytes m_Token;
};

// StartDrag runs the drag from a pane (on the desktop, until the button is
// let go); headless back ends refuse every drag.
// The item of a drag this process runs now whose token these bytes are; null
// for any other bytes.
const DragItem* ResolveDragToken(const FlavorBytes& token);

// What a drop area is offered: the flavours of one item, read on demand.
class DropData {
 public:
  using Reader = std::function<std::optional<FlavorBytes>(DragFlavor)>;
  DropData(std::vector<DragFlavor> offered, Reader read, bool fromThisProgram);
  // A drag of this program's.
  static DropData OfItem(const DragItem& item);

  bool FromThisProgram() const { return m_FromThisProgram; }
  // The program's own flavours only from its own drags.
  bool HasFlavor(DragFlavor type) const;
  // Nothing for a flavour it lacks or data over the shared flavour limit.
  std::optional<FlavorBytes> FlavorData(DragFlavor type) const;
  // The item of a drag of this program's; null for another program's.
  const DragItem* Item() const { return m_Item; }

 private:
  std::vector<DragFlavor> m_Offered;
  Reader m_Read;
  bool m_FromThisProgram;
  const DragItem* m_Item = nullptr;
};

// Where and how a drag was let go over a drop area.
struct DropPlace {
  Point where{0, 0};                // in the area's own coordinates
  std::uint16_t modifiers = 0;      // Mac modifier bits at the drop
  bool insideSenderWindow = false;  // the drag started in the window it ended in (set on delivery)
};

// A pane that takes drops. Every call arrives through DropEnter and its
// companions below, so nothing a handler throws reaches the toolkit.
class LDropArea {
 public:
  virtual ~LDropArea() = default;
  virtual bool ItemIsAcceptable(const DropData& data) = 0;
  // An acceptable drag entered, moved inside and left the area.
  virtual void EnterDropArea(const DropData& data) {}
  virtual void InsideDropArea(const DropData& data, Point local) {}
  virtual void LeaveDropArea() {}
  // The drop; false when the area did nothing with it.
  virtual bool ReceiveDragItem(const DropData& data, const DropPlace& place) = 0;
};

// Delivery of a drag to a pane, for back ends: each call is guarded, and a
// pane that is no drop area refuses. DropEnter answers whether the area takes
// the item; DropReceive whether the drop did something.
bool DropEnter(LPane& pane, const DropData& data);
void DropMove(LPane& pane, const DropData& data, Point local);
void DropLeave(LPane& pane);
bool DropReceive(LPane& pane, const DropData& data, const DropPlace& place);
// The whole passage of a drag over a pane and its drop there: enter, move to
// the point, then drop (or leave when not acceptable).
bool DropOnto(LPane& pane, const DropData& data, const DropPlace& place);

}  // namespace vorne::ui
