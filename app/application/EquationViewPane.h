#pragma once
// The pane 'EQVW' of a document window: it owns the window's editable
// equation and the view that draws it into the pane's picture, and turns
// the pane's events into editing calls: clicks (single, double, triple,
// Shift, drag and the context click), activation, the caret's idle blinking,
// scrolling, resizing and saving its place. It also keeps the window's
// modified mark.
#include "app/application/PaneKeyCommands.h"
#include "app/view/CEqView.h"
#include "editor/CEqEdit.h"
#include "platform/gfx/CairoCanvas.h"
#include "platform/clip/Scrap.h"
#include "platform/ui/Commander.h"
#include "platform/ui/Drag.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Pane.h"
#include "platform/ui/Periodical.h"
#include "app/widgets/EquationViewPaneId.h"
#include "app/widgets/Scrollers.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorne {

// White space between the pane's edge and the equation's frame, in pixels.
inline constexpr short kEquationViewMargin = 16;
// The scroll bars' unit: an arrow click moves the equation this many pixels,
// about a line of text at 100 %.
inline constexpr short kEquationScrollUnit = 16;

// The menus the context menu is built from, and the menu IDs its submenus
// report a choice under.
inline constexpr ui::ResIDT kContextCopyAsMenuID = 1;
inline constexpr ui::ResIDT kContextNudgeMenuID = 2;
inline constexpr ui::ResIDT kContextAlignmentMenuID = 3;

// The context menu of the pane: the main menu and its three submenus.
struct EquationContextMenu {
  ui::LMenu main{0, ""};
  ui::LMenu copyAs{kContextCopyAsMenuID, "Copy As"};
  ui::LMenu nudge{kContextNudgeMenuID, ""};
  ui::LMenu alignment{kContextAlignmentMenuID, "Alignment Options"};
  bool made = false;
};

class EquationViewPane : public ui::LPane,
                         public ui::LCommander,
                         public ui::LPeriodical,
                         public widgets::ScrollableView,
                         public ui::LDropArea {
 public:
  explicit EquationViewPane(const ui::PaneDescription& description);
  ~EquationViewPane() override;

  // Replaces the equation by the one of an equation text; false (and the
  // reason) when the text cannot be read, and the pane keeps its equation.
  bool SetEquationText(const std::string& text, std::string* error = nullptr);
  // The equation as equation text.
  std::string EquationText();
  short ViewRate() const;
  // Null only when no editable equation could be made.
  CEqEdit* Edit() const { return m_Edit.get(); }
  CEqView* Drawer() const { return m_View.get(); }
  // The pane's picture as it is shown.
  const CairoCanvas* PanePicture() const { return m_Port.get(); }

  // Activation follows the window: the caret shows and blinks while active.
  void SuperActivate();
  void SuperDeactivate();
  bool IsPaneActive() const { return m_PaneActive; }
  void SpendTime() override;  // the caret's blink

  // Equation coordinates of the pane's top-left (the drawing offset).
  std::int32_t OffsetX() const { return m_View ? m_View->m_ScrollX : 0; }
  std::int32_t OffsetY() const { return m_View ? m_View->m_ScrollY : 0; }
  // The image: the whole equation's size, which scrolling moves under the pane.
  std::int32_t ImageWidth() const { return m_ImageWidth; }
  std::int32_t ImageHeight() const { return m_ImageHeight; }
  // A new image size; the scroll bars follow it.
  void ResizeImageTo(std::int32_t width, std::int32_t height);
  // Scrolls the image by an amount and redraws.
  void ScrollImageBy(long dx, long dy);

  // The window's scroller (not owned; null: none): it learns this pane's
  // extent now and whenever the view scrolls, the image or the frame changes.
  void SetScroller(widgets::CScroller* scroller);
  widgets::CScroller* Scroller() const { return m_Scroller; }
  // What the scroll bars show: the equation with its margin all round as the
  // image, the pane as the frame, scrolled to where the pane's top-left is.
  widgets::ScrollExtent Extent(widgets::ScrollAxis axis) const override;
  void ScrollPinnedBy(widgets::ScrollAxis axis, long pixels) override;
  // The pane grows or shrinks by an amount; the work area follows.
  void ResizeFrameBy(short dw, short dh);
  // The pane's place: after the toolkit's data, the image size as two signed
  // 32-bit numbers (width, height), most significant byte first.
  void SavePlace(std::vector<std::uint8_t>& stream) const;
  // Reads what SavePlace wrote from `offset` on; false when too short.
  bool RestorePlace(const std::vector<std::uint8_t>& stream, std::size_t offset = 0);

  // The document's modified mark, shown by the window.
  void SetDirty(bool dirty);
  bool IsDirty() const { return m_Dirty; }

  // Hides the caret, redraws the equation and shows the caret again; a
  // failure inside the drawing never escapes.
  void DrawSelf();

  // Clicks in the pane (pane coordinates, ticks, modifiers).
  void ClickSelf(const ui::PaneClick& click) override;
  // Builds the context menu from the menu bar's current states.
  EquationContextMenu BuildContextMenu();

  bool DrawsOwnImage() const override { return true; }
  void DrawImage(CairoCanvas& image) override;

  // Drops: equations from this program's views, palette cells, user
  // buttons and math clips from its windows, files, and MathML, text,
  // pictures and PDF carrying an equation, and rich text from other
  // programs. A drop pastes through a clipboard of its own, so undo takes
  // it back like a paste and the desktop's clipboard keeps what it held.
  bool ItemIsAcceptable(const ui::DropData& data) override;
  bool ReceiveDragItem(const ui::DropData& data, const ui::DropPlace& place) override;
  // Opens the files of a dropped file list; the application's opener unless set.
  using DocumentOpener = std::function<void(const std::vector<std::string>& paths)>;
  void SetDocumentOpener(DocumentOpener opener) { m_OpenDocuments = std::move(opener); }
  // The drag of the selection out of the view, once the pointer pressed
  // inside it has moved far enough; false when the press was a click.
  bool ClickToDrag(const ui::PaneClick& click);
  // How the last drag out of the view ended (none yet: refused).
  ui::DragEnd LastDragEnd() const { return m_LastDragEnd; }

 private:
  bool DropEquation(const ui::DropData& data);
  // The caret to a point of the pane, as a click there puts it.
  void PlaceCaretAt(Point where);
  // The view's own selection let go elsewhere in it: cut out and pasted at
  // the drop point.
  bool MoveSelectionTo(const ui::DropData& data, Point where);
  bool DropFiles(const ui::DropData& data);
  bool DropClip(const ui::DropData& data);
  bool DropButton(const ui::DropData& data);
  bool DropFlavor(const ui::DropData& data, ScrapFlavorType type);
  bool PasteDropped(ScrapFlavorType type, const ui::FlavorBytes& bytes);
  void CreateDragEvent(const ui::PaneClick& click);
  void MakeView();
  void FitPortToFrame(int width, int height);
  void InstallEquation(CEq* root);
  void ContextClick(const ui::PaneClick& click, HPoint point);
  // After the view scrolled itself (to the caret, or by a drag of the
  // mouse): it is kept on the image, and the scroll bars follow.
  void ViewScrolledItself();
  // A view that stopped within the margin of either end of the image, or
  // beyond its far end, goes to that end, so the white space round the
  // equation shows and the view never shows white space alone;
  // only while the caret stays in view.
  void KeepViewOnImage(widgets::ScrollAxis axis);
  void AfterClick(const ui::PaneClick& click);

  std::unique_ptr<CairoCanvas> m_Port;
  // The equation outlives the view that draws it and the key commands that edit it.
  std::unique_ptr<CEqEdit> m_Edit;
  std::unique_ptr<CEqView> m_View;
  std::unique_ptr<PaneKeyCommands> m_KeyCommands;
  std::int32_t m_ImageWidth = 0;
  std::int32_t m_ImageHeight = 0;
  widgets::CScroller* m_Scroller = nullptr;
  bool m_Dirty = false;
  bool m_PaneActive = false;
  DocumentOpener m_OpenDocuments;
  ui::DragEnd m_LastDragEnd = ui::DragEnd::kRefused;
};

// The application-wide memory of the last click, shared by every view so that
// a double click is two clicks within the double-click time and a few pixels
// of each other, in whichever view.
struct ViewClickMemory {
  std::uint32_t lastClickTime = 0;
  Point lastClickWhere;
  bool multiClick = false;
  std::uint32_t oldColorIndex = 0;
  CEq* previousBox = nullptr;
};
ViewClickMemory& SharedViewClicks();

}  // namespace vorne
