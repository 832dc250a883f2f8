// One node to the drawing operation of its kind, and the marks a drawing
// leaves on the node for the next incremental pass.
#include "app/view/CEqView.h"

namespace {

// Each entry forwards to the view's operation for that kind.
using ShapeOp = void (*)(CEqView*, CEq*);

// The stretchy-shape table in shape-kind order; several kinds share one operation.
const ShapeOp kShapeTable[] = {
    [](CEqView* v, CEq* n) { v->eq_draw_variable_sqrt(n); },                      // 0
    [](CEqView* v, CEq* n) { v->eq_draw_variable_integral(n); },                  // 1
    [](CEqView* v, CEq* n) { v->eq_draw_variable_ointegral(n); },                 // 2
    [](CEqView* v, CEq* n) { v->eq_draw_variable_lparen(n); },                    // 3
    [](CEqView* v, CEq* n) { v->eq_draw_variable_rparen(n); },                    // 4
    [](CEqView* v, CEq* n) { v->eq_draw_variable_lbracket(n); },                  // 5
    [](CEqView* v, CEq* n) { v->eq_draw_variable_rbracket(n); },                  // 6
    [](CEqView* v, CEq* n) { v->eq_draw_variable_lbrace(n); },                    // 7
    [](CEqView* v, CEq* n) { v->eq_draw_variable_rbrace(n); },                    // 8
    [](CEqView* v, CEq* n) { v->eq_draw_variable_langle(n); },                    // 9
    [](CEqView* v, CEq* n) { v->eq_draw_variable_rangle(n); },                    // 10
    [](CEqView* v, CEq* n) { v->eq_draw_variable_lfloor(n); },                    // 11
    [](CEqView* v, CEq* n) { v->eq_draw_variable_rfloor(n); },                    // 12
    [](CEqView* v, CEq* n) { v->eq_draw_variable_lceil(n); },                     // 13
    [](CEqView* v, CEq* n) { v->eq_draw_variable_rceil(n); },                     // 14
    [](CEqView* v, CEq* n) { v->eq_draw_variable_overbrace(n); },                 // 15
    [](CEqView* v, CEq* n) { v->eq_draw_variable_underbrace(n); },                // 16
    [](CEqView* v, CEq* n) { v->eq_draw_variable_overbracket(n); },               // 17
    [](CEqView* v, CEq* n) { v->eq_draw_variable_underbracket(n); },              // 18
    [](CEqView* v, CEq* n) { v->eq_draw_variable_overparen(n); },                 // 19
    [](CEqView* v, CEq* n) { v->eq_draw_variable_underparen(n); },                // 20
    [](CEqView* v, CEq* n) { v->eq_draw_variable_slash(n); },                     // 21
    [](CEqView* v, CEq* n) { v->eq_draw_variable_line(n); },                      // 22 vertical line
    [](CEqView* v, CEq* n) { v->eq_draw_variable_line(n); },                      // 23 horizontal line
    [](CEqView* v, CEq* n) { v->eq_draw_variable_vertical_double_line(n); },      // 24
    [](CEqView* v, CEq* n) { v->eq_draw_variable_horizontal_double_line(n); },    // 25
    [](CEqView* v, CEq* n) { v->eq_draw_variable_uparrow(n); },                   // 26
    [](CEqView* v, CEq* n) { v->eq_draw_variable_downarrow(n); },                 // 27
    [](CEqView* v, CEq* n) { v->eq_draw_variable_updownarrow(n); },               // 28
    [](CEqView* v, CEq* n) { v->eq_draw_variable_leftarrow(n); },                 // 29
    [](CEqView* v, CEq* n) { v->eq_draw_variable_rightarrow(n); },                // 30
    [](CEqView* v, CEq* n) { v->eq_draw_variable_leftrightarrow(n); },            // 31
    [](CEqView* v, CEq* n) { v->eq_draw_variable_division(n); },                  // 32
    [](CEqView* v, CEq* n) { v->eq_draw_variable_lbbracket(n); },                 // 33
    [](CEqView* v, CEq* n) { v->eq_draw_variable_rbbracket(n); },                 // 34
    [](CEqView* v, CEq* n) { v->eq_draw_variable_rdivision(n); },                 // 35
    [](CEqView* v, CEq* n) { v->eq_draw_variable_backslash(n); },                 // 36
    [](CEqView* v, CEq* n) { v->eq_draw_variable_cross(n); },                     // 37
    [](CEqView* v, CEq* n) { v->eq_draw_variable_frame(n); },                     // 38 framed box
    [](CEqView* v, CEq* n) { v->eq_draw_variable_lopenbracket(n); },              // 39
    [](CEqView* v, CEq* n) { v->eq_draw_variable_ropenbracket(n); },              // 40
    [](CEqView* v, CEq* n) { v->eq_draw_variable_overtilde(n); },                 // 41
    [](CEqView* v, CEq* n) { v->eq_draw_variable_overhat(n); },                   // 42
    [](CEqView* v, CEq* n) { v->eq_draw_variable_oint_arrowR(n); },               // 43
    [](CEqView* v, CEq* n) { v->eq_draw_variable_oint_arrowL(n); },               // 44
    [](CEqView* v, CEq* n) { v->eq_draw_variable_sright_lleft_arrows(n); },       // 45
    [](CEqView* v, CEq* n) { v->eq_draw_variable_lright_sleft_arrows(n); },       // 46
    [](CEqView* v, CEq* n) { v->eq_draw_variable_lright_lleft_arrows(n); },       // 47
    [](CEqView* v, CEq* n) { v->eq_draw_variable_sright_lleft_harpoons(n); },     // 48
    [](CEqView* v, CEq* n) { v->eq_draw_variable_lright_sleft_harpoons(n); },     // 49
    [](CEqView* v, CEq* n) { v->eq_draw_variable_lright_lleft_harpoons(n); },     // 50
    [](CEqView* v, CEq* n) { v->eq_draw_variable_left_harpoon_up(n); },           // 51
    [](CEqView* v, CEq* n) { v->eq_draw_variable_left_harpoon_down(n); },         // 52
    [](CEqView* v, CEq* n) { v->eq_draw_variable_right_harpoon_up(n); },          // 53
    [](CEqView* v, CEq* n) { v->eq_draw_variable_right_harpoon_down(n); },        // 54
    [](CEqView* v, CEq* n) { v->eq_draw_variable_angle_division(n); },            // 55
    [](CEqView* v, CEq* n) { v->eq_draw_variable_angle_division(n); },            // 56
    [](CEqView* v, CEq* n) { v->eq_draw_variable_vertical_triple_line(n); },      // 57
    [](CEqView* v, CEq* n) { v->eq_draw_variable_horizontal_triple_line(n); },    // 58
    [](CEqView* v, CEq* n) { v->eq_draw_variable_line(n); },                      // 59 transparent line
    [](CEqView* v, CEq* n) { v->eq_draw_variable_horizontal_double_line(n); },    // 60
    [](CEqView* v, CEq* n) { v->eq_draw_variable_horizontal_double_line(n); },    // 61
    [](CEqView* v, CEq* n) { v->eq_draw_variable_rsqrt(n); },                     // 62
    [](CEqView* v, CEq* n) { v->eq_draw_variable_ulcorner(n); },                  // 63
    [](CEqView* v, CEq* n) { v->eq_draw_variable_urcorner(n); },                  // 64
    [](CEqView* v, CEq* n) { v->eq_draw_variable_llcorner(n); },                  // 65
    [](CEqView* v, CEq* n) { v->eq_draw_variable_lrcorner(n); },                  // 66
    [](CEqView* v, CEq* n) { v->eq_draw_variable_ullcorner(n); },                 // 67
    [](CEqView* v, CEq* n) { v->eq_draw_variable_ulrcorner(n); },                 // 68
    [](CEqView* v, CEq* n) { v->eq_draw_variable_underbbracket(n); },             // 69
    [](CEqView* v, CEq* n) { v->eq_draw_variable_overbbracket(n); },              // 70
    [](CEqView* v, CEq* n) { v->eq_draw_variable_underopenbracket(n); },          // 71
    [](CEqView* v, CEq* n) { v->eq_draw_variable_overopenbracket(n); },           // 72
    [](CEqView* v, CEq* n) { v->eq_draw_variable_underangle(n); },                // 73
    [](CEqView* v, CEq* n) { v->eq_draw_variable_overangle(n); },                 // 74
    [](CEqView* v, CEq* n) { v->eq_draw_variable_undertriangle(n); },             // 75
    [](CEqView* v, CEq* n) { v->eq_draw_variable_overtriangle(n); },              // 76
    [](CEqView* v, CEq* n) { v->eq_draw_variable_underarc(n); },                  // 77
    [](CEqView* v, CEq* n) { v->eq_draw_variable_overarc(n); },                   // 78
    [](CEqView* v, CEq* n) { v->eq_draw_variable_oval(n); },                      // 79
    [](CEqView* v, CEq* n) { v->eq_draw_variable_rect(n); },                      // 80
    [](CEqView* v, CEq* n) { v->eq_draw_variable_dotted_line(n); },               // 81
    [](CEqView* v, CEq* n) { v->eq_draw_variable_squaredotted_line(n); },         // 82
    [](CEqView* v, CEq* n) { v->eq_draw_variable_rup_arrow(n); },                 // 83
    [](CEqView* v, CEq* n) { v->eq_draw_variable_rdown_arrow(n); },               // 84
    [](CEqView* v, CEq* n) { v->eq_draw_variable_lup_arrow(n); },                 // 85
    [](CEqView* v, CEq* n) { v->eq_draw_variable_ldown_arrow(n); },               // 86
    [](CEqView* v, CEq* n) { v->eq_draw_variable_lrup_arrow(n); },                // 87
    [](CEqView* v, CEq* n) { v->eq_draw_variable_lrdown_arrow(n); },              // 88
    [](CEqView* v, CEq* n) { v->eq_draw_variable_under_bracketline(n); },         // 89
    [](CEqView* v, CEq* n) { v->eq_draw_variable_over_bracketline(n); },          // 90
    [](CEqView* v, CEq* n) { v->eq_draw_variable_center_bracketline(n); },        // 91
    [](CEqView* v, CEq* n) { v->eq_draw_variable_center_bracketline_center(n); }, // 92
    [](CEqView* v, CEq* n) { v->eq_draw_variable_waveline(n); },                  // 93
    [](CEqView* v, CEq* n) { v->eq_draw_variable_diamondline(n); },               // 94
    [](CEqView* v, CEq* n) { v->eq_draw_variable_unknown(n); },                   // 95
    [](CEqView* v, CEq* n) { v->eq_draw_variable_unknown(n); },                   // 96
    [](CEqView* v, CEq* n) { v->eq_draw_variable_unknown(n); },                   // 97
};
// Derived from the table, so the range check in eq_draw_variable_action follows when the table
// grows.
constexpr int kShapeKinds = static_cast<int>(sizeof(kShapeTable) / sizeof(kShapeTable[0]));
// Positions 0 to 97 are the shape kinds themselves, so a lost or extra entry would shift the later
// kinds onto wrong operations. This stops the build when the count changes. It does not notice two
// entries that have changed places, so the order has to be checked by hand against the numbers
// beside the entries.
static_assert(kShapeKinds == 98);

// Sub-kinds of a template node, compared with the parent's in eq_draw_set_flag. They are a
// separate numbering from the shape kinds above, where 31 and 32 index unrelated entries.
constexpr std::int32_t kIntSubBox = 31;
constexpr std::int32_t kIntSubSuperBox = 32;

}  // namespace

// Uses the node's sub-kind directly as the table position: 2 runs the ointegral entry, while 22,
// 23 and 59 all run the line operation, which gets the whole node and can still tell them apart.
// The node's type is not tested here; eq_draw_object calls this only for EQ_VARIABLE nodes, and
// another caller has to keep to the same rule.
void CEqView::eq_draw_variable_action(CEq* node) {
  if (!node) return;
  // A kind from outside the table (only a damaged document has one) draws the placeholder.
  if (node->m_SubType < 0 || node->m_SubType >= kShapeKinds) {
    // Catches values such as -1 and 98 before they can index the table. Kinds 95 to 97 reach the
    // same placeholder through their own entries.
    eq_draw_variable_unknown(node);
    return;
  }
  kShapeTable[node->m_SubType](this, node);
}

// Selects by m_Type first; characters and stretchy shapes are then split again by m_SubType. It
// does not itself mark the node as drawn or record its frame, which is the work of
// eq_draw_set_flag and eq_draw_set_frame2.
void CEqView::eq_draw_object(CEq* node) {
  if (!node) return;
  switch (node->m_Type) {
    case EQ_BOX: eq_draw_box(node); break;
    case EQ_CHAR:
      // A character whose sub-kind is none of these three draws nothing.
      if (node->m_SubType == EQCHAR_SINGLE)
        eq_draw_english(node);
      else if (node->m_SubType == EQCHAR_DOUBLE)
        eq_draw_twobyte(node);
      else if (node->m_SubType == EQCHAR_SYMBOL)
        eq_draw_symbol(node);
      break;
    case EQ_ACCENT: eq_draw_accent(node); break;
    // The type test is what lets eq_draw_variable_action read m_SubType as a shape kind. The same
    // field is compared with character kinds on EQ_CHAR nodes and with template kinds on
    // EQ_TEMPLATE nodes.
    case EQ_VARIABLE: eq_draw_variable_action(node); break;
    case EQ_LARGEOP: eq_draw_large_symbol(node); break;
    case EQ_WIDE_SYMBOL: eq_draw_wide_symbol(node); break;
    case EQ_INTEGRAL: eq_draw_int(node); break;
    // These three share one operation, which receives the node and so still has its type to go by.
    // EQ_MATHSTRUCT_H has an operation of its own, although eq_draw_set_flag treats the whole
    // group alike.
    case EQ_MATHSTRUCT:
    case EQ_MATHSTRUCT_ASCENT:
    case EQ_MATHSTRUCT_DESCENT: eq_draw_mathstruct(node); break;
    case EQ_VPHANTOM: eq_draw_vphantom(node); break;
    case EQ_HPHANTOM: eq_draw_hphantom(node); break;
    case EQ_ALIGN: eq_draw_align(node); break;
    case EQ_TAB: eq_draw_tab(node); break;
    case EQ_SPACE:
    case EQ_HFILL: eq_draw_space(node); break;
    case EQ_MATHSTRUCT_H: eq_draw_mathstruct_h(node); break;
    // Types without a case, EQ_MULTIBOX and EQ_TEMPLATE among them, are passed over without any
    // drawing. A new node type also lands here silently until it gets a case.
    default: break;
  }
}

// Decides from the type, and for integrals also from the parent, whether the node counts as drawn.
// Kinds that are to be drawn again have the bit cleared and the rest have it set, so the outcome
// does not depend on what the bit held before.
void CEqView::eq_draw_set_flag(CEq* node) {
  if (!node) return;
  const std::int32_t t = node->m_Type;
  // The second test is a range over the enumeration, so it relies on the mathstruct types standing
  // together, with EQ_MATHSTRUCT first and EQ_MATHSTRUCT_H last. A type inserted between them
  // would be redrawn as well; one moved out of the range would be marked as drawn.
  bool alwaysRedrawn = t == EQ_VARIABLE || (t >= EQ_MATHSTRUCT && t <= EQ_MATHSTRUCT_H);
  // An integral joins them only as a direct child of a template of sub-kind 31 or 32. The parent
  // is tested for null first, so an integral without one is simply marked as drawn.
  if (t == EQ_INTEGRAL && node->m_Parent && node->m_Parent->m_Type == EQ_TEMPLATE &&
      (node->m_Parent->m_SubType == kIntSubBox || node->m_Parent->m_SubType == kIntSubSuperBox))
    alwaysRedrawn = true;
  // Both branches touch this single bit; the node's other flags keep their values.
  if (alwaysRedrawn)
    node->m_Flags &= ~EQF_DRAWN;
  else
    node->m_Flags |= EQF_DRAWN;
}

// Copies the current frame and nudge into the second pair of fields, for the node and for a
// character's accents. Later changes to m_Frame do not reach the copy, so the moment of the call
// decides which layout is remembered. Other related nodes are not visited and need a call of their
// own.
void CEqView::eq_draw_set_frame2(CEq* node) {
  if (!node) return;
  node->m_Frame2 = node->m_Frame;
  node->m_Nudge2 = node->m_Nudge;
  // The type test comes before GetAccentInfo, so other nodes are not asked for it here. The chain
  // is walked through m_NextAccent to its null end, and a character without accents skips the
  // loop.
  if (node->m_Type == EQ_CHAR)
    for (CEq* a = node->GetAccentInfo()->m_AllAccents; a; a = a->m_NextAccent) {
      a->m_Frame2 = a->m_Frame;
      a->m_Nudge2 = a->m_Nudge;
    }
}
