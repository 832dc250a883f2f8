#pragma once
// The EPS file's own procedure set: every writer marks the procedures it
// calls, and only the marked ones are written, in a fixed order.
#include <string>

namespace eps {

// Which procedures the items of one export call. The font procedures are
// always written; the others start unmarked.
struct EpsProcedures {
  bool fs = true;  // BUZ0sf, BUZ0vsf and their helpers
  bool ellipse = false;
  bool sh = false;  // BUZ0sh and BUZ0bsh
  bool traptext = false;
  bool line = false;
  bool sqr = false;
  bool rsqr = false;
  bool angle = false;
  bool bracket = false;
  bool oval = false;
  bool rrect = false;
  bool rRrect = false;
  bool slash = false;
  bool gsh = false;
  bool ovalfill = false;
  bool rrectfill = false;
  bool rRrectfill = false;
  bool spot = false;  // custom-colour operators for interpreters that lack them
};

// Appends the marked procedures.
void epsf_save_dict(std::string& out, const EpsProcedures& used);

}  // namespace eps
