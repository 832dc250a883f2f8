// Fences and horizontal brackets: drawn as lines when the equation asks for
// line-drawn brackets, as one ready-made glyph size when layout chose one,
// and otherwise assembled from font pieces. Angle brackets are polygons.
#include "app/view/CEqView.h"
#include "app/view/ShapeFrame.h"
#include "model/EquationSymbolRow.h"
#include "platform/fonts/TextPort.h"

#include <optional>
#include <vector>

using namespace view;

namespace {

// Turns a fence node into drawing calls through one table keyed by kind number. A public method
// passes its number to DrawFence, which finds the table row, measures the node's box and tries the
// forms in a fixed order: a stroked path, a single glyph, then a build-up of glyph pieces. The
// angle pair has no table row and goes through DrawAngle instead. Both routes check the node's
// kind and the view's equation before drawing, and both hold a GuardedDrawing object until they
// return.
enum class Assembly { kVertical2, kVertical3, kHorizontal2, kHorizontal3 };
// clang-format off
enum class LinePath { kNone, kLBracket, kRBracket, kLFloor, kRFloor, kLCeil, kRCeil, kOverBracket, kUnderBracket,
                      kLBBracket, kRBBracket };
// clang-format on

struct FenceKind {
  // Lookup key for FenceOf. Kinds 9 and 10 have no row because DrawAngle handles them.
  std::int32_t kind;
  const char* variantRow;
  Assembly assembly;
  // A kind with no hook at one end repeats the extender there: kind 11 names it for the top piece
  // as well, so the upright runs plain to the top edge. Two-part rows give three names, which
  // leaves the fourth pointer null.
  const char* pieces[4];  // ends, middle (three-piece forms) and extender, in the call's order
  // With kNone the kind has no stroked form, and the ruled-brackets switch does not affect it.
  LinePath line;
  bool horizontal;
};

// clang-format off
const FenceKind kFenceKinds[] = {
    {3, "\\lparen", Assembly::kVertical2, {"\\parenlefttp", "\\parenleftex", "\\parenleftbt"}, LinePath::kNone, false},
    {4, "\\rparen", Assembly::kVertical2, {"\\parenrighttp", "\\parenrightex", "\\parenrightbt"}, LinePath::kNone, false},
    {5, "\\lbracket", Assembly::kVertical2, {"\\bracketlefttp", "\\bracketleftex", "\\bracketleftbt"}, LinePath::kLBracket, false},
    {6, "\\rbracket", Assembly::kVertical2, {"\\bracketrighttp", "\\bracketrightex", "\\bracketrightbt"}, LinePath::kRBracket, false},
    {7, "\\lbrace", Assembly::kVertical3, {"\\bracelefttp", "\\braceleftmid", "\\braceleftbt", "\\braceleftex"}, LinePath::kNone, false},
    {8, "\\rbrace", Assembly::kVertical3, {"\\bracerighttp", "\\bracerightmid", "\\bracerightbt", "\\bracerightex"}, LinePath::kNone, false},
    {11, "\\lfloor", Assembly::kVertical2, {"\\bracketleftex", "\\bracketleftex", "\\bracketleftbt"}, LinePath::kLFloor, false},
    {12, "\\rfloor", Assembly::kVertical2, {"\\bracketrightex", "\\bracketrightex", "\\bracketrightbt"}, LinePath::kRFloor, false},
    {13, "\\lceil", Assembly::kVertical2, {"\\bracketlefttp", "\\bracketleftex", "\\bracketleftex"}, LinePath::kLCeil, false},
    {14, "\\rceil", Assembly::kVertical2, {"\\bracketrighttp", "\\bracketrightex", "\\bracketrightex"}, LinePath::kRCeil, false},
    {15, "\\overbrace", Assembly::kHorizontal3, {"\\overbracetp", "\\overbracemid", "\\overbracebt", "\\overbraceex"}, LinePath::kNone, true},
    {16, "\\underbrace", Assembly::kHorizontal3, {"\\underbracetp", "\\underbracemid", "\\underbracebt", "\\underbraceex"}, LinePath::kNone, true},
    {17, "\\overbracket", Assembly::kHorizontal2, {"\\overbrackettp", "\\overbracketex", "\\overbracketbt"}, LinePath::kOverBracket, true},
    {18, "\\underbracket", Assembly::kHorizontal2, {"\\underbrackettp", "\\underbracketex", "\\underbracketbt"}, LinePath::kUnderBracket, true},
    {19, "\\overparen", Assembly::kHorizontal2, {"\\overparentp", "\\overparenex", "\\overparenbt"}, LinePath::kNone, true},
    {20, "\\underparen", Assembly::kHorizontal2, {"\\underparentp", "\\underparenex", "\\underparenbt"}, LinePath::kNone, true},
    {33, "\\lbbracket", Assembly::kVertical2, {"\\bbracketlefttp", "\\bbracketleftex", "\\bbracketleftbt"}, LinePath::kLBBracket, false},
    {34, "\\rbbracket", Assembly::kVertical2, {"\\bbracketrighttp", "\\bbracketrightex", "\\bbracketrightbt"}, LinePath::kRBBracket, false},
};
// clang-format on

const FenceKind* FenceOf(std::int32_t kind) {
  // An unlisted kind gives null, and DrawFence then returns without drawing. The first match wins,
  // so kind numbers must stay unique in the table.
  for (const FenceKind& f : kFenceKinds)
    if (f.kind == kind) return &f;
  return nullptr;
}

struct P {
  long x, y;
};

// Right and bottom coordinates are pulled in by t because the pen extends right and down from its
// point; without that the stroke would leave the box. With L=0, T=0, R=10, B=40 and t=2, a left
// bracket runs (8,0), (0,0), (0,38), (8,38).
std::vector<P> LinePoints(LinePath path, const ShapeBox& b) {
  const long L = b.L, T = b.T, R = b.R, B = b.B, t = b.t;
  switch (path) {
    case LinePath::kLBracket:
    case LinePath::kLBBracket: return {{R - t, T}, {L, T}, {L, B - t}, {R - t, B - t}};
    case LinePath::kRBracket:
    case LinePath::kRBBracket: return {{L, T}, {R - t, T}, {R - t, B - t}, {L, B - t}};
    case LinePath::kLFloor: return {{L, T}, {L, B - t}, {R - t, B - t}};
    case LinePath::kRFloor: return {{R - t, T}, {R - t, B - t}, {L, B - t}};
    case LinePath::kLCeil: return {{R - t, T}, {L, T}, {L, B - t}};
    case LinePath::kRCeil: return {{L, T}, {R - t, T}, {R - t, B - t}};
    case LinePath::kOverBracket: return {{L, B - t}, {L, T}, {R - t, T}, {R - t, B - t}};
    case LinePath::kUnderBracket: return {{L, T}, {L, B - t}, {R - t, B - t}, {R - t, T}};
    // Leads to an empty list. DrawLinePath reads the first point unchecked, so it must not be
    // called with kNone; DrawFence tests for that.
    case LinePath::kNone: break;
  }
  return {};
}

void DrawLinePath(LinePath path, const ShapeBox& b) {
  if (b.t == 0) return;  // a rule of no thickness draws nothing
  PenSize(b.t, b.t);
  std::vector<P> pts = LinePoints(path, b);
  MoveTo(pts[0].x, pts[0].y);
  for (std::size_t i = 1; i < pts.size(); ++i) LineTo(pts[i].x, pts[i].y);
  if (path == LinePath::kLBBracket || path == LinePath::kRBBracket) {
    // The inner stroke of a double bracket, 2t inside (1 when t is 0), kept inside the rectangle.
    const unsigned long D = b.t * 2 != 0 ? static_cast<unsigned long>(b.t * 2) : 1ul;
    const unsigned long width = static_cast<unsigned long>(std::labs(b.R - b.L));
    // The comparison comes first because the subtraction is unsigned and would wrap to a huge
    // number for a box narrower than the pen. With t=2 and width 10, room is min(4, 8) = 4; with
    // width 5 it is min(4, 3) = 3, which puts the stroke flush with the opposite edge.
    const long room = static_cast<long>(width < static_cast<unsigned long>(b.t) ? D : std::min(D, width - b.t));
    // The two sides mirror each other: the right bracket also subtracts the pen width, since X is
    // the left edge of the stroke. For R=10, t=2 and room 4, X is 4.
    const long X = path == LinePath::kLBBracket ? b.L + room : b.R - b.t - room;
    MoveTo(X, b.T);
    LineTo(X, b.B - b.t);
  }
}

}  // namespace

// One ready-made glyph size, stretched to the node's rectangle.
bool view::DrawVariantGlyph(CEqView* view, CEq* node, const char* rowName, bool keepBoldOnly) {
  // The equation is dereferenced unchecked, so a caller must have tested m_Eqn first, as DrawFence
  // does.
  CEqn& e = *view->m_Eqn;
  // "\xint" takes the equation's integral design.
  const std::optional<EQ_SYMBOL> row = EquationSymbolRow(e, RowNamed(rowName));
  if (!row) return false;
  // The row names a base slot and the node's size selects the font within its group. A result
  // outside the table ends the call before the node is changed or anything is drawn.
  const int slot = row->m_FontSlot + SizeGroupOffset(node->m_Size);
  if (slot < 0 || slot >= kFontSlotCount) return false;
  HFontInfo font;
  font.m_FontName = HString(e.m_EqFontTbl[slot]);
  // This changes the node itself and is not undone here, so the flag stays cleared after drawing.
  node->m_Flags &= ~EQF_FULLNAME;
  short face = e.eq_get_font_face(node);
  // Masks the face down to bits 0 and 7, so 0x83 becomes 0x81 and other style bits do not reach
  // the fence glyph.
  if (keepBoldOnly) face &= 0x81;
  const short size = static_cast<short>(e.eq_get_font_view_size(node));
  // Ready-made sizes sit at consecutive codes from the row's base glyph: base 100 with variant
  // index 2 draws code 102. The sum is cut to eight bits, so base plus index has to stay within
  // 255.
  const std::uint8_t glyph = static_cast<std::uint8_t>(row->m_Glyph + node->GetVariableInfo()->m_VariantIdx);
  view->eq_draw_std_char(node->m_Frame, font.get_font_num(), face, size, static_cast<char>(glyph));
  return true;
}

namespace {

void DrawFence(CEqView* view, CEq* node, std::int32_t kind) {
  const FenceKind* fence = FenceOf(kind);
  if (!IsShape(node, kind) || !fence || !view->m_Eqn) return;
  CEqn& e = *view->m_Eqn;
  // A named local, so it lasts through whichever return below is taken.
  GuardedDrawing guard(view, static_cast<unsigned>(node->m_Color));
  BoldMarker(e, node);
  // In srcOr mode a glyph adds its own pixels without clearing those beneath, so overlapping
  // pieces do not wipe each other out.
  if (fence->horizontal) Port().TextMode(vorne::srcOr);
  const ShapeBox b = BoxOf(node);
  // The switch must equal exactly 1; other values fall through to the glyph forms. Being tested
  // first, it also overrides a single glyph chosen by layout.
  if (fence->line != LinePath::kNone && e.eq_spacing(SpacingEntry::kRuledBracketsSwitch).m_Value == 1.0f) {
    DrawLinePath(fence->line, b);
    return;
  }
  if (node->GetVariableInfo()->m_SingleGlyph) {
    // The result is not looked at: if the row or font slot is not found the fence stays blank,
    // with no fallback to assembly.
    DrawVariantGlyph(view, node, fence->variantRow, true);
    return;
  }
  int rows[4];
  // A null name becomes -1. That happens for the fourth entry of two-part rows, and the two-part
  // calls below do not pass that entry on.
  for (int i = 0; i < 4; ++i) rows[i] = fence->pieces[i] ? static_cast<int>(RowNamed(fence->pieces[i])) : -1;
  // clang-format off
  switch (fence->assembly) {
    // Piece order differs by form: the two-part calls take end, extender, end, while the
    // three-part calls take end, middle, end, extender. Table rows must follow the order of their
    // own assembly.
    case Assembly::kVertical2: view->eq_draw_vertical_overlap2(node, rows[0], rows[1], rows[2]); break;
    case Assembly::kVertical3: view->eq_draw_vertical_overlap3(node, rows[0], rows[1], rows[2], rows[3]); break;
    case Assembly::kHorizontal2: view->eq_draw_horizental_overlap2(node, rows[0], rows[1], rows[2]); break;
    case Assembly::kHorizontal3: view->eq_draw_horizental_overlap3(node, rows[0], rows[1], rows[2], rows[3]); break;
  }
  // clang-format on
}

void DrawAngle(CEqView* view, CEq* node, bool left) {
  if (!IsShape(node, left ? 9 : 10) || !view->m_Eqn) return;
  GuardedDrawing guard(view, static_cast<unsigned>(node->m_Color));
  BoldMarker(*view->m_Eqn, node);
  const ShapeBox b = BoxOf(node);
  // The stroke is at least 1 wide, so an angle with zero thickness still shows, unlike a ruled
  // bracket. M is the integer midpoint where the two arms meet.
  const long d = AtLeastOne(b.t), M = (b.T + b.B) / 2;
  vorne::Canvas& port = Port();
  // Moves and lines made while the polygon is open are recorded as its outline, not stroked.
  vorne::PolyHandle poly = port.OpenPoly();
  if (left) {
    // Goes down the inner edge of the arms and back up the outer one, ending on the starting
    // point. With L=0, R=10, T=0, B=20 and t=2 the points are (8,0), (10,0), (2,10), (10,20),
    // (8,20), (0,10), (8,0).
    MoveTo(b.R - d, b.T);
    LineTo(b.R, b.T);
    LineTo(b.L + d, M);
    LineTo(b.R, b.B);
    LineTo(b.R - d, b.B);
    LineTo(b.L, M);
    LineTo(b.R - d, b.T);
  } else {
    MoveTo(b.L, b.T);
    LineTo(b.L + d, b.T);
    LineTo(b.R, M);
    LineTo(b.L + d, b.B);
    LineTo(b.L, b.B);
    LineTo(b.R - d, M);
    LineTo(b.L, b.T);
  }
  port.ClosePoly();
  // Painting needs the closed polygon, and the handle may be released only afterwards.
  port.PaintPoly(poly);
  vorne::KillPoly(poly);
}

}  // namespace

// clang-format off
int CEqView::eq_draw_variable_lparen(CEq* node) { DrawFence(this, node, 3);  return 1; }
// The number must agree with both the table row and the node's own kind, or DrawFence draws
// nothing. The wrappers return 1 in either case, so the result does not tell whether anything was
// drawn.
int CEqView::eq_draw_variable_rparen(CEq* node) { DrawFence(this, node, 4);  return 1; }
int CEqView::eq_draw_variable_lbracket(CEq* node) { DrawFence(this, node, 5);  return 1; }
int CEqView::eq_draw_variable_rbracket(CEq* node) { DrawFence(this, node, 6);  return 1; }
int CEqView::eq_draw_variable_lbrace(CEq* node) { DrawFence(this, node, 7);  return 1; }
int CEqView::eq_draw_variable_rbrace(CEq* node) { DrawFence(this, node, 8);  return 1; }
int CEqView::eq_draw_variable_langle(CEq* node) { DrawAngle(this, node, true);  return 1; }
int CEqView::eq_draw_variable_rangle(CEq* node) { DrawAngle(this, node, false);  return 1; }
int CEqView::eq_draw_variable_lfloor(CEq* node) { DrawFence(this, node, 11);  return 1; }
int CEqView::eq_draw_variable_rfloor(CEq* node) { DrawFence(this, node, 12);  return 1; }
int CEqView::eq_draw_variable_lceil(CEq* node) { DrawFence(this, node, 13);  return 1; }
int CEqView::eq_draw_variable_rceil(CEq* node) { DrawFence(this, node, 14);  return 1; }
int CEqView::eq_draw_variable_overbrace(CEq* node) { DrawFence(this, node, 15);  return 1; }
int CEqView::eq_draw_variable_underbrace(CEq* node) { DrawFence(this, node, 16);  return 1; }
int CEqView::eq_draw_variable_overbracket(CEq* node) { DrawFence(this, node, 17);  return 1; }
int CEqView::eq_draw_variable_underbracket(CEq* node) { DrawFence(this, node, 18);  return 1; }
int CEqView::eq_draw_variable_overparen(CEq* node) { DrawFence(this, node, 19);  return 1; }
int CEqView::eq_draw_variable_underparen(CEq* node) { DrawFence(this, node, 20);  return 1; }
int CEqView::eq_draw_variable_lbbracket(CEq* node) { DrawFence(this, node, 33);  return 1; }
int CEqView::eq_draw_variable_rbbracket(CEq* node) { DrawFence(this, node, 34);  return 1; }
// clang-format on
