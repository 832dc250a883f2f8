#pragma once
// The pictures of the preference window, drawn by the program's renderer:
// for every spacing field and switch a small equation that uses the entry,
// with the place it moves marked; for the sizes panel an equation that uses
// the size; the spacing grid's buttons (each the construct its page edits);
// and the sum and integral symbols the symbols panel offers.
#include <string>
#include <vector>

namespace vorne::dialogs {

struct Illustration {
  int number;            // the program picture it becomes
  std::string equation;  // the equation shown, as QXF text
  // The same equation with the illustrated value made larger; the ink that
  // moves is marked where the two differ. Empty: nothing marked.
  std::string changed;
  // Drawn small, for a grid button.
  bool button = false;
};

// Every picture of the window, in number order within each group.
std::vector<Illustration> PreferenceIllustrations();

// The equation that shows spacing entry `entry` (its construct), or empty
// for an entry no field shows.
std::string SpacingExampleEquation(int entry);

}  // namespace vorne::dialogs
