// Keys in the document window: the editor's hot keys first, then typing and
// moving; the equation is drawn again and the commanders above see the key.
#include "app/application/CEqFrameWnd.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"

namespace vorne {

bool CEqFrameWnd::HandleKeyPress(const ui::KeyPress& key) {
  EquationViewPane* view = View();
  CEqEdit* edit = view ? view->Edit() : nullptr;
  if (!edit) return LWindow::HandleKeyPress(key);
  ui::EventRecord event = ui::MakeKeyEvent(static_cast<std::uint8_t>(key.keyCode),
                                           static_cast<std::uint8_t>(key.character), key.modifiers);
  if (key.autoRepeat) event.what = ui::kAutoKey;
  edit->ed_hide_caret();
  if (!edit->do_default_hotkey(&event) && !edit->do_user_hotkey(&event) && !edit->do_macro_hotkey(&event))
    edit->ed_do_key(&event);
  RefreshEquation();
  edit->ed_show_caret();
  view->Refresh();
  ui::LApplication::SetUpdateCommandStatus(true);
  return LWindow::HandleKeyPress(key);
}

}  // namespace vorne
