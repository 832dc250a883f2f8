#pragma once
// The plug-in's about dialog: its button shows the about message.
#include "platform/pagehost/HostDialogs.h"

namespace vorne::qxplugin {

struct PluginContext;

// Fills, checks and applies nothing.
class AboutDialogController : public pagehost::DialogController {
 public:
  void InitializeDialogFields(ui::LWindow&) override {}
  ui::PaneIDT ValidateDialogFields(ui::LWindow&) override { return pagehost::kNoInvalidWidgets; }
  void ApplyDialogFields(ui::LWindow&) override {}
};

class AboutDialogObserver : public pagehost::DialogObserver {
 public:
  explicit AboutDialogObserver(PluginContext& context) : m_Context(context) {}
  void AutoAttach(ui::LWindow& dialog) override;
  void AutoDetach(ui::LWindow& dialog) override;
  void Update(ui::LWindow& dialog, ui::PaneIDT widget) override;

 private:
  PluginContext& m_Context;
};

bool RunAboutDialog(PluginContext& context);

}  // namespace vorne::qxplugin
