#pragma once
// The colour window ('clrw', description 1802): the application's colours
// and the front document's side by side, the buttons that work on them, and
// below them the current colour with its values and the two backgrounds.
// It keeps the document's colour menu in step with the document's table.
#include "app/toolwindows/CColorListBox.h"
#include "app/toolwindows/ColorWindowActions.h"
#include "platform/ui/Broadcaster.h"
#include "platform/ui/Window.h"

namespace vorne::toolwindows {

inline constexpr ui::ClassIDT kClassColorWindow = FourCharCodeFromText("clrw");
inline constexpr ui::ResIDT kColorWindowID = 1802;
inline constexpr ui::PaneIDT kApplicationListPane = FourCharCodeFromText("apcl");
inline constexpr ui::PaneIDT kDocumentListPane = FourCharCodeFromText("docl");
// Buttons; each one's message is its pane number.
inline constexpr ui::PaneIDT kNewButton = 1000;
inline constexpr ui::PaneIDT kEditButton = 1001;
inline constexpr ui::PaneIDT kDeleteButton = 1002;
inline constexpr ui::PaneIDT kApplyButton = 1003;
inline constexpr ui::PaneIDT kBoxBackgroundButton = 1005;
inline constexpr ui::PaneIDT kFullBackgroundButton = 1006;
inline constexpr ui::PaneIDT kCopyToDocumentButton = 1010;
inline constexpr ui::PaneIDT kCopyToApplicationButton = 1011;
// The drawn parts: the current colour and backgrounds, and the active list's frames.
inline constexpr ui::PaneIDT kColorAreaPane = FourCharCodeFromText("clra");
inline constexpr ui::PaneIDT kApplicationFramePane = FourCharCodeFromText("apfr");
inline constexpr ui::PaneIDT kDocumentFramePane = FourCharCodeFromText("dofr");

// Registers the window's classes and its description.
void RegisterColorWindow();

class CColorWindow : public ui::LWindow, public ui::LListener {
 public:
  CColorWindow(const ui::WindowDescription& description, ui::LCommander* super);
  ~CColorWindow() override;

  // Finds every pane (a missing one or one of the wrong kind throws 'nilP').
  void FinishCreateSelf() override;
  void ListenToMessage(ui::MessageT message, void* param) override;
  // The close box hides the window and remembers it hidden.
  void AttemptClose() override;
  // Where the user put the window is stored at once.
  void MovedByUser() override;

  // The document's New Colour command.
  void newColor();
  // The front document window changed or went away: the document list follows.
  void documentWindowChanged(CEqEdit* editor);
  void documentWindowClosed(CEqEdit* editor);
  // The front document's table may have new colours.
  void updateColorListBox();
  // The caret's colour or box changed.
  void updateStatus();
  void updateColorMenu();
  void updateButtons();
  // Runs the colour dialog on `colour`; true and the edited colour on OK.
  bool processNewColorNameDlg(COLOR_UNIT& colour);
  // Replaces the dialog (tests play the user through it).
  void SetDialogRunner(ColorDialogRunner runner) { m_Runner = std::move(runner); }

  bool isColorUsedInDocument(int row) const { return m_Actions.IsColorUsedInDocument(row); }
  bool isColorUsedInSelection(int row) const { return m_Actions.IsColorUsedInSelection(row); }

  ColorWindowActions& Actions() { return m_Actions; }
  CColorListBox& List(ColorList list) const;
  // The colour the area below the lists shows, and whether it shows one.
  bool ShownColor(COLOR_UNIT& colour);
  // Draws the area below the lists, `size` points large, at the canvas's origin (the area pane's top left).
  void DrawColorArea(Canvas& port, Point size);

 private:
  // Puts the actions' tables and selections into the lists and redraws.
  void ShowLists();
  void TakeListSelection(ColorList list);
  void Dropped(const ColorDrop& drop);
  void NewFromOutside(const RGBColor& rgb);
  bool HasDocument() const;

  ColorWindowActions m_Actions;
  ColorDialogRunner m_Runner;
  CColorListBox* m_Lists[2] = {nullptr, nullptr};
  bool m_ShowDocumentSelection = false;
  // A colour dropped from another program starts the next dialog.
  std::optional<COLOR_UNIT> m_StartColor;
};

// The colour window when the application made it and it is open; null otherwise.
CColorWindow* TheColorWindow();
void SetTheColorWindow(CColorWindow* window);

}  // namespace vorne::toolwindows
