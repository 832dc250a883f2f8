// Creation of nodes: one creator per node family, each presetting what its kind needs.
#pragma once

#include "model/CEq.h"

CEq* eq_create_node();
CEq* eq_create_node(EQBOX kind);
CEq* eq_create_node(EQALIGN_H h, EQALIGN_V v);
CEq* eq_create_node(EQTEMP kind, bool verticalLine);
CEq* eq_create_node(char code, unsigned int amount);
CEq* eq_create_node(EQCHAR charClass, unsigned short code);
// A character given its style at once, by a maker that works the style out
// itself: the first style is not worked out only to be replaced.
CEq* eq_create_node(EQCHAR charClass, unsigned short code, int32_t style);
CEq* eq_create_node(EQINTEGRAL kind, int count);
CEq* eq_create_node(EQACCENT position, ACCENT accent);
CEq* eq_create_node(EQVARIABLE shape, short code);

// Twins with plain names.
CEq* eq_create_node_normal();
CEq* eq_create_node_box(EQBOX kind);
CEq* eq_create_node_align_box(EQALIGN_H h, EQALIGN_V v);
CEq* eq_create_node_template(EQTEMP kind);
CEq* eq_create_node_space(char code, unsigned int amount);
CEq* eq_create_node_char(EQCHAR charClass, unsigned short code);
CEq* eq_create_node_integral(EQINTEGRAL kind, int count);
CEq* eq_create_node_accent(EQACCENT position, ACCENT accent);
CEq* eq_create_node_variable(EQVARIABLE shape, short code);

// Symbol-table row of an accent's glyph; false for unknown accent kinds.
bool eq_get_accent_idx(ACCENT accent, unsigned& row);

// The first style of a new character, before any automatic styling in a tree.
int32_t eq_first_char_style(EQCHAR charClass, unsigned short code);
