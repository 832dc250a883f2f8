#pragma once
// The math-clip window ('sTAr', description 2000): the clips as a grid of
// pictures, their count, buttons that move and delete the selected clip, and
// a details pane with its name and shortcut. Its width snaps to whole cells.
#include "app/toolwindows/CClipWindowList.h"
#include "platform/ui/Broadcaster.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowResizing.h"

namespace vorne::toolwindows {

inline constexpr ui::ClassIDT kClassMathClipWindow = FourCharCodeFromText("sTAr");
inline constexpr ui::ResIDT kMathClipWindowID = 2000;
// Panes, each one's message its number.
inline constexpr ui::PaneIDT kClipNameField = 3000;
inline constexpr ui::PaneIDT kClipHotKeyField = 3001;
inline constexpr ui::PaneIDT kClipCountCaption = 3002;
inline constexpr ui::PaneIDT kClipButtonsView = 2500;
inline constexpr ui::PaneIDT kClipDetailsPane = 2600;
inline constexpr ui::PaneIDT kClipHeader = 4000;
inline constexpr ui::PaneIDT kClipListHolder = 6002;
inline constexpr ui::PaneIDT kClipListPane = 6001;
inline constexpr ui::PaneIDT kClipDetailsTriangle = FourCharCodeFromText("TriA");
inline constexpr ui::PaneIDT kClipMoveLeft = FourCharCodeFromText("lEFt");
inline constexpr ui::PaneIDT kClipMoveRight = FourCharCodeFromText("rGHt");
inline constexpr ui::PaneIDT kClipDelete = FourCharCodeFromText("delL");
// The details pane's height: the window grows and shrinks by it.
inline constexpr short kClipDetailsHeight = 54;

// The change of width a resize by `change` pixels becomes: growth rounds to
// the nearest whole cell (a remainder of 51 or more rounds up), shrinking
// towards zero, so a shrink by less than a cell is undone.
short SnappedWidthChange(short change);

// Registers the window's classes and its description.
void RegisterMathClipWindow();

class CMathClipWindow : public ui::LWindow, public ui::LListener, public ui::ResizableWindow {
 public:
  CMathClipWindow(const ui::WindowDescription& description, ui::LCommander* super);

  // Finds every pane ('nilP' for one missing), listens to them, opens the
  // details pane when it was open, and builds the table.
  void FinishCreateSelf() override;
  void ListenToMessage(ui::MessageT message, void* param) override;
  // The close box hides the window and remembers it hidden.
  void AttemptClose() override;
  // Close (command 4) is the front document's, not the palette's.
  bool ObeyCommand(ui::CommandT command, void* param) override;

  // Rows and columns from the clips and the width (at least one column),
  // keeping the selected number where there still is a clip.
  void MakeTable();
  // After the document's Add to Math Clips: the new last clip selected and shown.
  void UpdateRSAdd();
  // Inserts clip `index` (from 0) into the front document; false when none
  // is in front or the insertion did nothing.
  bool InsertMacro(long index);
  // Asks, then deletes clip `index` (from 0); true when it was deleted.
  bool DeleteMacro(long index);
  void RefreshClipCount();
  // Opens (1) or closes (anything else) the details pane.
  void showMoreInfo(int flag);
  // New bounds: the width snapped (unless the details pane is what changes
  // them), the panes laid out, the table rebuilt and the frame remembered.
  void DoSetBounds(const Rect& bounds);

  CClipWindowList& List() const { return *m_List; }

  // ui::ResizableWindow: the user resized the window.
  Point LeastContentSize() const override;
  void FrameResized() override;

 private:
  void Layout();
  void Rename();
  void DeleteSelected();
  void Move(int step);
  void SelectionEmptied();
  void SelectionMade();
  void OpenDetails(bool open);
  void BackToDocument();

  CClipWindowList* m_List = nullptr;
  ui::LEditText* m_NameField = nullptr;
  ui::LEditText* m_HotKeyField = nullptr;
  ui::LPane* m_Count = nullptr;
  ui::LPane* m_Triangle = nullptr;
  ui::LPane* m_Details = nullptr;
  ui::LPane* m_Buttons[3] = {nullptr, nullptr, nullptr};  // left, right, delete
  bool m_DetailsResize = false;
  Point m_LaidOutSize{0, 0};
};

}  // namespace vorne::toolwindows
