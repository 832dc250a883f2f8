// Stretchy shapes drawn with the line procedures: brackets in line mode,
// angle brackets, slashes, rules, corners and the mark of an unknown shape.
#include "export/eps/EpsQueries.h"
#include "export/eps/EpsStretchyWriters.h"
#include "export/eps/EpsText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace eps {

namespace {

// The spacing entry whose stored value switches the bracket family to lines.
// The spacing entry of the angle division's slant.

struct Rect {
  // Internal units with y growing downwards, so T + h and B - h both move into the frame.
  double L, T, R, B;
  double t;  // rule thickness
  // Kept as a fraction: a thickness of 5 gives 2.5. Insetting a stroke's centre line by h puts its
  // outer edge on the frame.
  double h;  // its exact half
};

// Reads the node's thickness, so the item must have a node; EachLineItem checks that before
// calling.
Rect RectOf(const EPSF& item) {
  const double t = item.node->m_RuleThickness;
  return Rect{
      double(item.frame.left), double(item.frame.top), double(item.frame.right), double(item.frame.bottom), t, t * 0.5};
}

// Writes the operands in list order, blank-separated, then the procedure name. The PostScript
// procedures pop their operands from last to first, so both the order and the number of values
// must match the names the procedure defines.
void Call(std::string& out, std::initializer_list<double> operands, const char* procedure) {
  bool first = true;
  for (double v : operands) {
    if (!first) out += ' ';
    out += Pt(v);
    first = false;
  }
  out += ' ';
  out += procedure;
  out += kLineEnd;
}

// BUZ0line fills the rectangle between two opposite corners instead of stroking a path. The
// thickness of the rule is therefore the distance between the coordinates, and no line width is
// passed. The flag makes epsf_save_dict write the procedure into the output.
void StrokeLine(EpsContext& c, std::string& out, double x1, double y1, double x2, double y2) {
  c.used.line = true;
  Call(out, {x1, y1, x2, y2}, "BUZ0line");
}
// The same five values go to the ink record and to the output, the last being the line width, so
// that the two describe one stroke. Change them together.
void Slash(EpsContext& c, std::string& out, double x1, double y1, double x2, double y2, double w) {
  c.used.slash = true;
  AddStrokeInk(c.ink, {x1, y1, x2, y2, w});
  Call(out, {x1, y1, x2, y2, w}, "BUZ0slash");
}
// Needs exactly seven values: three points and the line width. BUZ0angle pops seven operands, so a
// shorter list would take values that belong to something else or underflow the stack.
void Angle(EpsContext& c, std::string& out, std::initializer_list<double> points) {
  c.used.angle = true;
  AddStrokeInk(c.ink, points);
  Call(out, points, "BUZ0angle");
}
// Needs exactly nine values: four points and the line width, which BUZ0bracket pops as p9 down to
// p1.
void Bracket(EpsContext& c, std::string& out, std::initializer_list<double> points) {
  c.used.bracket = true;
  AddStrokeInk(c.ink, points);
  Call(out, points, "BUZ0bracket");
}

// Stops at the first item without a node, leaving out whatever follows it in the chain. A return
// inside the draw callback, by contrast, skips only that one item.
template <typename Draw>
void EachLineItem(const EpsChain& chain, Draw draw) {
  for (const EPSF& item : chain) {
    if (!item.node) return;
    draw(RectOf(item), item);
  }
}

// The bracket writers draw lines only in line mode; otherwise the glyph writers draw.
template <typename Draw>
void BracketFamily(EpsContext& context, std::string& out, const EpsChain& chain, Draw draw) {
  // The choice between glyphs and lines is made once for the whole chain. In glyph mode the first
  // node's subtype stands for all items, and an empty chain or a first item without a node writes
  // nothing.
  if (!BracketsDrawnAsLines(context.eqn)) {
    if (!chain.empty() && chain.front().node) BracketGlyphs(context, out, chain, chain.front().node->m_SubType);
    return;
  }
  EachLineItem(chain, [&](const Rect& r, const EPSF&) { draw(r); });
}

// The inner stroke of a double bracket.
void InnerStroke(std::string& out, double t, double x, double y1, double y2) {
  // Plain path text rather than a call, so it needs no entry in the used flags and has to set its
  // own line width.
  out += "newpath " + Pt(t) + " setlinewidth  " + Pt(x) + " " + Pt(y1) + " moveto  " + Pt(x) + " " + Pt(y2) +
         " lineto stroke" + kLineEnd;
}

// min(2t, |W| - t) as unsigned arithmetic has it: a width below t counts as very large.
double InnerOffset(const Rect& r) {
  // With a width of 100 and t of 10 the result is min(20, 90) = 20; with a width of 25 it is
  // min(20, 15) = 15, which keeps the inner stroke within the frame. With a width of 8 the
  // subtraction wraps to a huge number and 2t wins, giving 20.
  const auto width = static_cast<unsigned long>(std::labs(static_cast<long>(r.R - r.L)));
  const auto t = static_cast<unsigned long>(r.t);
  const unsigned long rest = width - t;  // wraps when the width is below t
  return static_cast<double>(std::min(2 * t, rest));
}

// Returns three quarters of the width, whatever the name suggests, rounded down by the integer
// division: a width of 41 gives 123 / 4 = 30. The open brackets use it as the height of their
// slanted ends.
double Quarter(const Rect& r) {
  return static_cast<double>((static_cast<unsigned long>(std::labs(long(r.R - r.L))) * 3) / 4);
}

}  // namespace

// An exact comparison: a stored value other than 1 selects the glyph writers.
bool BracketsDrawnAsLines(CEqn& eqn) { return eqn.eq_spacing(SpacingEntry::kRuledBracketsSwitch).m_Value == 1.0f; }

// Runs from the top right round to the bottom right. Only the upright is inset by h: with L = 100
// and t = 10 its centre is at 105 and it covers 100 to 110. The two arms are centred on T and B
// themselves.
void epsf_save_variable_lbracket(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  BracketFamily(c, out, chain, [&](const Rect& r) {
    Bracket(c, out, {r.R, r.T, r.L + r.h, r.T, r.L + r.h, r.B, r.R, r.B, r.t});
  });
}
void epsf_save_variable_rbracket(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  BracketFamily(c, out, chain, [&](const Rect& r) {
    Bracket(c, out, {r.L, r.T, r.R - r.h, r.T, r.R - r.h, r.B, r.L, r.B, r.t});
  });
}
// Floors and ceilings have a single arm, so three points are enough and they go through BUZ0angle
// instead of BUZ0bracket.
void epsf_save_variable_lfloor(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  BracketFamily(c, out, chain, [&](const Rect& r) { Angle(c, out, {r.L + r.h, r.T, r.L + r.h, r.B, r.R, r.B, r.t}); });
}
void epsf_save_variable_rfloor(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  BracketFamily(c, out, chain, [&](const Rect& r) { Angle(c, out, {r.R - r.h, r.T, r.R - r.h, r.B, r.L, r.B, r.t}); });
}
void epsf_save_variable_lceil(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  BracketFamily(c, out, chain, [&](const Rect& r) { Angle(c, out, {r.R, r.T, r.L + r.h, r.T, r.L + r.h, r.B, r.t}); });
}
void epsf_save_variable_rceil(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  BracketFamily(c, out, chain, [&](const Rect& r) { Angle(c, out, {r.L, r.T, r.R - r.h, r.T, r.R - r.h, r.B, r.t}); });
}
// The bar lies across the top here, so it is inset vertically as well, and the two legs end at B
// without an inset.
void epsf_save_variable_overbracket(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  BracketFamily(c, out, chain, [&](const Rect& r) {
    Bracket(c, out, {r.L + r.h, r.B, r.L + r.h, r.T + r.h, r.R - r.h, r.T + r.h, r.R - r.h, r.B, r.t});
  });
}
void epsf_save_variable_underbracket(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  BracketFamily(c, out, chain, [&](const Rect& r) {
    Bracket(c, out, {r.L + r.h, r.T, r.L + r.h, r.B - r.h, r.R - r.h, r.B - r.h, r.R - r.h, r.T, r.t});
  });
}
void epsf_save_variable_lbbracket(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  BracketFamily(c, out, chain, [&](const Rect& r) {
    Bracket(c, out, {r.R, r.T, r.L + r.h, r.T, r.L + r.h, r.B, r.R, r.B, r.t});
    // With L = 0, t = 10 and a width of 100 the outer stroke covers 0 to 10 and the inner one,
    // centred on 5 + 20 = 25, covers 20 to 30. The gap is thus one rule thickness wide.
    InnerStroke(out, r.t, r.L + r.h + InnerOffset(r), r.T, r.B);
  });
}
void epsf_save_variable_rbbracket(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  BracketFamily(c, out, chain, [&](const Rect& r) {
    Bracket(c, out, {r.L, r.T, r.R - r.h, r.T, r.R - r.h, r.B, r.L, r.B, r.t});
    InnerStroke(out, r.t, r.R - r.h - InnerOffset(r), r.T + r.h, r.B - r.h);
  });
}
// The upright is shortened by q at each end and joined to the frame's right corners by slanted
// strokes. With a width of 40, q is 30, so a frame from 0 to 200 has its upright between 30 and
// 170.
void epsf_save_variable_lopenbracket(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  BracketFamily(c, out, chain, [&](const Rect& r) {
    const double q = Quarter(r);
    Bracket(c, out, {r.R, r.T, r.L + r.h, r.T + q, r.L + r.h, r.B - q, r.R, r.B, r.t});
  });
}
void epsf_save_variable_ropenbracket(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  BracketFamily(c, out, chain, [&](const Rect& r) {
    const double q = Quarter(r);
    Bracket(c, out, {r.L, r.T, r.R - r.h, r.T + q, r.R - r.h, r.B - q, r.L, r.B, r.t});
  });
}
// Angle brackets bypass BracketFamily and are drawn as lines whatever the bracket switch says. The
// apex is at half the height, on the frame's edge without an inset.
void epsf_save_variable_langle(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachLineItem(chain, [&](const Rect& r, const EPSF&) {
    Angle(c, out, {r.R, r.T, r.L, (r.T + r.B) * 0.5, r.R, r.B, r.t});
  });
}
void epsf_save_variable_rangle(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachLineItem(chain, [&](const Rect& r, const EPSF&) {
    Angle(c, out, {r.L, r.T, r.R, (r.T + r.B) * 0.5, r.L, r.B, r.t});
  });
}
void epsf_save_variable_slash(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachLineItem(chain, [&](const Rect& r, const EPSF&) { Slash(c, out, r.R, r.T, r.L, r.B, r.t); });
}
void epsf_save_variable_backslash(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachLineItem(chain, [&](const Rect& r, const EPSF&) { Slash(c, out, r.L, r.T, r.R, r.B, r.t); });
}
// Goes over the chain twice, so the output has every slash of the chain before the first
// backslash.
void epsf_save_variable_cross(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  epsf_save_variable_slash(c, out, chain, false);
  epsf_save_variable_backslash(c, out, chain, false);
}
void epsf_save_variable_line(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachLineItem(chain, [&](const Rect& r, const EPSF& item) {
    // A transparent rule writes nothing, but the items after it are still drawn.
    if (item.node->m_SubType == EQVAR_transparent_hline) return;
    // BUZ0line fills an area, so a frame without width or height is widened to one unit: L = R =
    // 50 is drawn from 50 to 51.
    StrokeLine(c, out, r.L, r.T, std::max(r.R, r.L + 1), std::max(r.B, r.T + 1));
  });
}
// The two bars lie flush with the left and right edges, and the space between them is whatever the
// frame's width leaves.
void epsf_save_variable_vertical_double_line(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachLineItem(chain, [&](const Rect& r, const EPSF&) {
    StrokeLine(c, out, r.L, r.T, r.L + r.t, r.B);
    StrokeLine(c, out, r.R - r.t, r.T, r.R, r.B);
  });
}
void epsf_save_variable_horizontal_double_line(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachLineItem(chain, [&](const Rect& r, const EPSF&) {
    StrokeLine(c, out, r.L, r.T, r.R, r.T + r.t);
    StrokeLine(c, out, r.L, r.B - r.t, r.R, r.B);
  });
}
void epsf_save_variable_vertical_triple_line(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  const double P = c.eqn.eq_get_view_size(1);
  EachLineItem(chain, [&](const Rect& r, const EPSF&) {
    StrokeLine(c, out, r.L, r.T, r.L + r.t, r.B);
    // The middle bar is placed from the left bar and not from the centre of the frame: L = 100, t
    // = 10 and P = 5.6 give 115 after truncation. The gaps on either side match only when the
    // frame is about 3t + 2P wide.
    const double X = std::trunc(r.L + r.t + P);
    StrokeLine(c, out, X, r.T, X + r.t, r.B);
    StrokeLine(c, out, r.R - r.t, r.T, r.R, r.B);
  });
}
void epsf_save_variable_horizontal_triple_line(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  const double P = c.eqn.eq_get_view_size(1);
  EachLineItem(chain, [&](const Rect& r, const EPSF&) {
    StrokeLine(c, out, r.L, r.T, r.R, r.T + r.t);
    const double Y = std::trunc(r.T + r.t + P);
    StrokeLine(c, out, r.L, Y, r.R, Y + r.t);
    StrokeLine(c, out, r.L, r.B - r.t, r.R, r.B);
  });
}
void epsf_save_variable_angle_division(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  // The first node is handed to the spacing lookup below, so it must be checked before
  // EachLineItem makes its own check.
  if (chain.empty() || !chain.front().node) return;
  // The slant is looked up for the first node only and used for all items of the chain.
  const double a = std::round(get_spacetbl_plug_in(&c.eqn, chain.front().node, SpacingEntry::kAngleDivisionWidth));
  // The stroke starts a units right of the frame's left edge at the top, slants down to the lower
  // left corner and then runs along the bottom.
  EachLineItem(chain, [&](const Rect& r, const EPSF&) { Angle(c, out, {r.L + a, r.T, r.L, r.B, r.R, r.B, r.t}); });
}
// Both arms are as long as the frame is wide, whatever its height: a frame 20 wide and 100 high
// gets a vertical arm ending 20 below T.
void epsf_save_variable_ulcorner(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachLineItem(chain, [&](const Rect& r, const EPSF&) {
    Angle(c, out, {r.R, r.T, r.L, r.T, r.L, r.T + (r.R - r.L), r.t});
  });
}
void epsf_save_variable_urcorner(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachLineItem(chain, [&](const Rect& r, const EPSF&) {
    Angle(c, out, {r.L, r.T, r.R, r.T, r.R, r.T + (r.R - r.L), r.t});
  });
}
void epsf_save_variable_llcorner(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachLineItem(chain, [&](const Rect& r, const EPSF&) {
    Angle(c, out, {r.L, r.B - (r.R - r.L), r.L, r.B, r.R, r.B, r.t});
  });
}
void epsf_save_variable_lrcorner(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachLineItem(chain, [&](const Rect& r, const EPSF&) {
    Angle(c, out, {r.R, r.B - (r.R - r.L), r.R, r.B, r.L, r.B, r.t});
  });
}
// Draws an upper and a lower corner for each item, with the left edge between the two arms left
// open. Each corner is a separate call, so their ink is also recorded separately.
void epsf_save_variable_ullcorner(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachLineItem(chain, [&](const Rect& r, const EPSF&) {
    Angle(c, out, {r.R, r.T, r.L, r.T, r.L, r.T + (r.R - r.L), r.t});
    Angle(c, out, {r.L, r.B - (r.R - r.L), r.L, r.B, r.R, r.B, r.t});
  });
}
void epsf_save_variable_ulrcorner(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachLineItem(chain, [&](const Rect& r, const EPSF&) {
    Angle(c, out, {r.L, r.T, r.R, r.T, r.R, r.T + (r.R - r.L), r.t});
    Angle(c, out, {r.R, r.B - (r.R - r.L), r.R, r.B, r.L, r.B, r.t});
  });
}
// Writes both diagonals of the frame as one grey path. The text has no gsave, so the width and the
// grey stay in force until later output sets its own.
void epsf_save_variable_undefined(EpsContext&, std::string& out, const EpsChain& chain, bool) {
  EachLineItem(chain, [&](const Rect& r, const EPSF&) {
    out += "0.5 setlinewidth 0.5 setgray " + Pt(r.L) + " " + Pt(r.T) + " moveto " + Pt(r.R) + " " + Pt(r.B) +
           " lineto " + Pt(r.L) + " " + Pt(r.B) + " moveto " + Pt(r.R) + " " + Pt(r.T) + " lineto stroke" + kLineEnd;
  });
}

}  // namespace eps
