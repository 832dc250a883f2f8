#pragma once
// Hands an equation's undo and redo counts to the main toolbar of the run,
// whichever toolbar that is when they change.
#include "editor/EditorHooks.h"

#include <functional>

namespace vorne::toolwindows {

class LTopFloatToolbar;

class ToolbarUndoCounts : public EditorWindowHooks {
 public:
  explicit ToolbarUndoCounts(std::function<LTopFloatToolbar*()> toolbar) : m_Toolbar(std::move(toolbar)) {}
  void SetUndoRedoValue(unsigned undo, unsigned redo) override;
  // The modified mark is the document's own.
  void SetDirty() override {}

 private:
  std::function<LTopFloatToolbar*()> m_Toolbar;
};

}  // namespace vorne::toolwindows
