// Grammar actions: marks before and after a base, the fence commands, wide
// accents, accented items and the infix operators that take their operands
// once the row is complete.
#include "export/tex/TexActions.h"
#include "export/tex/TexNodes.h"
#include "export/tex/TexTreeBuild.h"
#include "model/EqBuild.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"

namespace vorne::tex {
namespace {

constexpr uint32_t kInfixFlags = EQF_TEX2 | EQF_TEX3;  // takes the material before and after it
// Glyph codes of the wide symbols, as the writer knows them.

int16_t Mark(TexAction& a, EQACCENT position, ACCENT kind) {
  CEq* mark = Made(eq_create_node_accent(position, kind));
  a.Leave(mark);
  return ApplyFont(a.parse, mark) ? kActionDone : kActionFailed;
}

bool IsBox(const CEq* node) { return node && (node->m_Type == EQ_BOX || node->m_Type == EQ_MULTIBOX); }

// The single character a box holds, or null.
CEq* LoneCharacter(CEq* box) {
  if (!box || box->m_Type != EQ_BOX) return nullptr;
  CEq* child = box->m_Child;
  return child && !child->m_Next && child->m_Type == EQ_CHAR ? child : nullptr;
}

// Attaches a mark to a character by its position; a mark that cannot be
// attached is freed.
void Attach(CEq* character, CEq* mark) {
  mark->m_Prev = mark->m_Next = mark->m_Parent = nullptr;
  if (character && character->m_Type == EQ_CHAR) {
    switch (mark->m_SubType) {
      case EQACCENT_LEFT: eq_set_left_accent(character, mark); return;
      case EQACCENT_RIGHT: eq_set_right_accent(character, mark); return;
      case EQACCENT_UPPER: eq_set_upper_accent(character, mark); return;
      case EQACCENT_THROUGH: eq_set_through_accent(character, mark); return;
      default: break;
    }
  }
  eq_dispose_all(mark);
}

// Rule 182: a mark after its base.
int16_t MarkAfter(TexAction& a) {
  CEq* base = a.Node(1);
  CEq* mark = a.Node(2);
  if (CEq* character = LoneCharacter(base)) {
    eq_delete(base);
    Attach(character, mark);
    a.Leave(character);
  } else if (IsBox(base)) {
    CEq* t = MakeTemplate(EQTEMP_right_accent, {base, mark});
    a.Leave(t);
    return ApplyFont(a.parse, t) ? kActionDone : kActionFailed;
  } else {
    CEq* last = LastOf(base);
    Attach(last, mark);
    a.Leave(last);
  }
  return kActionDone;
}

// Rule 183: a mark before its base.
int16_t MarkBefore(TexAction& a) {
  CEq* mark = a.Node(1);
  CEq* base = a.Node(2);
  if (CEq* character = LoneCharacter(base)) {
    eq_delete(base);
    Attach(character, mark);
    a.Leave(character);
  } else if (IsBox(base)) {
    if (mark->m_SubType != EQACCENT_LEFT && mark->m_SubType != EQACCENT_UPPER) {
      eq_dispose_all(mark);
      a.Leave(base);
      return kActionDone;
    }
    CEq* t = MakeTemplate(mark->m_SubType == EQACCENT_LEFT ? EQTEMP_left_accent : EQTEMP_upper_accent, {base, mark});
    a.Leave(t);
    return ApplyFont(a.parse, t) ? kActionDone : kActionFailed;
  } else {
    CEq* first = FirstOf(base);
    Attach(first, mark);
    a.Leave(first);
  }
  return kActionDone;
}

// Rules 184-196: the template, its line and its form.
int16_t Infix(int rule, TexAction& a) {
  struct Operator {
    EQTEMP kind;
    EQVARIABLE line;
    int32_t form;  // the mid line's form; 0 for the others
  };
  // clang-format off
  static constexpr Operator kOperators[] = {
      {EQTEMP_mid, EQVAR_vline, 3},                                // \mid
      {EQTEMP_mid, EQVAR_vertical_double_line, 3},                 // \parallel
      {EQTEMP_mid, EQVAR_vline, 3},                                // \bmid
      {EQTEMP_mid, EQVAR_vertical_double_line, 1},                 // \bparallel
      {EQTEMP_mid, EQVAR_vline, 2},                                // \cmid
      {EQTEMP_mid, EQVAR_vertical_double_line, 2},                 // \cparallel
      {EQTEMP_slash_fraction, EQVAR_slash, 0},                     // \slash
      {EQTEMP_diagonal_fraction, EQVAR_slash, 0},                  // \diag
      {EQTEMP_script_diagonal_fraction, EQVAR_slash, 0},           // \tdiag
      {EQTEMP_vertical_fraction, EQVAR_hline, 0},                  // \over
      {EQTEMP_vertical_fraction, EQVAR_hline, 0},                  // \dover
      {EQTEMP_script_vertical_fraction, EQVAR_hline, 0},           // \tover
      {EQTEMP_vertical_fraction, EQVAR_hline, 0},                  // \above
  };
  // clang-format on
  const Operator& op = kOperators[rule - 184];
  CEq* t = MakeTemplate(op.kind, {Slot(nullptr), Slot(nullptr), Shape(op.line)});
  if (op.kind == EQTEMP_mid) t->GetTemplateInfo()->m_Param.m_Align = op.form;
  t->m_Flags |= kInfixFlags;
  a.Leave(t);
  return ApplyFont(a.parse, t) ? kActionDone : kActionFailed;
}

// Two empty lines, centred, one above the other.
CEq* TwoLines() {
  CEq* lines = Made(eq_create_node_align_box(EQALIGN_H(1), EQALIGN_V(0)));
  CEq* upper = Slot(nullptr);
  eq_set_append(upper, Slot(nullptr));
  eq_set_leaf(lines, upper);
  return lines;
}

// Rules 197-200: one line over the other; "\atop" without delimiters, the others in braces.
int16_t Stacked(int rule, TexAction& a) {
  CEq* holder = nullptr;
  if (rule == 197) {
    holder = MakeTemplate(EQTEMP_equation, {TwoLines()});
  } else {
    holder = Made(eq_make_left_right(EQVAR_lbrace, EQVAR_rbrace));
    CEq* content = holder->m_Child;
    eq_set_insert_prev(content, TwoLines());
    eq_delete(content);
  }
  holder->m_Flags |= kInfixFlags;
  a.Leave(holder);
  return ApplyFont(a.parse, holder) ? kActionDone : kActionFailed;
}

}  // namespace

int16_t MarkAction(int rule, TexAction& a) {
  switch (rule) {
    case 154: return Mark(a, EQACCENT_THROUGH, ACCENT_midbar);
    case 155: return Mark(a, EQACCENT_LEFT, ACCENT_bprime);
    case 163: return Mark(a, EQACCENT_RIGHT, a.Number(1));
    case 178:
    case 179: {
      CEq* wide = Made(eq_create_node_normal());
      wide->m_Type = EQ_WIDE_SYMBOL;
      wide->m_SubType = 0;  // the smallest size
      wide->m_Code = rule == 178 ? kWideHatCode : kWideTriangleCode;
      a.Leave(wide);
      return kActionDone;
    }
    case 180:
    case 181: return kActionDone;
    case 182: return MarkAfter(a);
    case 183: return MarkBefore(a);
    default: break;
  }
  if (rule >= 156 && rule <= 162) {
    static constexpr ACCENT kMarks[] = {ACCENT_hat, ACCENT_check, ACCENT_tilde, ACCENT_acute,
                                        ACCENT_dot, ACCENT_ddot,  ACCENT_dddot};
    return Mark(a, EQACCENT_RIGHT, kMarks[rule - 156]);
  }
  if (rule >= 164 && rule <= 177) {
    static constexpr int32_t kFenceTokens[] = {257, 259, 261, 446, 450, 454, 458, 258, 260, 262, 447, 451, 455, 459};
    a.result.number = kFenceTokens[rule - 164];
    a.Leave(nullptr);
    return kActionDone;
  }
  if (rule >= 184 && rule <= 196) return Infix(rule, a);
  return Stacked(rule, a);
}

}  // namespace vorne::tex
