#include "QX_Mac/AboutDialog.h"

#include "QX_Mac/PluginContext.h"
#include "QX_Mac/PluginDialogIds.h"
#include "QX_Mac/PluginStrings.h"

namespace vorne::qxplugin {

void AboutDialogObserver::AutoAttach(ui::LWindow& dialog) { AttachTo(dialog, about_widget::kAboutButton); }

void AboutDialogObserver::AutoDetach(ui::LWindow& dialog) { DetachFrom(dialog, about_widget::kAboutButton); }

void AboutDialogObserver::Update(ui::LWindow& /*dialog*/, ui::PaneIDT widget) {
  if (widget == about_widget::kAboutButton) showMessage(m_Context.host, kKeyAboutText);
}

bool RunAboutDialog(PluginContext& context) {
  AboutDialogController controller;
  AboutDialogObserver observer(context);
  return context.host.RunDialog(kAboutDialogId, controller, &observer);
}

}  // namespace vorne::qxplugin
