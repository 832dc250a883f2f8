// The loops of the size dialogs: Other Size (window 1005) and Size Unit (window 1007).
#include "app/dialogs/DialogPanes.h"
#include "app/dialogs/ElementDialogIds.h"
#include "app/dialogs/ElementDialogLoops.h"
#include "app/widgets/HUnitEditText.h"
#include "editor/CEqEdit.h"
#include "platform/core/FrameworkException.h"
#include "model/CEqPref.h"
#include "platform/ui/Beep.h"

#include <cmath>

namespace vorne::dialogs {

namespace {

constexpr int kSizeLoopDecimals = 4;
// The largest font size the field takes, in points.
constexpr float kMaxFontSizePoints = 127.99f;
// Sizes in the edit's own unit are measured against a 12-point base.
constexpr float kSizeUnitBase = 12;

bool IsUniform(const CEqEdit& edit) {
  return (edit.m_CurValid & kValidSize) != 0 && (edit.m_CurValid & kValidFontSize) != 0;
}

}  // namespace

bool RunOtherSizeDialog(ElementDialogSession& session) {
  CEqEdit& edit = session.edit;
  ui::StDialogHandler handler(kOtherSizeDialog, nullptr);
  ui::LWindow* dialog = handler.GetDialog();
  if (!dialog) ThrowFramework(kErrNilPointer);
  auto& field = RequirePaneOf<widgets::HUnitEditText>(*dialog, kSizeField);
  ui::LPane& unit = RequirePane(*dialog, kSizeUnitPopup, ui::kClassPopupButton);
  field.SetPopMenu(&unit);
  field.SetMaxValueInPoints(kMaxFontSizePoints);
  const float base = edit.eq_get_size_full();
  char shownUnit = static_cast<char>(CEqPref::sPreferredFontSizeUnit);
  if (IsUniform(edit)) {
    HUnit size(kUnitPoint, edit.m_CurFontSize);
    size.convert_unit(static_cast<char>(edit.m_SizeUnit), kSizeUnitBase);
    shownUnit = size.m_Unit;
    unit.SetValue(shownUnit);
    field.SetTextFromValue(size.m_Value, kSizeLoopDecimals, shownUnit);
  } else {
    unit.SetValue(shownUnit);
    field.SetText("");
  }
  for (;;) {
    switch (session.Next(handler, *dialog)) {
      case ui::kMessageOK: {
        const float points = HUnit(shownUnit, field.GetValueFromText()).to_point(base);
        // A size of nothing is no size: the user is asked again.
        if (!(points > 0)) {
          SysBeep();
          field.SelectAll();
          field.BecomeTarget();
          break;
        }
        edit.EFont_Size(std::fmin(points, kMaxFontSizePoints), false);
        return true;
      }
      case ui::kMessageCancel: return false;
      case kSizeUnitPopup: {
        const char chosen = static_cast<char>(unit.GetValue());
        if (chosen == shownUnit) break;
        // A font size in percent of itself means nothing.
        if (chosen == kUnitPercent) {
          unit.SetValue(shownUnit);
          SysBeep();
          break;
        }
        if (!field.GetText().empty()) {
          HUnit size(shownUnit, field.GetValueFromText());
          size.convert_unit(chosen, base);
          field.SetTextFromValue(size.m_Value, kSizeLoopDecimals, chosen);
        }
        shownUnit = chosen;
        break;
      }
      default: break;
    }
  }
}

bool RunSizeUnitDialog(ElementDialogSession& session) {
  CEqEdit& edit = session.edit;
  ui::StDialogHandler handler(kSizeUnitDialog, nullptr);
  ui::LWindow* dialog = handler.GetDialog();
  if (!dialog) ThrowFramework(kErrNilPointer);
  ui::LPane& unit = RequirePane(*dialog, kSizeUnitPopup, ui::kClassPopupButton);
  unit.SetValue(edit.m_SizeUnit);
  char shownUnit = static_cast<char>(edit.m_SizeUnit);
  for (;;) {
    switch (session.Next(handler, *dialog)) {
      case ui::kMessageOK: edit.m_SizeUnit = static_cast<std::uint8_t>(unit.GetValue()); return true;
      case ui::kMessageCancel: return false;
      case kMsgApplyOrRemember: CEqPref::sPreferredFontSizeUnit = static_cast<std::uint8_t>(unit.GetValue()); break;
      case kSizeUnitPopup:
        // Font sizes are lengths, never percentages.
        if (unit.GetValue() == kUnitPercent) {
          unit.SetValue(shownUnit);
          SysBeep();
        } else {
          shownUnit = static_cast<char>(unit.GetValue());
        }
        break;
      default: break;
    }
  }
}

}  // namespace vorne::dialogs
