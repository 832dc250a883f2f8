#pragma once
// The hot-key window (description 1100): two panels, the math clips and the
// user-toolbar items, switched by tabs, each a list whose rows take keyboard
// shortcuts. The lists edit copies of the shortcut stores; OK puts them into
// the editor, Cancel leaves the stores as they were.
#include "app/widgets/HotKeyListBoxes.h"
#include "platform/ui/Broadcaster.h"
#include "platform/ui/PaneDescription.h"
#include "platform/ui/Window.h"

namespace vorne::dialogs {

inline constexpr ui::ResIDT kHotKeyDialogID = 1100;
inline constexpr ui::PaneIDT kHotKeyPanels = FourCharCodeFromText("EQHK");
inline constexpr ui::PaneIDT kHotKeyTabs = FourCharCodeFromText("EQHT");
// The tabs' panels.
inline constexpr std::uint16_t kPanelMathClips = 1;
inline constexpr std::uint16_t kPanelToolbarItems = 2;

ui::WindowDescription HotKeyDialogDescription();
void RegisterHotKeyDialog();

// One run of the window: made with the dialog; it hears the tabs itself.
class HotKeyDialogSession : public ui::LListener {
 public:
  // Copies the stores, makes both panels, shows the math clips' panel and
  // makes its list the keyboard target.
  explicit HotKeyDialogSession(ui::LWindow& dialog);

  // A control spoke: the tabs switch panels at once.
  void Heard(ui::MessageT message);
  void ListenToMessage(ui::MessageT message, void*) override { Heard(message); }
  // The dialog ends with `message`: OK keeps the edits.
  void Finish(ui::MessageT message);

  widgets::HotKeyEdits& Edits() { return m_Edits; }
  // The list of a panel, null when the window has none.
  widgets::CHotKey_ListBox* ListOf(std::uint16_t panel) const;

 private:
  void ShowPanel(std::uint16_t panel);

  ui::LWindow& m_Dialog;
  widgets::HotKeyEdits m_Edits;
};

}  // namespace vorne::dialogs
