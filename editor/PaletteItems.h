#pragma once
// The palette items' handlers as the rest of the editor and its tests reach
// them: the table lookup and the two handlers that take an argument.
#include "editor/PaletteGroups.h"
#include "model/EqTypes.h"

class CEqEdit;
struct do_info_t;

// The handler in row `group`, column `column` of the table; null for a cell
// the table does not have.
PaletteHandler ed_palette_handler(short group, short column);

// Inserts the symbol of that row of the symbol table (cut to 16 bits).
bool Do_Symbol(CEqEdit* editor, do_info_t* info, int code);
// Inserts a single-byte letter in a fixed letter style, warning first when the
// style's font family is missing.
bool Do_StyledChar(CEqEdit* editor, do_info_t* info, unsigned char ch, EQSTYLE style);
