#pragma once
// The window type a window manager on X reads before it frames a window.
class QWidget;

namespace vorne::ui {

// Declares the top-level widget a toolbar to the X window manager, a utility
// window to one that knows no toolbars: both frame it with a close box only,
// where a utility window alone still gets minimise and maximise boxes from
// some managers (openbox). Does nothing on other platforms.
void DeclareToolbarWindow(QWidget& window);

}  // namespace vorne::ui
