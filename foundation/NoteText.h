#pragma once
// A note of a whole text, however long: say_notify shows at most 254
// characters, which would cut off the paths a message names at its end.
#include <string>

short NoteTextToUser(const std::string& text);
