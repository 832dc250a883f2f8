#pragma once
// The plug-in preferences dialog: where the editor is, whether equations
// are embedded, how result files are cleaned up, where they are stored,
// under which names, and whether they carry a preview picture.
#include "platform/pagehost/HostDialogs.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vorne::qxplugin {

struct PluginContext;

class QXPreferencesDialogController : public pagehost::DialogController {
 public:
  explicit QXPreferencesDialogController(PluginContext& context) : m_Context(context) {}
  void InitializeDialogFields(ui::LWindow& dialog) override;
  // The counter field must hold a whole number from 1 to 29999.
  ui::PaneIDT ValidateDialogFields(ui::LWindow& dialog) override;
  void ApplyDialogFields(ui::LWindow& dialog) override;
  void setControlEnabled(ui::LWindow& dialog, ui::PaneIDT widget, std::int16_t enable) {
    pagehost::SetWidgetEnabled(dialog, widget, enable != 0);
  }

 private:
  PluginContext& m_Context;
};

class QXPreferencesDialogObserver : public pagehost::DialogObserver {
 public:
  explicit QXPreferencesDialogObserver(PluginContext& context) : m_Context(context) {}
  void AutoAttach(ui::LWindow& dialog) override;
  void AutoDetach(ui::LWindow& dialog) override;
  void Update(ui::LWindow& dialog, ui::PaneIDT widget) override;
  void setControlEnabled(ui::LWindow& dialog, ui::PaneIDT widget, std::int16_t enable) {
    pagehost::SetWidgetEnabled(dialog, widget, enable != 0);
  }

 private:
  PluginContext& m_Context;
};

// The counter text as a counter value: decimal digits only, 1 to 29999.
std::optional<std::int16_t> ParseCounterField(const std::string& text);

// The application path as the dialog shows it: a path that runs on into an
// application bundle is shown as the bundle's path.
std::string ShownApplicationPath(const std::string& stored);

// Opens the dialog; true when it was applied.
bool RunPreferencesDialog(PluginContext& context);

}  // namespace vorne::qxplugin
