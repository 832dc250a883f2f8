// Editing of equation trees: linking, unlinking, wrapping and freeing nodes,
// and attaching and detaching accents. These change links only; they never
// lay out, mark for layout or touch styles and child indexes.
#pragma once

#include "model/CEq.h"

CEq* eq_set_leaf(CEq* parent, CEq* list);
CEq* eq_set_append(CEq* node, CEq* list);
// Links `list` after the list ending at `last` (as eq_set_append) or, with
// no `last`, as the children of `parent` (as eq_set_leaf; with neither, it
// stands alone), and gives its last node: a reader building a row link by
// link keeps its end without walking the row again.
CEq* eq_link_after(CEq* parent, CEq* last, CEq* list);
CEq* eq_set_insert_next(CEq* node, CEq* list);
CEq* eq_set_insert_prev(CEq* node, CEq* list);
CEq* eq_set_box(CEq* box, CEq* other);
CEq* eq_make_multibox(CEq* node);

CEq* eq_dispose_all(CEq* node);
CEq* eq_delete_all(CEq* node);
CEq* eq_delete_list(CEq* node);
CEq* eq_delete(CEq* node);

void eq_set_left_accent(CEq* ch, CEq* accent);
void eq_set_right_accent(CEq* ch, CEq* accent);
void eq_set_upper_accent(CEq* ch, CEq* accent);
void eq_set_lower_accent(CEq* ch, CEq* accent);
void eq_set_through_accent(CEq* ch, CEq* accent);
CEq* eq_remove_accent(CEq* ch);
