/*
 * Turns a template node of an equation tree into TeX text. tex_save_template picks the TeX form
 * from the node's m_SubType, writes commands with Append and hands child slots to tex_save_box, so
 * the order of calls is the order of the output. Fences, mid bars, roots and matrices have their
 * own methods, and so do the integral signs and operator names that go before the limits. The
 * small lookup functions turn a shape child's subtype into a command and give an empty string for
 * a shape they don't list. Slot numbers differ between templates, so each case has to match its
 * own template's layout.
 */
#include "export/tex/TexWriter.h"
#include "export/tex/TexNodes.h"
#include "model/CEqn.h"

namespace vorne::tex {
namespace {

// The node must be a template that has template info, since the pointer is used without a test.
int32_t Variant(CEq* node) { return node->GetTemplateInfo()->m_Param.m_Align; }

// A missing child gives -1, so callers can pass the result of Child() straight in without a null
// test.
int32_t ShapeOf(CEq* node) { return node ? node->m_SubType : -1; }

// The text of a fence delimiter; corners only on the left of a two-sided fence.
const char* DelimiterText(int32_t shape, bool withCorners) {
  switch (shape) {
    case EQVAR_lparen: return "(";
    case EQVAR_rparen: return ")";
    case EQVAR_lbracket: return "[";
    case EQVAR_rbracket: return "]";
    case EQVAR_lbrace: return "\\{";
    case EQVAR_rbrace: return "\\}";
    case EQVAR_langle: return "<";
    case EQVAR_rangle: return ">";
    case EQVAR_lfloor: return "\\lfloor";
    case EQVAR_rfloor: return "\\rfloor";
    case EQVAR_lceil: return "\\lceil";
    case EQVAR_rceil: return "\\rceil";
    case EQVAR_lbbracket: return "\\lbbracket";
    case EQVAR_rbbracket: return "\\rbbracket";
    case EQVAR_lopenbracket: return "\\lopenbracket";
    case EQVAR_ropenbracket: return "\\ropenbracket";
    case EQVAR_vline: return "|";
    // A triple line shares the text of the double one, so the two can't be told apart in the
    // output.
    case EQVAR_vertical_double_line:
    case EQVAR_vertical_triple_line: return "\\|";
    default: break;
  }
  // Reached just for shapes the first table doesn't have. The result is empty rather than null, so
  // it can go to Append as it is.
  if (!withCorners) return "";
  switch (shape) {
    case EQVAR_ulcorner: return "\\lceil";
    case EQVAR_urcorner: return "\\rceil";
    case EQVAR_llcorner: return "\\lfloor";
    case EQVAR_lrcorner: return "\\rfloor";
    case EQVAR_ullcorner: return "[";
    case EQVAR_ulrcorner: return "]";
    default: return "";
  }
}

const char* LongArrowText(int32_t shape) {
  switch (shape) {
    case EQVAR_leftarrow: return "\\longleftarrow";
    case EQVAR_rightarrow: return "\\longrightarrow";
    case EQVAR_leftrightarrow: return "\\longleftrightarrow";
    default: return "";
  }
}

const char* UnderArrowText(int32_t shape) {
  switch (shape) {
    case EQVAR_leftarrow: return "\\underleftarrow";
    case EQVAR_rightarrow: return "\\underrightarrow";
    case EQVAR_leftrightarrow: return "\\underleftrightarrow";
    default: return "";
  }
}

const char* OverArrowText(int32_t shape) {
  switch (shape) {
    case EQVAR_leftarrow: return "\\overleftarrow";
    case EQVAR_rightarrow: return "\\overrightarrow";
    case EQVAR_leftrightarrow: return "\\overleftrightarrow";
    default: return "";
  }
}

const char* UnderBraceText(int32_t shape) {
  switch (shape) {
    case EQVAR_underbrace: return "\\underbrace";
    case EQVAR_underbracket: return "\\underbracket";
    case EQVAR_underparen: return "\\underparen";
    case EQVAR_hline: return "\\underline";
    case EQVAR_horizontal_double_line: return "\\undereq";
    default: return "";
  }
}

const char* OverBraceText(int32_t shape) {
  switch (shape) {
    case EQVAR_overbrace: return "\\overbrace";
    case EQVAR_overbracket: return "\\overbracket";
    case EQVAR_overparen: return "\\overparen";
    case EQVAR_hline: return "\\overline";
    case EQVAR_horizontal_double_line: return "\\overeq";
    case EQVAR_overtilde: return "\\overtilde";
    case EQVAR_overhat: return "\\overhat";
    default: return "";
  }
}

// Character codes of the wide symbols.

}  // namespace

void TexWriter::tex_save_template(CEq* t) {
  auto S = [&](int n) { tex_save_box(Child(t, n)); };
  // Integrals and large operators with limits: the lower limit after the
  // lead, the upper one when the template has it, then the body (slot 1).
  auto LimitsThenBody = [&](const char* lead, bool hasUpper) {
    // The lead carries the subscript sign along with any placement command. With the lead
    // "\limits_" and an upper limit the output is \limits_, slot 2, ^, slot 3, then the body from
    // slot 1. The sign or operator name must already be written, because the limits attach to what
    // stands before them.
    Append(lead);
    S(2);
    if (hasUpper) {
      Append('^');
      S(3);
    }
    S(1);
  };
  switch (t->m_SubType) {
    case EQTEMP_left_right:
    case EQTEMP_left:
    case EQTEMP_right: tex_save_fence(t); return;
    case EQTEMP_upper_horizontal:
      Append("\\overbrace");
      S(1);
      Append('^');
      S(2);
      return;
    case EQTEMP_lower_horizontal:
      Append("\\underbrace");
      S(1);
      Append('_');
      S(2);
      return;
    case EQTEMP_mid: tex_save_mid(t); return;
    // Slot 2 is written before \over, so the numerator is slot 2 and the denominator slot 1; the
    // diagonal and slash forms below write slot 1 first. The outer braces are needed because \over
    // splits the whole group it stands in, and without them it would take in the neighbouring text
    // too.
    case EQTEMP_vertical_fraction:
      Append('{');
      S(2);
      Append("\\over");
      S(1);
      Append('}');
      return;
    case EQTEMP_script_vertical_fraction:
      Append('{');
      S(2);
      Append("\\tover");
      S(1);
      Append('}');
      return;
    case EQTEMP_diagonal_fraction:
      Append('{');
      S(1);
      Append("\\diag");
      S(2);
      Append('}');
      return;
    case EQTEMP_script_diagonal_fraction:
      Append('{');
      S(1);
      Append("\\tdiag");
      S(2);
      Append('}');
      return;
    case EQTEMP_slash_fraction:
      Append('{');
      S(1);
      Append("\\slash");
      S(2);
      Append('}');
      return;
    case EQTEMP_sqrt:
    case EQTEMP_rsqrt:
      Append(Variant(t) == 1 ? "\\csqrt" : "\\sqrt");
      S(1);
      return;
    case EQTEMP_root_of:
    case EQTEMP_rroot_of: tex_save_root(t); return;
    case EQTEMP_division:
      Append("\\division");
      S(1);
      return;
    case EQTEMP_division_quotient:
      Append("\\division");
      S(1);
      Append('^');
      S(2);
      return;
    // The script templates hold no base of their own. The script attaches to whatever was written
    // just before it.
    case EQTEMP_subscript_superscript:
      Append('_');
      S(1);
      Append('^');
      S(2);
      return;
    case EQTEMP_subscript:
      Append('_');
      S(1);
      return;
    case EQTEMP_superscript:
      Append('^');
      S(1);
      return;
    // The empty group gives a left script its own base; otherwise TeX would attach it to the
    // preceding item.
    case EQTEMP_lsubscript_lsuperscript:
      Append("{}_");
      S(1);
      Append('^');
      S(2);
      return;
    case EQTEMP_lsubscript:
      Append("{}_");
      S(1);
      return;
    case EQTEMP_lsuperscript:
      Append("{}^");
      S(1);
      return;
    case EQTEMP_under_over_script:
      S(1);
      Append("\\limits_");
      S(2);
      Append('^');
      S(3);
      return;
    case EQTEMP_under_script:
      S(1);
      Append("\\limits_");
      S(2);
      return;
    case EQTEMP_over_script:
      S(1);
      Append("\\limits^");
      S(2);
      return;
    // \mathop makes slot 1 an operator, which TeX requires before \limits can follow in the under
    // and over forms below.
    case EQTEMP_op_sub_super:
      Append("\\mathop");
      S(1);
      Append('_');
      S(2);
      Append('^');
      S(3);
      return;
    case EQTEMP_op_sub:
      Append("\\mathop");
      S(1);
      Append('_');
      S(2);
      return;
    case EQTEMP_op_super:
      Append("\\mathop");
      S(1);
      Append('^');
      S(2);
      return;
    case EQTEMP_op_under_over:
      Append("\\mathop");
      S(1);
      Append("\\limits_");
      S(2);
      Append('^');
      S(3);
      return;
    case EQTEMP_op_under:
      Append("\\mathop");
      S(1);
      Append("\\limits_");
      S(2);
      return;
    case EQTEMP_op_over:
      Append("\\mathop");
      S(1);
      Append("\\limits^");
      S(2);
      return;
    // In the integral and operator box templates the sign comes after the other slots: slot 2
    // without limits, 3 with a lower limit and 4 with both. The body stays in slot 1.
    case EQTEMP_int_box:
      tex_save_integral(Child(t, 2));
      S(1);
      return;
    case EQTEMP_int_sub_box:
      tex_save_integral(Child(t, 3));
      LimitsThenBody("_", false);
      return;
    case EQTEMP_int_sub_super_box:
      tex_save_integral(Child(t, 4));
      LimitsThenBody("_", true);
      return;
    case EQTEMP_int_under_box:
      tex_save_integral(Child(t, 3));
      LimitsThenBody("\\limits_", false);
      return;
    case EQTEMP_int_under_over_box:
      tex_save_integral(Child(t, 4));
      LimitsThenBody("\\limits_", true);
      return;
    case EQTEMP_op_box:
      tex_save_operator_name(Child(t, 2));
      S(1);
      return;
    // \nolimits is written out because TeX sets the limits of many large operators above and below
    // in display style. The integral cases manage with a bare "_", as plain TeX puts an integral's
    // limits at the side by default.
    case EQTEMP_op_sub_box:
      tex_save_operator_name(Child(t, 3));
      LimitsThenBody("\\nolimits_", false);
      return;
    case EQTEMP_op_sub_super_box:
      tex_save_operator_name(Child(t, 4));
      LimitsThenBody("\\nolimits_", true);
      return;
    case EQTEMP_op_under_box:
      tex_save_operator_name(Child(t, 3));
      LimitsThenBody("\\limits_", false);
      return;
    case EQTEMP_op_under_over_box:
      tex_save_operator_name(Child(t, 4));
      LimitsThenBody("\\limits_", true);
      return;
    // The arrow follows the labels in the slots: it is slot 3 when there are two labels and slot 2
    // when there is one.
    case EQTEMP_longarrow_under_over:
      Append(LongArrowText(ShapeOf(Child(t, 3))));
      Append("\\limits_");
      S(1);
      Append('^');
      S(2);
      return;
    case EQTEMP_longarrow_under:
      Append(LongArrowText(ShapeOf(Child(t, 2))));
      Append("\\limits_");
      S(1);
      return;
    case EQTEMP_longarrow_over:
      Append(LongArrowText(ShapeOf(Child(t, 2))));
      Append("\\limits^");
      S(1);
      return;
    case EQTEMP_underarrow:
      Append(UnderArrowText(ShapeOf(Child(t, 2))));
      S(1);
      return;
    case EQTEMP_overarrow:
    case EQTEMP_centerarrow:
      Append(OverArrowText(ShapeOf(Child(t, 2))));
      S(1);
      return;
    case EQTEMP_under:
      Append(UnderBraceText(ShapeOf(Child(t, 2))));
      S(1);
      return;
    case EQTEMP_over:
      Append(OverBraceText(ShapeOf(Child(t, 2))));
      S(1);
      return;
    case EQTEMP_matrix: tex_save_matrix(t); return;
    // These accents are written before slot 1, the right accent after it. Without an accent child
    // the base is still written.
    case EQTEMP_left_accent:
    case EQTEMP_upper_accent:
      if (CEq* accent = Child(t, 2)) tex_save_type_accent(accent);
      S(1);
      return;
    case EQTEMP_right_accent:
      S(1);
      if (CEq* accent = Child(t, 2)) tex_save_type_accent(accent);
      return;
    case EQTEMP_equation: S(1); return;
    // Slot 2 is the part set above and slot 1 the base. Here \over is just the delimiter that ends
    // \buildrel's first argument, so the outer braces of a fraction aren't needed.
    case EQTEMP_buildrel:
      Append("\\buildrel");
      S(2);
      Append("\\over");
      S(1);
      return;
    // The command depends on the symbol's character code. With a missing symbol or another code,
    // slot 1 is written alone.
    case EQTEMP_wide: {
      CEq* symbol = Child(t, 2);
      const int32_t code = symbol ? symbol->m_Code : -1;
      Append(code == kWideHatCode ? "\\widehat" : code == kWideTriangleCode ? "\\widetriangle" : "");
      S(1);
      return;
    }
    case EQTEMP_rdivision:
    case EQTEMP_angle_division:
      Append("\\rdivision");
      S(1);
      return;
    // The quotient goes after "_" here, but after "^" for \division.
    case EQTEMP_rdivision_quotient:
      Append("\\rdivision");
      S(1);
      Append('_');
      S(2);
      return;
    // A marker command stands in for the template itself, while the contents of slot 1 are kept.
    case EQTEMP_negate:
    case EQTEMP_temp_box:
    case EQTEMP_temp_slot_full:
    case EQTEMP_temp_slot_symbol:
      Append("\\unsupported_template");
      S(1);
      return;
    default: return;  // kinds without TeX text
  }
}

// TeX needs \left and \right in pairs, so a one-sided fence gets "." as the empty delimiter on its
// open side. The content is slot 1 and the delimiters follow it: a two-sided fence has its left
// one in slot 2 and its right one in slot 3, a one-sided fence has its single one in slot 2.
void TexWriter::tex_save_fence(CEq* t) {
  Append("\\left");
  if (t->m_SubType == EQTEMP_right)
    Append('.');
  else
    Append(DelimiterText(ShapeOf(Child(t, 2)), t->m_SubType == EQTEMP_left_right));
  tex_save_box(Child(t, 1));
  Append("\\right");
  if (t->m_SubType == EQTEMP_left)
    Append('.');
  else
    Append(DelimiterText(ShapeOf(Child(t, t->m_SubType == EQTEMP_left_right ? 3 : 2)), false));
}

// The variant picks the command family and the bar's shape picks single or double within it.
// Variant 3 with a double line, for example, gives \bparallel. For a variant outside 0 to 5 the
// two halves are written with nothing between them.
void TexWriter::tex_save_mid(CEq* t) {
  const int32_t bar = ShapeOf(Child(t, 3));
  const bool parallel = bar == EQVAR_vertical_double_line || bar == EQVAR_vertical_triple_line;
  const int32_t variant = Variant(t);
  const char* text = "";
  if (variant == 0)
    text = parallel ? "\\parallel" : "\\mid";
  else if (variant == 1 || variant == 3 || variant == 5)
    text = parallel ? "\\bparallel" : "\\bmid";
  else if (variant == 2 || variant == 4)
    text = parallel ? "\\cparallel" : "\\cmid";
  Append('{');
  tex_save_box(Child(t, 1));
  Append(text);
  tex_save_box(Child(t, 2));
  Append('}');
}

void TexWriter::tex_save_root(CEq* t) {
  const bool closed = Variant(t) == 1;
  // The index is slot 2 and the radicand slot 1, and both forms write the index first. The usual
  // form is \root index \of radicand; with m_MinimumPlainTeX set, the index becomes a bracketed
  // argument of \sqrt.
  if (!m_MinimumPlainTeX) {
    Append(closed ? "\\croot" : "\\root");
    tex_save_box(Child(t, 2));
    Append("\\of");
    tex_save_box(Child(t, 1));
    return;
  }
  Append(closed ? "\\csqrt" : "\\sqrt");
  // Marks where the index begins, so that the search below can't hit a brace belonging to earlier
  // text.
  const size_t indexStart = m_Text.size();
  tex_save_box(Child(t, 2));
  // The index's group braces become the optional argument's brackets.
  const size_t open = m_Text.find('{', indexStart);
  // Just the first opening brace and the final closing one are changed: {a{b}} becomes [a{b}], and
  // inner groups stay intact. This has to happen before the radicand is written, while the index
  // is still the end of m_Text.
  if (open != std::string::npos && m_Text.size() > indexStart && m_Text.back() == '}') {
    m_Text[open] = '[';
    m_Text.back() = ']';
  }
  tex_save_box(Child(t, 1));
}

void TexWriter::tex_save_matrix(CEq* t) {
  // The table the writer handles; a larger matrix is cut to it.
  constexpr int kMaxCells = 32;
  // The tree holds a matrix column by column, but TeX wants it row by row, so the cells are
  // gathered in a table first. Places no cell fills stay null.
  CEq* cells[kMaxCells][kMaxCells] = {};
  int columns = 0, rows = 0;
  for (CEq* column = t->m_Child; column && columns < kMaxCells; column = column->m_Next, ++columns) {
    int r = 0;
    for (CEq* cell = column->m_Child; cell && r < kMaxCells; cell = cell->m_Next, ++r) cells[r][columns] = cell;
    rows = r;  // the last column's cell count
  }
  const EQ_MATRIX_INFO* info = t->GetMatrixInfo();
  Append("\\matrix");
  // Only 0 and 2 add a horizontal command. The vertical codes below are numbered differently: 1 is
  // top and 2 is bottom, and other values add nothing.
  if (info->m_AlignH == 0)
    Append("\\eqleft");
  else if (info->m_AlignH == 2)
    Append("\\eqright");
  if (info->m_AlignV == 2)
    Append("\\eqbottom");
  else if (info->m_AlignV == 1)
    Append("\\eqtop");
  // Lines inside the matrix end in a bare carriage return. A matrix with the rows a b and c d
  // comes out as {a&b}\cr and {c&d}\cr on separate lines between the outer braces.
  Append("{\r");
  for (int r = 0; r < rows; ++r) {
    Append('{');
    for (int c = 0; c < columns; ++c) {
      if (c > 0) Append('&');
      CEq* cell = cells[r][c];
      // The separator is already written at this point, so an empty place keeps its column and the
      // cells after it don't shift left.
      if (!cell) continue;
      if (cell->m_Type == EQ_BOX)
        tex_save_type_box(cell, false, false);
      else if (cell->m_Type == EQ_MULTIBOX)
        tex_save_type_alignbox(cell, false, true);
    }
    Append("}\\cr\r");
  }
  Append('}');
}

// The sign comes as one of two node types. A variable node keeps the number of signs in m_Code and
// uses the \x commands; an integral node keeps it in m_SignCount. A missing sign or another type
// writes nothing.
void TexWriter::tex_save_integral(CEq* sign) {
  if (!sign) return;
  if (sign->m_Type == EQ_VARIABLE) {
    static const char* const kPlain[] = {"\\xint", "\\xiint", "\\xiiint", "\\xiiiint", "\\xiiiiint"};
    static const char* const kContour[] = {"\\xoint", "\\xoiint", "\\xoiiint", "\\xoiiiint", "\\xoiiiiint"};
    const int count = sign->m_Code;
    // The count must be checked before it indexes the tables, which hold five entries from count 1
    // on: 3 gives \xiiint or \xoiiint.
    if (count < 1 || count > 5) return;
    if (sign->m_SubType == EQVAR_integral)
      Append(kPlain[count - 1]);
    else if (sign->m_SubType == EQVAR_ointegral)
      Append(kContour[count - 1]);
    return;
  }
  if (sign->m_Type != EQ_INTEGRAL) return;
  if (sign->m_SubType == EQINTEGRAL_INT) {
    tex_save_type_integral(sign);
  } else if (sign->m_SubType == EQINTEGRAL_OINT) {
    // Contour signs have a command of their own for one to three signs, so they aren't built by
    // repetition as plain integrals are.
    static const char* const kContour[] = {"\\oint", "\\oiint", "\\oiiint"};
    const int count = sign->m_Data.m_SignCount;
    if (count >= 1 && count <= 3) Append(kContour[count - 1]);
  }
}

// Three signs give \int\!\!\!\int\!\!\!\int, where each \! is a negative thin space. A count of 1
// or less still gives one \int.
void TexWriter::tex_save_type_integral(CEq* sign) {
  Append("\\int");
  // Further signs are drawn back against the first.
  for (int i = 1; i < sign->m_Data.m_SignCount; ++i) Append("\\!\\!\\!\\int");
}

// The operator's subtype is the key into the symbol table, and the name found there is appended
// unchanged. An unknown symbol or one without a name adds nothing.
void TexWriter::tex_save_operator_name(CEq* op) {
  if (!op) return;
  const EQ_SYMBOL* symbol = CEqn::eq_get_symbol(op->m_SubType);
  if (symbol && symbol->m_Name) Append(symbol->m_Name);
}

}  // namespace vorne::tex
