#include "platform/ui/Registrar.h"

#include <algorithm>
#include <map>

namespace vorne::ui {

namespace {

struct Registration {
  ClassIDT id;
  PaneCreator creator;
};

std::vector<Registration>& Registrations() {
  static std::vector<Registration> registrations;
  return registrations;
}

std::map<ResIDT, WindowDescription>& Descriptions() {
  static std::map<ResIDT, WindowDescription> descriptions;
  return descriptions;
}

const PaneCreator* FindCreator(ClassIDT id) {
  for (const Registration& r : Registrations())
    if (r.id == id) return &r.creator;
  return nullptr;
}

bool AddSubPanes(LPane& view, const std::vector<PaneDescription>& children) {
  for (const PaneDescription& d : children) {
    std::unique_ptr<LPane> pane = URegistrar::CreateObject({d, nullptr, nullptr});
    if (!pane) return false;
    LPane* added = view.AddSubPane(std::move(pane));
    if (!AddSubPanes(*added, d.children)) return false;
  }
  return true;
}

}  // namespace

void URegistrar::RegisterClass(ClassIDT id, PaneCreator creator) {
  for (Registration& r : Registrations())
    if (r.id == id) {
      r.creator = std::move(creator);
      return;
    }
  Registrations().push_back({id, std::move(creator)});
}

bool URegistrar::IsRegistered(ClassIDT id) { return FindCreator(id) != nullptr; }

std::vector<ClassIDT> URegistrar::RegisteredClasses() {
  std::vector<ClassIDT> ids;
  for (const Registration& r : Registrations()) ids.push_back(r.id);
  return ids;
}

std::unique_ptr<LPane> URegistrar::CreateObject(const PaneCreation& creation) {
  const PaneCreator* creator = FindCreator(creation.description.classId);
  return creator ? (*creator)(creation) : nullptr;
}

void URegistrar::Reset() { Registrations().clear(); }

void URegistrar::RegisterStandardClasses() {
  for (ClassIDT id : {kClassView, kClassPane, kClassPushButton, kClassCheckBox, kClassRadioButton, kClassPopupButton,
                      kClassPopupMenu, kClassEditText, kClassCaption, kClassTabs, kClassScrollBar, kClassLittleArrows,
                      kClassGroupBox, kClassRadioGroup, kClassListBox})
    RegisterClass(id, PaneCreatorFor<LPane>());
  RegisterClass(kClassWindow, WindowCreatorFor<LWindow>());
  RegisterClass(kClassDialog, WindowCreatorFor<LWindow>());
}

void UReanimator::RegisterWindowDescription(WindowDescription description) {
  const ResIDT id = description.id;
  Descriptions()[id] = std::move(description);
}

const WindowDescription* UReanimator::FindWindowDescription(ResIDT id) {
  auto it = Descriptions().find(id);
  return it == Descriptions().end() ? nullptr : &it->second;
}

void UReanimator::ResetWindowDescriptions() { Descriptions().clear(); }

LWindow* UReanimator::CreateWindow(ResIDT id, LCommander* super) {
  const WindowDescription* description = FindWindowDescription(id);
  if (!description) return nullptr;
  std::unique_ptr<LPane> made = URegistrar::CreateObject({description->root, description, super});
  auto* window = dynamic_cast<LWindow*>(made.get());
  if (!window) return nullptr;
  if (!AddSubPanes(*window, description->root.children)) return nullptr;
  window->FinishCreateSelf();
  made.release();
  UDesktop::Adopt(std::unique_ptr<LWindow>(window));
  return window;
}

}  // namespace vorne::ui
