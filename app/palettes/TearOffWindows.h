#pragma once
// The application's two lists of tear-off palette windows, one for template
// groups and one for symbol groups, at most one window a group. The
// preferences store them at the end of a run; start-up restores them.
#include "app/palettes/CTearOffWindow.h"
#include "app/palettes/PalettePictureSet.h"
#include "model/CEqPref.h"

#include <vector>

namespace vorne::palettes {

class TearOffWindows : public TearOffWindowLists {
 public:
  // The windows' commander, and the pictures they show. Installs itself as
  // the lists the preferences store, until it ends.
  TearOffWindows(ui::LCommander* commander, const PalettePictureSet& pictures);
  ~TearOffWindows() override;
  TearOffWindows(const TearOffWindows&) = delete;
  TearOffWindows& operator=(const TearOffWindows&) = delete;

  // The lists in use now (the application's), or null.
  static TearOffWindows* Current();

  // Makes the window of a group (engine numbering: 0-17 templates, 18-35
  // symbols) with its top-left at `place`; null without a picture.
  CTearOffWindow* CreateToolWindow(int engineGroup, Point place);
  // The user tore group `group` (0-17) of a palette off to `place`: its
  // window moves there when it has one, else one is made and recorded.
  CTearOffWindow* TearOff(bool isTemplate, int group, Point place);
  // Restores the windows of the stored table (start-up: symbols first).
  void GenerateToolWindowSym();
  void GenerateToolWindowTem();

  // The commands: show or hide all, close all, draw all again.
  bool AnyOpen() const { return !m_Templates.empty() || !m_Symbols.empty(); }
  // The open windows of one list, in the order they were torn off.
  std::vector<ui::LWindow*> OpenWindows(bool isTemplate) const;
  void CloseAll();
  void RefreshAll();
  // A window is closing: its record goes.
  void WindowClosing(CTearOffWindow& window);

  CTearOffWindow* WindowOf(bool isTemplate, int group) const;
  std::vector<Window> TemplateTearOffs() override;
  std::vector<Window> SymbolTearOffs() override;

 private:
  void Restore(const TEAR_OFF_ENTRY* table, bool isTemplate);
  std::vector<CTearOffWindow*>& ListOf(bool isTemplate) { return isTemplate ? m_Templates : m_Symbols; }
  std::vector<Window> Records(const std::vector<CTearOffWindow*>& list) const;

  ui::LCommander* m_Commander;
  const PalettePictureSet& m_Pictures;
  std::vector<CTearOffWindow*> m_Templates;
  std::vector<CTearOffWindow*> m_Symbols;
};

}  // namespace vorne::palettes
