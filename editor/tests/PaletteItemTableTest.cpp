// Every palette item from the table of items: the text it leaves after a
// letter (or the dialog it asks), the symbol row or letter it inserts, and
// that no item breaks on an empty equation, a selection or a caret inside a
// matrix cell.
#include "editor/tests/PaletteTestSupport.h"
#include "model/EqTables.h"

#include <cstring>

namespace vorne::test {
namespace {

// A template-palette item run with the caret after "x": the text it leaves,
// or (when `dialog` is set) the dialog it asks, answered Cancel.
struct TemplateCase {
  // Items count from 1 here and in Run, while the columns given to ed_palette_handler, ETemplate
  // and ESymbol count from 0. Group 0 item 24 is therefore column 23.
  short group;
  short item;
  // The complete text after the run, start letter included. In a template each \B is a slot, and a
  // filled one shows what the item puts there: {5, 3} expects \T(12,0) with an empty first box and
  // \C(3) in the second. Accents wrap the letter itself, as in \A(2,2){\C(x)}. A row that expects
  // just the letter either asks a dialog or has no effect on the text, such as the empty cells {1,
  // 9} and {1, 10}.
  const char* expect;
  // Zero means that no dialog may appear. Eleven rows have an id, the same items that the dialog
  // tests list, and they expect the start text because the answer is Cancel.
  ui::ResIDT dialog;
};

// clang-format off
const TemplateCase kTemplateItems[] = {
    {0, 1, "\\B{\\C(x)\\T(0,3){\\B{}\\V(3)\\V(4)}}", 0},
    {0, 2, "\\B{\\C(x)\\T(0,3){\\B{}\\V(5)\\V(6)}}", 0},
    {0, 3, "\\B{\\C(x)\\T(0,3){\\B{}\\V(7)\\V(8)}}", 0},
    {0, 4, "\\B{\\C(x)\\T(0,3){\\B{}\\V(9)\\V(10)}}", 0},
    {0, 5, "\\B{\\C(x)\\T(0,0){\\B{}\\V(22)\\V(22)}}", 0},
    {0, 6, "\\B{\\C(x)\\T(0,0){\\B{}\\V(24)\\V(24)}}", 0},
    {0, 7, "\\B{\\C(x)\\T(0,3){\\B{}\\V(33)\\V(34)}}", 0},
    {0, 8, "\\B{\\C(x)\\T(0,3){\\B{}\\V(39)\\V(40)}}", 0},
    {0, 9, "\\B{\\C(x)\\T(1,3){\\B{}\\V(3)}}", 0},
    {0, 10, "\\B{\\C(x)\\T(2,3){\\B{}\\V(4)}}", 0},
    {0, 11, "\\B{\\C(x)\\T(1,3){\\B{}\\V(5)}}", 0},
    {0, 12, "\\B{\\C(x)\\T(2,3){\\B{}\\V(6)}}", 0},
    {0, 13, "\\B{\\C(x)\\T(1,3){\\B{}\\V(7)}}", 0},
    {0, 14, "\\B{\\C(x)\\T(2,3){\\B{}\\V(8)}}", 0},
    {0, 15, "\\B{\\C(x)\\T(1,3){\\B{}\\V(9)}}", 0},
    {0, 16, "\\B{\\C(x)\\T(2,3){\\B{}\\V(10)}}", 0},
    {0, 17, "\\B{\\C(x)\\T(1,0){\\B{}\\V(22)}}", 0},
    {0, 18, "\\B{\\C(x)\\T(2,0){\\B{}\\V(22)}}", 0},
    {0, 19, "\\B{\\C(x)\\T(1,0){\\B{}\\V(24)}}", 0},
    {0, 20, "\\B{\\C(x)\\T(2,0){\\B{}\\V(24)}}", 0},
    {0, 21, "\\B{\\C(x)\\T(5,0){\\B{}\\B{}\\V(22)}}", 0},
    {0, 22, "\\B{\\C(x)\\T(5,0){\\B{}\\B{}\\V(24)}}", 0},
    {0, 23, "\\B{\\C(x)\\T(5,0){\\B{}\\B{}\\V(57)}}", 0},
    {0, 24, "\\B{\\C(x)}", 1119},
    {1, 1, "\\B{\\C(x)\\T(6){\\B{}\\B{}\\V(23)}}", 0},
    {1, 2, "\\B{\\C(x)\\T(7){\\B{}\\B{}\\V(23)}}", 0},
    {1, 3, "\\B{\\C(x)\\T(8){\\B{}\\B{}\\V(21)}}", 0},
    {1, 4, "\\B{\\C(x)\\T(9){\\B{}\\B{}\\V(21)}}", 0},
    {1, 5, "\\B{\\C(x)\\T(10){\\B{}\\B{}\\V(21)}}", 0},
    {1, 6, "\\B{\\C(x)\\T(6){\\B{}\\B{}\\V(59)}}", 0},
    {1, 7, "\\B{\\C(x)\\T(6){\\B{}\\B{}\\V(25)}}", 0},
    {1, 8, "\\B{\\C(x)\\T(6){\\B{}\\B{}\\V(58)}}", 0},
    {1, 9, "\\B{\\C(x)}", 0},
    {1, 10, "\\B{\\C(x)}", 0},
    {2, 1, "\\B{\\C(x)\\T(17){\\B{}}}", 0},
    {2, 2, "\\B{\\C(x)\\T(16){\\B{}}}", 0},
    {2, 3, "\\B{\\C(x)\\T(15){\\B{}\\B{}}}", 0},
    {2, 4, "\\B{\\C(x)\\T(20){\\B{}}}", 0},
    {2, 5, "\\B{\\C(x)\\T(19){\\B{}}}", 0},
    {2, 6, "\\B{\\C(x)\\T(18){\\B{}\\B{}}}", 0},
    {2, 7, "\\B{\\C(x)\\T(17){\\B{\\C(2)}}}", 0},
    {2, 8, "\\B{\\C(x)\\T(17){\\B{\\C(3)}}}", 0},
    {2, 9, "\\B{\\C(x)\\T(17){\\B{\\S(291)\\C(1)}}}", 0},
    {3, 1, "\\B{\\C(x)}", 0},
    {3, 2, "\\B{\\A(1,21){\\C(x)}}", 0},
    {3, 3, "\\B{\\A(2,20){\\C(x)}}", 0},
    {3, 4, "\\B{\\A(2,2){\\C(x)}}", 0},
    {3, 5, "\\B{\\A(2,3){\\C(x)}}", 0},
    {3, 6, "\\B{\\A(2,26){\\C(x)}}", 0},
    {3, 7, "\\B{\\A(1,5){\\C(x)}}", 0},
    {3, 8, "\\B{\\A(1,6){\\C(x)}}", 0},
    {3, 9, "\\B{\\A(1,7){\\C(x)}}", 0},
    {3, 10, "\\B{\\A(2,8){\\C(x)}}", 0},
    {3, 11, "\\B{\\A(2,9){\\C(x)}}", 0},
    {3, 12, "\\B{\\A(2,10){\\C(x)}}", 0},
    {3, 13, "\\B{\\A(2,11){\\C(x)}}", 0},
    {3, 14, "\\B{\\A(2,12){\\C(x)}}", 0},
    {3, 15, "\\B{\\A(2,13){\\C(x)}}", 0},
    {3, 16, "\\B{\\A(2,14){\\C(x)}}", 0},
    {3, 17, "\\B{\\A(2,19){\\C(x)}}", 0},
    {3, 18, "\\B{\\A(2,16){\\C(x)}}", 0},
    {3, 19, "\\B{\\A(0,16){\\C(x)}}", 0},
    {3, 20, "\\B{\\A(2,4){\\C(x)}}", 0},
    {3, 21, "\\B{\\A(2,25){\\C(x)}}", 0},
    {3, 22, "\\B{\\A(2,27){\\C(x)}}", 0},
    {3, 23, "\\B{\\A(2,28){\\C(x)}}", 0},
    {3, 24, "\\B{\\A(2,29){\\C(x)}}", 0},
    {4, 1, "\\B{\\A(4,1){\\C(x)}}", 0},
    {4, 2, "\\B{\\A(4,18){\\C(x)}}", 0},
    {4, 3, "\\B{\\A(4,0){\\C(x)}}", 0},
    {4, 4, "\\B{\\A(4,17){\\C(x)}}", 0},
    {4, 5, "\\B{\\A(4,22){\\C(x)}}", 0},
    {4, 6, "\\B{\\A(4,23){\\C(x)}}", 0},
    {4, 7, "\\B{\\A(4,24){\\C(x)}}", 0},
    {4, 8, "\\B{\\C(x)\\T(56){\\B{}\\V(23)}}", 0},
    {4, 9, "\\B{\\C(x)\\T(56){\\B{}\\V(37)}}", 0},
    {4, 10, "\\B{\\C(x)\\T(56){\\B{}\\V(21)}}", 0},
    {4, 11, "\\B{\\C(x)\\T(56){\\B{}\\V(36)}}", 0},
    {4, 12, "\\B{\\C(x)\\T(56){\\B{}\\V(25)}}", 0},
    {4, 13, "\\B{\\C(x)\\T(56){\\B{}\\V(22)}}", 0},
    {4, 14, "\\B{\\C(x)\\T(56){\\B{}\\V(24)}}", 0},
    {5, 1, "\\B{\\C(x)\\T(11,0){\\B{}\\V(0)}}", 0},
    {5, 2, "\\B{\\C(x)\\T(12,0){\\B{}\\B{}\\V(0)}}", 0},
    {5, 3, "\\B{\\C(x)\\T(12,0){\\B{}\\B{\\C(3)}\\V(0)}}", 0},
    {5, 4, "\\B{\\C(x)\\T(12,0){\\B{}\\B{\\C(4)}\\V(0)}}", 0},
    {5, 5, "\\B{\\C(x)\\T(61,0){\\B{}\\V(62)}}", 0},
    {5, 6, "\\B{\\C(x)\\T(62,0){\\B{}\\B{}\\V(62)}}", 0},
    {5, 7, "\\B{\\C(x)\\T(13){\\B{}\\V(32)}}", 0},
    {5, 8, "\\B{\\C(x)\\T(14){\\B{}\\B{}\\V(32)}}", 0},
    {5, 9, "\\B{\\C(x)\\T(54){\\B{}\\V(35)}}", 0},
    {5, 10, "\\B{\\C(x)\\T(55){\\B{}\\B{}\\V(35)}}", 0},
    {5, 11, "\\B{\\C(x)\\T(60){\\B{}\\V(55)}}", 0},
    {5, 12, "\\B{\\C(x)\\T(60){\\B{}\\V(56)}}", 0},
    {6, 1, "\\B{\\C(x)\\T(30,0){\\B{}\\I(0,1)}}", 0},
    {6, 2, "\\B{\\C(x)\\T(33,0){\\B{}\\B{}\\I(0,1)}}", 0},
    {6, 3, "\\B{\\C(x)\\T(31,0){\\B{}\\B{}\\I(0,1)}}", 0},
    {6, 4, "\\B{\\C(x)\\T(34,0){\\B{}\\B{}\\B{}\\I(0,1)}}", 0},
    {6, 5, "\\B{\\C(x)\\T(32,0){\\B{}\\B{}\\B{}\\I(0,1)}}", 0},
    {6, 6, "\\B{\\C(x)\\T(30,0){\\B{}\\I(0,2)}}", 0},
    {6, 7, "\\B{\\C(x)\\T(33,0){\\B{}\\B{}\\I(0,2)}}", 0},
    {6, 8, "\\B{\\C(x)\\T(31,0){\\B{}\\B{}\\I(0,2)}}", 0},
    {6, 9, "\\B{\\C(x)\\T(34,0){\\B{}\\B{}\\B{}\\I(0,2)}}", 0},
    {6, 10, "\\B{\\C(x)\\T(32,0){\\B{}\\B{}\\B{}\\I(0,2)}}", 0},
    {6, 11, "\\B{\\C(x)\\T(30,0){\\B{}\\I(0,3)}}", 0},
    {6, 12, "\\B{\\C(x)\\T(33,0){\\B{}\\B{}\\I(0,3)}}", 0},
    {6, 13, "\\B{\\C(x)\\T(31,0){\\B{}\\B{}\\I(0,3)}}", 0},
    {6, 14, "\\B{\\C(x)\\T(34,0){\\B{}\\B{}\\B{}\\I(0,3)}}", 0},
    {6, 15, "\\B{\\C(x)\\T(32,0){\\B{}\\B{}\\B{}\\I(0,3)}}", 0},
    {6, 16, "\\B{\\C(x)\\T(30,0){\\B{}\\I(1,1)}}", 0},
    {6, 17, "\\B{\\C(x)\\T(33,0){\\B{}\\B{}\\I(1,1)}}", 0},
    {6, 18, "\\B{\\C(x)\\T(31,0){\\B{}\\B{}\\I(1,1)}}", 0},
    {6, 19, "\\B{\\C(x)\\T(34,0){\\B{}\\B{}\\B{}\\I(1,1)}}", 0},
    {6, 20, "\\B{\\C(x)\\T(32,0){\\B{}\\B{}\\B{}\\I(1,1)}}", 0},
    {6, 21, "\\B{\\C(x)\\T(30,0){\\B{}\\I(1,2)}}", 0},
    {6, 22, "\\B{\\C(x)\\T(33,0){\\B{}\\B{}\\I(1,2)}}", 0},
    {6, 23, "\\B{\\C(x)\\T(31,0){\\B{}\\B{}\\I(1,2)}}", 0},
    {6, 24, "\\B{\\C(x)\\T(34,0){\\B{}\\B{}\\B{}\\I(1,2)}}", 0},
    {6, 25, "\\B{\\C(x)\\T(32,0){\\B{}\\B{}\\B{}\\I(1,2)}}", 0},
    {6, 26, "\\B{\\C(x)\\T(30,0){\\B{}\\I(1,3)}}", 0},
    {6, 27, "\\B{\\C(x)\\T(33,0){\\B{}\\B{}\\I(1,3)}}", 0},
    {6, 28, "\\B{\\C(x)\\T(31,0){\\B{}\\B{}\\I(1,3)}}", 0},
    {6, 29, "\\B{\\C(x)\\T(34,0){\\B{}\\B{}\\B{}\\I(1,3)}}", 0},
    {6, 30, "\\B{\\C(x)\\T(32,0){\\B{}\\B{}\\B{}\\I(1,3)}}", 0},
    {6, 31, "\\B{\\C(x)\\T(30,0){\\B{}\\I(2,1)}}", 0},
    {6, 32, "\\B{\\C(x)\\T(33,0){\\B{}\\B{}\\I(2,1)}}", 0},
    {6, 33, "\\B{\\C(x)\\T(31,0){\\B{}\\B{}\\I(2,1)}}", 0},
    {6, 34, "\\B{\\C(x)\\T(34,0){\\B{}\\B{}\\B{}\\I(2,1)}}", 0},
    {6, 35, "\\B{\\C(x)\\T(32,0){\\B{}\\B{}\\B{}\\I(2,1)}}", 0},
    {6, 36, "\\B{\\C(x)\\T(30,0){\\B{}\\I(3,1)}}", 0},
    {6, 37, "\\B{\\C(x)\\T(33,0){\\B{}\\B{}\\I(3,1)}}", 0},
    {6, 38, "\\B{\\C(x)\\T(31,0){\\B{}\\B{}\\I(3,1)}}", 0},
    {6, 39, "\\B{\\C(x)\\T(34,0){\\B{}\\B{}\\B{}\\I(3,1)}}", 0},
    {6, 40, "\\B{\\C(x)\\T(32,0){\\B{}\\B{}\\B{}\\I(3,1)}}", 0},
    {7, 1, "\\B{\\C(x)\\T(35,0){\\B{}\\L(450,1)}}", 0},
    {7, 2, "\\B{\\C(x)\\T(38,0){\\B{}\\B{}\\L(450,1)}}", 0},
    {7, 3, "\\B{\\C(x)\\T(39,0){\\B{}\\B{}\\B{}\\L(450,1)}}", 0},
    {7, 4, "\\B{\\C(x)\\T(36,0){\\B{}\\B{}\\L(450,1)}}", 0},
    {7, 5, "\\B{\\C(x)\\T(37,0){\\B{}\\B{}\\B{}\\L(450,1)}}", 0},
    {7, 6, "\\B{\\C(x)\\S(450)}", 0},
    {8, 1, "\\B{\\C(x)\\T(35,0){\\B{}\\L(389,1)}}", 0},
    {8, 2, "\\B{\\C(x)\\T(38,0){\\B{}\\B{}\\L(389,1)}}", 0},
    {8, 3, "\\B{\\C(x)\\T(39,0){\\B{}\\B{}\\B{}\\L(389,1)}}", 0},
    {8, 4, "\\B{\\C(x)\\T(36,0){\\B{}\\B{}\\L(389,1)}}", 0},
    {8, 5, "\\B{\\C(x)\\T(37,0){\\B{}\\B{}\\B{}\\L(389,1)}}", 0},
    {8, 6, "\\B{\\C(x)\\T(35,0){\\B{}\\L(145,1)}}", 0},
    {8, 7, "\\B{\\C(x)\\T(38,0){\\B{}\\B{}\\L(145,1)}}", 0},
    {8, 8, "\\B{\\C(x)\\T(39,0){\\B{}\\B{}\\B{}\\L(145,1)}}", 0},
    {8, 9, "\\B{\\C(x)\\T(36,0){\\B{}\\B{}\\L(145,1)}}", 0},
    {8, 10, "\\B{\\C(x)\\T(37,0){\\B{}\\B{}\\B{}\\L(145,1)}}", 0},
    {8, 11, "\\B{\\C(x)\\T(35,0){\\B{}\\L(84,1)}}", 0},
    {8, 12, "\\B{\\C(x)\\T(38,0){\\B{}\\B{}\\L(84,1)}}", 0},
    {8, 13, "\\B{\\C(x)\\T(39,0){\\B{}\\B{}\\B{}\\L(84,1)}}", 0},
    {8, 14, "\\B{\\C(x)\\T(36,0){\\B{}\\B{}\\L(84,1)}}", 0},
    {8, 15, "\\B{\\C(x)\\T(37,0){\\B{}\\B{}\\B{}\\L(84,1)}}", 0},
    {8, 16, "\\B{\\C(x)\\T(35,0){\\B{}\\L(86,1)}}", 0},
    {8, 17, "\\B{\\C(x)\\T(38,0){\\B{}\\B{}\\L(86,1)}}", 0},
    {8, 18, "\\B{\\C(x)\\T(39,0){\\B{}\\B{}\\B{}\\L(86,1)}}", 0},
    {8, 19, "\\B{\\C(x)\\T(36,0){\\B{}\\B{}\\L(86,1)}}", 0},
    {8, 20, "\\B{\\C(x)\\T(37,0){\\B{}\\B{}\\B{}\\L(86,1)}}", 0},
    {8, 21, "\\B{\\C(x)\\T(35,0){\\B{}\\L(94,1)}}", 0},
    {8, 22, "\\B{\\C(x)\\T(38,0){\\B{}\\B{}\\L(94,1)}}", 0},
    {8, 23, "\\B{\\C(x)\\T(39,0){\\B{}\\B{}\\B{}\\L(94,1)}}", 0},
    {8, 24, "\\B{\\C(x)\\T(36,0){\\B{}\\B{}\\L(94,1)}}", 0},
    {8, 25, "\\B{\\C(x)\\T(37,0){\\B{}\\B{}\\B{}\\L(94,1)}}", 0},
    {8, 26, "\\B{\\C(x)\\T(35,0){\\B{}\\L(90,1)}}", 0},
    {8, 27, "\\B{\\C(x)\\T(38,0){\\B{}\\B{}\\L(90,1)}}", 0},
    {8, 28, "\\B{\\C(x)\\T(39,0){\\B{}\\B{}\\B{}\\L(90,1)}}", 0},
    {8, 29, "\\B{\\C(x)\\T(36,0){\\B{}\\B{}\\L(90,1)}}", 0},
    {8, 30, "\\B{\\C(x)\\T(37,0){\\B{}\\B{}\\B{}\\L(90,1)}}", 0},
    {8, 31, "\\B{\\C(x)\\T(35,0){\\B{}\\L(96,1)}}", 0},
    {8, 32, "\\B{\\C(x)\\T(38,0){\\B{}\\B{}\\L(96,1)}}", 0},
    {8, 33, "\\B{\\C(x)\\T(39,0){\\B{}\\B{}\\B{}\\L(96,1)}}", 0},
    {8, 34, "\\B{\\C(x)\\T(36,0){\\B{}\\B{}\\L(96,1)}}", 0},
    {8, 35, "\\B{\\C(x)\\T(37,0){\\B{}\\B{}\\B{}\\L(96,1)}}", 0},
    {8, 36, "\\B{\\C(x)\\T(35,0){\\B{}\\L(95,1)}}", 0},
    {8, 37, "\\B{\\C(x)\\T(38,0){\\B{}\\B{}\\L(95,1)}}", 0},
    {8, 38, "\\B{\\C(x)\\T(39,0){\\B{}\\B{}\\B{}\\L(95,1)}}", 0},
    {8, 39, "\\B{\\C(x)\\T(36,0){\\B{}\\B{}\\L(95,1)}}", 0},
    {8, 40, "\\B{\\C(x)\\T(37,0){\\B{}\\B{}\\B{}\\L(95,1)}}", 0},
    {8, 41, "\\B{\\C(x)}", 1118},
    {8, 42, "\\B{\\C(x)}", 1118},
    {8, 43, "\\B{\\C(x)}", 1118},
    {8, 44, "\\B{\\C(x)}", 1118},
    {8, 45, "\\B{\\C(x)}", 1118},
    {9, 1, "\\B{\\C(x)\\T(23){\\B{}\\B{}}}", 0},
    {9, 2, "\\B{\\C(x)\\T(22){\\B{}\\B{}}}", 0},
    {9, 3, "\\B{\\C(x)\\T(21){\\B{}\\B{}\\B{}}}", 0},
    {9, 4, "\\B{\\C(x)\\T(58){\\B{}}}", 0},
    {9, 5, "\\B{\\C(x)\\T(26){\\B{}\\B{}}}", 0},
    {9, 6, "\\B{\\C(x)\\T(25){\\B{}\\B{}}}", 0},
    {9, 7, "\\B{\\C(x)\\T(24){\\B{}\\B{}\\B{}}}", 0},
    {9, 8, "\\B{\\C(x)\\T(59){\\B{}}}", 0},
    {9, 9, "\\B{\\C(x)\\T(29){\\B{}\\B{}}}", 0},
    {9, 10, "\\B{\\C(x)\\T(28){\\B{}\\B{}}}", 0},
    {9, 11, "\\B{\\C(x)\\T(27){\\B{}\\B{}\\B{}}}", 0},
    {9, 12, "\\B{\\C(x)\\T(52){\\B{}\\B{}}}", 0},
    {10, 1, "\\B{\\C(x)\\T(46){\\B{}\\V(23)}}", 0},
    {10, 2, "\\B{\\C(x)\\T(45){\\B{}\\V(23)}}", 0},
    {10, 3, "\\B{\\C(x)\\T(46){\\B{}\\V(25)}}", 0},
    {10, 4, "\\B{\\C(x)\\T(45){\\B{}\\V(25)}}", 0},
    {10, 5, "\\B{\\C(x)\\T(46){\\B{}\\V(15)}}", 0},
    {10, 6, "\\B{\\C(x)\\T(45){\\B{}\\V(16)}}", 0},
    {10, 7, "\\B{\\C(x)\\T(3){\\B{}\\B{}\\V(15)}}", 0},
    {10, 8, "\\B{\\C(x)\\T(4){\\B{}\\B{}\\V(16)}}", 0},
    {10, 9, "\\B{\\C(x)\\T(46){\\B{}\\V(19)}}", 0},
    {10, 10, "\\B{\\C(x)\\T(45){\\B{}\\V(20)}}", 0},
    {10, 11, "\\B{\\C(x)\\T(3){\\B{}\\B{}\\V(19)}}", 0},
    {10, 12, "\\B{\\C(x)\\T(4){\\B{}\\B{}\\V(20)}}", 0},
    {10, 13, "\\B{\\C(x)\\T(46){\\B{}\\V(17)}}", 0},
    {10, 14, "\\B{\\C(x)\\T(45){\\B{}\\V(18)}}", 0},
    {10, 15, "\\B{\\C(x)\\T(3){\\B{}\\B{}\\V(17)}}", 0},
    {10, 16, "\\B{\\C(x)\\T(4){\\B{}\\B{}\\V(18)}}", 0},
    {10, 17, "\\B{\\C(x)\\T(46){\\B{}\\V(41)}}", 0},
    {10, 18, "\\B{\\C(x)\\T(46){\\B{}\\V(42)}}", 0},
    {10, 19, "\\B{\\C(x)\\T(53){\\B{}\\VS(523)}}", 0},
    {10, 20, "\\B{\\C(x)\\T(53){\\B{}\\VS(525)}}", 0},
    {10, 21, "\\B{\\C(x)\\T(45){\\B{}\\V(83)}}", 0},
    {10, 22, "\\B{\\C(x)\\T(45){\\B{}\\V(85)}}", 0},
    {10, 23, "\\B{\\C(x)\\T(45){\\B{}\\V(87)}}", 0},
    {10, 24, "\\B{\\C(x)\\T(45){\\B{}\\V(89)}}", 0},
    {10, 25, "\\B{\\C(x)\\T(45){\\B{}\\V(82)}}", 0},
    {10, 26, "\\B{\\C(x)\\T(45){\\B{}\\V(81)}}", 0},
    {10, 27, "\\B{\\C(x)\\T(45){\\B{}\\V(93)}}", 0},
    {10, 28, "\\B{\\C(x)}", 1120},
    {11, 1, "\\B{\\C(x)\\T(44){\\B{}\\V(30)}}", 0},
    {11, 2, "\\B{\\C(x)\\T(44){\\B{}\\V(29)}}", 0},
    {11, 3, "\\B{\\C(x)\\T(44){\\B{}\\V(31)}}", 0},
    {11, 4, "\\B{\\C(x)\\T(44){\\B{}\\V(53)}}", 0},
    {11, 5, "\\B{\\C(x)\\T(44){\\B{}\\V(51)}}", 0},
    {11, 6, "\\B{\\C(x)\\T(43){\\B{}\\V(30)}}", 0},
    {11, 7, "\\B{\\C(x)\\T(43){\\B{}\\V(29)}}", 0},
    {11, 8, "\\B{\\C(x)\\T(43){\\B{}\\V(31)}}", 0},
    {11, 9, "\\B{\\C(x)\\T(43){\\B{}\\V(54)}}", 0},
    {11, 10, "\\B{\\C(x)\\T(43){\\B{}\\V(52)}}", 0},
    {11, 11, "\\B{\\C(x)\\T(63){\\B{}\\V(30)}}", 0},
    {11, 12, "\\B{\\C(x)\\T(63){\\B{}\\V(29)}}", 0},
    {11, 13, "\\B{\\C(x)\\T(63){\\B{}\\V(31)}}", 0},
    {11, 14, "\\B{\\C(x)\\T(63){\\B{}\\V(53)}}", 0},
    {11, 15, "\\B{\\C(x)\\T(63){\\B{}\\V(51)}}", 0},
    {12, 1, "\\B{\\C(x)\\T(42){\\B{}\\V(30)}}", 0},
    {12, 2, "\\B{\\C(x)\\T(42){\\B{}\\V(29)}}", 0},
    {12, 3, "\\B{\\C(x)\\T(42){\\B{}\\V(31)}}", 0},
    {12, 4, "\\B{\\C(x)\\T(41){\\B{}\\V(30)}}", 0},
    {12, 5, "\\B{\\C(x)\\T(41){\\B{}\\V(29)}}", 0},
    {12, 6, "\\B{\\C(x)\\T(41){\\B{}\\V(31)}}", 0},
    {12, 7, "\\B{\\C(x)\\T(40){\\B{}\\B{}\\V(30)}}", 0},
    {12, 8, "\\B{\\C(x)\\T(40){\\B{}\\B{}\\V(29)}}", 0},
    {12, 9, "\\B{\\C(x)\\T(40){\\B{}\\B{}\\V(31)}}", 0},
    {12, 10, "\\B{\\C(x)\\T(42){\\B{}\\V(46)}}", 0},
    {12, 11, "\\B{\\C(x)\\T(42){\\B{}\\V(45)}}", 0},
    {12, 12, "\\B{\\C(x)\\T(42){\\B{}\\V(47)}}", 0},
    {12, 13, "\\B{\\C(x)\\T(41){\\B{}\\V(46)}}", 0},
    {12, 14, "\\B{\\C(x)\\T(41){\\B{}\\V(45)}}", 0},
    {12, 15, "\\B{\\C(x)\\T(41){\\B{}\\V(47)}}", 0},
    {12, 16, "\\B{\\C(x)\\T(40){\\B{}\\B{}\\V(46)}}", 0},
    {12, 17, "\\B{\\C(x)\\T(40){\\B{}\\B{}\\V(45)}}", 0},
    {12, 18, "\\B{\\C(x)\\T(40){\\B{}\\B{}\\V(47)}}", 0},
    {12, 19, "\\B{\\C(x)\\T(42){\\B{}\\V(49)}}", 0},
    {12, 20, "\\B{\\C(x)\\T(42){\\B{}\\V(48)}}", 0},
    {12, 21, "\\B{\\C(x)\\T(42){\\B{}\\V(50)}}", 0},
    {12, 22, "\\B{\\C(x)\\T(41){\\B{}\\V(49)}}", 0},
    {12, 23, "\\B{\\C(x)\\T(41){\\B{}\\V(48)}}", 0},
    {12, 24, "\\B{\\C(x)\\T(41){\\B{}\\V(50)}}", 0},
    {12, 25, "\\B{\\C(x)\\T(40){\\B{}\\B{}\\V(49)}}", 0},
    {12, 26, "\\B{\\C(x)\\T(40){\\B{}\\B{}\\V(48)}}", 0},
    {12, 27, "\\B{\\C(x)\\T(40){\\B{}\\B{}\\V(50)}}", 0},
    {13, 1, "\\B{\\C(x)\\T(47,1,2,0,1){\\R(0,1){\\B{}}\\R(0,1){\\B{}}}}", 0},
    {13, 2, "\\B{\\C(x)\\T(47,2,1,0,1){\\R(0,1){\\B{}\\B{}}}}", 0},
    {13, 3, "\\B{\\C(x)\\T(47,2,2,0,1){\\R(0,1){\\B{}\\B{}}\\R(0,1){\\B{}\\B{}}}}", 0},
    {13, 4, "\\B{\\C(x)\\T(47,1,3,0,1){\\R(0,1){\\B{}}\\R(0,1){\\B{}}\\R(0,1){\\B{}}}}", 0},
    {13, 5, "\\B{\\C(x)\\T(47,3,1,0,1){\\R(0,1){\\B{}\\B{}\\B{}}}}", 0},
    {13, 6, "\\B{\\C(x)\\T(47,3,3,0,1){\\R(0,1){\\B{}\\B{}\\B{}}\\R(0,1){\\B{}\\B{}\\B{}}\\R(0,1){\\B{}\\B{}\\B{}}}}", 0},
    {13, 7, "\\B{\\C(x)\\T(47,1,4,0,1){\\R(0,1){\\B{}}\\R(0,1){\\B{}}\\R(0,1){\\B{}}\\R(0,1){\\B{}}}}", 0},
    {13, 8, "\\B{\\C(x)\\T(47,4,1,0,1){\\R(0,1){\\B{}\\B{}\\B{}\\B{}}}}", 0},
    {13, 9, "\\B{\\C(x)\\T(47,4,4,0,1){\\R(0,1){\\B{}\\B{}\\B{}\\B{}}\\R(0,1){\\B{}\\B{}\\B{}\\B{}}\\R(0,1){\\B{}\\B{}\\B{}\\B{}}\\R(0,1){\\B{}\\B{}\\B{}\\B{}}}}", 0},
    {13, 10, "\\B{\\C(x)}", 1500},
    {13, 11, "\\B{\\C(x)}", 1500},
    {13, 12, "\\B{\\C(x)}", 1500},
    {13, 13, "\\B{\\C(x)\\T(47,1,3,0,1){\\R(0,1){\\B{}}\\R(0,1){\\B{\\S(130)}}\\R(0,1){\\B{}}}}", 0},
    {13, 14, "\\B{\\C(x)\\T(47,3,1,0,1){\\R(0,1){\\B{}\\B{\\S(517)}\\B{}}}}", 0},
    {13, 15, "\\B{\\C(x)\\T(47,3,3,0,1){\\R(0,1){\\B{}\\B{\\S(517)}\\B{}}\\R(0,1){\\B{\\S(130)}\\B{\\S(162)}\\B{\\S(130)}}\\R(0,1){\\B{}\\B{\\S(517)}\\B{}}}}", 0},
    {14, 1, "\\B{\\C(x)\\T(57){\\B{}\\V(38,0)}}", 0},
    {14, 2, "\\B{\\C(x)\\T(57){\\B{}\\V(38,5)}}", 0},
    {14, 3, "\\B{\\C(x)\\T(57){\\B{}\\V(38,1)}}", 0},
    {14, 4, "\\B{\\C(x)\\T(57){\\B{}\\V(38,2)}}", 0},
    {14, 5, "\\B{\\C(x)\\T(57){\\B{}\\V(38,3)}}", 0},
    {14, 6, "\\B{\\C(x)\\T(57){\\B{}\\V(38,4)}}", 0},
    {14, 7, "\\B{\\C(x)\\T(57){\\B{}\\V(38,7)}}", 0},
    {14, 8, "\\B{\\C(x)\\T(57){\\B{}\\V(38,9)}}", 0},
    {14, 9, "\\B{\\C(x)\\T(57){\\B{}\\V(38,8)}}", 0},
    {14, 10, "\\B{\\C(x)}", 1109},
    {15, 1, "\\B{\\C(x)\\SP(25)}", 0},
    {15, 2, "\\B{\\C(x)\\SP(7)}", 0},
    {15, 3, "\\B{\\C(x)\\SP(2)}", 0},
    {15, 4, "\\B{\\C(x)\\SP(8)}", 0},
    {15, 5, "\\B{\\C(x)\\SP(3)}", 0},
    {15, 6, "\\B{\\C(x)\\SP(4)}", 0},
    {15, 7, "\\B{\\C(x)\\SP(6)}", 0},
    {15, 8, "\\B{\\C(x)\\SP(26)}", 0},
    {15, 9, "\\B{\\C(x)\\SP(9)}", 0},
    {15, 10, "\\B{\\C(x)\\SP(10)}", 0},
    {15, 11, "\\B{\\C(x)\\SP(11)}", 0},
    {15, 12, "\\B{\\C(x)\\SP(12)}", 0},
    {15, 13, "\\B{\\C(x)\\SP(13)}", 0},
    {15, 14, "\\B{\\C(x)\\SP(14)}", 0},
    {15, 15, "\\B{\\C(x)\\SP(0)}", 0},
    {15, 16, "\\B{\\C(x)\\SP(23)}", 0},
    {15, 17, "\\B{\\C(x)\\SP(1)}", 0},
    {15, 18, "\\B{\\C(x)\\SP(15)}", 0},
    {15, 19, "\\B{\\C(x)\\SP(16)}", 0},
    {15, 20, "\\B{\\C(x)\\SP(17)}", 0},
    {15, 21, "\\B{\\C(x)\\SP(5)}", 0},
    {15, 22, "\\B{\\C(x)\\SP(24)}", 0},
    {15, 23, "\\B{\\C(x)\\SP(18)}", 0},
    {15, 24, "\\B{\\C(x)\\SP(19)}", 0},
    {15, 25, "\\B{\\C(x)\\SP(20)}", 0},
    {15, 26, "\\B{\\C(x)\\SP(21)}", 0},
    {15, 27, "\\B{\\C(x)\\SP(22)}", 0},
    {15, 28, "\\B{\\C(x)\\SP(28)}", 0},
    {15, 29, "\\B{\\C(x)\\SP(30)}", 0},
    {15, 30, "\\B{\\C(x)\\SP(31)}", 0},
    {15, 31, "\\B{\\C(x)\\SP(32)}", 0},
    {15, 32, "\\B{\\C(x)\\SP(33)}", 0},
    {15, 33, "\\B{\\C(x)\\SP(34)}", 0},
    {15, 34, "\\B{\\C(x)\\SP(36)}", 0},
    {15, 35, "\\B{\\C(x)\\SP(37)}", 0},
    {15, 36, "\\B{\\C(x)\\SP(0)\\C(-)\\SP(0)}", 0},
    {15, 37, "\\B{\\C(x)\\u(8211)}", 0},
    {15, 38, "\\B{\\C(x)\\u(8212)}", 0},
    {15, 42, "\\B{\\C(x)}", 0},
    {16, 1, "\\B{\\C(x)\\MS}", 0},
    {16, 2, "\\B{\\C(x)\\MSA}", 0},
    {16, 3, "\\B{\\C(x)\\MSD}", 0},
    {16, 4, "\\B{\\C(x)\\MSH(3)}", 0},
    {16, 5, "\\B{\\C(x)\\MSH(4)}", 0},
    {16, 6, "\\B{\\C(x)\\MSH(5)}", 0},
    {17, 1, "\\B{\\C(x)&}", 0},
    {17, 2, "\\B{\\C(x)\\&}", 0},
};
// clang-format on

class PaletteTable : public PaletteItemTest {};

// Checks the shape of the table on its own, without running an item: a handler in each column of
// each group, and null just outside on both sides. The tests below run the items and add their own
// counts up to the same total, so a cell added to the palette makes this total fail first.
TEST_F(PaletteTable, HasEveryCellOfEveryGroup) {
  int items = 0;
  for (short group = 0; group < kPaletteGroupCount; ++group) {
    items += kPaletteGroupItems[group];
    // Columns run from 0 to the group's count less one. For group 0 with its 24 items that is 0 to
    // 23, so column 24 is the first that must give null.
    for (short column = 0; column < kPaletteGroupItems[group]; ++column)
      EXPECT_NE(ed_palette_handler(group, column), nullptr) << group << " " << column;
    EXPECT_EQ(ed_palette_handler(group, kPaletteGroupItems[group]), nullptr) << group;
    // Columns are signed shorts, so -1 is a value a caller can pass. It must give null like a
    // column past the end, not the cell before the group's first one.
    EXPECT_EQ(ed_palette_handler(group, -1), nullptr) << group;
  }
  // The total is 341 template cells in groups 0 to 17 plus 648 symbol cells in the groups after
  // them. The two tests that walk the item tables check these parts, so the three numbers have to
  // change together when a cell is added or removed.
  EXPECT_EQ(items, 989);
  // The group is range-checked as well as the column. Column 0 exists in each real group, so these
  // two nulls can come only from the group number, one below the first and one past the last.
  EXPECT_EQ(ed_palette_handler(-1, 0), nullptr);
  EXPECT_EQ(ed_palette_handler(kPaletteGroupCount, 0), nullptr);
}

// Goes through the editor's own entry points, not the lookup, to show that an unknown cell is
// refused there too: the result is false, the text stays and no undo step appears.
TEST_F(PaletteTable, ACellTheTableLacksIsNoItem) {
  CEqEdit& ed = Open("\\B{\\C(x)}");
  PlaceCaret({}, 1);
  // The pairs are one column past group 0, a negative group, one group past the last, one column
  // past group 35, and a negative column. Groups below kFirstSymbolGroup go to ETemplate and the
  // others to ESymbol, so both functions meet a bad group and a bad column.
  for (auto [group, column] : {std::pair<short, short>{0, 24}, {-1, 0}, {36, 0}, {35, 28}, {2, -1}})
    EXPECT_FALSE(group < kFirstSymbolGroup ? ed.ETemplate(group, column) : ed.ESymbol(group, column));
  EXPECT_EQ(ContentText(ed), "\\B{\\C(x)}");
  EXPECT_EQ(UndoSteps(), 0);
}

// Runs the table above row by row, each on a fresh equation with the caret after its one letter.
// That start suits accents, which need a character before the caret, as well as templates and
// spaces, which go in after it.
TEST_F(PaletteTable, EveryTemplateItemAfterALetter) {
  int covered = 0;
  for (const TemplateCase& c : kTemplateItems) {
    SCOPED_TRACE(testing::Message() << "group " << c.group << " item " << c.item);
    // Each row opens the equation anew, so what one item left behind, such as an accent on the
    // letter, cannot reach the next.
    CEqEdit& ed = Open("\\B{\\C(x)}");
    PlaceCaret({}, 1);
    // The list of dialogs shown keeps growing through the test, so a row is judged by the
    // difference: one more when it names a dialog, none otherwise.
    const std::size_t dialogsBefore = dialogs_->Shown().size();
    // The result is not checked, because the table mixes items that insert with empty cells and
    // cancelled dialogs, which return false. The text says what happened in each case.
    Run(c.group, c.item);
    EXPECT_EQ(ContentText(ed), c.expect);
    if (c.dialog) {
      // This has to stop the test on failure: with no new dialog, LastDialog would not be speaking
      // about this row.
      ASSERT_EQ(dialogs_->Shown().size(), dialogsBefore + 1);
      EXPECT_EQ(LastDialog().descriptionId, c.dialog);
    } else {
      EXPECT_EQ(dialogs_->Shown().size(), dialogsBefore);
    }
    // The layout is checked for rows that change nothing too, since a cancelled dialog or an empty
    // cell must not leave the equation half laid out.
    EXPECT_TRUE(LayoutIsFull());
    // An ASSERT that fails ends the whole test, so the count reaches its full value only when each
    // row has been run.
    ++covered;
  }
  // The three wide dashes are checked by their codes (DashItems).
  EXPECT_EQ(covered + 3, 341);
}

TEST_F(PaletteTable, DashItemsInsertTheirDashCodes) {
  // Each pair is the item in the space group and the m_Code its node must carry. The codes are not
  // in the order of the items: item 40 has 465 and item 41 has 301.
  const std::pair<short, unsigned short> dashes[] = {{37, 208}, {38, 209}, {39, 464}, {40, 465}, {41, 301}};
  for (auto [item, code] : dashes) {
    CEqEdit& ed = Open("\\B{\\C(x)}");
    PlaceCaret({}, 1);
    ASSERT_TRUE(Run(kGroupSpace, item));
    // The caret ends up behind what was inserted, so the node before it is the dash. Had nothing
    // gone in, m_CurNode would still be the letter x, which the code check would catch.
    ASSERT_NE(ed.m_CurNode, nullptr);
    // The type is checked along with the code, because a code by itself does not tell that the
    // node is a character.
    EXPECT_EQ(ed.m_CurNode->m_Type, EQ_CHAR);
    EXPECT_EQ(ed.m_CurNode->m_Code, code) << item;
  }
}

// A symbol-palette item and the name of the symbol-table row it inserts.
struct SymbolCase {
  short group;
  // Counted from 1 like the template items, without gaps within a group. Group 22 stops at 32 here
  // although it has four more cells, which insert a symbol and then strike it through.
  short item;
  // The name is compared, not the row number, so the cases stay valid if rows of the symbol table
  // move. Two cells may share a name: \ne stands both at {27, 25} and at {28, 4}.
  const char* name;  // empty: the cell does nothing
};

// clang-format off
const SymbolCase kSymbolItems[] = {
    {18, 1, "\\Alpha"}, {18, 2, "\\Beta"}, {18, 3, "\\Gamma"}, {18, 4, "\\Delta"},
    {18, 5, "\\Epsilon"}, {18, 6, "\\Zeta"}, {18, 7, "\\Eta"}, {18, 8, "\\Theta"},
    {18, 9, "\\Iota"}, {18, 10, "\\Kappa"}, {18, 11, "\\Lambda"}, {18, 12, "\\Mu"},
    {18, 13, "\\Nu"}, {18, 14, "\\Xi"}, {18, 15, "\\Omicron"}, {18, 16, "\\Pi"},
    {18, 17, "\\Rho"}, {18, 18, "\\Sigma"}, {18, 19, "\\Tau"}, {18, 20, "\\Upsilon"},
    {18, 21, "\\Phi"}, {18, 22, "\\Chi"}, {18, 23, "\\Psi"}, {18, 24, "\\Omega"},
    {18, 25, "\\varUpsilon"}, {18, 26, ""}, {18, 27, ""}, {18, 28, ""},
    {19, 1, "\\alpha"}, {19, 2, "\\beta"}, {19, 3, "\\gamma"}, {19, 4, "\\delta"},
    {19, 5, "\\varepsilon"}, {19, 6, "\\zeta"}, {19, 7, "\\eta"}, {19, 8, "\\theta"},
    {19, 9, "\\iota"}, {19, 10, "\\kappa"}, {19, 11, "\\lambda"}, {19, 12, "\\mu"},
    {19, 13, "\\nu"}, {19, 14, "\\xi"}, {19, 15, "\\omicron"}, {19, 16, "\\pi"},
    {19, 17, "\\rho"}, {19, 18, "\\sigma"}, {19, 19, "\\tau"}, {19, 20, "\\upsilon"},
    {19, 21, "\\phi"}, {19, 22, "\\chi"}, {19, 23, "\\psi"}, {19, 24, "\\omega"},
    {19, 25, "\\varphi"}, {19, 26, "\\varkappa"}, {19, 27, "\\varsigma"}, {19, 28, "\\varpi"},
    {19, 29, "\\vartheta"}, {19, 30, "\\epsilon"}, {19, 31, "\\varpsi"}, {19, 32, ""},
    {20, 1, "\\leftarrow"}, {20, 2, "\\rightarrow"}, {20, 3, "\\longleftarrow"}, {20, 4, "\\longrightarrow"},
    {20, 5, "\\Leftarrow"}, {20, 6, "\\Rightarrow"}, {20, 7, "\\Longleftarrow"}, {20, 8, "\\Longrightarrow"},
    {20, 9, "\\leftrightarrow"}, {20, 10, "\\Leftrightarrow"}, {20, 11, "\\longleftrightarrow"}, {20, 12, "\\Longleftrightarrow"},
    {20, 13, "\\leftrightarrows"}, {20, 14, "\\rightleftarrows"}, {20, 15, "\\leftleftarrows"}, {20, 16, "\\rightrightarrows"},
    {20, 17, "\\uparrow"}, {20, 18, "\\downarrow"}, {20, 19, "\\Uparrow"}, {20, 20, "\\Downarrow"},
    {20, 21, "\\updownarrow"}, {20, 22, "\\Updownarrow"}, {20, 23, "\\upuparrows"}, {20, 24, "\\downdownarrows"},
    {20, 25, "\\leftharpoonup"}, {20, 26, "\\rightharpoonup"}, {20, 27, "\\leftharpoondown"}, {20, 28, "\\rightharpoondown"},
    {20, 29, "\\rightleftharpoons"}, {20, 30, "\\leftrightharpoons"}, {20, 31, "\\leftleftharpoons"}, {20, 32, "\\rightrightharpoons"},
    {20, 33, "\\upharpoonleft"}, {20, 34, "\\upharpoonright"}, {20, 35, "\\downharpoonleft"}, {20, 36, "\\downharpoonright"},
    {20, 37, "\\leftrightharpoon"}, {20, 38, "\\rightleftharpoon"}, {20, 39, "\\twoheadleftarrow"}, {20, 40, "\\twoheadrightarrow"},
    {20, 41, "\\shortrightlongleftarrows"}, {20, 42, "\\longrightshortleftarrows"}, {20, 43, "\\shortrightlongleftharpoons"}, {20, 44, "\\longrightshortleftharpoons"},
    {20, 45, "\\Lleftarrow"}, {20, 46, "\\Rrightarrow"}, {20, 47, "\\looparrowleft"}, {20, 48, "\\looparrowright"},
    {20, 49, "\\mapsfrom"}, {20, 50, "\\mapsto"}, {20, 51, "\\longmapsfrom"}, {20, 52, "\\longmapsto"},
    {20, 53, "\\leftarrowtail"}, {20, 54, "\\rightarrowtail"}, {20, 55, "\\hookleftarrow"}, {20, 56, "\\hookrightarrow"},
    {20, 57, "\\nearrow"}, {20, 58, "\\searrow"}, {20, 59, "\\swarrow"}, {20, 60, "\\nwarrow"},
    {20, 61, "\\neswarrow"}, {20, 62, "\\nwsearrow"}, {20, 63, "\\Lsh"}, {20, 64, "\\Rsh"},
    {20, 65, "\\leadsto"}, {20, 66, "\\rightsquigarrow"}, {20, 67, "\\leftrightsquigarrow"}, {20, 68, "\\longrightleftarrows"},
    {20, 69, "\\leftspoon"}, {20, 70, "\\multimap"}, {20, 71, "\\leftfilledspoon"}, {20, 72, "\\rightfilledspoon"},
    {20, 73, "\\curvearrowupright"}, {20, 74, "\\curvearrowrightdown"}, {20, 75, "\\curvearrowdownright"}, {20, 76, "\\curvearrowrightup"},
    {20, 77, "\\curvearrowleft"}, {20, 78, "\\curvearrowright"}, {20, 79, "\\circlearrowleft"}, {20, 80, "\\circlearrowright"},
    {20, 81, "\\dashleftarrow"}, {20, 82, "\\dashrightarrow"}, {20, 83, "\\dashleftrightarrow"}, {20, 84, "\\leftarrowtriangle"},
    {20, 85, "\\rightarrowtriangle"}, {20, 86, "\\leftrightarrowtriangle"}, {20, 87, "\\circlearrowleftcenter"}, {20, 88, "\\circlearrowrightcenter"},
    {20, 89, "\\nleftarrow"}, {20, 90, "\\nrightarrow"}, {20, 91, "\\nLeftarrow"}, {20, 92, "\\nRightarrow"},
    {20, 93, "\\nleftrightarrow"}, {20, 94, "\\nLeftrightarrow"}, {20, 95, "\\shortleftarrow"}, {20, 96, "\\shortrightarrow"},
    {21, 1, "\\subset"}, {21, 2, "\\supset"}, {21, 3, "\\cap"}, {21, 4, "\\cup"},
    {21, 5, "\\sqsubset"}, {21, 6, "\\sqsupset"}, {21, 7, "\\sqcap"}, {21, 8, "\\sqcup"},
    {21, 9, "\\subseteq"}, {21, 10, "\\supseteq"}, {21, 11, "\\subseteqq"}, {21, 12, "\\supseteqq"},
    {21, 13, "\\in"}, {21, 14, "\\ni"}, {21, 15, "\\sqsubseteq"}, {21, 16, "\\sqsupseteq"},
    {21, 17, "\\Subset"}, {21, 18, "\\Supset"}, {21, 19, "\\Cap"}, {21, 20, "\\Cup"},
    {21, 21, "\\vee"}, {21, 22, "\\wedge"}, {21, 23, "\\veebar"}, {21, 24, "\\barwedge"},
    {21, 25, "\\subsetsmall"}, {21, 26, "\\supsetsmall"}, {21, 27, "\\capsmall"}, {21, 28, "\\cupsmall"},
    {21, 29, "\\insmall"}, {21, 30, "\\nismall"}, {21, 31, "\\indownsmall"}, {21, 32, "\\inupsmall"},
    {22, 1, "\\nsubset"}, {22, 2, "\\nsupset"}, {22, 3, "\\nsubsetsmall"}, {22, 4, "\\nsupsetsmall"},
    {22, 5, "\\nin"}, {22, 6, "\\nni"}, {22, 7, "\\ninsmall"}, {22, 8, "\\nnismall"},
    {22, 9, "\\subsetneq"}, {22, 10, "\\supsetneq"}, {22, 11, "\\varsubsetneq"}, {22, 12, "\\varsupsetneq"},
    {22, 13, "\\subsetneqq"}, {22, 14, "\\supsetneqq"}, {22, 15, "\\varsubsetneqq"}, {22, 16, "\\varsupsetneqq"},
    {22, 17, "\\varsubsetneqqvert"}, {22, 18, "\\varsupsetneqqvert"}, {22, 19, "\\varsubsetneqqleft"}, {22, 20, "\\varsupsetneqqleft"},
    {22, 21, "\\nsubseteq"}, {22, 22, "\\nsupseteq"}, {22, 23, "\\nsubseteqq"}, {22, 24, "\\nsupseteqq"},
    {22, 25, "\\ninrslash"}, {22, 26, "\\nnirslash"}, {22, 27, "\\ninlslash"}, {22, 28, "\\nnilslash"},
    {22, 29, "\\varsubsetneqqright"}, {22, 30, "\\varsupsetneqqright"}, {22, 31, "\\ninsmallrslash"}, {22, 32, "\\ninsmalllslash"},
    {23, 1, "\\less"}, {23, 2, "\\greater"}, {23, 3, "\\prec"}, {23, 4, "\\succ"},
    {23, 5, "\\leq"}, {23, 6, "\\geq"}, {23, 7, "\\leqq"}, {23, 8, "\\geqq"},
    {23, 9, "\\leqslant"}, {23, 10, "\\geqslant"}, {23, 11, "\\eqslantless"}, {23, 12, "\\eqslantgtr"},
    {23, 13, "\\lessgtr"}, {23, 14, "\\gtrless"}, {23, 15, "\\lessdot"}, {23, 16, "\\gtrdot"},
    {23, 17, "\\lesssim"}, {23, 18, "\\gtrsim"}, {23, 19, "\\lessapprox"}, {23, 20, "\\gtrapprox"},
    {23, 21, "\\lesseqgtr"}, {23, 22, "\\gtreqless"}, {23, 23, "\\lesseqqgtr"}, {23, 24, "\\gtreqqless"},
    {23, 25, "\\ll"}, {23, 26, "\\gg"}, {23, 27, "\\lll"}, {23, 28, "\\ggg"},
    {23, 29, "\\preceq"}, {23, 30, "\\succeq"}, {23, 31, "\\curlyvee"}, {23, 32, "\\curlywedge"},
    {23, 33, "\\precsim"}, {23, 34, "\\succsim"}, {23, 35, "\\precapprox"}, {23, 36, "\\succapprox"},
    {23, 37, "\\preccurlyeq"}, {23, 38, "\\succcurlyeq"}, {23, 39, "\\curlyeqprec"}, {23, 40, "\\curlyeqsucc"},
    {23, 41, "\\smile"}, {23, 42, "\\frown"}, {23, 43, "\\asymp"}, {23, 44, "\\between"},
    {23, 45, "\\smallsmile"}, {23, 46, "\\smallfrown"}, {23, 47, "\\langle"}, {23, 48, "\\rangle"},
    {24, 1, "\\nless"}, {24, 2, "\\ngtr"}, {24, 3, "\\nprec"}, {24, 4, "\\nsucc"},
    {24, 5, "\\nleq"}, {24, 6, "\\ngeq"}, {24, 7, "\\nleqq"}, {24, 8, "\\ngeqq"},
    {24, 9, "\\lneq"}, {24, 10, "\\gneq"}, {24, 11, "\\lneqq"}, {24, 12, "\\gneqq"},
    {24, 13, "\\nleqslant"}, {24, 14, "\\ngeqslant"}, {24, 15, "\\npreceq"}, {24, 16, "\\nsucceq"},
    {24, 17, "\\lnsim"}, {24, 18, "\\gnsim"}, {24, 19, "\\lnapprox"}, {24, 20, "\\gnapprox"},
    {24, 21, "\\precnsim"}, {24, 22, "\\succnsim"}, {24, 23, "\\precnapprox"}, {24, 24, "\\succnapprox"},
    {24, 25, "\\lvertneqq"}, {24, 26, "\\gvertneqq"}, {24, 27, "\\precneqq"}, {24, 28, "\\succneqq"},
    {25, 1, "\\triangleleft"}, {25, 2, "\\triangleright"}, {25, 3, "\\triangleup"}, {25, 4, "\\triangledown"},
    {25, 5, "\\vartriangleleft"}, {25, 6, "\\vartriangleright"}, {25, 7, "\\unlhd"}, {25, 8, "\\unrhd"},
    {25, 9, "\\ntriangleleft"}, {25, 10, "\\ntriangleright"}, {25, 11, "\\ntrianglelefteq"}, {25, 12, "\\ntrianglerighteq"},
    {25, 13, "\\lhd"}, {25, 14, "\\rhd"}, {25, 15, "\\bigtriangleup"}, {25, 16, "\\bigtriangledown"},
    {25, 17, "\\blacktriangleleft"}, {25, 18, "\\blacktriangleright"}, {25, 19, "\\blacktriangle"}, {25, 20, "\\blacktriangledown"},
    {25, 21, "\\nabla"}, {25, 22, "\\increment"}, {25, 23, "\\vertDelta"}, {25, 24, "\\reverseDelta"},
    {25, 25, "\\ltimes"}, {25, 26, "\\rtimes"}, {25, 27, "\\Join"}, {25, 28, "\\bowtie"},
    {25, 29, "\\angle"}, {25, 30, "\\angleleft"}, {25, 31, "\\neg"}, {25, 32, "\\negreverse"},
    {25, 33, "\\angleunderbar"}, {25, 34, "\\angleleftunderbar"}, {25, 35, "\\angledoubleunderbar"}, {25, 36, "\\angleleftdoubletunderbar"},
    {25, 37, "\\measuredangle"}, {25, 38, "\\sphericalangle"}, {25, 39, "\\sphericalwingangle"}, {25, 40, "\\vertsphericalangle"},
    {26, 1, "\\therefore"}, {26, 2, "\\because"}, {26, 3, "\\proportion"}, {26, 4, "\\ldots"},
    {26, 5, "\\cdots"}, {26, 6, "\\hdots"}, {26, 7, "\\bdots"}, {26, 8, "\\ddots"},
    {26, 9, "\\vdots"}, {26, 10, "\\hdotdot"}, {26, 11, "\\righttherefore"}, {26, 12, "\\lefttherefore"},
    {26, 13, "\\diamonddots"}, {26, 14, "\\fivedots"}, {26, 15, "\\sixdots"}, {26, 16, "\\sevendots"},
    {26, 17, "\\eightdots"}, {26, 18, "\\ninedots"}, {26, 19, "\\singlequoteleftdown"}, {26, 20, "\\singlequoteleftup"},
    {26, 21, "\\singlequoterightdown"}, {26, 22, "\\dblquoteleftdown"}, {26, 23, "\\dblquoteleftup"}, {26, 24, "\\dblquoterightdown"},
    {27, 1, "\\doteqdot"}, {27, 2, "\\risingdotseq"}, {27, 3, "\\fallingdotseq"}, {27, 4, "\\doteq"},
    {27, 5, "\\circeq"}, {27, 6, "\\eqcirc"}, {27, 7, "\\triangleq"}, {27, 8, "\\equiv"},
    {27, 9, "\\sim"}, {27, 10, "\\approx"}, {27, 11, "\\simeq"}, {27, 12, "\\cong"},
    {27, 13, "\\backsim"}, {27, 14, "\\backapprox"}, {27, 15, "\\backsimeq"}, {27, 16, "\\backsimeqq"},
    {27, 17, "\\wr"}, {27, 18, "\\approxeq"}, {27, 19, "\\bumpeq"}, {27, 20, "\\Bumpeq"},
    {27, 21, "\\shortmid"}, {27, 22, "\\shortparallel"}, {27, 23, "\\mid"}, {27, 24, "\\parallel"},
    {27, 25, "\\ne"}, {27, 26, "\\vertne"}, {27, 27, "\\nequiv"}, {27, 28, "\\vertnequiv"},
    {27, 29, "\\neleft"}, {27, 30, "\\nequivleft"}, {27, 31, "\\mideq"}, {27, 32, "\\paralleleq"},
    {27, 33, "\\nshortmid"}, {27, 34, "\\nshortparallel"}, {27, 35, "\\nmid"}, {27, 36, "\\nparallel"},
    {27, 37, "\\slopeparallel"}, {27, 38, "\\nslopeparallel"}, {27, 39, "\\nsim"}, {27, 40, "\\ncong"},
    {27, 41, "\\nbar"}, {27, 42, "\\nbareq"}, {27, 43, "\\sslasheq"}, {27, 44, "\\hateq"},
    {28, 1, "\\plus"}, {28, 2, "\\minus"}, {28, 3, "\\equal"}, {28, 4, "\\ne"},
    {28, 5, "\\pm"}, {28, 6, "\\mp"}, {28, 7, "\\times"}, {28, 8, "\\div"},
    {28, 9, "\\setminus"}, {28, 10, "\\colon"}, {28, 11, "\\coloncolon"}, {28, 12, "\\slashdiv"},
    {28, 13, "\\divideontimes"}, {28, 14, "\\ast"}, {28, 15, "\\star"}, {28, 16, "\\diamond"},
    {28, 17, "\\circ"}, {28, 18, "\\bullet"}, {28, 19, "\\cdot"}, {28, 20, "\\centerdot"},
    {28, 21, "\\perp"}, {28, 22, "\\top"}, {28, 23, "\\leftthreetimes"}, {28, 24, "\\rightthreetimes"},
    {28, 25, "\\vdash"}, {28, 26, "\\dashv"}, {28, 27, "\\vDash"}, {28, 28, "\\Vdash"},
    {28, 29, "\\nvdash"}, {28, 30, "\\nvDash"}, {28, 31, "\\nVdash"}, {28, 32, "\\nVDash"},
    {28, 33, "\\dotplus"}, {28, 34, "\\uplus"}, {28, 35, "\\models"}, {28, 36, "\\intercal"},
    {28, 37, "\\plussim"}, {28, 38, "\\bigast"}, {28, 39, "\\simgtr"}, {28, 40, "\\bighat"},
    {29, 1, "\\oplus"}, {29, 2, "\\ominus"}, {29, 3, "\\otimes"}, {29, 4, "\\oslash"},
    {29, 5, "\\circledcirc"}, {29, 6, "\\circleddash"}, {29, 7, "\\circledast"}, {29, 8, "\\odiv"},
    {29, 9, "\\boxplus"}, {29, 10, "\\boxminus"}, {29, 11, "\\boxtimes"}, {29, 12, "\\boxdiv"},
    {29, 13, "\\bigcirc"}, {29, 14, "\\odot"}, {29, 15, "\\varnothing"}, {29, 16, "\\bigoplus"},
    {29, 17, "\\boxvoid"}, {29, 18, "\\boxdot"}, {29, 19, "\\boxslash"}, {29, 20, "\\bigotimes"},
    {29, 21, "\\checkmark"}, {29, 22, "\\CheckedBox"}, {29, 23, "\\male"}, {29, 24, "\\female"},
    {30, 1, "\\forall"}, {30, 2, "\\exists"}, {30, 3, "\\digamma"}, {30, 4, "\\Finv"},
    {30, 5, "\\backepsilon"}, {30, 6, "\\nexists"}, {30, 7, "\\Game"}, {30, 8, "\\mho"},
    {30, 9, "\\Im"}, {30, 10, "\\Re"}, {30, 11, "\\aleph"}, {30, 12, "\\wp"},
    {30, 13, "\\ell"}, {30, 14, "\\imath"}, {30, 15, "\\jmath"}, {30, 16, "\\Bbbk"},
    {30, 17, "\\hbar"}, {30, 18, "\\hslash"}, {30, 19, "\\hbarwide"}, {30, 20, "\\smallint"},
    {31, 1, "\\partial"}, {31, 2, "\\eth"}, {31, 3, "\\infty"}, {31, 4, "\\varpropto"},
    {31, 5, "\\beth"}, {31, 6, "\\daleth"}, {31, 7, "\\gimel"}, {31, 8, "\\complement"},
    {31, 9, "\\aast"}, {31, 10, "\\aaast"}, {31, 11, "\\billiards"}, {31, 12, "\\dollar"},
    {31, 13, "\\euro"}, {31, 14, "\\zzeurob"}, {31, 15, "\\zzeuroc"}, {31, 16, "\\pounds"},
    {31, 17, "\\degree"}, {31, 18, "\\emptyset"}, {31, 19, "\\perthousand"}, {31, 20, "\\emptysetsmall"},
    {31, 21, "\\clubsuit"}, {31, 22, "\\spadesuit"}, {31, 23, "\\heartsuit"}, {31, 24, "\\diamondsuit"},
    {31, 25, "\\bigstar"}, {31, 26, "\\blacksquare"}, {31, 27, "\\blacklozenge"}, {31, 28, "\\Diamond"},
    {31, 29, "\\flat"}, {31, 30, "\\natural"}, {31, 31, "\\sharp"}, {31, 32, "\\circledS"},
    {31, 33, "\\dag"}, {31, 34, "\\S"}, {31, 35, "\\P"}, {31, 36, "\\surd"},
    {31, 37, "\\ddag"}, {31, 38, "\\ddagb"}, {31, 39, "\\dddag"}, {31, 40, "\\ddddag"},
    {31, 41, "\\propto"}, {31, 42, "\\layedS"}, {31, 43, "\\layedDollar"}, {31, 44, "\\simline"},
    {32, 1, "\\medcirc"}, {32, 2, "\\triangleb"}, {32, 3, "\\medsquare"}, {32, 4, "\\DiamondM"},
    {32, 5, "\\pentagon"}, {32, 6, "\\hexagon"}, {32, 7, "\\parallelgram"}, {32, 8, "\\trapezoid"},
    {32, 9, "\\trapezoidleft"}, {32, 10, "\\trapezoidright"}, {32, 11, "\\rect"}, {32, 12, "\\rectlong"},
    {32, 13, "\\maleblock"}, {32, 14, "\\femaleblock"}, {32, 15, "\\maleblockL"}, {32, 16, "\\femaleblockL"},
    {32, 17, "\\largecirc"}, {32, 18, "\\trianglebL"}, {32, 19, "\\largesquare"}, {32, 20, "\\DiamondL"},
    {32, 21, "\\pentagonL"}, {32, 22, "\\hexagonL"}, {32, 23, "\\parallelgramL"}, {32, 24, "\\trapezoidL"},
    {32, 25, "\\trapezoidleftL"}, {32, 26, "\\trapezoidrightL"}, {32, 27, "\\rectL"}, {32, 28, "\\rectlongL"},
};
// clang-format on

TEST_F(PaletteTable, EverySymbolItemInsertsItsRow) {
  // Counts rows, empty cells included, because the sum at the end is checked against the number of
  // cells and not of symbols.
  int covered = 0;
  for (const SymbolCase& c : kSymbolItems) {
    SCOPED_TRACE(testing::Message() << "group " << c.group << " item " << c.item << " " << c.name);
    // The start is an empty equation, so whatever an item inserts is the root's only node and can
    // be checked without looking for it.
    CEqEdit& ed = Open("");
    // The count is cleared for each row, so a beep from an earlier one cannot be blamed on an
    // empty cell.
    ResetBeepCount();
    const unsigned char done = Run(c.group, c.item);
    ++covered;
    // Four rows have an empty name: items 26 to 28 of group 18 and item 32 of group 19. They must
    // return false, leave the empty box and make no sound. The continue is needed because the root
    // has no child to look at then.
    if (!*c.name) {
      EXPECT_FALSE(done);
      EXPECT_EQ(ContentText(ed), "\\B{}");
      EXPECT_EQ(BeepCount(), 0);
      continue;
    }
    ASSERT_TRUE(done);
    CEq* symbol = ed.m_Root->m_Child;
    ASSERT_NE(symbol, nullptr);
    // One item gives exactly one node. A second one, for example a space added next to the symbol,
    // would fail here.
    EXPECT_EQ(symbol->m_Next, nullptr);
    ASSERT_EQ(symbol->m_Type, EQ_CHAR);
    // The node's m_Code is a row of the symbol table only for this subtype. For the letter items
    // further down the same field holds a character code, so the subtype has to be settled before
    // the code is used as an index.
    ASSERT_EQ(symbol->m_SubType, EQCHAR_SYMBOL);
    // Both bounds are asserted before the code indexes the table. With EXPECT a bad code would go
    // on to read outside the array in the name check.
    ASSERT_GE(symbol->m_Code, 0);
    ASSERT_LT(symbol->m_Code, kSymbolCount);
    EXPECT_STREQ(CEqn::m_EqSymbolTbl[symbol->m_Code].m_Name, c.name);
    // The new symbol is the node before the caret, so what is inserted next follows it.
    EXPECT_EQ(ed.m_CurNode, symbol);
  }
  // The four struck-through cells of group 22 and the three letter groups have tests of their own.
  EXPECT_EQ(covered + 4 + 3 * 28, 648);
}

// The three letter groups need no table, because what they insert can be worked out from the group
// and the item. One loop covers their 84 cells: 78 letters and six empty cells.
TEST_F(PaletteTable, LetterItemsInsertCapitalsInTheirFixedStyle) {
  for (EQSTYLE style : {EQSTYLE_BLACKBOARD, EQSTYLE_CALLIGRAPHIC, EQSTYLE_FRAKTUR}) {
    // The group is found from the style's distance to the first of the three. This holds only
    // while the three styles and the three groups keep the same order without gaps, so moving one
    // of them in its list means moving the other.
    const auto group = static_cast<short>(kGroupMathBB + (style - EQSTYLE_BLACKBOARD));
    for (short item = 1; item <= 28; ++item) {
      SCOPED_TRACE(testing::Message() << "group " << group << " item " << item);
      CEqEdit& ed = Open("");
      const unsigned char done = Run(group, item);
      // A group has 28 cells but the alphabet only 26 letters, so items 27 and 28 are empty and
      // must leave the equation as it was.
      if (item > 26) {
        EXPECT_FALSE(done);
        EXPECT_EQ(ContentText(ed), "\\B{}");
        continue;
      }
      ASSERT_TRUE(done);
      CEq* letter = ed.m_Root->m_Child;
      ASSERT_NE(letter, nullptr);
      EXPECT_EQ(letter->m_SubType, EQCHAR_SINGLE);
      // Item 1 gives 'A', item 2 gives 'B' and item 26 gives 'A' + 25, which is 'Z'. The node
      // holds the plain capital, and only its style tells the three alphabets apart.
      EXPECT_EQ(letter->m_Code, 'A' + item - 1);
      EXPECT_EQ(letter->m_Style, style);
      // The flag marks the style as set on the letter itself. It is checked before the defaults
      // are applied again, so a failure shows whether the flag was missing or was not respected.
      EXPECT_TRUE(letter->m_Flags & EQF_STYLE);
      // The equation's default styles leave a fixed letter style alone.
      ed.set_default(EQSIZE_FULL, ed.m_Root);
      EXPECT_EQ(letter->m_Style, style);
    }
  }
}

// Every item from three places that builders treat each in their own way.
// Dialogs are answered Cancel. Whatever an item did, the layout is whole,
// the text reads back, and undo returns the start text.
struct Start {
  // Goes into the trace of each failure, because the three starts share one loop and a group and
  // item number alone would not tell which start broke.
  const char* name;
  // Text in the notation of the other tests. An empty string opens as an equation with an empty
  // root box, which reads back as \B{}.
  const char* content;
  // A path of child positions from the root; an empty path is the root itself. In the matrix
  // start, {1, 0, 0} means the node after y, its first column, and the first cell of that column,
  // the one holding p.
  std::vector<int> box;  // the box holding the caret or the selection
  // Positions lie between nodes: 0 is before the first and 1 just after it. From 1 to 3 over a, b
  // and c therefore selects b and c and leaves a outside, so there is something before the
  // selection that an item must not touch.
  int from;
  int to;  // from == to: a caret
};

// clang-format off
const Start kStarts[] = {
    {"empty equation", "", {}, 0, 0},
    {"selection", "\\B{\\C(a)\\C(b)\\C(c)}", {}, 1, 3},
    {"caret in a matrix cell", "\\B{\\C(y)\\T(47,2,2,0,1){\\R(0,1){\\B{\\C(p)}\\B{}}\\R(0,1){\\B{}\\B{\\C(q)}}}}", {1, 0, 0}, 1, 1},
};
// clang-format on

void RunEveryItemFrom(PaletteItemTest& test, const Start& start) {
  // Takes the groups and counts from the palette itself and not from the tables above, so a new
  // cell is tried here without a new row. This comes to 989 runs for each start, the empty cells
  // among them.
  for (short group = 0; group < kPaletteGroupCount; ++group) {
    // The bound is inclusive because items count from 1; the loops over columns start at 0 and
    // stop one earlier.
    for (short item = 1; item <= kPaletteGroupItems[group]; ++item) {
      SCOPED_TRACE(testing::Message() << start.name << ", group " << group << " item " << item);
      // The fixture is used from outside here, so Open, PlaceCaret, Select, Run, UndoSteps and
      // LayoutIsFull must stay public in it. Opening again for each item also keeps a failure from
      // spreading to the next one.
      CEqEdit& ed = test.Open(start.content);
      if (start.from == start.to)
        test.PlaceCaret(start.box, start.from);
      else
        test.Select(start.box, start.from, start.box, start.to);
      // The text is read back and not taken from start.content, since the two can differ without
      // any edit: \C(a)\C(b)\C(c) comes back as \C(abc), and the empty string as \B{}.
      const std::string before = ContentText(ed);
      // Only the difference in steps counts, so the check does not depend on the undo list being
      // empty after opening and placing the caret.
      const int stepsBefore = test.UndoSteps();
      // The result is ignored: from these starts many items rightly refuse, and false can also
      // mean that something existing was changed. The checks below hold in either case.
      test.Run(group, item);
      // Kept for the end of the loop as well, where the redone equation must match it.
      const std::string after = ContentText(ed);
      EXPECT_TRUE(test.LayoutIsFull());
      // Saves what the item left as the full text, beyond the content part that the comparisons
      // use, so that the reader gets everything it needs to load the equation.
      const std::string whole = WholeText(ed);
      // A separate reader loads the text, so the equation under test, with its caret and its undo
      // list, is not disturbed before the undo checks.
      CEqn reader;
      CEq* reread = qxf::eq_load(reader, whole.c_str(), EQSIZE_FULL).root;
      // Loading is the whole test here: an item may not leave an equation that can be written but
      // not read. The reread tree is not compared with the original.
      EXPECT_NE(reread, nullptr);
      // The loaded tree belongs to this function and is not part of the editor's equation, so it
      // is freed here in each round. The check for null keeps a failed load from turning into a
      // crash that would hide which item failed.
      if (reread) eq_dispose_all(reread);
      const int steps = test.UndoSteps() - stepsBefore;
      // An item that makes no undo step must not have altered the text either, or the user would
      // be left with a change that cannot be taken back. This covers refusals, empty cells and
      // cancelled dialogs; the undo and redo loops then run zero times.
      if (steps == 0) {
        EXPECT_EQ(after, before);
      }
      // An item may leave more than one step: the struck-through subset leaves two, one for the
      // symbol and one for its mark. So as many are undone as were made, and the text is compared
      // only after the last. In between it may be anything.
      for (int i = 0; i < steps; ++i) EXPECT_TRUE(ed.m_ActionMgr.Undo());
      EXPECT_EQ(ContentText(ed), before);
      // Redoes the same number of steps and expects the text from right after the item. This
      // catches a step that can be undone but loses something on the way back, such as an accent
      // mark or what a template held.
      for (int i = 0; i < steps; ++i) EXPECT_TRUE(ed.m_ActionMgr.Redo());
      EXPECT_EQ(ContentText(ed), after);
    }
  }
}

// Here m_CurNode has nothing to point at and the root has no nodes, which tests builders that look
// at what stands before the caret. The tests pick their start by its index, so the rows of kStarts
// must keep their order.
TEST_F(PaletteTable, EveryItemOnAnEmptyEquation) { RunEveryItemFrom(*this, kStarts[0]); }
// Builders have to deal with the selected b and c, either by replacing them, as the matrix items
// do, or by working on them. Undo must bring back both letters whatever the item did with them.
TEST_F(PaletteTable, EveryItemOnASelection) { RunEveryItemFrom(*this, kStarts[1]); }
// The caret's box lies three levels below the root, inside a 2 by 2 matrix that also has empty
// cells. A change in one cell affects the size of its row and column, so this start asks the most
// of the layout check.
TEST_F(PaletteTable, EveryItemInAMatrixCell) { RunEveryItemFrom(*this, kStarts[2]); }

}  // namespace
}  // namespace vorne::test
