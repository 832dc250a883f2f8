#pragma once
// The number field with units: an edit field whose text stays a number
// within the field's limits (0: no limit), in the unit an attached pop-up
// shows; with a pop-up the limits are percent of a 12-point base. Lengths in
// picas are written and read as whole picas, "p" and points ("3p6").
#include "app/widgets/UnitFieldText.h"
#include "platform/ui/EditText.h"

namespace vorne::widgets {

class HUnitEditText : public ui::LEditText {
 public:
  explicit HUnitEditText(const ui::PaneDescription& description);

  // The unit pop-up (its value is the unit, numbered as HUnitCode), or none.
  // It belongs to the dialog.
  void SetPopMenu(ui::LPane* popUp) { mPopMenu = popUp; }
  ui::LPane* GetPopMenu() const { return mPopMenu; }
  // The unit the pop-up shows, 0 without a pop-up.
  char PopUpUnit() const;

  // Every change the user makes is judged by the field's rules.
  bool AcceptsUserText(const std::string& before, const std::string& after) const override;
  UnitFieldRules Rules() const;
  // Becoming the target tells the dialog which unit field has the focus:
  // the value message with the field as parameter.
  void BeTarget() override;

  // The text as a number; a text that is no number leaves `value` as it was
  // (the form without an argument gives 0 then).
  void GetValueFromText(float& value) const;
  float GetValueFromText() const;
  void SetTextFromValue(float value, int decimals, char unit);
  // In the pop-up's unit, or without a unit when there is no pop-up.
  void SetTextFromValue(float value, int decimals);
  // Limits from lengths in points (percent of 12 points with a pop-up),
  // truncated toward zero.
  void SetMaxValueInPoints(float points);
  void SetMinValueInPoints(float points);

  bool mNegativeAllowed = false;
  bool mDecimalAllowed = true;
  bool mHexadecimal = false;

 private:
  std::int32_t LimitFromPoints(float points) const;
  ui::LPane* mPopMenu = nullptr;
};

}  // namespace vorne::widgets
