/*
 * Supplies the PostScript procedures that the body of a picture calls, and appends to the output
 * those that were used. Texts that share argument lists or outlines are joined from named pieces
 * at compile time, so an export only copies finished text. Flags collected while the body is
 * written choose the texts, so they must be complete before epsf_save_dict runs. The procedures
 * pop their operands last to first, and callers must push them in the opposite order.
 */
#include "export/eps/EpsProcedureSet.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace eps {

namespace {

// A procedure text made of pieces that several procedures share, joined
// when compiled.
template <const std::string_view&... Parts>
constexpr auto JoinedCharacters() {
  // The array has exactly the summed length of the parts and no terminating zero. At least one
  // part is needed, since a sum over no parts does not compile.
  std::array<char, (Parts.size() + ...)> joined{};
  // Each copy returns the place where the next one starts, so the parts follow one another without
  // a gap, in the order given.
  auto next = joined.begin();
  ((next = std::copy(Parts.begin(), Parts.end(), next)), ...);
  return joined;
}
// A variable and not a call, so that the characters have static storage that a view can point into
// for the whole run.
template <const std::string_view&... Parts>
inline constexpr auto kJoinedCharacters = JoinedCharacters<Parts...>();
// The length comes from the array and not from a terminator, since there is none. The parts are
// passed by reference, which is why even short pieces have to be named constants.
template <const std::string_view&... Parts>
inline constexpr std::string_view kJoined{kJoinedCharacters<Parts...>.data(), kJoinedCharacters<Parts...>.size()};

// The procedure texts, written unchanged. Byte counts are part of the format
// the page-layout plug-in reads back; keep every blank and line end.
// The arguments of both root procedures, and the scaled frame they draw in.
constexpr std::string_view kRootArguments =
    "/ptailendthick exch def\r"
    "/rate5 exch def\r"
    "/rate4 exch def\r"
    "/rate3 exch def\r"
    "/rate2 exch def\r"
    "/rate1 exch def\r"
    "/ptailthick exch def\r"
    "/plinethick exch def\r"
    "/pboxbott exch def\r"
    "/pboxleft exch def\r"
    "/pfull exch def\r"
    "/pboxheight exch def\r"
    "/pboxwidth exch def\r"
    "plinethick pfull div /thick exch def\r"
    "ptailthick pfull div /thick2 exch def\r"
    "ptailendthick pfull div /thick3 exch def\r"
    "gsave\r"
    "pboxleft pboxbott translate\r"
    "pfull pfull neg scale\r"
    "pboxwidth pfull div /r1 exch def\r"
    "pboxheight pfull div /r2 exch def\r";
// The frame and corner radii of the rounded rectangles.
constexpr std::string_view kRoundRectArguments =
    "/rh exch def\r"
    "/rw exch def\r"
    "/h exch def\r"
    "/w exch def\r"
    "/yt exch def\r"
    "/xt exch def\r";
// A rounded rectangle's outline.
constexpr std::string_view kRoundRectPath =
    "xt rw add yt moveto  xt w add rw sub yt lineto  xt w add rw sub yt rh add rw rh 270 0 BUZ0ellipse2\r"
    "xt w add yt h add rh sub lineto  xt w add rw sub yt h add rh sub rw rh 0 90 BUZ0ellipse2\r"
    "xt rw add yt h add lineto  xt rw add yt h add rh sub rw rh 90 180 BUZ0ellipse2\r"
    "xt yt rh add lineto  xt rw add yt rh add rw rh 180 270 BUZ0ellipse2\r";
// The outline of a rectangle with its corners rounded inwards.
constexpr std::string_view kInsetRoundRectPath =
    "xt w add rw sub yt moveto  xt rw add yt lineto  xt yt rw rh 0 90 BUZ0ellipse2\r"
    "xt yt h add rh sub lineto   xt yt h add rw rh 270 0 BUZ0ellipse2\r"
    "xt w add rw sub yt h add lineto   xt w add yt h add rw rh 180 270 BUZ0ellipse2\r"
    "xt w add yt rh add lineto   xt w add yt rw rh 90 180 BUZ0ellipse2\r";
// The centre, radii and angles of an elliptic arc.
constexpr std::string_view kArcArguments =
    "/ndang exch def\r"
    "/stang exch def\r"
    "/yr exch def\r"
    "/xr exch def\r"
    "/yc exch def\r"
    "/xc exch def\r";

// A font the interpreter cannot load (a system font collection it cannot
// read) is replaced by Times-Roman instead of stopping the whole picture.
// 626 bytes
constexpr std::string_view kProcedure0 =
    "/BUZ0fs 0 def /BUZ0cf 0 def\r"
    "/BUZ0cat {\r"
    "dup length 2 index length add string\r"
    "dup dup 5 -1 roll exch copy length\r"
    "4 -1 roll putinterval\r"
    "} def\r"
    "/BUZ0ff {\r"
    "dup FontDirectory exch known not {\r"
    "dup dup length string cvs (|______) exch BUZ0cat\r"
    "dup FontDirectory exch known {exch} if pop\r"
    "} if\r"
    "mark 1 index {findfont} stopped\r"
    "{cleartomark pop /Times-Roman findfont} {exch pop exch pop} ifelse\r"
    "} def\r"
    "/BUZ0SF{ exch dup /BUZ0fs exch def dup neg matrix scale makefont setfont } def\r"
    "/BUZ0sf{ BUZ0ff dup /BUZ0cf exch def BUZ0SF } def\r"
    "/BUZ0vsf{ BUZ0ff 3 -1 roll .001 mul 3 -1 roll .001 mul matrix scale makefont dup /BUZ0cf exch def BUZ0SF } def\r";
// 183 bytes
constexpr std::string_view kProcedure1 =
    "/BUZ0ellipse{\r"
    "/lw exch def\r"
    "/y exch def\r"
    "/x exch def\r"
    "/h exch def\r"
    "/w exch def\r"
    "lw setlinewidth\r"
    "newpath\r"
    "matrix currentmatrix\r"
    "x y translate\r"
    "w h scale\r"
    "0 0 1 0 360 arc\r"
    "setmatrix\r"
    "stroke\r"
    "} def\r";
// 184 bytes
constexpr std::string_view kProcedure2 =
    "/BUZ0sh{\r"
    "/y exch def\r"
    "/x exch def\r"
    "/ch exch def\r"
    "x y moveto\r"
    "ch show\r"
    "} def\r"
    "/BUZ0bsh{\r"
    "/yb exch def\r"
    "/xb exch def\r"
    "/ya exch def\r"
    "/xa exch def\r"
    "/ch exch def\r"
    "ch xa ya BUZ0sh\r"
    "ch xb yb BUZ0sh\r"
    "} def\r";
// 129 bytes
constexpr std::string_view kProcedure3 =
    "/BUZ0traptext{\r"
    "/w exch def\r"
    "/y exch def\r"
    "/x exch def\r"
    "/ch exch def\r"
    "newpath\r"
    "x y moveto\r"
    "w setlinewidth\r"
    "ch false charpath stroke\r"
    "} def\r";
// 144 bytes
constexpr std::string_view kProcedure4 =
    "/BUZ0line{\r"
    "/y2 exch def\r"
    "/x2 exch def\r"
    "/y1 exch def\r"
    "/x1 exch def\r"
    "newpath\r"
    "x1 y1 moveto\r"
    "x2 y1 lineto\r"
    "x2 y2 lineto\r"
    "x1 y2 lineto\r"
    "closepath\r"
    "fill\r"
    "} def\r";
// 1289 bytes
constexpr std::string_view kProcedure5Head = "/BUZ0sqr{\r";
// Two clip paths in turn narrow the area to the root's outline. The strokes then follow edges of
// that outline at twice their thickness, and the clip cuts away the outer half. The closing
// grestore belongs to the gsave in the shared arguments; without it the clip and the scale would
// stay in force for the rest of the picture.
constexpr std::string_view kProcedure5Tail =
    "newpath\r"
    "0 setlinewidth\r"
    "r2 rate4 mul thick3 exch moveto\r"
    "rate5 r2 mul rate1 exch rlineto\r"
    "rate3 thick3 add 0 lineto\r"
    "r2 thick sub rate2 thick3 add exch lineto\r"
    "r2 thick sub r1 exch lineto\r"
    "r1 r2 lineto\r"
    "rate3 r2 lineto\r"
    "rate3 rate1 div /ratio1 exch def\r"
    "rate5 r2 mul ratio1 mul /vlen exch def\r"
    "r2 rate4 mul vlen add rate3 exch lineto\r"
    "r2 rate4 mul 0 exch lineto\r"
    "closepath\r"
    "clip\r"
    "newpath\r"
    "0 setlinewidth\r"
    "thick3 0 moveto\r"
    "r2 rate4 mul thick3 exch lineto\r"
    "r2 rate4 mul thick3 add 0 exch lineto\r"
    "0 r2 lineto\r"
    "r1 r2 lineto\r"
    "r1 0 lineto\r"
    "closepath\r"
    "clip\r"
    "newpath\r"
    "thick2 2 mul setlinewidth\r"
    "r2 rate4 mul thick3 exch moveto\r"
    "rate5 r2 mul rate1 exch rlineto\r"
    "rate3 thick3 add 0 lineto\r"
    "stroke\r"
    "newpath\r"
    "thick 2 mul setlinewidth\r"
    "rate3 thick3 add 0 moveto\r"
    "rate2 thick3 add r2 thick sub lineto\r"
    "r1 r2 thick sub lineto\r"
    "stroke\r"
    "grestore\r"
    "} def\r";
// The head opens the procedure body and the tail closes it, so the order of the parts matters.
// Callers push thirteen operands, from pboxwidth first to ptailendthick last. Sizes are divided by
// pfull to fit the scaled frame: a width of 30 with pfull = 12 gives r1 = 2.5.
constexpr std::string_view kProcedure5 = kJoined<kProcedure5Head, kRootArguments, kProcedure5Tail>;
// 825 bytes
constexpr std::string_view kProcedure6Head = "/BUZ0rsqr{\r";
// Measures the tail from the right edge r1, so the bar starts at the left and the sign stands on
// the right. It is one stroke of a single width without clipping, and its grestore again ends the
// gsave of the shared arguments.
constexpr std::string_view kProcedure6Tail =
    "rate2 thick3 add /w1 exch def\r"
    "rate3 thick3 add /w2 exch def\r"
    "r2 rate4 mul /w3 exch def\r"
    "r2 rate5 mul /w4 exch def\r"
    "newpath\r"
    "thick setlinewidth\r"
    "0 r2 thick sub moveto\r"
    "r1 w1 sub r2 thick sub lineto\r"
    "r1 w2 sub 0 lineto\r"
    "r1 rate1 sub thick3 sub w3 w4 add thick3 sub thick2 add lineto\r"
    "r2 rate4 mul r1 thick3 sub exch lineto\r"
    "stroke\r"
    "grestore\r"
    "} def\r";
constexpr std::string_view kProcedure6 = kJoined<kProcedure6Head, kRootArguments, kProcedure6Tail>;
// 179 bytes
constexpr std::string_view kProcedure7 =
    "/BUZ0angle{\r"
    "/p7 exch def\r"
    "/p6 exch def\r"
    "/p5 exch def\r"
    "/p4 exch def\r"
    "/p3 exch def\r"
    "/p2 exch def\r"
    "/p1 exch def\r"
    "newpath\r"
    "p7 setlinewidth\r"
    "p1 p2 moveto\r"
    "p3 p4 lineto\r"
    "p5 p6 lineto\r"
    "stroke\r"
    "} def\r";
// 220 bytes
constexpr std::string_view kProcedure8 =
    "/BUZ0bracket{\r"
    "/p9 exch def\r"
    "/p8 exch def\r"
    "/p7 exch def\r"
    "/p6 exch def\r"
    "/p5 exch def\r"
    "/p4 exch def\r"
    "/p3 exch def\r"
    "/p2 exch def\r"
    "/p1 exch def\r"
    "newpath\r"
    "p9 setlinewidth\r"
    "p1 p2 moveto\r"
    "p3 p4 lineto\r"
    "p5 p6 lineto\r"
    "p7 p8 lineto\r"
    "stroke\r"
    "} def\r";
// 286 bytes
constexpr std::string_view kProcedure9Head =
    "/ellipsedict 8 dict def\r"
    "ellipsedict /mtrx matrix put\r"
    "/BUZ0ellipse2 {\r"
    "ellipsedict begin\r";
// The matrix is put back after the arc is added but before anything is stroked, so the pen keeps
// an even width although the ellipse was drawn as a scaled unit circle. The end closes the
// dictionary the head opened. That dictionary was made for eight entries, and mtrx, the six
// arguments and savematrix fill it.
constexpr std::string_view kProcedure9Tail =
    "/savematrix mtrx currentmatrix def\r"
    "xc yc translate xr yr scale\r"
    "0 0 1 stang ndang arc\r"
    "savematrix setmatrix end\r"
    "} def";
// Its text ends without a line end. That does no harm, as at least one procedure that needs it
// follows in the output, and the next text begins with a slash, which starts a new token.
constexpr std::string_view kProcedure9 = kJoined<kProcedure9Head, kArcArguments, kProcedure9Tail>;
// 201 bytes
constexpr std::string_view kProcedure10Head = "/BUZ0oval {\r";
// The line width is popped after the six arc values, so callers push it first: lwidth xc yc xr yr
// stang ndang. The closepath joins the ends of a partial arc by a straight line.
constexpr std::string_view kProcedure10Tail =
    "/lwidth exch def\r"
    "newpath\r"
    "xc yc xr yr stang ndang BUZ0ellipse2\r"
    "closepath\r"
    "lwidth setlinewidth stroke\r"
    "} def\r";
constexpr std::string_view kProcedure10 = kJoined<kProcedure10Head, kArcArguments, kProcedure10Tail>;
// 492 bytes
constexpr std::string_view kProcedure11Head = "/BUZ0rrect {\r";
// Popped after the frame and radii, so the width comes first in a call: lwidth xt yt w h rw rh.
constexpr std::string_view kProcedure11Middle =
    "/lwidth exch def\r"
    "newpath\r";
constexpr std::string_view kProcedure11Tail =
    "closepath\r"
    "lwidth setlinewidth stroke\r"
    "} def\r";
// The outline adds each corner to the current path, and arc itself draws the line to where the
// corner begins. With xt = yt = 0, w = 100, rw = 10 and rh = 5 the top side runs from 10 to 90 and
// the next corner is centred on 90, 5.
constexpr std::string_view kProcedure11 =
    kJoined<kProcedure11Head, kRoundRectArguments, kProcedure11Middle, kRoundRectPath, kProcedure11Tail>;
// 446 bytes
constexpr std::string_view kProcedure12Head = "/BUZ0rRrect {\r";
constexpr std::string_view kProcedure12Middle =
    "/lwidth exch def\r"
    "newpath\r";
constexpr std::string_view kProcedure12Tail =
    "closepath\r"
    "lwidth setlinewidth stroke\r"
    "} def\r";
// Takes the same operands as BUZ0rrect, but its arcs are centred on the corners of the frame
// themselves, so they curve into the shape.
constexpr std::string_view kProcedure12 =
    kJoined<kProcedure12Head, kRoundRectArguments, kProcedure12Middle, kInsetRoundRectPath, kProcedure12Tail>;
// 140 bytes
constexpr std::string_view kProcedure13 =
    "/BUZ0slash{\r"
    "/p5 exch def\r"
    "/p4 exch def\r"
    "/p3 exch def\r"
    "/p2 exch def\r"
    "/p1 exch def\r"
    "newpath\r"
    "p5 setlinewidth\r"
    "p1 p2 moveto\r"
    "p3 p4 lineto\r"
    "stroke\r"
    "} def\r";
// 109 bytes
constexpr std::string_view kProcedure14 =
    "/BUZ0gls {{glyphshow} forall} def\r"
    "/BUZ0gsh{\r"
    "/y exch def\r"
    "/x exch def\r"
    "/ch exch def\r"
    "x y moveto\r"
    "ch BUZ0gls\r"
    "} def\r";
// 977 bytes
constexpr std::string_view kProcedure15 =
    "/bdef {bind def} bind def\r"
    "/xdef {exch def} bdef\r"
    "/makereadonlyarray { % size => [array]\r"
    "/packedarray where {pop packedarray}{array astore readonly} ifelse} bdef\r"
    "/L1? {/languagelevel where {pop languagelevel 2 lt}{true} ifelse} bdef\r"
    "/findcmykcustomcolor where {pop} {\r"
    "/findcmykcustomcolor {5 makereadonlyarray} bdef } ifelse\r"
    "/setcustomcolor where {pop} {\r"
    "L1? {/setcustomcolor { exch aload pop pop\r"
    "4 { 4 index mul 4 1 roll } repeat\r"
    "5 -1 roll pop\r"
    "setcmykcolor } bdef }{\r"
    "/setcustomcolor { exch\r"
    "[ exch /Separation exch dup 4 get exch /DeviceCMYK exch\r"
    " 0 4 getinterval\r"
    " [ exch /dup load exch cvx {mul exch dup}\r"
    "  /forall load /pop load dup] cvx\r"
    "] setcolorspace setcolor } bdef } ifelse } ifelse\r"
    "/ik 0 def /iy 0 def /im 0 def /ic 0 def\r"
    "/imagetint { % converts cmyk to grayscale equiv\r"
    "ic .3 mul im .59 mul iy .11 mul\r"
    "ik add add add dup 1 gt {pop 1} if } bdef\r"
    "/setcmykcolor where { pop } {\r"
    "/setcmykcolor { /ik xdef /iy xdef /im xdef /ic xdef\r"
    "imagetint 1 exch sub setgray } bdef } ifelse\r";
// 181 bytes
constexpr std::string_view kProcedure16Head = "/BUZ0ovalfill {\r";
// Takes no line width, so a call has six operands. It leaves the current width at 0, and strokes
// that come later must set their own.
constexpr std::string_view kProcedure16Tail =
    "newpath\r"
    "xc yc xr yr stang ndang BUZ0ellipse2\r"
    "closepath 0 setlinewidth fill\r"
    "} def\r";
constexpr std::string_view kProcedure16 = kJoined<kProcedure16Head, kArcArguments, kProcedure16Tail>;
// 472 bytes
constexpr std::string_view kProcedure17Head = "/BUZ0rrectfill {\r";
constexpr std::string_view kProcedure17Middle = "newpath\r";
constexpr std::string_view kProcedure17Tail =
    "closepath 0 setlinewidth fill\r"
    "} def\r";
// Uses the same outline piece as BUZ0rrect, so a change to the path alters the filled and the
// stroked shape together.
constexpr std::string_view kProcedure17 =
    kJoined<kProcedure17Head, kRoundRectArguments, kProcedure17Middle, kRoundRectPath, kProcedure17Tail>;
// 426 bytes
constexpr std::string_view kProcedure18Head = "/BUZ0rRrectfill {\r";
constexpr std::string_view kProcedure18Middle = "newpath\r";
constexpr std::string_view kProcedure18Tail =
    "closepath 0 setlinewidth fill\r"
    "} def\r";
// Shares its outline with BUZ0rRrect in the same way; only the painting at the end and the missing
// width operand differ.
constexpr std::string_view kProcedure18 =
    kJoined<kProcedure18Head, kRoundRectArguments, kProcedure18Middle, kInsetRoundRectPath, kProcedure18Tail>;

}  // namespace

// Appends to whatever the output already holds, and adds nothing if no flag is set. The rows of
// the table fix the order of the texts, which is not that of their numbers. A new procedure needs
// both a flag and a row here.
void epsf_save_dict(std::string& out, const EpsProcedures& used) {
  struct Entry {
    bool used;
    std::string_view text;
  };
  // These six procedures, or the calls made under their flags, rely on BUZ0ellipse2. Leaving one
  // out would make the interpreter stop at an undefined name when that shape is the only one used.
  const bool anyEllipse = used.oval || used.rrect || used.rRrect || used.ovalfill || used.rrectfill || used.rRrectfill;
  // clang-format off
  const Entry order[] = {
      {used.spot, kProcedure15},      {used.fs, kProcedure0},          {used.ellipse, kProcedure1},
      {used.sh, kProcedure2},         {used.gsh, kProcedure14},        {used.traptext, kProcedure3},
      {used.line, kProcedure4},       {used.sqr, kProcedure5},         {used.angle, kProcedure7},
      {used.bracket, kProcedure8},    {anyEllipse, kProcedure9},       {used.oval, kProcedure10},
      {used.rrect, kProcedure11},     {used.rRrect, kProcedure12},     {used.slash, kProcedure13},
      {used.rsqr, kProcedure6},       {used.ovalfill, kProcedure16},   {used.rrectfill, kProcedure17},
      {used.rRrectfill, kProcedure18},
  };
  // clang-format on
  for (const Entry& entry : order) {
    if (entry.used) out += entry.text;
  }
}

}  // namespace eps
