#pragma once
// Marks every node of a tree new and neither measured nor drawn: what an
// action does after changing a setting that every node's layout reads.
#include "model/CEqn.h"

inline void MarkWholeTreeForLayout(CEq* root) { CEqn::eq_change_all_flags(root, EQF_NEW, EQF_CALCED | EQF_DRAWN); }
