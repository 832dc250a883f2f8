#pragma once
// Characters held by their Unicode code point: those that have no
// single-byte, symbol or two-byte code. Characters that have one keep their
// own kind, so stored equations and their outputs stay as they were.
#include "model/EqTypes.h"

class CEq;
class CEqn;

// A character of the Unicode kind; null for a number that names no character.
CEq* eq_create_node_unicode(char32_t codePoint);

// Measures a character of the Unicode kind (its glyph metrics into
// m_CharInfo), in the style's font or one that has the character.
void eq_get_unicode_info(CEqn& eqn, CEq* node);
