#pragma once
// The pictures of the preference window, drawn by the program's renderer:
// for every spacing field and switch a small equation that uses the entry,
// with the place it moves marked; for the sizes panel an equation that uses
// the size, its parts in that size tinted; the spacing grid's buttons (each the construct its page edits);
// and the sum and integral symbols the symbols panel offers.
#include <string>
#include <vector>

class CEqn;

namespace vorne::dialogs {

struct Illustration {
  int number;            // the program picture it becomes
  std::string equation;  // the equation shown, as QXF text
  // The same equation with the illustrated value made larger; the ink that
  // moves is marked where the two differ. Empty: nothing marked.
  std::string changed;
  // Drawn small, for a grid button.
  bool button = false;
  // The relation rows: the class of the left neighbour whose row of the
  // relation table the changed drawing widens (-1: none), and whether both
  // drawings keep letters and digits in classes of their own. The equation
  // text carries no relation table, so these are set on the loaded equation.
  int relationRow = -1;
  bool lettersApart = false;
  // The sizes panel: the size whose ink is drawn in the mark's tint, in
  // place, so the picture shows which parts the size sets (-1: none).
  int tintedSize = -1;
};

// Every picture of the window, in number order within each group.
std::vector<Illustration> PreferenceIllustrations();

// Sets on a loaded illustration equation what its text cannot carry (the
// relation table: the letters-apart flag, and in the changed drawing the
// illustrated row at its widest space; the tint of the illustrated size)
// and lays it out again.
void PrepareIllustrationEquation(CEqn& eqn, const Illustration& illustration, bool changed);

// The equation that shows spacing entry `entry` (its construct), or empty
// for an entry no field shows.
std::string SpacingExampleEquation(int entry);

}  // namespace vorne::dialogs
