#pragma once
// Panes: the rectangles a window is built of, nested as views. A pane has an
// identifier to be found by, a value with limits and a descriptor text; a
// control broadcasts its value message when its value changes.
#include "platform/gfx/CairoCanvas.h"
#include "platform/ui/Broadcaster.h"
#include "platform/ui/PaneDescription.h"

#include <memory>
#include <string>
#include <vector>

namespace vorne::ui {

class LWindow;

// A mouse-down in a pane, in the pane's own coordinates.
struct PaneClick {
  Point where;
  std::uint16_t modifiers = 0;  // Mac modifier bits
  int clickCount = 1;
  std::uint32_t when = 0;  // ticks
};

class LPane : public LBroadcaster {
 public:
  explicit LPane(const PaneDescription& description);
  ~LPane() override;

  ClassIDT GetClassID() const { return m_ClassId; }
  PaneIDT GetPaneID() const { return m_PaneId; }
  const Rect& Frame() const { return m_Frame; }
  void SetFrame(const Rect& frame);

  std::int32_t GetValue() const { return m_Value; }
  // Keeps the value within the limits; a change broadcasts the value message
  // with a pointer to the new value.
  virtual void SetValue(std::int32_t value);
  std::int32_t GetMinValue() const { return m_Min; }
  std::int32_t GetMaxValue() const { return m_Max; }
  void SetMinValue(std::int32_t value);
  void SetMaxValue(std::int32_t value);
  MessageT GetValueMessage() const { return m_ValueMessage; }

  const std::string& GetDescriptor() const { return m_Descriptor; }
  virtual void SetDescriptor(const std::string& text);
  const std::vector<std::string>& Items() const { return m_Items; }
  void SetItems(std::vector<std::string> items);
  // A pop-up's item (numbered from 1) may be shown but not chosen; every
  // item starts enabled. The value may still be set to a disabled item.
  bool IsItemEnabled(int item) const;
  void EnableItem(int item);
  void DisableItem(int item);

  // Radio buttons with the same group number in one window turn each other
  // off; 0: the group is the enclosing radio-group view, if any.
  std::int16_t GetRadioGroup() const { return m_RadioGroup; }
  void SetRadioGroup(std::int16_t group) { m_RadioGroup = group; }

  bool IsEnabled() const { return m_Enabled; }
  void Enable();
  void Disable();
  bool IsVisible() const { return m_Visible; }
  void Show();
  void Hide();
  // An inactive pane is drawn dimmed and takes no clicks (a window behind,
  // a panel left).
  bool IsActive() const { return m_Active; }
  virtual void Activate();
  virtual void Deactivate();

  // Sub-panes (a pane that holds others is a view).
  LPane* GetSuperView() const { return m_SuperView; }
  const std::vector<std::unique_ptr<LPane>>& SubPanes() const { return m_SubPanes; }
  // A pane added to a shown window is realised at once.
  LPane* AddSubPane(std::unique_ptr<LPane> pane);
  // Destroys a sub-pane (and what it holds); false when it is not one.
  bool DeleteSubPane(LPane* pane);
  // A view that makes its sub-panes itself, when it needs them (a
  // multi-panel view), rather than all of them from its description.
  virtual bool MakesOwnSubPanes() const { return false; }
  // This pane or the first below it with that identifier; null when none.
  LPane* FindPaneByID(PaneIDT id);
  LWindow* GetWindow();

  // A pane that draws itself paints into an image of its frame's size; the
  // back end shows the image. False: the pane draws nothing of its own.
  virtual bool DrawsOwnImage() const { return false; }
  virtual void DrawImage(CairoCanvas& image) {}
  // True for a pane that can draw into a finer image on a screen of more
  // pixels a point: it is given a ScaledCairoCanvas whose port calls are in
  // points, and one that draws into the surface itself scales by the image's
  // width against its frame's.
  virtual bool DrawsAtPixelRatio() const { return false; }
  // A click in a pane that draws itself.
  virtual void ClickSelf(const PaneClick& click) {}
  // The mouse moved with its button down after a click in the pane.
  virtual void DragSelf(const PaneClick& drag) {}
  // The pointer over a pane that draws itself: moves (with no button down
  // only when the pane follows the pointer), the release of a press it took,
  // and leaving it.
  virtual bool FollowsPointer() const { return false; }
  virtual void PointerMoved(Point local, std::uint16_t modifiers, std::uint32_t when) {}
  virtual void PointerReleased(Point local, std::uint16_t modifiers, std::uint32_t when) {}
  virtual void PointerLeft() {}
  // The tooltip at a point of a pane that draws itself; empty for none.
  virtual std::string TipAt(Point local) const { return {}; }
  // Asks the back end to repaint the pane.
  void Refresh();

  // The back end's object for this pane; null until realised.
  void* Peer() const { return m_Peer; }
  void SetPeer(void* peer) { m_Peer = peer; }

 protected:
  void Changed();  // tells the back end that value, text or state changed

 private:
  ClassIDT m_ClassId;
  PaneIDT m_PaneId;
  Rect m_Frame;
  std::int32_t m_Value;
  std::int32_t m_Min;
  std::int32_t m_Max;
  MessageT m_ValueMessage;
  std::string m_Descriptor;
  std::vector<std::string> m_Items;
  std::vector<int> m_DisabledItems;  // sorted
  bool m_Enabled;
  bool m_Visible;
  bool m_Active = true;
  std::int16_t m_RadioGroup = 0;
  LPane* m_SuperView = nullptr;
  std::vector<std::unique_ptr<LPane>> m_SubPanes;
  void* m_Peer = nullptr;
};

}  // namespace vorne::ui
