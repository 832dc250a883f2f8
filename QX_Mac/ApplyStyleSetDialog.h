#pragma once
// The apply-style-set dialog: a style set from the editor's list, applied
// to the selected equations, the equations of a text frame, of the current
// page or of the whole document, each equation one request to the editor.
// The host keeps no pages apart: the current page holds what the front
// document's layout holds, so page and document find the same equations.
#include "platform/pagehost/HostDialogs.h"
#include "platform/pagehost/PageHostTypes.h"

#include <cstddef>
#include <vector>

namespace vorne::qxplugin {

struct PluginContext;

// A batch takes at most one request slot per equation.
inline constexpr std::size_t kMaxStyleSetBatch = 200;

class QXApplyStyleSetDialogController : public pagehost::DialogController {
 public:
  explicit QXApplyStyleSetDialogController(PluginContext& context) : m_Context(context) {}
  void InitializeDialogFields(ui::LWindow& dialog) override;
  ui::PaneIDT ValidateDialogFields(ui::LWindow&) override { return pagehost::kNoInvalidWidgets; }
  void ApplyDialogFields(ui::LWindow& dialog) override;

  void HandleRadioButtonStates(ui::LWindow& dialog);
  // The equations anchored in the selected text; 1 when there was no text
  // to search.
  int GetInlinesFromSelectedText(std::vector<pagehost::ItemRef>& found);
  // The text frame that holds the text caret; invalid when none.
  pagehost::ItemRef GetTextFrameContainig();
  void GetEquationsOnPage(pagehost::DocumentId document, std::vector<pagehost::ItemRef>& found);
  void GetEquationsOnDocument(pagehost::DocumentId document, std::vector<pagehost::ItemRef>& found);

 private:
  // The equations of the chosen scope; false when the scope cannot be had
  // (the Apply then ends silently).
  bool CollectScope(ui::LWindow& dialog, std::vector<pagehost::ItemRef>& found);

  PluginContext& m_Context;
};

// Opens the dialog; true when it was applied.
bool RunApplyStyleSetDialog(PluginContext& context);

}  // namespace vorne::qxplugin
