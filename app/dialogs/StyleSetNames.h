#pragma once
// Whether a name typed for a new or renamed style set can be taken. Names
// are compared without regard to letter case, as users tell files apart.
#include <string>
#include <vector>

namespace vorne::dialogs {

enum class StyleSetNameVerdict {
  kTaken,      // a new name the set may have
  kEmpty,      // nothing typed
  kRefused,    // a path separator, a control character, "." or ".."
  kDuplicate,  // another listed set has it
  kSameAsOld,  // renaming to the set's own name: nothing to do
};

bool SameStyleSetName(const std::string& a, const std::string& b);
// `renaming`: the old name when a set is renamed, empty when one is saved.
StyleSetNameVerdict JudgeStyleSetName(const std::string& name, const std::vector<std::string>& listed,
                                      const std::string& renaming = {});

}  // namespace vorne::dialogs
