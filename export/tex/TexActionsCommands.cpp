// Grammar actions: binomials, roots, fences, "\cases", fractions, the over
// and under decorations, "\buildrel", "\vphantom" and matrices.
#include "export/tex/TexActions.h"
#include "export/tex/TexTokens.h"
#include "export/tex/TexTreeBuild.h"
#include "model/EqBuild.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"

namespace vorne::tex {
namespace {

constexpr int32_t kTokenBleft = 259, kTokenBright = 260, kTokenCleft = 261;

// A parenthesis fence around a node.
CEq* InParentheses(CEq* content) {
  CEq* fence = Made(eq_make_left_right(EQVAR_lparen, EQVAR_rparen));
  eq_set_leaf(fence->m_Child, content);
  return fence;
}

// The fence's form from its two commands.
int32_t FenceForm(int32_t left, int32_t right) {
  // Commands of the same style on both sides give 2 or 1; a mixed pair falls to 3.
  if (left == kTokenCleft && right == TK_CRIGHT) return 2;
  if (left == kTokenBleft && right == kTokenBright) return 1;
  return 3;
}

int16_t Fence(int rule, TexAction& a) {
  // The content goes in as the first child although the left delimiter stands before it in the
  // text. Rule 277 keeps just the right delimiter and rule 278 just the left one, yet the form is
  // taken from both commands, symbols 1 and 4.
  CEq* t = nullptr;
  switch (rule) {
    case 276: t = MakeTemplate(EQTEMP_left_right, {Slot(a.Node(3)), a.Node(2), a.Node(5)}); break;
    case 277: t = MakeTemplate(EQTEMP_right, {Slot(a.Node(3)), a.Node(5)}); break;
    default: t = MakeTemplate(EQTEMP_left, {Slot(a.Node(3)), a.Node(2)}); break;
  }
  t->GetTemplateInfo()->m_Param.m_Align = FenceForm(a.Number(1), a.Number(4));
  return LeaveTemplate(a, t);
}

// A row is found by rule - 284, so the rows must keep the order of the rules: rule 294 takes row
// 10, the over bracket with code 476.
struct Decoration {
  EQTEMP kind;
  EQVARIABLE shape;
  int16_t code;
};

// Rules 284-297 in order.
// clang-format off
constexpr Decoration kDecorations[] = {
    {EQTEMP_overarrow, EQVAR_leftarrow, 0},        {EQTEMP_overarrow, EQVAR_rightarrow, 0},
    {EQTEMP_overarrow, EQVAR_leftrightarrow, 0},   {EQTEMP_underarrow, EQVAR_leftarrow, 0},
    {EQTEMP_underarrow, EQVAR_rightarrow, 0},      {EQTEMP_underarrow, EQVAR_leftrightarrow, 0},
    {EQTEMP_over, EQVAR_hline, 0},                 {EQTEMP_over, EQVAR_horizontal_double_line, 0},
    {EQTEMP_under, EQVAR_hline, 0},                {EQTEMP_under, EQVAR_horizontal_double_line, 0},
    {EQTEMP_over, EQVAR_overbracket, 476},         {EQTEMP_under, EQVAR_underbracket, 651},
    {EQTEMP_over, EQVAR_overparen, 480},           {EQTEMP_under, EQVAR_underparen, 655},
};
// clang-format on

int16_t Matrix(int rule, TexAction& a) {
  CEq* matrix = yy_make_matrix(a.Node(2));
  if (!matrix) return kActionFailed;  // the group is left as it was
  // The matrix has taken over the group, so the parser's value is cleared before the font step can
  // fail; otherwise the nodes freed below would still be reachable through it.
  a.rhs[1].node = nullptr;
  if (!ApplyFont(a.parse, matrix)) {
    FreeList(matrix);
    a.Leave(nullptr);
    return kActionFailed;
  }
  if (rule != 301) {
    a.Leave(matrix);
    return kActionDone;
  }
  return LeaveTemplate(a, InParentheses(matrix));
}

}  // namespace

// Rules are tested in ascending ranges, and each test relies on the earlier ones having returned:
// rule <= 275 means 272 to 275 here. Renumbering the grammar's rules shifts these bounds and the
// decoration table's offset together.
int16_t CommandAction(int rule, TexAction& a) {
  if (rule <= 271) {
    CEq* relation = Made(eq_make_buildrel());
    eq_set_box(relation->m_Child, a.Node(2));
    eq_set_box(relation->m_Child->m_Next, a.Node(3));
    return LeaveTemplate(a, InParentheses(relation));
  }
  if (rule <= 275) {
    const int32_t form = rule == 274 || rule == 275 ? 1 : 0;  // the "c" commands
    CEq* t = nullptr;
    if (rule == 272 || rule == 274)
      t = MakeTemplate(EQTEMP_sqrt, {Slot(a.Node(2)), Shape(EQVAR_sqrt)});
    else
      t = MakeTemplate(EQTEMP_root_of, {Slot(a.Node(4)), Slot(a.Node(2)), Shape(EQVAR_sqrt)});
    t->GetTemplateInfo()->m_Param.m_Align = form;
    return LeaveTemplate(a, t);
  }
  if (rule <= 278) return Fence(rule, a);
  if (rule == 279) return LeaveTemplate(a, MakeTemplate(EQTEMP_left, {Slot(a.Node(2)), Shape(EQVAR_lbrace)}));
  if (rule <= 283) {
    const EQTEMP kind = rule == 283 ? EQTEMP_script_vertical_fraction : EQTEMP_vertical_fraction;
    // Operand 3 becomes the first child and operand 2 the second, the reverse of their order in
    // the text; the line shape comes last.
    return LeaveTemplate(a, MakeTemplate(kind, {Slot(a.Node(3)), Slot(a.Node(2)), Shape(EQVAR_hline)}));
  }
  if (rule <= 297) {
    const Decoration& d = kDecorations[rule - 284];
    return LeaveTemplate(a, MakeTemplate(d.kind, {Slot(a.Node(2)), Shape(d.shape, d.code)}));
  }
  if (rule == 298) return LeaveTemplate(a, MakeTemplate(EQTEMP_buildrel, {Slot(a.Node(4)), Slot(a.Node(2))}));
  if (rule == 299) {
    // The operand hangs on m_Content, not m_Child, so code that walks the tree by children alone
    // misses it.
    CEq* phantom = Made(eq_create_node_normal());
    phantom->m_Type = EQ_VPHANTOM;
    phantom->m_Content = Slot(a.Node(2));
    return LeaveTemplate(a, phantom);
  }
  return Matrix(rule, a);
}

}  // namespace vorne::tex
