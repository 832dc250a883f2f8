#pragma once
// Pointer surgery for the deletions. A deletion cuts nodes out of the tree
// and keeps them with their own links untouched, so that the same nodes go
// back in place on undo; nothing is copied. These helpers change only the
// links of the tree around a kept run, never the run's own outer links, and
// they free kept nodes without writing through those outer links (the
// neighbours they name may have changed or gone since).
class CEq;
class CEqn;

// Links the run first..last (already chained) after `before`, or at the start
// of `box` when `before` is null; the run's nodes take `box` as parent.
void ed_link_run(CEq* box, CEq* before, CEq* first, CEq* last);
// Takes the run first..last out of `box`, joining `before` (or the box start)
// to the node after `last`. The run keeps its outer links.
void ed_cut_run(CEq* box, CEq* before, CEq* first, CEq* last);
// The last node of a chain.
CEq* ed_chain_end(CEq* first);
// Sets the parent of a chain.
void ed_set_chain_parent(CEq* first, CEq* parent);

// Puts `replacement` where `original` stands (parent, siblings, the parent's
// first child or the equation's root) and in the parent's child index;
// `original` keeps its own links.
void ed_take_place(CEqn& eqn, CEq* original, CEq* replacement);

// Frees a kept run first..last (last null: to the end of its chain).
void ed_free_run(CEq* first, CEq* last);
// Frees one kept node with its subtree.
void ed_free_detached(CEq* node);

// Attaches an accent node to a character at the accent's own position;
// false for a position outside the five a character has.
bool ed_attach_accent(CEq* ch, CEq* accent);

// Nodes that come back into the tree are measured and drawn anew.
void ed_mark_restored(CEqn& eqn, CEq* first, CEq* last);
// Marks a box for layout where it changed: after `before` (null: at its start).
void ed_mark_changed_at(CEqn& eqn, CEq* box, CEq* before);
