#pragma once
// The last conversion's error as a user reads it: what is wrong, in words,
// and the reader's own detail when it recorded one, without the program's
// function names (the editor's alerts show those, as they always have).
#include <string>

std::string ConversionErrorInWords();
