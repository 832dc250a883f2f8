#pragma once
// Text typed through an input method arrives as UTF-8; the editor takes it
// as the bytes the keyboard would send: ASCII and Mac OS Roman characters one
// byte each, Japanese characters as a Mac Japanese lead and trail byte.
#include <string_view>

class CEqEdit;

// Types the text at the caret; characters with neither encoding are skipped.
// Returns how many characters were typed.
int ed_type_text(CEqEdit& editor, std::string_view utf8);

// Types one character a key gave, outside ASCII: the symbol of the symbol
// table when the character is one (the lowest-numbered symbol that has it),
// else its Mac OS Roman byte, else its Mac Japanese pair. A character none of them has
// is refused with a beep and nothing is stored. True when it was typed.
bool ed_type_character(CEqEdit& editor, char32_t character);
// The symbol table's row of the lowest-numbered symbol that stands for a
// character, -1 when no symbol has it.
int ed_symbol_row_of(char32_t character);
