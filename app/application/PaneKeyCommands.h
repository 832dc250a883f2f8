#pragma once
// What the editor's keys run in a document window: the editor's own
// operations, with the window's commands (the view-rate keys) sent to the
// window, and the superscript and subscript of the script keys made here
// until the palettes' handler table takes over the templates.
#include "editor/KeyCommands.h"
#include "platform/ui/Commander.h"

class PaneKeyCommands : public EditorKeyCommands {
 public:
  // `commands`: where window commands go (the pane, up its chain).
  PaneKeyCommands(CEqEdit* editor, vorne::ui::LCommander* commands)
      : EditorKeyCommands(editor), m_Editor(editor), m_Commands(commands) {}
  unsigned char ETemplate(short group, short item) override;
  void WindowCommand(long command) override;

 private:
  CEqEdit* m_Editor;
  vorne::ui::LCommander* m_Commands;
};
