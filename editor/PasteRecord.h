#pragma once
// What a paste merged into the equation, kept by the actions that paste so
// that they can take it out again.
class CEq;

struct ed_block_t {
  CEq* start_box = nullptr;   // the box that received the start of the pasted text
  CEq* end_box = nullptr;     // the box that holds its end: the last pasted line for several lines
  CEq* first_node = nullptr;  // the first pasted node
  CEq* last_node = nullptr;   // the last pasted node; null when the text ends with an empty line
};

// Whether a loaded tree holds anything to paste: a line with nodes, or
// several lines.
bool ed_paste_has_content(const CEq* loaded);
