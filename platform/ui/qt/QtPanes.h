#pragma once
// The Qt widget of each pane class: native controls for the standard
// classes, an image pane for panes that draw themselves, a plain container
// for views.
#include "platform/ui/Pane.h"

#include <QWidget>

namespace vorne::ui {

class LApplication;

// Makes the widget of `pane` (and of its sub-panes) inside `parent`.
QWidget* MakePaneWidget(LPane& pane, QWidget* parent, LApplication* app);
// Captions with a mnemonic ("&Size") give it to the next control of the view.
void LinkMnemonics(LPane& view);
// Brings the widget in line with the pane's value, text, state and frame.
void SyncPaneWidget(LPane& pane);
QWidget* PaneWidget(const LPane& pane);
// The pane's widget (and those below it) no longer hear the pane, which is
// going away; DeletePaneWidget also removes the widget.
void ForgetPaneWidgets(LPane& pane);
void DeletePaneWidget(LPane& pane);

}  // namespace vorne::ui
