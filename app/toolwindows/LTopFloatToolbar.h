#pragma once
// The main floating toolbar (class 'LTop', window description 3000): buttons
// and pop-ups acting on the front document window (palette items, alignment,
// preferences, the other floating windows, line spacing, redraw, size steps,
// undo and redo, font, size, style and style set) and the state of the front
// equation shown on them (line spacing, undo and redo counts, the pop-ups'
// selections). One toolbar serves the whole run.
#include "editor/EditorHooks.h"
#include "editor/MainToolbarHooks.h"
#include "editor/StyleSetHost.h"
#include "foundation/NotificationCenter.h"
#include "platform/ui/Broadcaster.h"
#include "platform/ui/Window.h"

#include <functional>
#include <string>
#include <vector>

class CEqEdit;
class CStyleSetManager;

namespace vorne {

class CEqApp;
class CEqFrameWnd;

namespace toolwindows {

// The name under which the toolbar is registered with the notification
// centre: news that the list of style sets changed.
inline constexpr char kStyleSetListChanged[] = "UpdateStyleSetList";

class LTopFloatToolbar : public ui::LWindow,
                         public ui::LListener,
                         public MainToolbarHooks,
                         public StyleSetMenu,
                         public CObserver {
 public:
  LTopFloatToolbar(const ui::WindowDescription& description, ui::LCommander* super);
  ~LTopFloatToolbar() override;

  // Finds every control ('nilP' for one missing or of another kind), listens
  // to them, shows the default line spacing, fills the font and style-set
  // pop-ups and registers with the notification centre for news of the
  // style-set list.
  void FinishCreateSelf() override;
  // News of the style-set list makes the style-set pop-up again; other
  // names are ignored.
  void listener(const char* name, void* data1, void* data2) override;
  // The line spacing of the front equation (the default one without a front
  // window) on the spacing button, while the toolbar is shown.
  void ActivateSelf() override;
  // The same label, whenever a document window comes to the front.
  void ShowLineSpacing();
  void ListenToMessage(ui::MessageT message, void* param) override;
  // The close box hides the toolbar and clears its shown flag.
  void AttemptClose() override;
  // Where the user put the toolbar is stored at once.
  void MovedByUser() override;

  // Selections made from outside send nothing.
  void SetFontIndex(unsigned long item);
  // The first font item with that name in any letter case, else the family
  // item a face's full name begins with; the blank last item when none has it.
  void SetFontIndex(const std::string& name);
  void SetSizeIndex(unsigned long item);
  void SetStyleIndex(unsigned long item);
  // The size pop-up's item that shows the current size gets this text.
  void SetShownSizeText(const std::string& text);
  // The size pop-up offers the sizes of the size menu of this unit (HUnit's
  // numbers), so that it names sizes as the menu does and its items apply them.
  void ShowSizeUnit(int sizeUnit);
  // While set, the next font, size or style message is swallowed (and the flag cleared).
  void SetCommandVariable(bool flag) { m_CommandFlag = flag; }
  bool CommandVariable() const { return m_CommandFlag; }
  // The texts of the font pop-up: the Font menu's, then a blank one.
  std::vector<std::string> FontItems() const;

  void SetLineSpacingButtonValue(const HUnit& spacing) override;
  void SetUndoRedoValue(unsigned undoCount, unsigned redoCount);
  // The counts of the front equation's undo manager.
  void SetUndoRedoValue();
  void UpdateAll() override;
  // The tear-off toggle is enabled while a torn-off palette exists.
  void UpdateButtons();
  // Marks and selection of the style-set pop-up from the front equation.
  void checkCurrentStyles();
  // The style-set pop-up's menu made again from the manager's list.
  void updateStyleSetPopup();
  void CheckItem(int item, bool checked) override;
  bool StyleSetItemChecked(int item) const;
  // The name of the style-set pop-up's current item (program bytes); empty
  // when it shows none.
  std::string CurrentStyleSetName();

  // Where the commands for the front document window go; by default to the
  // window itself (a test records them instead).
  using FrontCommandSink = std::function<void(CEqFrameWnd& front, ui::CommandT command, void* param)>;
  void SetFrontCommandSink(FrontCommandSink sink) { m_FrontCommandSink = std::move(sink); }

 private:
  ui::LPane& Control(ui::PaneIDT id) const;
  CEqApp* App() const;
  CStyleSetManager* StyleSets() const;
  void ObeyInFront(ui::CommandT command, void* param);
  void InsertPaletteItem(short item);
  void OpenPreferences(bool spacing);
  void StepLineSpacing(bool increase);
  void UndoOrRedo(bool undo);
  void Redraw();
  void FontChosen(void* param);
  void SizeChosen(void* param);
  void StyleChosen(void* param);
  void StyleSetChosen();
  void ToggleWindow(ui::CommandT showCommand);
  // Takes the flag: true when this message is to be swallowed.
  bool SwallowedByFlag();
  // Selects a pop-up's item without a message.
  void SelectQuietly(ui::PaneIDT popup, std::int32_t item);
  void ShowStyleSetItems();

  FrontCommandSink m_FrontCommandSink;
  bool m_CommandFlag = false;
  std::vector<std::string> m_StyleSetNames;  // items 5 and on
  std::vector<bool> m_StyleSetChecks;        // item n at n - 1
};

// The front document window and its equation, when there are both.
CEqFrameWnd* FrontDocumentWindow();
CEqEdit* FrontEquation();

}  // namespace toolwindows
}  // namespace vorne
