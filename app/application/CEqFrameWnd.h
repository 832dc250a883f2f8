#pragma once
// The document window (class 'EQFW', window description 1000): one equation
// shown in its view pane 'EQVW'. It carries out the commands of the equation,
// answers their enabled and marked state, keeps its view-rate pop-up and
// style label in step, and tells the application when it goes, so the window
// list and the Window menu stay true.
#include "app/application/EquationViewPane.h"
#include "app/application/PaletteShortcutKeys.h"
#include "app/application/WindowRequests.h"
#include "app/dialogs/ElementDialogSession.h"
#include "platform/ui/Broadcaster.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowResizing.h"

#include <string>

class CEqEdit;
class CPreference;

namespace vorne {

class PaletteButtonRow;

inline constexpr ui::ClassIDT kClassFrameWindow = FourCharCodeFromText("EQFW");
inline constexpr ui::ClassIDT kClassEquationView = FourCharCodeFromText("EQVW");
inline constexpr ui::ResIDT kDocumentWindowID = 1000;
// The view-rate pop-up and the style label of the window.
inline constexpr ui::PaneIDT kViewRatePopupID = FourCharCodeFromText("VPOP");
inline constexpr ui::PaneIDT kStyleLabelID = FourCharCodeFromText("PACL");
// The scroller around the equation view.
inline constexpr ui::PaneIDT kEquationScrollerID = FourCharCodeFromText("EQSR");
// The message the view-rate pop-up sends when its value changes.
inline constexpr ui::MessageT kViewRatePopupMessage = 33333;
// The pop-up's item that shows a rate that is not one of the presets.
inline constexpr int kOtherViewRateItem = 11;

class CEqFrameWnd : public ui::LWindow, public ui::LListener, public ui::ResizableWindow {
 public:
  CEqFrameWnd(const ui::WindowDescription& description, ui::LCommander* super);
  ~CEqFrameWnd() override;

  EquationViewPane* View();
  // The scroller around the view; null when the window has none.
  widgets::CScroller* Scroller();

  // The window follows its size: the scroller and the view grow and shrink
  // with it, the strips above keep their place.
  Point LeastContentSize() const override;
  void FrameResized() override;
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
  // Puts the size menu of the edit's size unit into the menu bar, in front
  // of the colour menu; nothing when it is there already.
  static void SetCurrentSizeMenu(const CEqEdit& edit);

  // Connects the view-rate pop-up and puts the view in the commander chain.
  void FinishCreateSelf() override;
  void ActivateSelf() override;
  void DeactivateSelf() override;
  void ListenToMessage(ui::MessageT message, void* param) override;
  // The close box: with the left Option key alone held, every document
  // window closes, the others first; otherwise this one.
  void AttemptClose() override;

  // The command table of the equation and its state.
  bool ObeyCommand(ui::CommandT command, void* param) override;
  void FindCommandStatus(ui::CommandT command, ui::CommandStatus& status) override;

  // The refresh after an edit: current attributes and caret again, the image
  // sized to the equation, the caret scrolled into view, the equation drawn.
  void RefreshEquation();
  // Redraws after preferences or style sets changed; `full` draws every node again.
  void RedrawEquation(bool full);
  // The nearest template around the editing position whose symbol can be
  // plain or bold; null when none.
  CEq* GetLargeSymbolFromCurLoc(CEqEdit* edit);
  // Changes a matrix through the matrix dialog; true when it changed.
  bool Do_Matrix_Change(CEq* matrix);

  // What the element dialogs of the window work with: this window's
  // equation and redraw, the messages and the preference file set below.
  dialogs::ElementDialogSession DialogSession(CEqEdit& edit, const std::string& elementName = {});
  // Where the element dialogs' messages come from (not owned; null: the user's).
  void SetDialogMessages(dialogs::DialogMessages* messages) { m_DialogMessages = messages; }
  // The application's preference file that remembered defaults are written
  // to (not owned; null: none is open).
  void SetPreferenceFile(CPreference* file) { m_PreferenceFile = file; }
  // The preference window on this window's equation, on panel `tab` (and on
  // the spacing panel with `spacingField` focused, when given); true for OK.
  bool OpenPreferences(int tab, ui::PaneIDT spacingField = 0);

  // What the window asked for that another part of the program shows.
  const WindowRequests& Requests() const { return m_Requests; }
  WindowRequests& Requests() { return m_Requests; }

  // Shows the view rate in the pop-up: the preset's item, or item 11 with the rate.
  void ShowViewRate(short rate);
  // The style and size entries last shown (9 and 11 stand for mixed).
  std::int32_t ShownStyleIndex() const { return m_ShownStyleIndex; }
  std::int32_t ShownSizeIndex() const { return m_ShownSizeIndex; }

 private:
  PaletteButtonRow& RequirePaletteRow(ui::PaneIDT id);
  void SetStyleLabel(CEqEdit& edit);

  std::string m_FilePath;
  PaletteKeyState m_PaletteKeys;
  WindowRequests m_Requests;
  dialogs::DialogMessages* m_DialogMessages = nullptr;
  CPreference* m_PreferenceFile = nullptr;
  std::int32_t m_ShownSizeIndex = 0;
  std::int32_t m_ShownStyleIndex = 0;
  // The content size the panes were last laid out for (h: width, v: height).
  Point m_LaidOutSize;
};

// Window description 1000.
ui::WindowDescription DocumentWindowDescription();

}  // namespace vorne
