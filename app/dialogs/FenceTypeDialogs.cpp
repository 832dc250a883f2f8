/*
 * Turns the fence around the caret into the state of two columns of shape buttons, and reads the
 * user's choice back as a FenceChoice. FinishCreateSelf must come first, because it fills the pane
 * pointers that the other methods use. Set_Values then looks up the fence through FindFence, which
 * also records its level, and sets the buttons and previews. After that ListenToMessage keeps the
 * previews and the opposite column in step with each button turned on. The code makes no edit of
 * its own: shapes and level wait in the dialog until the caller fetches them.
 */
#include "app/dialogs/FenceTypeDialogs.h"

#include "app/dialogs/DialogPanes.h"
#include "app/dialogs/ShapeDialogIds.h"
#include "app/widgets/PictureViews.h"
#include "app/widgets/WidgetMessages.h"
#include "editor/CEqEdit.h"
#include "model/CEqn.h"

#include <cstdio>
#include <vector>

namespace vorne::dialogs {

namespace {

using namespace palette_dialog;

const std::initializer_list<int> kVerticalFences = {EQTEMP_left_right, EQTEMP_left, EQTEMP_right};
const std::initializer_list<int> kFenceTypeHorizontalFences = {EQTEMP_under, EQTEMP_over, EQTEMP_upper_horizontal,
                                                               EQTEMP_lower_horizontal};

// Counts from 0 along m_Next; index 2 takes two steps from m_Child. A null node or too short a
// chain gives null, which ShapeOf accepts.
CEq* FenceChildAt(CEq* node, int index) {
  CEq* c = node ? node->m_Child : nullptr;
  for (int i = 0; c && i < index; ++i) c = c->m_Next;
  return c;
}

// The shape of a delimiter node; `missing` when there is none.
EQVARIABLE ShapeOf(CEq* node, EQVARIABLE missing) {
  return node && node->m_Type == EQ_VARIABLE ? static_cast<EQVARIABLE>(node->m_SubType) : missing;
}

// A shape not found below kNoVerticalShape gives that index itself, the button for no delimiter,
// so TurnOn gets a usable index for an unknown shape too.
int VerticalIndexOf(EQVARIABLE shape) {
  for (int i = 0; i < kNoVerticalShape; ++i)
    if (kVerticalShapes[i] == shape) return i;
  return kNoVerticalShape;
}

// Reads `param` as a pointer to the control's 32-bit value; null or 0 counts as off. The listeners
// leave on that, so a button going off changes no preview.
bool TurnedOn(void* param) { return param && *static_cast<const std::int32_t*>(param) != 0; }

template <std::size_t N>
void FindButtons(ui::LWindow& dialog, ui::PaneIDT first, std::array<ui::LPane*, N>& buttons, ui::LListener& listener) {
  // Pane numbers run without gaps: with `first` 1000, buttons[5] is pane 1005. The array index
  // thereby serves as the shape index too.
  for (std::size_t i = 0; i < N; ++i) {
    buttons[i] = &RequirePane(dialog, first + static_cast<ui::PaneIDT>(i), ui::kClassRadioButton);
    buttons[i]->AddListener(&listener);
  }
}

template <std::size_t N>
void EnableAll(const std::array<ui::LPane*, N>& buttons, bool enable) {
  for (ui::LPane* b : buttons) enable ? b->Enable() : b->Disable();
}

// Turns one button of a group on; the others of its group go off with it.
template <std::size_t N>
void TurnOn(const std::array<ui::LPane*, N>& buttons, int index) {
  for (std::size_t i = 0; i < N; ++i)
    if (static_cast<int>(i) != index) buttons[i]->SetValue(0);
  buttons[static_cast<std::size_t>(index)]->SetValue(1);
}

template <std::size_t N>
std::optional<int> ButtonIndexOf(const std::array<ui::LPane*, N>& buttons, const void* pane) {
  for (std::size_t i = 0; i < N; ++i)
    if (buttons[i] == pane) return static_cast<int>(i);
  return std::nullopt;
}

template <std::size_t N>
std::optional<int> FirstOn(const std::array<ui::LPane*, N>& buttons) {
  for (std::size_t i = 0; i < N; ++i)
    if (IsPaneOn(buttons[i])) return static_cast<int>(i);
  return std::nullopt;
}

// The button a message names: its pane number is the message.
template <std::size_t N>
std::optional<int> ButtonOfMessage(const std::array<ui::LPane*, N>& buttons, ui::MessageT message) {
  for (std::size_t i = 0; i < N; ++i)
    if (buttons[i]->GetValueMessage() == message) return static_cast<int>(i);
  return std::nullopt;
}

}  // namespace

std::string LevelButtonTitle(const std::string& title, short level) {
  std::string text = title;
  // The search starts at 1, so a title that begins with " (" is not cut to nothing.
  if (const std::size_t cut = text.find(" (", 1); cut != std::string::npos) text.erase(cut);
  if (level != 0) {
    // The longest suffix, " (-32768)", takes 10 bytes with its closing zero.
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, " (%+d)", level);
    text += suffix;
  }
  return text;
}

// Two runs of kMirroredShapePairs shapes lie kMirrorDistance apart, and an index maps to the same
// place in the other run. Were there 4 pairs at distance 10, 2 would give 12 and 12 would give 2.
// The no-delimiter index has no mirror.
std::optional<int> MirrorShapeIndex(int index) {
  if (index < 0 || index >= kNoVerticalShape) return std::nullopt;
  if (index < kMirroredShapePairs) return index + kMirrorDistance;
  if (index >= kMirrorDistance && index < kMirrorDistance + kMirroredShapePairs) return index - kMirrorDistance;
  return index;  // bars and arrows mirror themselves
}

// ---- What both dialogs share ----

void FenceShapeDialog::FindCommonPanes() {
  m_ChangeBox = &RequirePane(*this, kChangeFenceCheckBox, ui::kClassCheckBox);
  m_SecondBox = &RequirePane(*this, kPairOrLabelCheckBox, ui::kClassCheckBox);
  m_LevelButton = &RequirePane(*this, kLevelButton, ui::kClassPushButton);
  m_FirstPicture = &RequirePane(*this, kFirstSidePicture, widgets::kClassPictureView);
  m_SecondPicture = &RequirePane(*this, kSecondSidePicture, widgets::kClassPictureView);
}

void FenceShapeDialog::SetCurrentLevel(short level) {
  m_CurrentLevel = level;
  m_LevelButton->SetDescriptor(LevelButtonTitle(m_LevelButton->GetDescriptor(), level));
}

CEq* FenceShapeDialog::FindFence(CEqEdit* edit, std::initializer_list<int> kinds, bool changeOnly) {
  std::vector<EQTEMP> list;
  for (int k : kinds) list.push_back(static_cast<EQTEMP>(k));
  CEq* start = edit->m_CurNode ? edit->m_CurNode : edit->m_CurBox;
  m_Fence = CEqn::eq_find_template(start, list.data(), static_cast<unsigned>(list.size()), nullptr);
  // Without a fence there is nothing to change, so the box is off and locked even with
  // `changeOnly`.
  if (!m_Fence) {
    m_ChangeBox->SetValue(0);
    m_ChangeBox->Disable();
    return nullptr;
  }
  m_ChangeBox->Enable();
  // The found level stays fixed while the current one follows the user; ChangeFence compares them
  // to see whether the height needs an edit.
  m_FoundLevel = m_Fence->GetTemplateInfo()->m_TempFlag;
  SetCurrentLevel(m_FoundLevel);
  // With the caret just after the fence, a new fence is the likelier wish.
  m_ChangeBox->SetValue(m_Fence == edit->m_CurNode ? 0 : 1);
  // Comes after the guess above, which would leave the box off with the caret just after the
  // fence.
  if (changeOnly) {
    m_ChangeBox->SetValue(1);
    m_ChangeBox->Disable();
  }
  return m_Fence;
}

void FenceShapeDialog::AskLevel() {
  if (!m_AskLevel || !m_Fence) return;
  if (const std::optional<short> level = m_AskLevel(m_Fence, m_CurrentLevel)) SetCurrentLevel(*level);
}

void FenceShapeDialog::ShowPicture(ui::LPane* picture, int number) {
  auto* view = dynamic_cast<widgets::HPictureView*>(picture);
  // The view counts pictures from its own BaseID: with a base of 3000, number 3007 becomes index
  // 7. A pane of another class is left alone.
  if (view) view->SetViewIndex(static_cast<std::int16_t>(number - view->BaseID()));
}

// ---- Vertical fences ----

void CEqChangeFenceType::FinishCreateSelf() {
  FindButtons(*this, kFirstLeftShapeButton, m_Left, *this);
  FindButtons(*this, kFirstRightShapeButton, m_Right, *this);
  FindCommonPanes();
  // Only the vertical dialog listens to this box, which governs mirroring here; the horizontal
  // dialog just reads its label box in Get_Values.
  SecondBox()->AddListener(this);
  // The previews follow the buttons the window was built with.
  ShowSide(true, FirstOn(m_Left).value_or(kNoVerticalShape));
  ShowSide(false, FirstOn(m_Right).value_or(kNoVerticalShape));
  LWindow::FinishCreateSelf();
}

void CEqChangeFenceType::ShowSide(bool left, int index) {
  ShowPicture(left ? FirstPicture() : SecondPicture(), kFirstVerticalPicture + index);
}

void CEqChangeFenceType::Set_Values(CEqEdit* edit, bool changeOnly) {
  if (!edit) return;
  CEq* fence = FindFence(edit, kVerticalFences, changeOnly);
  const int kind = fence ? fence->m_SubType : -1;
  // A one-sided fence locks the buttons of the side it lacks until the user clicks the pair box.
  // With no fence both sides are open.
  EnableAll(m_Left, kind != EQTEMP_right);
  EnableAll(m_Right, kind != EQTEMP_left);
  SecondBox()->SetValue(kind == EQTEMP_left || kind == EQTEMP_right ? 0 : 1);
  EQVARIABLE left = EQVAR_lparen, right = EQVAR_rparen;
  const auto none = static_cast<EQVARIABLE>(-1);
  if (kind == EQTEMP_left_right) {
    // A pair has its left delimiter at child 1 and its right at child 2; a one-sided fence has its
    // delimiter at child 1, whichever side that is.
    left = ShapeOf(FenceChildAt(fence, 1), EQVAR_lparen);
    right = ShapeOf(FenceChildAt(fence, 2), EQVAR_rparen);
  } else if (kind == EQTEMP_left) {
    left = ShapeOf(FenceChildAt(fence, 1), EQVAR_lparen);
    right = none;
  } else if (kind == EQTEMP_right) {
    left = none;
    right = ShapeOf(FenceChildAt(fence, 1), EQVAR_rparen);
  }
  const int leftIndex = VerticalIndexOf(left), rightIndex = VerticalIndexOf(right);
  TurnOn(m_Left, leftIndex);
  TurnOn(m_Right, rightIndex);
  ShowSide(true, leftIndex);
  ShowSide(false, rightIndex);
}

FenceChoice CEqChangeFenceType::Get_Values() const {
  FenceChoice choice;
  const auto shapeAt = [](std::optional<int> index) {
    return index ? kVerticalShapes[*index] : static_cast<EQVARIABLE>(-1);
  };
  choice.first = shapeAt(FirstOn(m_Left));
  choice.second = shapeAt(FirstOn(m_Right));
  choice.level = CurrentLevel();
  choice.changeExisting = IsPaneOn(ChangeBox());
  return choice;
}

void CEqChangeFenceType::ListenToMessage(ui::MessageT message, void* param) {
  // Stands before the TurnedOn test because switching the box off counts as well: either way a
  // locked side opens, so a left fence can get a right delimiter. The first button answers for its
  // column, as EnableAll switches them all alike. No shape changes yet.
  if (message == kPairOrLabelCheckBox) {
    if (!m_Left[0]->IsEnabled()) EnableAll(m_Left, true);
    if (!m_Right[0]->IsEnabled()) EnableAll(m_Right, true);
    return;
  }
  if (!TurnedOn(param)) return;
  if (const std::optional<int> left = ButtonOfMessage(m_Left, message)) {
    ShowSide(true, *left);
    // Mirroring goes from left to right only. A right button changes just its own side, so unlike
    // delimiters can be paired by choosing left first, then right.
    if (IsPaneOn(SecondBox()))
      if (const std::optional<int> mirror = MirrorShapeIndex(*left)) {
        TurnOn(m_Right, *mirror);
        ShowSide(false, *mirror);
      }
  } else if (const std::optional<int> right = ButtonOfMessage(m_Right, message)) {
    ShowSide(false, *right);
  }
}

// ---- Horizontal fences ----

void CEqChangeHorizontalFence::FinishCreateSelf() {
  FindButtons(*this, kFirstLeftShapeButton, m_Top, *this);
  FindButtons(*this, kFirstRightShapeButton, m_Bottom, *this);
  FindCommonPanes();
  m_TopBox = &RequirePane(*this, kTopPreviewBox, ui::kClassGroupBox);
  m_BottomBox = &RequirePane(*this, kBottomPreviewBox, ui::kClassGroupBox);
  LWindow::FinishCreateSelf();
}

short CEqChangeHorizontalFence::Get_Index_from_FenceType(EQVARIABLE shape) {
  return static_cast<short>(HorizontalShapeIndex(shape));
}

void CEqChangeHorizontalFence::ShowChosen(bool top, int index) {
  ShowPicture(top ? FirstPicture() : SecondPicture(), kFirstHorizontalPicture + index);
  ShowPicture(top ? SecondPicture() : FirstPicture(), kEmptyHorizontalPicture);
  (top ? FirstPicture() : SecondPicture())->Show();
  (top ? m_TopBox : m_BottomBox)->Show();
  (top ? SecondPicture() : FirstPicture())->Hide();
  (top ? m_BottomBox : m_TopBox)->Hide();
}

void CEqChangeHorizontalFence::Set_Values(CEqEdit* edit, bool changeOnly) {
  if (!edit) return;
  CEq* fence = FindFence(edit, kFenceTypeHorizontalFences, changeOnly);
  const int kind = fence ? fence->m_SubType : -1;
  const bool labelled = kind == EQTEMP_upper_horizontal || kind == EQTEMP_lower_horizontal;
  const bool top = kind == EQTEMP_upper_horizontal || kind == EQTEMP_over;
  SecondBox()->SetValue(labelled ? 1 : 0);
  const int index = fence ? HorizontalShapeIndex(ShapeOf(FenceChildAt(fence, labelled ? 2 : 1), EQVARIABLE{-1})) : -1;
  // Without a shape the table knows, the first shape below is shown.
  if (index < 0) {
    TurnOn(m_Bottom, 0);
    for (ui::LPane* b : m_Top) b->SetValue(0);
    ShowChosen(false, 0);
    return;
  }
  TurnOn(top ? m_Top : m_Bottom, index);
  for (ui::LPane* b : top ? m_Bottom : m_Top) b->SetValue(0);
  ShowChosen(top, index);
}

FenceChoice CEqChangeHorizontalFence::Get_Values() const {
  FenceChoice choice;
  // One index walks both columns, and the first button on ends the search, so at most one of the
  // two shapes is set. Bottom button 3 alone gives `second` the shape of row 3 and leaves `first`
  // at -1.
  for (std::size_t i = 0; i < m_Top.size(); ++i) {
    if (IsPaneOn(m_Top[i])) {
      choice.first = kHorizontalShapes[i].shape;
      break;
    }
    if (IsPaneOn(m_Bottom[i])) {
      choice.second = kHorizontalShapes[i].shape;
      break;
    }
  }
  choice.label = IsPaneOn(SecondBox());
  choice.level = CurrentLevel();
  choice.changeExisting = IsPaneOn(ChangeBox());
  return choice;
}

void CEqChangeHorizontalFence::ListenToMessage(ui::MessageT message, void* param) {
  if (!TurnedOn(param)) return;
  if (const std::optional<int> top = ButtonOfMessage(m_Top, message)) {
    // Get_Values stops at the first button on in either column, so an old choice left on in the
    // other column could win over the new one.
    for (ui::LPane* b : m_Bottom) b->SetValue(0);
    ShowChosen(true, *top);
  } else if (const std::optional<int> bottom = ButtonOfMessage(m_Bottom, message)) {
    for (ui::LPane* b : m_Top) b->SetValue(0);
    ShowChosen(false, *bottom);
  }
}

}  // namespace vorne::dialogs
