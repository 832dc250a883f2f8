/*
 * Finds the radio buttons that share a group, by number through the whole pane tree or by their
 * common radio-group view, and sets one to 1 after setting the others to 0.
 */
#include "platform/ui/RadioButtons.h"

#include "platform/ui/Window.h"

namespace vorne::ui {

namespace {

void CollectNumbered(LPane& pane, std::int16_t group, std::vector<LPane*>& into) {
  if (pane.GetClassID() == kClassRadioButton && pane.GetRadioGroup() == group) into.push_back(&pane);
  for (auto& sub : pane.SubPanes()) CollectNumbered(*sub, group, into);
}

}  // namespace

std::vector<LPane*> RadioGroupOf(LPane& button) {
  std::vector<LPane*> group;
  if (button.GetRadioGroup() != 0) {
    LPane* top = &button;
    while (top->GetSuperView()) top = top->GetSuperView();
    CollectNumbered(*top, button.GetRadioGroup(), group);
  } else if (LPane* view = button.GetSuperView(); view && view->GetClassID() == kClassRadioGroup) {
    for (auto& sub : view->SubPanes())
      if (sub->GetClassID() == kClassRadioButton && sub->GetRadioGroup() == 0) group.push_back(sub.get());
  }
  // Reached also by a numbered pane of another class when no radio button has its number; the
  // result is never empty.
  if (group.empty()) group.push_back(&button);
  return group;
}

void TurnRadioButtonOn(LPane& button) {
  for (LPane* other : RadioGroupOf(button))
    if (other != &button) other->SetValue(0);
  button.SetValue(1);
}

}  // namespace vorne::ui
