#pragma once
// Giving an equation a new look (tables, fonts, arrowheads and switches) as
// one undoable step: undo brings back every part the step changed.
#include "editor/EquationLook.h"

class CEqEdit;

// False, with nothing registered, when `look` is what the equation has already.
bool EDefine_Look(CEqEdit& edit, const EquationLook& look);
