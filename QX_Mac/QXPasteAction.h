#pragma once
// The plug-in in the path of the host's paste: a filter redirects the
// host's paste action to the plug-in's component, which hands enabling
// and running on to the host's own paste component.
#include "platform/pagehost/PageHost.h"

#include <memory>

namespace vorne::qxplugin {

// The class of the plug-in's paste component.
inline constexpr pagehost::ComponentClassId kQXPasteComponentClass = 0x7D20F;

class QXPasteActionFilter : public pagehost::ActionFilter {
 public:
  void FilterAction(pagehost::ComponentClassId* componentClass, pagehost::ActionId* action, std::string* name,
                    std::string* area, std::int32_t* actionType, std::int32_t* enablingType,
                    bool* userEditable) override;
};

class QXPasteActionComponent : public pagehost::ActionComponent {
 public:
  explicit QXPasteActionComponent(pagehost::PageHost& host) : m_Host(host) {}
  pagehost::ActionState UpdateActionState(pagehost::ActionId id) override;
  void DoAction(pagehost::ActionId id) override;
  // How often a call reached the host's component.
  int ForwardedCalls() const { return m_Forwarded; }

 private:
  // The host's own paste component, made on first use; false when it
  // cannot be made (the call then does nothing, the next tries again).
  bool HostComponent();

  pagehost::PageHost& m_Host;
  std::unique_ptr<pagehost::ActionComponent> m_HostPaste;
  int m_Forwarded = 0;
};

// Registers the component class and the filter with the host.
void InstallPasteFilter(pagehost::PageHost& host);

}  // namespace vorne::qxplugin
