#pragma once
// The conversion preferences dialog: whether selected text may become an
// equation and by which five delimiter pairs such text is found, and
// whether and into which text format equations may be converted.
#include "platform/pagehost/HostDialogs.h"

#include <cstdint>

namespace vorne::qxplugin {

struct PluginContext;

class QXEqConversionPrefDialogController : public pagehost::DialogController {
 public:
  explicit QXEqConversionPrefDialogController(PluginContext& context) : m_Context(context) {}
  void InitializeDialogFields(ui::LWindow& dialog) override;
  // Every pair that is on but lacks a delimiter is turned off with its own
  // warning; the answer is the start field of the last such pair.
  ui::PaneIDT ValidateDialogFields(ui::LWindow& dialog) override;
  void ApplyDialogFields(ui::LWindow& dialog) override;

 private:
  PluginContext& m_Context;
};

class QXEqConversionPrefDialogObserver : public pagehost::DialogObserver {
 public:
  explicit QXEqConversionPrefDialogObserver(PluginContext& context) : m_Context(context) {}
  void AutoAttach(ui::LWindow& dialog) override;
  void AutoDetach(ui::LWindow& dialog) override;
  void Update(ui::LWindow& dialog, ui::PaneIDT widget) override;
  // Enables or disables the fifteen widgets of the five pairs.
  void UpdateVisibleState(ui::LWindow& dialog, std::int16_t on);
  // Resets the record to its defaults at once and shows them; the file is
  // written only when the dialog is applied.
  void SetDefaultValues(ui::LWindow& dialog);

 private:
  PluginContext& m_Context;
};

// Shows the record in the dialog's fields.
void ShowConversionPreferences(PluginContext& context, ui::LWindow& dialog);

// Opens the dialog; true when it was applied.
bool RunConversionPrefDialog(PluginContext& context);

}  // namespace vorne::qxplugin
