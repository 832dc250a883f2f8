#pragma once
// The user toolbar's button pane ('UITA'): one button per item of the
// user's button bar (CEqEdit::m_EqButtonHotKey), each showing its palette
// cell. A click inserts the item into the front equation; Ctrl-click asks
// and removes the button (Ctrl with Control inserts); the context menu and
// Delete remove it too. Buttons are dragged to another place, onto an
// equation, or out of the bar; palette cells dragged from a tear-off window
// are dropped between them. While Control alone is held (with the palette
// shortcut mode on) each of the first 36 buttons shows the key that runs
// it with Control and Shift.
#include "app/palettes/PalettePictureSet.h"
#include "app/toolwindows/UserToolbarLayout.h"
#include "platform/ui/Drag.h"
#include "platform/ui/Pane.h"
#include "platform/ui/Periodical.h"
#include "platform/ui/ScaledImage.h"

#include <cstdint>
#include <string>
#include <vector>

struct _cairo;

namespace vorne::toolwindows {

inline constexpr ui::ClassIDT kClassUserItemToolbar = FourCharCodeFromText("UITA");

// What the pane broadcasts to its window.
inline constexpr ui::MessageT kMessageUserItemAdded = 6800;
inline constexpr ui::MessageT kMessageUserItemRemoved = 6801;
inline constexpr ui::MessageT kMessageUserToolbarDrawn = 68100;

// The buttons, their looks, the key labels and the drops, over any item list.
class CUserItemToolbarBase : public ui::LPane,
                             public ui::ScaledImagePane,
                             public ui::LDropArea,
                             public ui::LPeriodical {
 public:
  explicit CUserItemToolbarBase(const ui::PaneDescription& description);

  void SetPictures(const palettes::PalettePictureSet* pictures) { m_Pictures = pictures; }
  const palettes::PalettePictureSet* Pictures() const { return m_Pictures; }

  virtual long ButtonCount() const = 0;
  // Button n's palette cell (engine group numbering).
  virtual const UserItemEntry* Button(long n) const = 0;
  // Inserts button n's item into the front equation; true when done.
  virtual bool Button_Do(long n) = 0;
  // Asks, then removes button n; true when asked and answered (removed or kept).
  virtual bool Button_Do_Delete(long n) = 0;

  // Both rectangle lists from the buttons there are now.
  void MakeButtonRects();
  const std::vector<Rect>& GetButtonRects() const { return m_ButtonRects; }
  const std::vector<Rect>& GetDandDButtonRects() const { return m_SlotRects; }
  // The button whose rectangle holds the point; -1 for none.
  long ButtonAt(Point local) const;

  // How far the window has scrolled the pane (its scroll bar's value).
  void SetScroll(int pixels) { m_Scroll = pixels; }
  int Scroll() const { return m_Scroll; }

  int HoverIndex() const { return m_HoverIndex; }
  long DraggedButton() const { return m_DraggedButton; }
  // The button Delete removes: the last one clicked or pointed at; -1 for none.
  long FocusedButton() const;
  bool LabelsShown() const { return m_LabelsShown; }
  const DropTracking& Tracking() const { return m_Tracking; }
  ui::MessageT LastMessage() const { return m_Message; }

  // The labels follow Control (alone) while the palette shortcut mode is on;
  // a change of the items (made anywhere) is shown and told to the window.
  void SpendTime() override;
  void DrawToolTips(bool show);

  bool DrawsOwnImage() const override { return true; }
  void DrawImage(CairoCanvas& image) override;
  // The pane drawn at `scale` device pixels per point, the faces cut from
  // the palette pictures of that scale.
  void DrawImageAtScale(CairoCanvas& image, int scale) override { DrawScaled(image, scale); }
  void DrawScaled(CairoCanvas& image, int scale);
  void ClickSelf(const ui::PaneClick& click) override;
  bool FollowsPointer() const override { return true; }
  void PointerMoved(Point local, std::uint16_t modifiers, std::uint32_t when) override;
  void PointerLeft() override;
  // The item's name and its hot key.
  std::string TipAt(Point local) const override;

  // Drops: only button records of this program's own drags.
  bool ItemIsAcceptable(const ui::DropData& data) override;
  void EnterDropArea(const ui::DropData& data) override;
  void InsideDropArea(const ui::DropData& data, Point local) override;
  void LeaveDropArea() override;
  bool ReceiveDragItem(const ui::DropData& data, const ui::DropPlace& place) override;

  // Adds a palette cell at `position` (behind the last when beyond it);
  // false with a beep (or the alert of a cell already there) when not.
  virtual bool RegisterButton(int group, int cell, long position) = 0;
  // Moves the buttons into this order.
  virtual void ReplaceButtons(std::vector<UserItemEntry> buttons) = 0;

  // Tells the window that an item was added (it scrolls to the end).
  void sendMessageAddItem();
  void BroadcastValueMessage();

 protected:
  // Starts dragging button n out of the bar.
  void DragButton(long n, std::uint16_t modifiers);
  void ItemsChanged(ui::MessageT message);
  // What the bar shows now, so that SpendTime sees only later changes.
  void RememberItems();
  void ContextMenu(long n, Point where);

 private:
  void Button_Click(long n, const ui::PaneClick& click);
  void DrawButtonFace(_cairo* cr, int scale, long n);
  ui::DragImage FaceImage(long n);

  const palettes::PalettePictureSet* m_Pictures;
  std::vector<Rect> m_ButtonRects;
  std::vector<Rect> m_SlotRects;
  long m_DraggedButton = -1;
  int m_HoverIndex = -1;
  long m_PressedButton = -1;
  long m_ClickedButton = -1;
  bool m_LabelsShown = false;
  int m_Scroll = 0;
  DropTracking m_Tracking;
  ui::MessageT m_Message = 0;
  std::int32_t m_MessageValue = 0;
  // What SpendTime saw last, to notice items changed elsewhere.
  std::vector<std::pair<short, short>> m_SeenItems;
  int m_WindowWidth = -1;
};

// The pane over the program's button bar.
class CUserItemToolbar : public CUserItemToolbarBase {
 public:
  explicit CUserItemToolbar(const ui::PaneDescription& description);

  long ButtonCount() const override;
  const UserItemEntry* Button(long n) const override;
  bool Button_Do(long n) override;
  bool Button_Do_Delete(long n) override;
  bool RegisterButton(int group, int cell, long position) override;
  void ReplaceButtons(std::vector<UserItemEntry> buttons) override;
};

// A cell that exists in the palettes and may become a button (engine group numbering).
bool UserItemCellAllowed(const palettes::PalettePictureSet& pictures, int group, int item);

}  // namespace vorne::toolwindows
