#include "app/batch/BatchStyleSet.h"

#include "editor/CEqEdit.h"
#include "editor/CStyleSetManager.h"
#include "editor/StyleSetApply.h"
#include "editor/StyleSetHost.h"
#include "platform/core/PString.h"

namespace batch {

namespace {

using Choice = BatchConvert::StyleChoice;

// The manager applies to the "front" equation: here the one being converted.
class ConvertedEquation : public StyleSetHost {
 public:
  explicit ConvertedEquation(CEqEdit* eqn) : m_Eqn(eqn) {}
  CEqEdit* FrontEquation() override { return m_Eqn; }

 private:
  CEqEdit* m_Eqn;
};

}  // namespace

BatchStyleSet BatchStyleSet::Resolve(const BatchConvert::ConvertParam& param) {
  BatchStyleSet set;
  set.choice = param.styleName;
  set.resetStyles = param.resetStyles;
  if (set.choice != Choice::kNamed) return set;
  set.name = param.styleSetName;
  CStyleSetManager manager;
  if (!manager.loadStyleSetList()) {
    set.usable = false;
    set.reason = "the style-set folder cannot be listed";
    return set;
  }
  for (int i = 0; i < manager.getCount(); ++i) {
    StyleSetSpec spec{};
    if (!manager.getStyleSetInfoAt(i, &spec) || vorne::PStringToString(spec.m_Name) != set.name) continue;
    CEqEdit scratch;
    if (!manager.loadSelectedStyleSet(spec, set.text)) {
      set.usable = false;
      set.reason = "its file cannot be read";
    } else if (!LoadStyleSetHeader(scratch, set.text)) {
      set.usable = false;
      set.reason = "its file holds no style setting";
    }
    return set;
  }
  set.usable = false;
  set.reason = "no style set of that name";
  return set;
}

std::string BatchStyleSet::LogLine() const {
  switch (choice) {
    case Choice::kNone: return "StyleSet: Not applied.\n";
    case Choice::kFactory: return "StyleSet: Factory Setting applied.\n";
    case Choice::kDefault: return "StyleSet: Default Setting applied.\n";
    case Choice::kNamed: break;
  }
  if (!usable) return "StyleSet: \"" + name + "\" not applied: " + reason + ".\n";
  return "StyleSet: \"" + name + "\" applied.\n";
}

bool BatchStyleSet::ApplyTo(CEqEdit& eqn) const {
  if (choice == Choice::kNone || !usable) return choice == Choice::kNone;
  if (resetStyles) {
    eqn.ed_select_all();
    eqn.ed_block_set_default_style();
    eqn.m_BlockOn = 0;
  }
  ConvertedEquation host(&eqn);
  CStyleSetManager manager(&host);
  switch (choice) {
    case Choice::kFactory: return manager.setFactoryStyleSet();
    case Choice::kDefault: return manager.setDefaultStyleSet();
    default: return manager.setStyleSetWithContent(text);
  }
}

}  // namespace batch
