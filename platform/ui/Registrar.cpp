/*
 * Turns descriptions into panes and windows through two process-wide tables, one of creators by
 * class identifier and one of window descriptions by number. The creators must be registered
 * before anything is made. A window is made first, then its panes depth first, and only a complete
 * window goes to the desktop; when one pane cannot be made, everything made so far is destroyed.
 */
#include "platform/ui/Registrar.h"

#include "platform/ui/EditText.h"
#include "platform/ui/ScrollBar.h"

#include <algorithm>
#include <map>

namespace vorne::ui {

namespace {

struct Registration {
  ClassIDT id;
  PaneCreator creator;
};

// Built on first use, so static initialisers elsewhere can register classes whatever order they
// run in.
std::vector<Registration>& Registrations() {
  static std::vector<Registration> registrations;
  return registrations;
}

std::map<ResIDT, WindowDescription>& Descriptions() {
  static std::map<ResIDT, WindowDescription> descriptions;
  return descriptions;
}

// The result points into the vector: a registration that adds a class, or a Reset, makes it
// invalid.
const PaneCreator* FindCreator(ClassIDT id) {
  for (const Registration& r : Registrations())
    if (r.id == id) return &r.creator;
  return nullptr;
}

// Each child comes from CreatePaneTree with its own children already in place. On false the view
// may hold the children made before the failing one; both callers then destroy the view.
bool AddSubPanes(LPane& view, const std::vector<PaneDescription>& children) {
  if (view.MakesOwnSubPanes()) return true;
  for (const PaneDescription& d : children) {
    std::unique_ptr<LPane> pane = URegistrar::CreatePaneTree(d);
    if (!pane) return false;
    view.AddSubPane(std::move(pane));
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

std::unique_ptr<LPane> URegistrar::CreatePaneTree(const PaneDescription& description) {
  // With no window description passed, a window class named for a sub-pane gives null from
  // WindowCreatorFor, and the whole tree fails.
  std::unique_ptr<LPane> pane = CreateObject({description, nullptr, nullptr});
  if (!pane || !AddSubPanes(*pane, description.children)) return nullptr;
  return pane;
}

void URegistrar::Reset() { Registrations().clear(); }

void URegistrar::RegisterStandardClasses() {
  for (ClassIDT id :
       {kClassView, kClassPane, kClassPushButton, kClassCheckBox, kClassRadioButton, kClassPopupButton, kClassPopupMenu,
        kClassCaption, kClassTabs, kClassLittleArrows, kClassGroupBox, kClassRadioGroup, kClassListBox})
    RegisterClass(id, PaneCreatorFor<LPane>());
  RegisterClass(kClassEditText, PaneCreatorFor<LEditText>());
  RegisterClass(kClassScrollBar, PaneCreatorFor<LScrollBar>());
  RegisterClass(kClassWindow, WindowCreatorFor<LWindow>());
  RegisterClass(kClassDialog, WindowCreatorFor<LWindow>());
}

void UReanimator::RegisterWindowDescription(WindowDescription description) {
  const ResIDT id = description.id;
  Descriptions()[id] = std::move(description);
}

// The pointer survives the adding of other descriptions, as map nodes do not move;
// ResetWindowDescriptions ends it.
const WindowDescription* UReanimator::FindWindowDescription(ResIDT id) {
  auto it = Descriptions().find(id);
  return it == Descriptions().end() ? nullptr : &it->second;
}

std::vector<ResIDT> UReanimator::RegisteredWindowDescriptions() {
  std::vector<ResIDT> ids;
  for (const auto& [id, description] : Descriptions()) ids.push_back(id);
  return ids;
}

void UReanimator::ResetWindowDescriptions() { Descriptions().clear(); }

LWindow* UReanimator::CreateWindow(ResIDT id, LCommander* super) {
  const WindowDescription* description = FindWindowDescription(id);
  if (!description) return nullptr;
  std::unique_ptr<LPane> made = URegistrar::CreateObject({description->root, description, super});
  // Null also when the class was registered with a creator of ordinary panes; made then destroys
  // the pane.
  auto* window = dynamic_cast<LWindow*>(made.get());
  if (!window) return nullptr;
  if (!AddSubPanes(*window, description->root.children)) return nullptr;
  window->FinishCreateSelf();
  // The same object passes from an LPane pointer to an LWindow one, so made must let go or it
  // would be deleted twice.
  made.release();
  UDesktop::Adopt(std::unique_ptr<LWindow>(window));
  return window;
}

}  // namespace vorne::ui
