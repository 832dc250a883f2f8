#pragma once
// The document window (class 'EQFW', window description 1000): one equation
// shown in its view pane 'EQVW'. It tells the application when it goes, so
// the window list and the Window menu stay true.
#include "app/application/EquationViewPane.h"
#include "app/application/PaletteShortcutKeys.h"
#include "platform/ui/Window.h"

#include <string>

class CEqEdit;

namespace vorne {

class PaletteButtonRow;

inline constexpr ui::ClassIDT kClassFrameWindow = FourCharCodeFromText("EQFW");
inline constexpr ui::ClassIDT kClassEquationView = FourCharCodeFromText("EQVW");
inline constexpr ui::ResIDT kDocumentWindowID = 1000;

class CEqFrameWnd : public ui::LWindow {
 public:
  CEqFrameWnd(const ui::WindowDescription& description, ui::LCommander* super);
  ~CEqFrameWnd() override;

  EquationViewPane* View();
  // The file the window shows, empty for an untitled one.
  const std::string& FilePath() const { return m_FilePath; }
  void SetFilePath(const std::string& path) { m_FilePath = path; }

 
  // The equation edited in the view; null while the view holds none.
  CEqEdit* EditableEquation();

  // Keys (FrameWindowKeys.cpp): hot keys, nudges, palette shortcuts, typing.
  bool HandleKeyPress(const ui::KeyPress& key) override;
  bool do_nudge_key(const ui::KeyPress& key);
  bool do_switch_panel_key(const ui::KeyPress& key);
  // The shortcut tips follow the Control key; called from the idle work.
  void UpdateShortcutTips(std::uint16_t modifiers, bool mouseDown);
  void DrawToolTips(bool show, bool flag);
  const PaletteKeyState& PaletteKeys() const { return m_PaletteKeys; }
  // Rebuilds the current-character information lines.
  void updateCurrentCharacterInfo();

 private:
  PaletteButtonRow& RequirePaletteRow(ui::PaneIDT id);
  std::string m_FilePath;
  PaletteKeyState m_PaletteKeys;
};

// Window description 1000.
ui::WindowDescription DocumentWindowDescription();

}  // namespace vorne
