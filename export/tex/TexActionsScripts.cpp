// Grammar actions: large operators with their limits, fractions with
// delimiters, scripts at the start of a group and on an operand, operator
// names, division templates, class prefixes, "\mathop" with scripts, long
// arrows with labels, labelled braces and wide accents.
#include "export/tex/TexActions.h"
#include "export/tex/TexCommandTable.h"
#include "export/tex/TexNodes.h"
#include "export/tex/TexTreeBuild.h"
#include "model/EqBuild.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"

namespace vorne::tex {
namespace {

// Glyph codes of the labelled braces.
constexpr int16_t kOverBraceCode = 471;
constexpr int16_t kUnderBraceCode = 646;

// Integrals come in two forms from the leaf actions: integral nodes from rules 87 to 92 and
// variable shapes from rules 104 to 109. The operator is dereferenced at once, so it must not be
// null.
bool IsIntegralLike(const CEq* op) {
  return op->m_Type == EQ_INTEGRAL ||
         (op->m_Type == EQ_VARIABLE && (op->m_SubType == EQVAR_integral || op->m_SubType == EQVAR_ointegral));
}

// Rules 201-207.
int16_t LargeOperatorScripts(int rule, TexAction& a) {
  CEq* op = a.Node(1);
  const bool integral = IsIntegralLike(op);
  // Rules 205 to 207 carry a limits switch as their second symbol, which moves the scripts one
  // place on: the subscript sits at 3 in rule 203 and at 4 in rule 206. Rules 202 to 204 have no
  // switch and set their scripts beside the operator.
  const bool limits = rule >= 205 && a.Number(2) == TK_LIMITS;
  CEq* sub = nullptr;
  CEq* sup = nullptr;
  // clang-format off
  switch (rule) {
    case 202: sub = a.Node(3); break;
    case 203: sub = a.Node(3); sup = a.Node(5); break;
    case 204: sup = a.Node(3); sub = a.Node(5); break;
    case 205: sub = a.Node(4); break;
    case 206: sub = a.Node(4); sup = a.Node(6); break;
    case 207: sup = a.Node(4); sub = a.Node(6); break;
    default: break;
  }
  // clang-format on
  int32_t kind = 0;
  // The kind and the slot list below follow the same tests and must stay in step. Rule 206 with
  // TK_LIMITS on an integral, both scripts present, gives EQTEMP_int_under_over_box with four
  // slots: an empty one, subscript, superscript and operator.
  if (rule == 201)
    kind = integral ? EQTEMP_int_box : EQTEMP_op_box;
  else if (!sup)
    kind = integral ? (limits ? EQTEMP_int_under_box : EQTEMP_int_sub_box)
                    : (limits ? EQTEMP_op_under_box : EQTEMP_op_sub_box);
  else
    kind = integral ? (limits ? EQTEMP_int_under_over_box : EQTEMP_int_sub_super_box)
                    : (limits ? EQTEMP_op_under_over_box : EQTEMP_op_sub_super_box);
  CEq* t = nullptr;
  if (rule == 201)
    t = MakeTemplate(kind, {Slot(nullptr), op});
  else if (!sup)
    t = MakeTemplate(kind, {Slot(nullptr), Slot(sub), op});
  else
    t = MakeTemplate(kind, {Slot(nullptr), Slot(sub), Slot(sup), op});
  // The first slot is still empty at this point, as the rule holds only the operator and its
  // scripts.
  t->m_Flags |= kTakesFollowing;
  return LeaveTemplate(a, t);
}

// Rules 208-210: only the double brackets reach them.
int16_t FractionWithDelimiters(int rule, TexAction& a) {
  CEq* first = a.Node(1);
  // Rule 210 has one more symbol ahead of its second operand than rules 208 and 209.
  CEq* last = a.Node(rule == 210 ? 6 : 5);
  CEq* inner = nullptr;
  if (rule == 208) {
    // The fraction takes the second operand in its first slot and the first operand in its second,
    // while the stacked form below keeps them in reading order.
    inner = MakeTemplate(EQTEMP_vertical_fraction, {Slot(last), Slot(first), Shape(EQVAR_hline)});
  } else {
    inner = Made(eq_make_left_right(EQVAR_lparen, EQVAR_rparen));
    CEq* lines = Made(eq_create_node_align_box(EQALIGN_H(1), EQALIGN_V(0)));
    CEq* upper = Slot(first);
    eq_set_append(upper, Slot(last));
    eq_set_leaf(lines, upper);
    // The first child of the new bracket template is its content slot, which receives the two
    // centred lines.
    eq_set_leaf(inner->m_Child, lines);
  }
  if (!ApplyFont(a.parse, inner)) return kActionFailed;
  // The delimiters, symbols 3 and 4, go in as they are; only the inner template needs a slot of
  // its own.
  return LeaveTemplate(a, MakeTemplate(EQTEMP_left_right, {Slot(inner), a.Node(3), a.Node(4)}));
}

// Null does not count as empty: only a childless box does, so a missing base still gets the
// ordinary right-hand script templates.
bool IsEmptyBase(const CEq* node) { return node && node->m_Type == EQ_BOX && !node->m_Child; }

// A function name whose scripts go above and below it.
bool IsFunctionWithLimits(const CEq* node) {
  if (!node || node->m_Type != EQ_CHAR || (node->m_Style & 0xFF) != EQSTYLE_FUNCTION) return false;
  // Undoes the packing of rule 70, which puts the table row in the high byte: row 3 is stored as
  // 0x300 plus the function style. An unknown command name, style 0xFF01, yields row 255, so the
  // bound has to be tested before the table is indexed.
  const int32_t row = (node->m_Style >> 8) & 0xFF;
  return row < kFunctionCount && FunctionTbl()[row].token == kTokenLimits;
}

// A script template beside a base: the base as an equation piece followed by
// the template, or the template alone (a left script) when the base is empty.
int16_t ScriptsBeside(TexAction& a, CEq* base, CEq* sub, CEq* sup) {
  // Read before yy_make_eqn takes the base below, because the answer picks the template kind.
  const bool empty = IsEmptyBase(base);
  CEq* t = nullptr;
  if (sub && sup)
    t = MakeTemplate(empty ? EQTEMP_lsubscript_lsuperscript : EQTEMP_subscript_superscript, {Slot(sub), Slot(sup)});
  else if (sub)
    t = MakeTemplate(empty ? EQTEMP_lsubscript : EQTEMP_subscript, {Slot(sub)});
  else
    t = MakeTemplate(empty ? EQTEMP_lsuperscript : EQTEMP_superscript, {Slot(sup)});
  if (!ApplyFont(a.parse, t)) return kActionFailed;
  CEq* piece = yy_make_eqn(base);
  if (piece) eq_set_append(piece, t);
  // The template is the last node of the pair, and lists are held by their last node, so it is
  // left as the value rather than the piece.
  a.Leave(t);
  return kActionDone;
}

// Scripts set under and over a base.
int16_t ScriptsAround(TexAction& a, CEq* base, CEq* sub, CEq* sup) {
  // The base moves into the template's first slot here, whereas ScriptsBeside keeps it outside as
  // a preceding sibling.
  CEq* t = nullptr;
  if (sub && sup)
    t = MakeTemplate(EQTEMP_under_over_script, {Slot(base), Slot(sub), Slot(sup)});
  else if (sub)
    t = MakeTemplate(EQTEMP_under_script, {Slot(base), Slot(sub)});
  else
    t = MakeTemplate(EQTEMP_over_script, {Slot(base), Slot(sup)});
  return LeaveTemplate(a, t);
}

// Sub- and superscript operands of the rules whose scripts follow at a fixed
// place; `subAt` and `supAt` count the right-hand symbols, 0 for none.
struct ScriptPlaces {
  int subAt, supAt;
};

// Right-hand symbols count from 1, which frees 0 to mean no script. Where subAt is the larger, the
// superscript was written first: rule 212 gives {4, 2}, rule 211 {2, 4}. A rule missing from the
// table gets no scripts at all, so a new one must be entered here.
ScriptPlaces Places(int rule) {
  // clang-format off
  switch (rule) {
    case 211: return {2, 4};
    case 212: return {4, 2};
    case 213: return {2, 0};
    case 214: return {0, 2};
    case 215: return {3, 5};
    case 216: return {5, 3};
    case 217: return {3, 0};
    case 218: return {0, 3};
    case 219: case 224: return {4, 6};
    case 220: case 223: return {6, 4};
    case 221: case 225: return {0, 4};
    case 222: case 226: return {4, 0};
    case 227: return {5, 3};
    case 228: return {3, 5};
    case 229: return {3, 0};
    case 230: return {0, 3};
    case 231: return {4, 6};
    case 232: return {6, 4};
    case 233: return {4, 0};
    case 234: return {0, 4};
    case 250: return {5, 7};
    case 251: return {7, 5};
    case 248: return {0, 5};
    case 249: return {5, 0};
    case 252: return {0, 4};
    case 253: return {4, 0};
    case 254: return {4, 6};
    case 255: return {6, 4};
    case 256: return {5, 3};
    case 257: return {3, 5};
    case 258: return {0, 3};
    case 259: return {3, 0};
    case 260: return {6, 4};
    case 261: return {4, 6};
    case 262: return {0, 4};
    case 263: return {4, 0};
    default: return {0, 0};
  }
  // clang-format on
}

int16_t DivisionTemplate(int rule, TexAction& a) {
  const bool reversed = rule >= 238;
  const EQVARIABLE sign = reversed ? EQVAR_rdivision : EQVAR_division;
  // Rules 235 and 238 have no quotient, and 0 says so. Rule 239, for example, is reversed and
  // finds its quotient at symbol 4.
  const int quotientAt = rule == 236 || rule == 239 ? 4 : rule == 237 || rule == 240 ? 5 : 0;
  CEq* t = nullptr;
  if (!quotientAt)
    t = MakeTemplate(reversed ? EQTEMP_rdivision : EQTEMP_division, {Slot(a.Node(2)), Shape(sign)});
  else
    t = MakeTemplate(reversed ? EQTEMP_rdivision_quotient : EQTEMP_division_quotient,
                     {Slot(a.Node(2)), Slot(a.Node(quotientAt)), Shape(sign)});
  return LeaveTemplate(a, t);
}

// Rules 248-255: "\mathop" with scripts.
int16_t OperatorWithScripts(int rule, TexAction& a) {
  // Only rules 248 to 251 have a switch as their third symbol, so the rule is tested before that
  // number is read. The switch also shifts the scripts: a lone superscript is symbol 5 in rule 248
  // but 4 in rule 252.
  const bool limits = rule <= 251 && a.Number(3) == TK_LIMITS;
  const ScriptPlaces at = Places(rule);
  CEq* base = Slot(a.Node(2));
  CEq* t = nullptr;
  if (at.subAt && at.supAt)
    t = MakeTemplate(limits ? EQTEMP_op_under_over : EQTEMP_op_sub_super,
                     {base, Slot(a.Node(at.subAt)), Slot(a.Node(at.supAt))});
  else if (at.subAt)
    t = MakeTemplate(limits ? EQTEMP_op_under : EQTEMP_op_sub, {base, Slot(a.Node(at.subAt))});
  else
    t = MakeTemplate(limits ? EQTEMP_op_over : EQTEMP_op_super, {base, Slot(a.Node(at.supAt))});
  return LeaveTemplate(a, t);
}

// Rules 256-263: labels over and under a long arrow.
int16_t LabelledArrow(int rule, TexAction& a) {
  const ScriptPlaces at = Places(rule);
  // The arrow is a bare shape and fills the last slot unboxed, after the labels. In rule 256
  // symbol 5 goes under it and symbol 3 over it.
  CEq* arrow = a.Node(1);
  CEq* t = nullptr;
  if (at.subAt && at.supAt)
    t = MakeTemplate(EQTEMP_longarrow_under_over, {Slot(a.Node(at.subAt)), Slot(a.Node(at.supAt)), arrow});
  else if (at.subAt)
    t = MakeTemplate(EQTEMP_longarrow_under, {Slot(a.Node(at.subAt)), arrow});
  else
    t = MakeTemplate(EQTEMP_longarrow_over, {Slot(a.Node(at.supAt)), arrow});
  return LeaveTemplate(a, t);
}

int16_t LabelledBrace(int rule, TexAction& a) {
  CEq* t = nullptr;
  // Rules 265 and 267 carry a label as their fourth symbol, which takes the slot between the
  // content and the brace.
  switch (rule) {
    case 264: t = MakeTemplate(EQTEMP_over, {Slot(a.Node(2)), Shape(EQVAR_overbrace, kOverBraceCode)}); break;
    case 265:
      t = MakeTemplate(EQTEMP_upper_horizontal,
                       {Slot(a.Node(2)), Slot(a.Node(4)), Shape(EQVAR_overbrace, kOverBraceCode)});
      break;
    case 266: t = MakeTemplate(EQTEMP_under, {Slot(a.Node(2)), Shape(EQVAR_underbrace, kUnderBraceCode)}); break;
    default:
      t = MakeTemplate(EQTEMP_lower_horizontal,
                       {Slot(a.Node(2)), Slot(a.Node(4)), Shape(EQVAR_underbrace, kUnderBraceCode)});
      break;
  }
  return LeaveTemplate(a, t);
}

}  // namespace

// The tests run upward, each range starting where the one before ended, so their order matters.
// Rules above 267 reach the wide accent at the end.
int16_t ScriptAction(int rule, TexAction& a) {
  if (rule <= 207) return LargeOperatorScripts(rule, a);
  if (rule <= 210) return FractionWithDelimiters(rule, a);
  if (rule <= 218) {
    const ScriptPlaces at = Places(rule);
    CEq* sub = at.subAt ? a.Node(at.subAt) : nullptr;
    CEq* sup = at.supAt ? a.Node(at.supAt) : nullptr;
    CEq* t = nullptr;
    if (sub && sup)
      t = MakeTemplate(EQTEMP_subscript_superscript, {Slot(sub), Slot(sup)});
    else if (at.subAt)
      t = MakeTemplate(EQTEMP_subscript, {Slot(sub)});
    else
      t = MakeTemplate(EQTEMP_superscript, {Slot(sup)});
    return LeaveTemplate(a, t);
  }
  if (rule <= 234) {
    const ScriptPlaces at = Places(rule);
    // Rules 219 to 226 have one symbol ahead of the base; in rules 227 to 234 the base comes
    // first.
    CEq* base = a.Node(rule <= 226 ? 2 : 1);
    // An empty operand is still a script: the places say which slots exist.
    CEq* sub = at.subAt ? Slot(a.Node(at.subAt)) : nullptr;
    CEq* sup = at.supAt ? Slot(a.Node(at.supAt)) : nullptr;
    bool around = false;
    // Three things can put the scripts above and below: rules 223 to 226 do so by themselves,
    // rules 231 to 234 when their second symbol is TK_LIMITS, and rules 227 to 230 when the base
    // ends in a function name that takes limits. Rules 219 to 222 keep them beside the base.
    if (rule >= 223 && rule <= 226)
      around = true;
    else if (rule >= 231)
      around = a.Number(2) == TK_LIMITS;
    else if (rule >= 227)
      around = IsFunctionWithLimits(LastOf(base));
    if (around) return ScriptsAround(a, base, sub, sup);
    return ScriptsBeside(a, base, sub, sup);
  }
  if (rule <= 240) return DivisionTemplate(rule, a);
  if (rule <= 247) {
    static constexpr uint16_t kClasses[] = {0, 1, 3, 4, 5, 6, 7};  // \mathord to \mathpunct
    CEq* box = Slot(a.Node(2));
    // The classes skip 2, so the index is not the class: rule 243 reads entry 2 and sets class 3,
    // and rule 244 sets 4, the relation class of the sized atoms.
    yy_set_char_style(box, kClasses[rule - 241]);
    a.Leave(box);
    return kActionDone;
  }
  if (rule <= 255) return OperatorWithScripts(rule, a);
  if (rule <= 263) return LabelledArrow(rule, a);
  if (rule <= 267) return LabelledBrace(rule, a);
  // The wide symbol is written before its content but belongs in the last slot, so the two change
  // places.
  return LeaveTemplate(a, MakeTemplate(EQTEMP_wide, {Slot(a.Node(2)), a.Node(1)}));
}

}  // namespace vorne::tex
