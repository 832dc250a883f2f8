#pragma once
// Putting the settings a style-set text carries into an equation.
#include "model/qxf/QxfStaging.h"

#include <optional>
#include <string>

class CEqEdit;

// Reads the information and setting blocks of `text`: the header tables
// they stage, nothing when the text is no setting block.
std::optional<qxf::QxfStaging> LoadStyleSetHeader(CEqEdit& eqn, const std::string& text);
// Puts the header tables into the equation: the four definition tables as
// one undoable step when they differ, the font table, the symbol choices
// and the arrowheads. Font names of a text pass through the variable-font
// fix; the program's own tables are taken as they are. True when anything
// but the arrowheads changed.
bool ApplyStyleSetHeader(CEqEdit& eqn, const qxf::QxfStaging& header, bool fromText = true);
