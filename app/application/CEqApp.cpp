#include "app/application/CEqApp.h"

#include "app/toolwindows/CColorWindow.h"
#include "app/toolwindows/CMathClipWindow.h"
#include "app/dialogs/DialogClasses.h"
#include "app/dialogs/HotKeyDialog.h"
#include "editor/CStyleSetManager.h"
#include "editor/StyleSetHost.h"
#include "foundation/NotificationCenter.h"
#include "app/application/EquationSpeech.h"

#include "app/application/AboutBox.h"
#include "app/link/LoopbackService.h"
#include "app/link/PluginLink.h"

#include "app/application/CEqFrameWnd.h"
#include "app/application/CEqRuler.h"
#include "app/application/EquationViewPane.h"
#include "app/application/MenuBarResource.h"
#include "app/application/StartupSteps.h"
#include "app/document/DocumentList.h"
#include "app/document/WriterEnvironment.h"
#include "app/toolwindows/LTopFloatToolbar.h"
#include "app/render/EquationRender.h"
#include "app/dialogs/ElementDialogDescriptions.h"
#include "app/toolwindows/LUserToolbar.h"
#include "app/toolwindows/ToolWindowDescriptions.h"
#include "app/update/CheckLatestVersion.h"
#include "app/update/StartUpUpdateCheck.h"
#include "model/EqServices.h"
#include "model/CEqPref.h"
#include "app/widgets/WidgetMessages.h"
#include "platform/core/FrameworkException.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/ui/Events.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/Window.h"

namespace vorne {

CEqApp* theApp = nullptr;

namespace {
// The font list grows in steps of this many entries until it is filled.
constexpr std::uint32_t kFontListFirstStep = 5;
}  // namespace

CEqApp::CEqApp() {
  // The model's once-per-run font check rebuilds the menus through this
  // after the desktop program (main) installed the program's fonts.
  eq_app_hooks().rebuildFontMenus = [] {
    if (theApp) theApp->RebuildFontMenusWhenChanged();
  };
  m_OpenTypeFonts.SetStep(kFontListFirstStep);
  PrepareEquationTables();
  RecordStartupStep(StartupStep::EquationTablesPrepared);
  theApp = this;
  m_TearOffs = std::make_unique<palettes::TearOffWindows>(this, palettes::PalettePictureSet::Program());
  // Linux is always a supported system; the check stays for its order.
  CheckSystemEnvironment();
  RecordStartupStep(StartupStep::SystemChecked);
  RegisterClasses();
  RecordStartupStep(StartupStep::ClassesRegistered);
  ConnectToolWindows();
  // Whatever an event writes or reads (a save, a copy, a drag, a recovery
  // copy) sees the window in front and the settings as they are then.
  ui::SetBeforeEachEvent([this] {
    toolwindows::LTopFloatToolbar* toolbar = MainToolbar();
    ShareProgramStateWithWriter(toolbar ? toolbar->CurrentStyleSetName() : std::string());
  });
  ui::SetWheelHandler([this](const ui::WheelEvent& turn) { return HandleWheel(turn); });
}

CEqApp::~CEqApp() {
  // Windows closing as the program ends leave the Window menu alone: rebuilding
  // it for each would rebuild every remaining window's menu bar each time.
  m_WindowMenu = nullptr;
  ui::SetBeforeEachEvent(nullptr);
  ui::SetWheelHandler(nullptr);
  // An update check still waiting would show its dialog over this object.
  ForgetUpdateCheckUnderWay();
  // Documents and windows go before the object whose lists they are in.
  DisposeAllDocuments();
  EndPluginLink();
  EndSpeech();
  ui::UDesktop::DestroyAll();
  DisconnectToolWindows();
  m_TearOffs.reset();
  m_WindowList.clear();
  RecordStartupStep(StartupStep::WindowListEmptied);
  // The in-process notification centre ends with the run; its registrations
  // go with it.
  CNotificationCenter::destroy();
  SetApplicationOpenTypeFontList(nullptr);
  eq_app_hooks().installMissingFonts = nullptr;
  eq_app_hooks().rebuildFontMenus = nullptr;
  ui::URegistrar::Reset();
  ui::UReanimator::ResetWindowDescriptions();
  ui::LCommander::SwitchTarget(nullptr);
  theApp = nullptr;
  RecordStartupStep(StartupStep::ApplicationDestroyed);
}

int CEqApp::CheckSystemEnvironment() { return 0; }

void CEqApp::RegisterClasses() {
  ui::URegistrar::RegisterStandardClasses();
  widgets::RegisterWidgetClasses();
  ui::URegistrar::RegisterClass(kClassFrameWindow, ui::WindowCreatorFor<CEqFrameWnd>());
  ui::URegistrar::RegisterClass(kClassEquationView, ui::PaneCreatorFor<EquationViewPane>());
  ui::URegistrar::RegisterClass(kClassRuler, ui::PaneCreatorFor<CEqRuler>());
  ui::UReanimator::RegisterWindowDescription(DocumentWindowDescription());
  ui::UReanimator::RegisterWindowDescription(AboutBoxDescription());
  dialogs::RegisterOptionsAndStyleSetDialogs();
  dialogs::RegisterElementDialogs();
  dialogs::RegisterHotKeyDialog();
  toolwindows::RegisterColorWindow();
  toolwindows::RegisterMathClipWindow();
  ui::UReanimator::RegisterWindowDescription(UpdateDialogDescription());
  toolwindows::RegisterToolWindows();
  toolwindows::RegisterUserToolbar();
}

void CEqApp::MakeMenuBar() {
  ui::LMenuBar& bar = ui::TheMenuBar();
  LoadMenuBar(bar);
  m_WindowMenu = bar.FetchMenu(kWindowMenuID);
  m_FontMenu = bar.FetchMenu(kFontMenuID);
  if (!m_WindowMenu || !m_FontMenu) ThrowFramework(kErrNilPointer);
  RecordStartupStep(StartupStep::MenuBarMade);
  MakeQuorvitexFontMenu();
  // Linux has no separate application menu: About, Preferences and Quit stay
  // where the menus put them.
}

void CEqApp::MakeQuorvitexFontMenu() {
  SetApplicationOpenTypeFontListFilledOnFirstUse(&m_OpenTypeFonts);
  if (m_FontMenu->CountItems() >= 2) m_FontMenu->RemoveAllItems();
  ui::LMenuBar& bar = ui::TheMenuBar();
  for (std::uint32_t k = 0; k < m_FontSubmenuCount; ++k)
    bar.RemoveMenu(static_cast<ui::ResIDT>(kFirstFontSubmenuID + k));
  m_FontSubmenuCount = 0;
  if (CEqPref::sFontMenuOption == kFontMenuFamilySubmenus) {
    // A family of several styles gets a submenu of them; a family of one is
    // an item of its own.
    for (const FontFamilyStyles& family : FontRegistry::Instance().FamilyStyles()) {
      ui::MenuItem item;
      item.text = family.family;
      if (family.styles.size() > 1) {
        item.submenu = static_cast<ui::ResIDT>(kFirstFontSubmenuID + m_FontSubmenuCount++);
        ui::LMenu styles(item.submenu, family.family);
        for (const FontStyle& style : family.styles) {
          ui::MenuItem entry;
          entry.text = style.name;
          styles.AppendCommand(entry);
        }
        bar.InstallSubmenu(std::move(styles));
      }
      m_FontMenu->AppendCommand(item);
    }
  } else {
    for (const std::string& name : FontRegistry::Instance().StandardFontMenu()) {
      ui::MenuItem item;
      item.text = name;
      m_FontMenu->AppendCommand(item);
    }
  }
  m_FontMenuItemCount = static_cast<std::uint32_t>(m_FontMenu->CountItems());
  m_FontListCount = FontRegistry::Instance().StandardFontMenu().size();
  ui::TheMenuBar().Touch();
  RecordStartupStep(StartupStep::FontMenuFilled);
}

bool CEqApp::RebuildFontMenusWhenChanged() {
  // The program's fonts are active for this process from its start, so
  // installing them for the desktop leaves this list as it was.
  if (!m_FontMenu || FontRegistry::Instance().StandardFontMenu().size() == m_FontListCount) return false;
  MakeQuorvitexFontMenu();
  return true;
}

void CEqApp::Initialize() {
  // The open event the start posted is handled before the first idle time.
  m_StartUpUpdateCheck = std::make_unique<StartUpUpdateCheck>(this);
  m_StartUpUpdateCheck->Arm();
  RecordStartupStep(StartupStep::Initialized);
}

}  // namespace vorne
