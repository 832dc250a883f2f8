#pragma once
// The application object: the last commander of the chain, the owner of the
// document windows' list and the menus, and the one that brings the editor
// up in a fixed order and takes it down in the reverse one.
#include "app/application/FloatingWindows.h"
#include "app/palettes/TearOffWindows.h"
#include "app/application/PaletteDialogWindows.h"
#include "app/dialogs/BatchWindowChoices.h"
#include "app/link/PluginDocuments.h"
#include "app/toolwindows/TearOffPalettes.h"
#include "editor/EditorHooks.h"
#include "foundation/OpenTypeFontNames.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/Menus.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CPreference;
class CStyleSetManager;
class StyleSetHost;

namespace vorne {

class CEqFrameWnd;
class CEqDocument;
class StartUpUpdateCheck;
namespace link {
class NotificationCenter;
class LoopbackServer;
}  // namespace link
namespace pluginlink {
class PluginLink;
class LoopbackService;
}  // namespace pluginlink
namespace toolwindows {
class CNudgeWindow;
class CSizeWindow;
class LTopFloatToolbar;
}  // namespace toolwindows

class CEqApp : public ui::LApplication, public pluginlink::PluginDocuments {
 public:
  // The style sets of the style-set folder, applied to the front window's
  // equation; made on first use.
  CStyleSetManager* StyleSets();
  CEqApp();
  ~CEqApp() override;

  // 0 when the system is supported, else the item of the alert text.
  static int CheckSystemEnvironment();

  bool ObeyCommand(ui::CommandT command, void* param) override;
  void FindCommandStatus(ui::CommandT command, ui::CommandStatus& status) override;
  void HandleAppleEvent(const ui::AppleEvent& event) override;

  // Offers the equations auto-recovery kept, then moves their files to the
  // Trash; `now` in seconds decides which damaged files are old enough to delete.
  void CheckAutoRecoveryFiles();
  void CheckAutoRecoveryFilesAt(std::time_t now);

  // The start-up steps of the open-application and open-documents events.
  void StartingUp(bool makeNew);
  // A new untitled document window; null when it cannot be made.
  CEqFrameWnd* MakeNewDocument();
  // Opens an equation file, or brings its window forward when it is open;
  // null (and the reason) when the file cannot be read or drawn.
  CEqFrameWnd* OpenDocument(const std::string& path, std::string* error = nullptr);
  // The Open command: the file chooser, then each chosen file opened in turn.
  void ChooseDocument();

  // The open document windows, in the order they were opened.
  const std::vector<CEqFrameWnd*>& WindowList() const { return m_WindowList; }
  // A document window joins the window list and the Window menu.
  void AddWindow(CEqFrameWnd* window);
  // The program's preference file, handed to every document window's
  // dialogs (not owned; null: none is open).
  void SetPreferenceFile(CPreference* file);
  // A page-layout plug-in started the editor for a request: the start makes
  // no untitled window and shows no alert before the request's window.
  void SetLaunchedByHost(bool launched) { m_LaunchedByHost = launched; }
  // An editor a plug-in started waits for the next request once its
  // windows are closed.
  bool RunsWithoutDocumentWindows() const override { return m_LaunchedByHost; }
  void WindowGone(CEqFrameWnd* window);
  // The window's title changed: its Window menu item follows.
  void RenameMenu(CEqFrameWnd* window);
  const OpenTypeFontList& OpenTypeFonts() const { return m_OpenTypeFonts; }

  // Serves page-layout plug-ins' requests arriving on `center` (which must
  // outlive the application) until the application ends; false when the
  // editor's name is taken by another editor on the same bus.
  bool InstallQXNotificationObservers(link::NotificationCenter& center);
  pluginlink::PluginLink* PluginLink() const { return m_PluginLink.get(); }
  // Serves older plug-ins over loopback TCP with `server` (which must outlive
  // the application) when the user turned that on; needs the link installed.
  bool StartLoopbackServer(link::LoopbackServer& server);
  pluginlink::LoopbackService* LoopbackService() const { return m_LoopbackService.get(); }
  // Documents made for a plug-in's request (CEqAppPluginDocuments.cpp).
  bool MakeNewDocumentFromOutside(int entry, const std::optional<std::string>& qxf) override;
  void MakeNewDocumentFromOutsideAndApplyStyleSet(int entry, const std::string& qxf,
                                                  const pluginlink::StyleSetRequest& styleSet) override;
  void MakeNewDocumentFromOutsideAndConvert(int entry, std::string data, pluginlink::ConversionMode mode) override;
  // Told of every visible document made for a plug-in, once it shows.
  void SetPluginDocumentObserver(std::function<void(CEqDocument&)> observer) {
    m_PluginDocumentObserver = std::move(observer);
  }

  // The application's own commands (ApplicationCommands.cpp).
  void DoPreferences();
  void preferenceDialog(ui::LWindow* target);
  void ShowAboutBox();
  // A suspend first saves the front document when the preferences ask for
  // it and puts a pending PDF copy on the clipboard.
  void ProcessNextEvent(const ui::EventRecord& event) override;
  void SaveFrontDocumentOnSuspend();
  void PutPendingPdf();
  // A document window's new title into its Window-menu item.
  void RenameMenu(ui::LWindow* window, const std::string& title);
  FloatingWindows& Floating() { return m_Floating; }
  // The tool windows once made; null before and after.
  toolwindows::LTopFloatToolbar* MainToolbar() const;
  toolwindows::CSizeWindow* SizeWindow() const;
  toolwindows::CNudgeWindow* NudgeWindow() const;
  // The torn-off palette windows of both lists (a test may set its own source).
  toolwindows::TearOffPaletteWindows TearOffWindows() const;
  void SetTearOffWindowSource(std::function<toolwindows::TearOffPaletteWindows()> source) {
    m_TearOffWindowSource = std::move(source);
  }
  // A document window came to the front: its undo counts go to the main
  // toolbar, which and the size window show its equation.
  void DocumentActivated(CEqFrameWnd& window);
  palettes::TearOffWindows& TearOffs() { return *m_TearOffs; }
  ui::LWindow* UserToolbar() const { return m_Floating.Get(FloatingWindow::UserToolbar); }
  std::uint32_t FontMenuItemCount() const { return m_FontMenuItemCount; }
  // After the program installed its fonts: the font menus are made again
  // when the program's own font list changed; true when they were.
  bool RebuildFontMenusWhenChanged();
  std::uint32_t FontSubmenuCount() const { return m_FontSubmenuCount; }

 protected:
  void MakeMenuBar() override;
  void Initialize() override;
  void EventAutoKey(const ui::EventRecord& event) override;
  void UseIdleTime(const ui::EventRecord& event) override;

 private:
  bool ObeyApplicationCommand(ui::CommandT command, bool& handled);
  bool FindApplicationCommandStatus(ui::CommandT command, ui::CommandStatus& status);
  bool RunHotKeyDialog();
  void RunImportExportOptions();
  void RunBatchConversion();
  void MakeQuorvitexFontMenu();
  bool OpenRecovered(const std::string& path);
  // Opens one recovery copy, throws the copy away and says so; false when
  // it could not be opened (the copy is left to the caller).
  bool OfferRecovered(const std::filesystem::path& file);
  // A turn of the mouse wheel; false when nothing under the pointer takes it.
  bool HandleWheel(const ui::WheelEvent& turn);
  void RegisterClasses();
  void RebuildWindowMenu();
  void EndPluginLink();
  void MakeFloatingWindowsOnce();
  void ConnectToolWindows();
  void DisconnectToolWindows();
  void RestoreTearOffWindows();

  std::vector<CEqFrameWnd*> m_WindowList;
  CPreference* m_PreferenceFile = nullptr;
  FloatingWindows m_Floating;
  // The torn-off palettes; made with the application so the preferences find them at quit.
  std::unique_ptr<palettes::TearOffWindows> m_TearOffs;
  ui::LMenu* m_WindowMenu = nullptr;
  ui::LMenu* m_FontMenu = nullptr;
  std::uint32_t m_FontMenuItemCount = 0;
  std::uint32_t m_FontSubmenuCount = 0;  // family submenus made (menus 25001 on)
  std::size_t m_FontListCount = 0;       // fonts the platform listed when the menu was made
  OpenTypeFontList m_OpenTypeFonts;
  bool m_InstanceFlag = false;    // the start-up steps ran
  bool m_LaunchedByHost = false;  // started by a page-layout plug-in for a request
  link::NotificationCenter* m_LinkCenter = nullptr;
  std::unique_ptr<pluginlink::PluginLink> m_PluginLink;
  std::unique_ptr<pluginlink::LoopbackService> m_LoopbackService;
  std::function<void(CEqDocument&)> m_PluginDocumentObserver;
  // The palette's fence and matrix items ask on the program's own windows.
  ScopedPaletteDialogWindows m_PaletteDialogs;
  std::unique_ptr<StyleSetHost> m_StyleSetHost;
  std::unique_ptr<CStyleSetManager> m_StyleSetManager;
  std::function<toolwindows::TearOffPaletteWindows()> m_TearOffWindowSource;
  std::unique_ptr<EditorWindowHooks> m_UndoCounts;  // the front equation's counts to the toolbar
  dialogs::BatchWindowChoices m_BatchChoices;
  // The quiet update check, once the start's window is there.
  std::unique_ptr<StartUpUpdateCheck> m_StartUpUpdateCheck;
};

// The one application object, from its construction to its destruction.
extern CEqApp* theApp;

}  // namespace vorne
