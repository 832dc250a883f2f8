#pragma once
// A plug-in dialog as the host runs it: the host makes the window from the
// plug-in's window description (by resource number, through the toolkit
// layer), lets the controller fill the fields, attaches the observer, and on
// OK asks the controller to validate and then to apply. Controls broadcast
// their own pane number as their message, so an observer knows the widget
// that changed.
#include "platform/ui/Broadcaster.h"
#include "platform/ui/UiTypes.h"
#include "platform/ui/Window.h"

namespace vorne::pagehost {

// The answer of a validation that found nothing wrong.
inline constexpr ui::PaneIDT kNoInvalidWidgets = ui::kPaneIDNone;

class DialogController {
 public:
  virtual ~DialogController() = default;
  virtual void InitializeDialogFields(ui::LWindow& dialog) = 0;
  // kNoInvalidWidgets, or the field the user is sent back to (the dialog
  // stays open).
  virtual ui::PaneIDT ValidateDialogFields(ui::LWindow& dialog) = 0;
  virtual void ApplyDialogFields(ui::LWindow& dialog) = 0;
};

class DialogObserver : public ui::LListener {
 public:
  virtual void AutoAttach(ui::LWindow& dialog) = 0;
  virtual void AutoDetach(ui::LWindow& dialog) = 0;
  // A control of the dialog changed; `widget` is its pane number.
  virtual void Update(ui::LWindow& dialog, ui::PaneIDT widget) = 0;

  // Listens to one control of the dialog.
  void AttachTo(ui::LWindow& dialog, ui::PaneIDT widget);
  void DetachFrom(ui::LWindow& dialog, ui::PaneIDT widget);
  void ListenToMessage(ui::MessageT message, void* param) override;

 private:
  ui::LWindow* m_Dialog = nullptr;
};

// Finds a widget of the dialog at any depth and enables or disables it;
// nothing when the widget is missing.
void SetWidgetEnabled(ui::LWindow& dialog, ui::PaneIDT widget, bool enable);

}  // namespace vorne::pagehost
