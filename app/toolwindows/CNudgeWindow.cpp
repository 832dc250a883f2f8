#include "app/toolwindows/CNudgeWindow.h"

#include "app/application/CEqFrameWnd.h"
#include "app/toolwindows/LTopFloatToolbar.h"
#include "app/toolwindows/NudgeOffsetText.h"
#include "app/toolwindows/ToolWindowIds.h"
#include "editor/CEqEdit.h"
#include "model/CEqPref.h"
#include "platform/core/FrameworkException.h"
#include "platform/ui/Application.h"
#include "platform/ui/Beep.h"
#include "platform/ui/EditText.h"

namespace vorne::toolwindows {

namespace {

using namespace nudgewin;

// The window's flag in CEqPref::sFloatWinState.
constexpr int kNudgeWindowFlag = 4;
constexpr char kBlank[] = " ";

// A front equation whose selection is shown.
CEqEdit* SelectedEquation() {
  CEqEdit* edit = FrontEquation();
  return edit && edit->m_BlockOn ? edit : nullptr;
}

}  // namespace

CNudgeWindow::CNudgeWindow(const ui::WindowDescription& description, ui::LCommander* super)
    : LWindow(description, super) {}

void CNudgeWindow::FinishCreateSelf() {
  ui::LPane* set = FindPaneByID(kSetButton);
  if (!set || set->GetClassID() != ui::kClassPushButton) ThrowFramework(kErrNilPointer);
  set->AddListener(this);
  for (int i = 0; i < kDirectionCount; ++i) {
    ui::LPane* button = FindPaneByID(kFirstDirection + i);
    if (!button || button->GetClassID() != kClassIconControl) ThrowFramework(kErrNilPointer);
    button->AddListener(this);
  }
  for (ui::PaneIDT id : {kHorizontalField, kVerticalField})
    if (!dynamic_cast<ui::LEditText*>(FindPaneByID(id))) ThrowFramework(kErrNilPointer);
}

void CNudgeWindow::AttemptClose() {
  Hide();
  CEqPref::sFloatWinState[kNudgeWindowFlag] = 0;
  ui::LApplication::SetUpdateCommandStatus(true);
}

long CNudgeWindow::FieldValue(ui::PaneIDT id, long& lastGood) {
  auto* field = dynamic_cast<ui::LEditText*>(FindPaneByID(id));
  if (!field) return lastGood;
  if (std::optional<long> value = OffsetOfText(field->GetText())) {
    lastGood = *value;
  } else {
    SysBeep();
    field->SetText(TextOfOffset(lastGood));
  }
  return lastGood;
}

void CNudgeWindow::ListenToMessage(ui::MessageT message, void* /*param*/) {
  CEqFrameWnd* front = FrontDocumentWindow();
  CEqEdit* edit = SelectedEquation();
  if (!front || !edit) return;
  switch (message) {
    case kSet: {
      const long x = FieldValue(kHorizontalField, m_LastX);
      const long y = FieldValue(kVerticalField, m_LastY);
      edit->ENudge_Set(x, y);
      break;
    }
    case kLeft: edit->ENudge_Left(); break;
    case kRight: edit->ENudge_Right(); break;
    case kUp: edit->ENudge_Up(); break;
    case kDown: edit->ENudge_Down(); break;
    case kReset: edit->ENudge_Set(0, 0); break;
    case kLeftUp:
      edit->ENudge_Left();
      edit->ENudge_Up();
      break;
    case kRightUp:
      edit->ENudge_Right();
      edit->ENudge_Up();
      break;
    case kLeftDown:
      edit->ENudge_Left();
      edit->ENudge_Down();
      break;
    case kRightDown:
      edit->ENudge_Right();
      edit->ENudge_Down();
      break;
    default: break;
  }
  front->RefreshEquation();
}

void CNudgeWindow::ShowOffset(long x, long y) {
  m_LastX = x;
  m_LastY = y;
  if (auto* h = dynamic_cast<ui::LEditText*>(FindPaneByID(kHorizontalField))) h->SetText(TextOfOffset(x));
  if (auto* v = dynamic_cast<ui::LEditText*>(FindPaneByID(kVerticalField))) v->SetText(TextOfOffset(y));
}

void CNudgeWindow::ActivateItems() {
  if (ui::LPane* set = FindPaneByID(kSetButton)) set->Enable();
  for (int i = 0; i < kDirectionCount; ++i)
    if (ui::LPane* button = FindPaneByID(kFirstDirection + i)) button->Activate();
  if (CEqEdit* edit = FrontEquation()) {
    HPoint offset{};
    if (edit->ed_get_block_nudge_offset(offset)) {
      ShowOffset(offset.x, offset.y);
    } else {
      for (ui::PaneIDT id : {kHorizontalField, kVerticalField})
        if (auto* field = dynamic_cast<ui::LEditText*>(FindPaneByID(id))) field->SetText(kBlank);
    }
  }
  for (ui::PaneIDT id : {kHorizontalField, kVerticalField})
    if (ui::LPane* field = FindPaneByID(id)) field->Enable();
}

void CNudgeWindow::DeactivateItems() {
  if (ui::LPane* set = FindPaneByID(kSetButton)) set->Disable();
  for (int i = 0; i < kDirectionCount; ++i)
    if (ui::LPane* button = FindPaneByID(kFirstDirection + i)) button->Deactivate();
  if (CEqEdit* edit = FrontEquation()) {
    HPoint offset{};
    if (edit->ed_get_block_nudge_offset(offset))
      ShowOffset(offset.x, offset.y);
    else
      ShowOffset(0, 0);
  }
  for (ui::PaneIDT id : {kHorizontalField, kVerticalField})
    if (ui::LPane* field = FindPaneByID(id)) field->Disable();
}

}  // namespace vorne::toolwindows
