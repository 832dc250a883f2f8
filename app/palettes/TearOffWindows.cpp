#include "app/palettes/TearOffWindows.h"

#include "foundation/ResourceFlippers.h"
#include "foundation/UtilGraphics.h"
#include "platform/ui/Application.h"
#include "platform/ui/Registrar.h"

#include <algorithm>

namespace vorne::palettes {

namespace {

constexpr int kGroupsPerKind = 18;
// Stored kinds of the records.
constexpr std::int16_t kStoredTemplate = 1;
constexpr std::int16_t kStoredSymbol = 0;
// A restored window keeps at least this far from the screen's left and top edges.
constexpr short kScreenInset = 5;

// The tear-off window's class and description, registered once they are needed.
void RegisterTearOffWindow() {
  ui::URegistrar::RegisterClass(kClassTearOffWindow, ui::WindowCreatorFor<CTearOffWindow>());
  if (ui::UReanimator::FindWindowDescription(kTearOffWindowID)) return;
  ui::WindowDescription d;
  d.id = kTearOffWindowID;
  d.kind = ui::WindowKind::Floating;
  d.root.classId = kClassTearOffWindow;
  // Sized from its picture when it is set up; hidden until then.
  d.root.frame = {0, 0, 32, 32};
  d.root.visible = false;
  ui::UReanimator::RegisterWindowDescription(d);
}

TearOffWindows* gCurrent = nullptr;

}  // namespace

TearOffWindows::TearOffWindows(ui::LCommander* commander, const PalettePictureSet& pictures)
    : m_Commander(commander), m_Pictures(pictures) {
  gCurrent = this;
  CEqPref::sTearOffWindows = this;
}

TearOffWindows::~TearOffWindows() {
  for (auto* list : {&m_Templates, &m_Symbols})
    for (CTearOffWindow* window : *list) window->SetLists(nullptr);
  if (gCurrent == this) gCurrent = nullptr;
  if (CEqPref::sTearOffWindows == this) CEqPref::sTearOffWindows = nullptr;
}

TearOffWindows* TearOffWindows::Current() { return gCurrent; }

CTearOffWindow* TearOffWindows::CreateToolWindow(int engineGroup, Point place) {
  if (engineGroup < 0 || engineGroup >= 2 * kGroupsPerKind) return nullptr;
  const std::vector<PaletteGroupPictures>& groups = m_Pictures.Manifest().groups;
  if (static_cast<std::size_t>(engineGroup) >= groups.size()) return nullptr;
  const CairoCanvas* picture = m_Pictures.SubPicture(engineGroup);
  if (!picture) return nullptr;
  RegisterTearOffWindow();
  auto* window = dynamic_cast<CTearOffWindow*>(ui::UReanimator::CreateWindow(kTearOffWindowID, m_Commander));
  if (!window) return nullptr;
  const bool isTemplate = engineGroup < kGroupsPerKind;
  const int group = isTemplate ? engineGroup : engineGroup - kGroupsPerKind;
  if (!window->SetPopType(isTemplate, group, place, picture, &groups[static_cast<std::size_t>(engineGroup)])) {
    ui::UDesktop::Destroy(window);
    return nullptr;
  }
  window->Cells()->SetFinePicture(m_Pictures.SubPicture(engineGroup, 2));
  window->SetLists(this);
  return window;
}

CTearOffWindow* TearOffWindows::TearOff(bool isTemplate, int group, Point place) {
  if (group < 0 || group >= kGroupsPerKind) return nullptr;
  if (CTearOffWindow* open = WindowOf(isTemplate, group)) {
    const Rect f = open->Frame();
    open->SetFrame({place.v, place.h, static_cast<std::int16_t>(place.v + f.bottom - f.top),
                    static_cast<std::int16_t>(place.h + f.right - f.left)});
    open->Show();
    open->Select();
    return open;
  }
  CTearOffWindow* window = CreateToolWindow(isTemplate ? group : group + kGroupsPerKind, place);
  if (window) ListOf(isTemplate).push_back(window);
  ui::LApplication::SetUpdateCommandStatus(true);
  return window;
}

void TearOffWindows::GenerateToolWindowSym() { Restore(CEqPref::sSymTOWinList, false); }
void TearOffWindows::GenerateToolWindowTem() { Restore(CEqPref::sTemTOWinList, true); }

void TearOffWindows::Restore(const TEAR_OFF_ENTRY* table, bool isTemplate) {
  for (int i = 0; i < kTearOffEntryCount; ++i) {
    const TEAR_OFF_ENTRY& entry = table[i];
    const int group = entry.m_GroupPlusOne - 1;
    // A record of the other kind, of no group, or of a group already open is left out.
    if (entry.m_GroupPlusOne <= 0 || group >= kGroupsPerKind) continue;
    if (entry.m_Kind != (isTemplate ? kStoredTemplate : kStoredSymbol)) continue;
    if (WindowOf(isTemplate, group)) continue;
    Rect bounds = entry.m_BigEndianBounds;
    SwapByte::Swap_BtoN(bounds);
    MoveRectInsideScreenBound(bounds, kScreenInset, kScreenInset);
    // The stored rectangle only places the window; its picture sizes it.
    CTearOffWindow* window = CreateToolWindow(isTemplate ? group : group + kGroupsPerKind, {bounds.top, bounds.left});
    if (window) ListOf(isTemplate).push_back(window);
  }
}

std::vector<ui::LWindow*> TearOffWindows::OpenWindows(bool isTemplate) const {
  const std::vector<CTearOffWindow*>& list = isTemplate ? m_Templates : m_Symbols;
  return {list.begin(), list.end()};
}

void TearOffWindows::CloseAll() {
  for (auto* list : {&m_Templates, &m_Symbols})
    while (!list->empty()) {
      CTearOffWindow* window = list->front();
      list->erase(list->begin());
      window->SetLists(nullptr);
      window->DoClose();
    }
  ui::LApplication::SetUpdateCommandStatus(true);
}

void TearOffWindows::RefreshAll() {
  for (auto* list : {&m_Templates, &m_Symbols})
    for (CTearOffWindow* window : *list)
      if (window->IsVisible()) window->Refresh();
}

void TearOffWindows::WindowClosing(CTearOffWindow& window) {
  for (auto* list : {&m_Templates, &m_Symbols})
    list->erase(std::remove(list->begin(), list->end(), &window), list->end());
  window.SetLists(nullptr);
}

CTearOffWindow* TearOffWindows::WindowOf(bool isTemplate, int group) const {
  for (CTearOffWindow* window : isTemplate ? m_Templates : m_Symbols)
    if (window->Group() == group) return window;
  return nullptr;
}

std::vector<TearOffWindowLists::Window> TearOffWindows::Records(const std::vector<CTearOffWindow*>& list) const {
  std::vector<Window> records;
  for (CTearOffWindow* window : list)
    records.push_back({window->GlobalBounds(), static_cast<std::int16_t>(window->Group()),
                       window->IsTemplate() ? kStoredTemplate : kStoredSymbol});
  return records;
}

std::vector<TearOffWindowLists::Window> TearOffWindows::TemplateTearOffs() { return Records(m_Templates); }
std::vector<TearOffWindowLists::Window> TearOffWindows::SymbolTearOffs() { return Records(m_Symbols); }

}  // namespace vorne::palettes
