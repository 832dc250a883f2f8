/*
 * Rebuilds the style-set submenu from the current list. RebuildMenu first takes out what
 * m_Registered recorded, then registers an action and adds a menu item for each entry, recording
 * it for the next rebuild.
 */
#include "QX_Mac/QXStyleSetMenu.h"

#include "QX_Mac/PluginContext.h"
#include "QX_Mac/PluginStrings.h"
#include "QX_Mac/QuorvitexActionComponent.h"
#include "QX_Mac/StyleSets.h"

namespace vorne::qxplugin {

std::string QXStyleSetMenu::MenuPath() const {
  return std::string("Main:Plugin_Menu:") + kKeyPluginMenu + ":" + kKeyApplyStyleSetMenu;
}

void QXStyleSetMenu::RebuildMenu() {
  pagehost::PageHost& host = m_Context.host;
  for (const Added& added : m_Registered) {
    // Separators share one action that is not registered here, so only their menu item is removed.
    if (added.separator) {
      host.RemoveMenuItem(SeparatorPath(), added.action);
    } else {
      host.RemoveMenuItem(MenuPath(), added.action);
      host.RemoveAction(added.action);
    }
  }
  m_Registered.clear();

  std::vector<std::string> list = GetStyleSetList(host);
  if (list.size() > kFixedStyleSetEntries + kMaxStyleSetMenuSets)
    list.resize(kFixedStyleSetEntries + kMaxStyleSetMenuSets);
  const std::string notFound = host.Translate(kKeyStyleSetNotFound);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string& entry = list[i];
    if (entry == kStyleSetSeparator) {
      host.AddMenuItem(SeparatorPath(), kStyleSetSeparatorAction);
      m_Registered.push_back({kStyleSetSeparatorAction, true});
      continue;
    }
    // The index counts separators too: with a separator at 2, entry 3 still gets
    // kFirstStyleSetAction + 3 and number 2 stays unused.
    const pagehost::ActionId action = kFirstStyleSetAction + static_cast<pagehost::ActionId>(i);
    // The callbacks hold the context, not this menu object, so the context must outlive the
    // registered actions.
    PluginContext& context = m_Context;
    pagehost::ActionSpec spec{
        action, entry, [&context, action] { QuorvitexActionComponent(context).DoAction(action); },
        [&context] {
          return pagehost::ActionState{QuorvitexActionComponent::DefaultActionEnabled(context), false, {}};
        }};
    // The not-found entry only says so; it is never chosen.
    if (entry == notFound) spec.state = [] { return pagehost::ActionState{false, false, {}}; };
    host.RegisterAction(std::move(spec));
    host.AddMenuItem(MenuPath(), action);
    m_Registered.push_back({action, false});
  }
}

}  // namespace vorne::qxplugin
