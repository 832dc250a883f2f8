#pragma once
// The user toolbar window ('LUsr', description 3001): the button pane
// ('UITA') over a horizontal scroll bar ('SBAR') that scrolls it when the
// buttons are wider than the window. Control+Shift with a key runs the
// button that key names (1-9, 0, then a-z); Delete removes the button last
// clicked or pointed at, after asking. The close box hides the window.
#include "app/toolwindows/CUserItemToolbar.h"
#include "platform/ui/Broadcaster.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowResizing.h"

namespace vorne::toolwindows {

inline constexpr ui::ClassIDT kClassUserToolbar = FourCharCodeFromText("LUsr");
inline constexpr ui::ResIDT kUserToolbarID = 3001;
inline constexpr ui::PaneIDT kUserButtonPaneID = FourCharCodeFromText("UITA");
inline constexpr ui::PaneIDT kUserScrollBarID = FourCharCodeFromText("SBAR");
// The scroll bar's own value message.
inline constexpr ui::MessageT kMessageUserScroll = 205;

class LUserToolbar : public ui::LWindow, public ui::LListener, public ui::ResizableWindow {
 public:
  LUserToolbar(const ui::WindowDescription& description, ui::LCommander* super);

  // Finds the two panes ('nilP' when one is missing) and lays them out.
  void FinishCreateSelf() override;
  void ListenToMessage(ui::MessageT message, void* param) override;
  // Commands go to the front document window.
  bool ObeyCommand(ui::CommandT command, void* param) override;
  // Hides the window and clears its shown flag.
  void AttemptClose() override;
  bool HandleKeyPress(const ui::KeyPress& key) override;

  // The pane 34 n + 3 wide (at least the window's width), the scroll bar's range to match.
  void resizeUserItemToolbar(bool refresh);
  // The scroll bar active only while the buttons are wider than the window.
  void adjustScrollbar(bool refresh);

  Point LeastContentSize() const override;
  void FrameResized() override;

  CUserItemToolbarBase* Buttons() const { return m_Buttons; }
  ui::LScrollBar* ScrollBar() const { return m_ScrollBar; }

 private:
  int RevealedWidth() const;

  CUserItemToolbarBase* m_Buttons = nullptr;
  ui::LScrollBar* m_ScrollBar = nullptr;
  bool m_Scrolling = false;  // the pane is wider than the window
};

// The number of the button a key runs with Control and Shift: 1-9 for the
// digits, 10 for 0, 11-36 for a-z; 0 for any other key. `typed` is the
// character the key gave, for a key the desktop reports only by it.
int UserButtonNumberOfKey(std::uint16_t keyCode, char typed = 0);

ui::WindowDescription UserToolbarDescription();
// Registers the window's and the pane's classes and the description.
void RegisterUserToolbar();

}  // namespace vorne::toolwindows
