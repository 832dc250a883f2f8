#pragma once
// The checked-in table the pictures are made from: per group its name, its
// columns, the item its top button shows and the stand-in for items that
// draw nothing visible.
#include <map>
#include <string>
#include <vector>

namespace vorne::palettepics {

struct GroupLayout {
  std::string name;
  int columns = 0;
  int topItem = 0;
  std::string standIn;  // QXF nodes with @ for the item's own; empty: none
  std::string start;    // QXF nodes before the caret when the item runs
  // Items that need a start of their own to show what they do (removing an
  // accent needs an accent): item to QXF nodes.
  std::map<int, std::string> itemStarts;

  const std::string& StartOf(int item) const {
    auto own = itemStarts.find(item);
    return own == itemStarts.end() ? start : own->second;
  }
};

// Reads the table; an empty error on success. Every group once, columns and
// rows within what the pop-ups can count, the top item one of the group's.
std::string ReadLayoutTable(const std::string& text, std::vector<GroupLayout>& out);

}  // namespace vorne::palettepics
