#include "app/dialogs/DialogPanes.h"

#include "foundation/HUnit.h"

namespace vorne::dialogs {

namespace {
// The Q unit's name is one CP932 character; the dialogs show it in UTF-8.
constexpr const char* kQName = "\xE7\xB4\x9A";
constexpr char kLastUnit = kUnitPica;
}  // namespace

ui::LPane& RequirePane(ui::LWindow& dialog, ui::PaneIDT id, ui::ClassIDT kind) {
  ui::LPane* pane = dialog.FindPaneByID(id);
  if (!pane || pane->GetClassID() != kind) ThrowFramework(kErrNilPointer);
  return *pane;
}

std::string UnitName(char unit) {
  if (unit == kUnitQ) return kQName;
  char name[8] = {};
  HUnit(unit, 0).get_unit_string(name);
  return name;
}

std::vector<std::string> UnitItems() {
  std::vector<std::string> items;
  for (char unit = kUnitPercent; unit <= kLastUnit; ++unit) items.push_back(UnitName(unit));
  return items;
}

}  // namespace vorne::dialogs
