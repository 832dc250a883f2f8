/*
 * Judges a typed style-set name against the naming rules and the names already listed, comparing
 * names byte by byte through tolower.
 */
#include "app/dialogs/StyleSetNames.h"

#include "editor/CStyleSetManager.h"

#include <cctype>

namespace vorne::dialogs {

bool SameStyleSetName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

StyleSetNameVerdict JudgeStyleSetName(const std::string& name, const std::vector<std::string>& listed,
                                      const std::string& renaming) {
  if (name.empty()) return StyleSetNameVerdict::kEmpty;
  // Tested before the listed names, which may still include the old one: renaming "Notes" to
  // "notes" gives kSameAsOld, not kDuplicate.
  if (!renaming.empty() && SameStyleSetName(name, renaming)) return StyleSetNameVerdict::kSameAsOld;
  if (!IsStyleSetName(name)) return StyleSetNameVerdict::kRefused;
  for (const std::string& other : listed)
    if (SameStyleSetName(other, name)) return StyleSetNameVerdict::kDuplicate;
  return StyleSetNameVerdict::kTaken;
}

}  // namespace vorne::dialogs
