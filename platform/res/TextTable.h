#pragma once
// The program's texts are kept as one tab-separated table (UTF-8, worded for
// people to edit) and turned into a typed-resource file when the program is
// built. Rows, one per line ('#' starts a comment line):
//   list  <list id>  <index>  <text>
//   alert <alert id> <buttons, '|' between> <default item> <cancel item or 0> <message with ^0-^3>
//   resource <four-char type> <id> <layout> <values>
// A string list becomes a 'STR#' resource (missing indexes become empty
// strings); an alert becomes an alert template (AlertTemplates.h). A
// resource row holds signed whole numbers stored big-endian: its layout has
// one letter per number, h for 16 bits and l for 32 (blanks between letters
// only group them), and its values are as many numbers, blanks between.
#include "platform/res/ResourceFork.h"

#include <optional>
#include <string>
#include <string_view>

namespace vorne {

// The resources the table describes, texts in Mac OS Roman. A malformed row,
// a text without Mac OS Roman characters or longer than a length byte holds,
// or a row given twice gives nullopt and the line's reason in `error`.
std::optional<ResourceForkContents> ParseTextTable(std::string_view table, std::string* error = nullptr);

}  // namespace vorne
