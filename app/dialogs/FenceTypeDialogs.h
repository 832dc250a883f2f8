#pragma once
// The dialogs that choose a fence's delimiters from shape buttons with a
// preview of each side: 'CnFT' (window 1119) the left and right delimiter of
// a vertical fence, 'BrFc' (window 1120) the one shape over or under the
// content of a horizontal fence and whether it has a label slot. Both offer
// the fence's height level (button 2012) and whether the fence around the
// caret changes or a new one is inserted (box 2010).
//
// The dialog reads the editor its caller hands it, never the front window's.
// The level chosen through button 2012 stays in the dialog: the caller
// applies it with the shapes, once the dialog is accepted.
#include "model/EqTypes.h"
#include "platform/ui/Broadcaster.h"
#include "platform/ui/Window.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class CEq;
class CEqEdit;

namespace vorne::dialogs {

// What a fence-type dialog ended with.
struct FenceChoice {
  EQVARIABLE first = static_cast<EQVARIABLE>(-1);   // left or top; -1: none
  EQVARIABLE second = static_cast<EQVARIABLE>(-1);  // right or bottom; -1: none
  bool label = false;                               // horizontal: a label slot
  short level = 0;
  bool changeExisting = false;  // box 2010
};

// The title of the level button for a level: its own title up to " (", then
// " (+n)" or " (-n)" unless the level is 0.
std::string LevelButtonTitle(const std::string& title, short level);

// The mirror of shape button index i of the fence-type dialog, or none.
std::optional<int> MirrorShapeIndex(int index);

// What both dialogs share: the edit, the fence found, the levels and the
// level button, and how they ask for a new level.
class FenceShapeDialog : public ui::LWindow, public ui::LListener {
 public:
  using LWindow::LWindow;
  // Asks the user for a level, from the fence and the current level; none
  // when the user cancels. Set by the loop before the dialog runs.
  using LevelAsker = std::function<std::optional<short>(CEq* fence, short level)>;
  void SetLevelAsker(LevelAsker asker) { m_AskLevel = std::move(asker); }

  CEq* Fence() const { return m_Fence; }
  short FoundLevel() const { return m_FoundLevel; }
  short CurrentLevel() const { return m_CurrentLevel; }
  void SetCurrentLevel(short level);
  // Button 2012: asks for a new level and shows it in the button's title.
  void AskLevel();

 protected:
  // The fence around the caret of `edit` of one of the kinds; sets the
  // levels, box 2010 and the level button's title from it.
  CEq* FindFence(CEqEdit* edit, std::initializer_list<int> kinds, bool changeOnly);
  void FindCommonPanes();
  ui::LPane* ChangeBox() const { return m_ChangeBox; }
  ui::LPane* SecondBox() const { return m_SecondBox; }
  ui::LPane* FirstPicture() const { return m_FirstPicture; }
  ui::LPane* SecondPicture() const { return m_SecondPicture; }
  static void ShowPicture(ui::LPane* picture, int number);

 private:
  LevelAsker m_AskLevel;
  CEq* m_Fence = nullptr;
  short m_FoundLevel = 0;
  short m_CurrentLevel = 0;
  ui::LPane* m_ChangeBox = nullptr;
  ui::LPane* m_SecondBox = nullptr;
  ui::LPane* m_LevelButton = nullptr;
  ui::LPane* m_FirstPicture = nullptr;
  ui::LPane* m_SecondPicture = nullptr;
};

// 'CnFT': 29 left buttons 1000 + i and 29 right buttons 1500 + i (index 28:
// none), the previews 2000 and 2001, the pair box 2011.
class CEqChangeFenceType : public FenceShapeDialog {
 public:
  using FenceShapeDialog::FenceShapeDialog;
  void FinishCreateSelf() override;
  void ListenToMessage(ui::MessageT message, void* param) override;

  // Sets every control from the fence around the caret of `edit` (null:
  // the controls stay as built); with `changeOnly` the existing fence is
  // the only choice.
  void Set_Values(CEqEdit* edit, bool changeOnly);
  FenceChoice Get_Values() const;

 private:
  void ShowSide(bool left, int index);
  std::array<ui::LPane*, 29> m_Left{};
  std::array<ui::LPane*, 29> m_Right{};
};

// 'BrFc': 36 top buttons 1000 + i and 36 bottom buttons 1500 + i in one
// radio group, the previews 2000 (top) and 2001 (bottom) with their frames
// 2002 and 2003, the label box 2011.
class CEqChangeHorizontalFence : public FenceShapeDialog {
 public:
  using FenceShapeDialog::FenceShapeDialog;
  void FinishCreateSelf() override;
  void ListenToMessage(ui::MessageT message, void* param) override;

  void Set_Values(CEqEdit* edit, bool changeOnly);
  FenceChoice Get_Values() const;
  static short Get_Index_from_FenceType(EQVARIABLE shape);

 private:
  void ShowChosen(bool top, int index);
  std::array<ui::LPane*, 36> m_Top{};
  std::array<ui::LPane*, 36> m_Bottom{};
  ui::LPane* m_TopBox = nullptr;
  ui::LPane* m_BottomBox = nullptr;
};

}  // namespace vorne::dialogs
