/*
 * Puts the plug-in's component in front of the host's paste: the filter swaps the class for that
 * one action, and the component forwards to a host component it creates once and owns.
 */
#include "QX_Mac/QXPasteAction.h"

namespace vorne::qxplugin {

void QXPasteActionFilter::FilterAction(pagehost::ComponentClassId* componentClass, pagehost::ActionId* action,
                                       std::string*, std::string*, std::int32_t*, std::int32_t*, bool*) {
  if (componentClass && action && *action == pagehost::kHostPasteAction) *componentClass = kQXPasteComponentClass;
}

bool QXPasteActionComponent::HostComponent() {
  if (!m_HostPaste) m_HostPaste = m_Host.CreateActionComponent(pagehost::kHostPasteComponentClass);
  return m_HostPaste != nullptr;
}

pagehost::ActionState QXPasteActionComponent::UpdateActionState(pagehost::ActionId id) {
  // Without the host's component, paste shows as disabled.
  if (!HostComponent()) return pagehost::ActionState{false, false, {}};
  ++m_Forwarded;
  return m_HostPaste->UpdateActionState(id);
}

void QXPasteActionComponent::DoAction(pagehost::ActionId id) {
  if (!HostComponent()) return;
  ++m_Forwarded;
  m_HostPaste->DoAction(id);
}

void InstallPasteFilter(pagehost::PageHost& host) {
  // The class is registered before the filter that names it. The factory keeps a reference to the
  // host, which must outlive it.
  host.RegisterComponentClass(kQXPasteComponentClass,
                              [&host] { return std::make_unique<QXPasteActionComponent>(host); });
  host.AddActionFilter(std::make_shared<QXPasteActionFilter>());
}

}  // namespace vorne::qxplugin
