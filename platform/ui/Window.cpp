#include "platform/ui/Window.h"

#include "platform/ui/UiBackEnd.h"

#include <algorithm>

namespace vorne::ui {

namespace {
std::vector<std::unique_ptr<LWindow>> gOwned;
std::vector<LWindow*> gOrder;  // front first
}  // namespace

LWindow::LWindow(const WindowDescription& description, LCommander* super)
    : LPane(description.root), LCommander(super), m_DescriptionId(description.id), m_Kind(description.kind) {}

LWindow::~LWindow() = default;

void LWindow::Select() {
  TakeFront();
  if (Peer()) CurrentUiBackEnd().WindowSelected(*this);
}

void LWindow::Present() {
  TakeFront();
  if (Peer()) CurrentUiBackEnd().WindowPresented(*this);
}

void LWindow::TakeFront() {
  LWindow* previous = UDesktop::FetchTopRegular();
  UDesktop::BringToFront(this);
  // A pane of the window that is the target (the equation view) stays the target.
  if (m_Kind != WindowKind::Floating && !IsOnDuty()) SwitchTarget(this);
  if (!IsRegular() || m_FrontActive) return;
  if (previous && previous != this && previous->m_FrontActive) {
    previous->m_FrontActive = false;
    previous->DeactivateSelf();
  }
  m_FrontActive = true;
  ActivateSelf();
}

void LWindow::SetModified(bool modified) {
  if (modified == m_Modified) return;
  m_Modified = modified;
  if (Peer()) CurrentUiBackEnd().PaneChanged(*this);
}

void LWindow::AttemptClose() { ObeyCommand(kCmdClose, nullptr); }

void LWindow::DoClose() { UDesktop::Destroy(this); }

bool LWindow::ObeyCommand(CommandT command, void* param) {
  if (command == kCmdClose) {
    // A window whose commanders above keep it open answer the close before it reaches here.
    if (GetSuperCommander() && GetSuperCommander()->ObeyCommand(command, this)) return true;
    DoClose();
    return true;
  }
  return LCommander::ObeyCommand(command, param);
}

void UDesktop::Adopt(std::unique_ptr<LWindow> window) {
  LWindow* w = window.get();
  gOwned.push_back(std::move(window));
  gOrder.push_back(w);
  CurrentUiBackEnd().WindowMade(*w);
}

void UDesktop::Destroy(LWindow* window) {
  auto it = std::find_if(gOwned.begin(), gOwned.end(), [&](auto& p) { return p.get() == window; });
  if (it == gOwned.end()) return;
  CurrentUiBackEnd().WindowClosing(*window);
  gOrder.erase(std::remove(gOrder.begin(), gOrder.end(), window), gOrder.end());
  std::unique_ptr<LWindow> dying = std::move(*it);
  gOwned.erase(it);
  // The target passes to the next window in front, else up the chain.
  if (LCommander::GetTarget() == nullptr || dying->IsOnDuty()) {
    LWindow* next = UDesktop::FetchTopRegular();
    LCommander::SwitchTarget(next ? static_cast<LCommander*>(next) : dying->GetSuperCommander());
  }
  dying.reset();
}

void UDesktop::BringToFront(LWindow* window) {
  auto it = std::find(gOrder.begin(), gOrder.end(), window);
  if (it == gOrder.end()) return;
  gOrder.erase(it);
  gOrder.insert(gOrder.begin(), window);
}

const std::vector<LWindow*>& UDesktop::Windows() { return gOrder; }

LWindow* UDesktop::FrontWindow(WindowKind kind) {
  for (LWindow* w : gOrder)
    if (w->Kind() == kind && w->IsVisible()) return w;
  return nullptr;
}

bool UDesktop::Contains(const LWindow* window) {
  return std::find(gOrder.begin(), gOrder.end(), window) != gOrder.end();
}

void UDesktop::DestroyAll() {
  while (!gOrder.empty()) Destroy(gOrder.back());
}

}  // namespace vorne::ui
