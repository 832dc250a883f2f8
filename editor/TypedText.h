#pragma once
// Text typed through an input method arrives as UTF-8; the editor takes it
// as the bytes the keyboard would send: ASCII and Mac OS Roman characters one
// byte each, Japanese characters as a Mac Japanese lead and trail byte.
#include <string_view>

class CEqEdit;

// Types the text at the caret; characters with neither encoding are skipped.
// Returns how many characters were typed.
int ed_type_text(CEqEdit& editor, std::string_view utf8);
