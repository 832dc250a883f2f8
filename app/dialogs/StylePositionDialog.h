#pragma once
// Window 1911: the size adjustment and baseline shift of one style of the
// preference window's style table, with any other style of the group one
// pop-up away. It edits a copy of the table: OK hands the copy back, Cancel
// drops it, the factory button starts the copy again from the factory table.
#include "app/dialogs/ElementDialogSession.h"
#include "app/widgets/HUnitEditText.h"
#include "foundation/QxfFormatNumbers.h"
#include "model/EqTables.h"
#include "platform/ui/Broadcaster.h"
#include "platform/ui/Window.h"

#include <array>

namespace vorne::dialogs {

inline constexpr ui::ResIDT kStylePositionDialogID = 1911;
inline constexpr ui::PaneIDT kSizeAdjustField = 8510, kSizeAdjustUnit = 8511, kStyleEntryPopup = 8512;
inline constexpr ui::PaneIDT kBaseShiftField = 8520, kBaseShiftUnit = 8521;
inline constexpr ui::PaneIDT kStyleFactoryButton = 907;
inline constexpr ui::PaneIDT kSizeSampleText = 8501, kResultSampleText = 8502, kShiftSampleText = 8503;
// Items of the entry pop-up: the group's eleven rows, its symbol style, its other fonts.
inline constexpr int kStyleEntryItems = 13;

class CEqStylePositionDialog : public ui::LWindow, public ui::LListener {
 public:
  using LWindow::LWindow;
  void FinishCreateSelf() override;
  void ListenToMessage(ui::MessageT message, void* param) override;

  // The table the dialog edits a copy of, the group shown, the entry item
  // (1 to 13) chosen first and the full size percentages refer to.
  void Set_Value(const STYLE_TABLE* styles, int group, int item, float fullSize);
  // The copy with the shown fields stored into the chosen entry.
  const STYLE_TABLE* Get_Value();
  // The style table entry an item of the pop-up stands for in group g.
  static int EntryOfItem(int item, int group);

 private:
  void ShowEntry();
  void StoreEntry();
  void ShowSamples();

  std::array<STYLE_TABLE, kStyleCount> m_Copy{};
  int m_Group = 0;
  int m_Item = 1;
  float m_FullSize = 12;
  bool m_Filling = false;
  widgets::HUnitEditText* m_SizeField = nullptr;
  widgets::HUnitEditText* m_ShiftField = nullptr;
  ui::LPane* m_SizeUnit = nullptr;
  ui::LPane* m_ShiftUnit = nullptr;
  ui::LPane* m_Entry = nullptr;
};

// Registers window 1911 and its class.
void RegisterStylePositionDialog();

// Runs window 1911 over `styles` (replaced on OK) under `super`; true on OK.
bool RunStylePositionDialog(ElementDialogSession& session, ui::LCommander* super, STYLE_TABLE* styles, int group,
                            int item, float fullSize);

}  // namespace vorne::dialogs
