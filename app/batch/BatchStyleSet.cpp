#include "app/batch/BatchStyleSet.h"

#include "editor/CEqEdit.h"
#include "editor/CStyleSetManager.h"
#include "editor/StyleSetApply.h"
#include "editor/StyleSetHost.h"
#include "platform/core/Limits.h"
#include "platform/core/PString.h"
#include "platform/fs/RegularFile.h"

#include <cctype>
#include <filesystem>
#include <string_view>

namespace batch {

namespace {

using Choice = BatchConvert::StyleChoice;

// The ending the program's own style-set files carry, in any case.
constexpr std::string_view kStyleSetEnding = ".QXS";

std::string WithoutStyleSetEnding(const std::string& name) {
  if (name.size() <= kStyleSetEnding.size()) return name;
  const std::size_t start = name.size() - kStyleSetEnding.size();
  for (std::size_t i = 0; i < kStyleSetEnding.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(name[start + i])) != kStyleSetEnding[i]) return name;
  return name.substr(0, start);
}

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
  set.usable = false;
  // A path names its file wherever it is; a name is looked up in the folder.
  if (set.name.find('/') != std::string::npos) {
    const std::filesystem::path file = std::filesystem::path(set.name).lexically_normal();
    set.searched.push_back(file.has_parent_path() ? file.parent_path().string() : ".");
    const vorne::FileReadResult read = vorne::ReadRegularFile(file.string(), vorne::limits::kMaxStyleSetFileBytes);
    if (read.status == vorne::FileReadStatus::kMissing) {
      set.reason = "no such file";
      return set;
    }
    if (!read.ok()) {
      set.reason = "its file cannot be read";
      return set;
    }
    set.text = read.bytes;
    CEqEdit scratch;
    set.usable = LoadStyleSetHeader(scratch, set.text).has_value();
    if (!set.usable) set.reason = "its file holds no style setting";
    return set;
  }
  std::string folder;
  CStyleSetManager manager;
  if (!getStyleSetFolder(folder) || !manager.loadStyleSetList()) {
    set.reason = "the style-set folder cannot be listed";
    if (!folder.empty()) set.searched.push_back(folder);
    return set;
  }
  set.searched.push_back(folder);
  // The file of exactly the name given first; else one whose name differs
  // only by the ".QXS" ending the program gives the files it saves.
  int found = -1;
  for (int i = 0; i < manager.getCount() && found < 0; ++i) {
    StyleSetSpec spec{};
    if (manager.getStyleSetInfoAt(i, &spec) && vorne::PStringToString(spec.m_Name) == set.name) found = i;
  }
  for (int i = 0; i < manager.getCount() && found < 0; ++i) {
    StyleSetSpec spec{};
    if (manager.getStyleSetInfoAt(i, &spec) &&
        WithoutStyleSetEnding(vorne::PStringToString(spec.m_Name)) == WithoutStyleSetEnding(set.name))
      found = i;
  }
  if (found < 0) {
    set.reason = "no style set of that name";
    return set;
  }
  StyleSetSpec spec{};
  manager.getStyleSetInfoAt(found, &spec);
  CEqEdit scratch;
  if (!manager.loadSelectedStyleSet(spec, set.text))
    set.reason = "its file cannot be read";
  else if (!LoadStyleSetHeader(scratch, set.text))
    set.reason = "its file holds no style setting";
  else
    set.usable = true;
  return set;
}

std::string BatchStyleSet::Refusal() const {
  if (usable) return {};
  std::string folders;
  for (const std::string& folder : searched) folders += (folders.empty() ? "" : ", ") + folder;
  if (folders.empty()) folders = "no folder could be searched";
  return "the style set \"" + name + "\" cannot be used: " + reason + " (searched: " + folders +
         "; a name matches its file with or without \".QXS\"); nothing was converted";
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
