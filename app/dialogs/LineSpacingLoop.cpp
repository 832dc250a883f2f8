// The loop of the line-spacing dialog (window 1008): the space above and
// below the caret's line and the equation's least gap between lines change
// together, as one undoable step.
#include "app/dialogs/DialogPanes.h"
#include "app/dialogs/ElementDialogIds.h"
#include "app/dialogs/ElementDialogLoops.h"
#include "app/dialogs/SpacingEntryChange.h"
#include "app/widgets/HUnitEditText.h"
#include "editor/CEqEdit.h"
#include "platform/core/FrameworkException.h"
#include "editor/OneUndoStep.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vorne::dialogs {

namespace {

constexpr int kLineSpacingDecimals = 4;
// The line spaces may pull lines together, but not without bound.
constexpr float kLineSpaceLimitPoints = 100;
// The gap between lines applies to every line of the equation.
constexpr float kMaxLineGapPoints = 72;

// The box sizes whose lines keep the script sizes' gap.
bool UsesScriptGap(const CEq* box) {
  switch (box->m_Size) {
    case EQSIZE_SUB:
    case EQSIZE_SUBSUB:
    case EQSIZE_SUBINTEGRAL:
    case EQSIZE_SUBSUB2: return true;
    case EQSIZE_SUBSYMBOL: return box->m_Type == EQ_INTEGRAL;
    default: return false;
  }
}

// One value field and the unit pop-up beside it (pane number + 1).
struct LengthField {
  widgets::HUnitEditText* field = nullptr;
  ui::LPane* unit = nullptr;
  char shownUnit = kUnitPoint;  // the unit the field's number is in
  float minPoints = 0;
  float maxPoints = 0;

  void Find(ui::LWindow& dialog, ui::PaneIDT id) {
    field = &RequirePaneOf<widgets::HUnitEditText>(dialog, id);
    unit = &RequirePane(dialog, id + 1, ui::kClassPopupButton);
    field->SetPopMenu(unit);
  }
  void Limit(float least, float most) {
    minPoints = least;
    maxPoints = most;
    field->mNegativeAllowed = least < 0;
    field->SetMinValueInPoints(least);
    field->SetMaxValueInPoints(most);
  }
  void Show(const HUnit& length) {
    shownUnit = length.m_Unit;
    unit->SetValue(length.m_Unit);
    field->SetTextFromValue(length.m_Value, kLineSpacingDecimals, length.m_Unit);
  }
  // The number in the unit shown, within the limits (text that is no number counts as 0).
  HUnit Read(float base) const {
    HUnit length(shownUnit, field->GetValueFromText());
    const float points = length.to_point(base);
    if (!std::isfinite(points) || points < minPoints || points > maxPoints) {
      HUnit limit(kUnitPoint, std::isfinite(points) ? std::clamp(points, minPoints, maxPoints) : 0);
      limit.convert_unit(shownUnit, base);
      length = limit;
    }
    return length;
  }
  // The pop-up chose another unit: the same length, written in it.
  void UnitChanged(float base) {
    HUnit length = Read(base);
    length.convert_unit(static_cast<char>(unit->GetValue()), base);
    shownUnit = length.m_Unit;
    field->SetTextFromValue(length.m_Value, kLineSpacingDecimals, length.m_Unit);
  }
};

struct LineSpacing {
  HUnit above;
  HUnit below;
  HUnit gap;
};

void SetLineSpacing(CEqEdit& edit, SpacingEntry gapEntry, LineSpacing spacing) {
  OneUndoStep one(edit);
  edit.ELineSpacing(&spacing.above, &spacing.below);
  SetSpacingEntry(edit, gapEntry, spacing.gap);
}

}  // namespace

bool RunLineSpacingDialog(ElementDialogSession& session) {
  CEqEdit& edit = session.edit;
  CEq* box = edit.m_CurBox;
  if (!box) return false;
  const SpacingEntry gapEntry = UsesScriptGap(box) ? SpacingEntry::kScriptLineClearance : SpacingEntry::kLineClearance;
  const LineSpacing initial{box->GetBoxInfo()->m_LineSpace1, box->GetBoxInfo()->m_LineSpace2,
                            edit.eq_spacing(gapEntry)};
  const float base = edit.eq_get_size_full();
  ui::StDialogHandler handler(kLineSpacingDialog, nullptr);
  ui::LWindow* dialog = handler.GetDialog();
  if (!dialog) ThrowFramework(kErrNilPointer);
  std::array<LengthField, 3> fields;
  fields[0].Find(*dialog, kSpaceAboveField);
  fields[1].Find(*dialog, kSpaceBelowField);
  fields[2].Find(*dialog, kLineGapField);
  fields[0].Limit(-kLineSpaceLimitPoints, kLineSpaceLimitPoints);
  fields[1].Limit(-kLineSpaceLimitPoints, kLineSpaceLimitPoints);
  fields[2].Limit(0, kMaxLineGapPoints);
  fields[0].Show(initial.above);
  fields[1].Show(initial.below);
  fields[2].Show(initial.gap);
  // A negative space has nothing to pull at the top of the first line and the
  // foot of the last.
  const auto apply = [&] {
    LineSpacing wanted{fields[0].Read(base), fields[1].Read(base), fields[2].Read(base)};
    if (wanted.above.m_Value < 0 && !box->m_Prev) wanted.above.m_Value = 0;
    if (wanted.below.m_Value < 0 && !box->m_Next) wanted.below.m_Value = 0;
    SetLineSpacing(edit, gapEntry, wanted);
  };
  bool applied = false;
  for (;;) {
    const ui::MessageT message = session.Next(handler, *dialog);
    switch (message) {
      case ui::kMessageOK: apply(); return true;
      case kMsgApplyOrRemember:
        apply();
        applied = true;
        session.Redraw();
        break;
      case ui::kMessageCancel:
        if (!applied) return false;
        SetLineSpacing(edit, gapEntry, initial);
        session.Redraw();
        return true;
      case kSpaceAboveField + 1:
      case kSpaceBelowField + 1:
      case kLineGapField + 1:
        fields[static_cast<std::size_t>((message - kSpaceAboveField - 1) / 2)].UnitChanged(base);
        break;
      default: break;
    }
  }
}

}  // namespace vorne::dialogs
