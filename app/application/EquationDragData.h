#pragma once
// What an equation drag carries out of a view, and the clipboard of its own
// that drags and drops use, so the desktop's clipboard keeps what the user
// copied there.
#include "platform/clip/Scrap.h"
#include "platform/ui/Drag.h"

#include <memory>
#include <optional>
#include <string>

class CEqEdit;
class CairoCanvas;

namespace vorne {

// While it lives the clipboard is one in memory of its own; the one in use
// before comes back at its end, untouched.
class PrivateClipboard {
 public:
  PrivateClipboard();
  ~PrivateClipboard();
  PrivateClipboard(const PrivateClipboard&) = delete;
  PrivateClipboard& operator=(const PrivateClipboard&) = delete;
  std::optional<ui::FlavorBytes> Get(ScrapFlavorType type) { return m_Scrap.Get(type); }

 private:
  MemoryScrapBackEnd m_Scrap;
  ScrapBackEnd* m_Previous;
};

// The drag of the editor's selection: the drag's token as the equation-drag
// marker, the selection's equation text, its MathML, its text for other
// programs (LaTeX, or MathML when the Copy-as text kind is MathML) and,
// made only when a receiver asks, PNG, SVG and PICT pictures that carry the
// equation and a PDF when the option to put PDF on the clipboard is on.
// `editorAlive` turns false once the editor may be gone; nothing is made
// after that. Nothing without a shown selection.
std::optional<ui::DragItem> MakeEquationDragItem(CEqEdit& editor, std::shared_ptr<const bool> editorAlive);

// The selection's equation text drawn as a drag image at the view rate
// times the screen's pixel ratio (within the renderer's rates), cut to the
// screen's size; the image's pixel ratio says how much finer than the view
// it is. Empty when the text cannot be drawn.
ui::DragImage SelectionDragImage(const std::string& equationText, short viewRate, double pixelRatio,
                                 const Rect& screen);

}  // namespace vorne
