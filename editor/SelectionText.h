#pragma once
// The selection as a complete equation text, as copying, macros and drags
// take it.
#include <optional>
#include <string>

class CEqEdit;

// Nothing when there is nothing to copy: no selection, a selected template
// part, an empty selected box, or a selection that cannot be written.
std::optional<std::string> ed_selection_text(CEqEdit& editor);
