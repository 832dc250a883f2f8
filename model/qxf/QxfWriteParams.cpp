// Parameter lists of templates, of the matrix and of stretchy symbols.
#include "foundation/HStringAppender.h"
#include "model/qxf/QxfTemplateTable.h"
#include "model/qxf/QxfWriter.h"

namespace qxf {
namespace {

// Stretchy kinds whose list carries a second number.
bool IsCountedIntegral(int kind) {
  return kind == EQVAR_integral || kind == EQVAR_ointegral || kind == EQVAR_oint_arrowR || kind == EQVAR_oint_arrowL;
}

}  // namespace

// Writes only the parenthesised parameter list, then returns the next sibling so that the caller
// can go on from there.
CEq* QxfWriter::eq_save_template(HStringAppender& out, CEq* node) {
  // The kind is checked before it is used to look up its write rule.
  Require(node && node->m_Type == EQ_TEMPLATE && node->m_SubType >= 0 && node->m_SubType <= kTemplateKindLast);
  int k = node->m_SubType;
  const EQ_TEMPLATE_INFO* info = node->GetTemplateInfo();
  int a = info->m_Param.m_Align;
  int h = info->m_TempFlag;
  // clang-format off
  switch (TemplateFormatOf(k).write) {
    // The alignment is written even when it is 0, giving "(k,0)".
    case WriteRule::Fence:
      if (h != 0) out.put('(', k, ',', a, ',', h, ')');
      else out.put('(', k, ',', a, ')');
      break;
    // Here zeros are dropped from the end: both zero gives "(k)". A nonzero flag still forces the
    // alignment out, so that the flag stays the third number.
    case WriteRule::Bracket:
      if (h != 0) out.put('(', k, ',', a, ',', h, ')');
      else if (a != 0) out.put('(', k, ',', a, ')');
      else out.put('(', k, ')');
      break;
    case WriteRule::Optional:
      if (a != 0) out.put('(', k, ',', a, ')');
      else out.put('(', k, ')');
      break;
    case WriteRule::Always: out.put('(', k, ',', a, ')'); break;
    case WriteRule::Script: {
      // Only the low byte counts, read as signed: 0x1FF becomes -1, and 0x100 becomes 0 and is
      // left out.
      int b = static_cast<signed char>(a & 0xFF);
      if (b == 0) out.put('(', k, ')');
      else if (b == kScriptAlignWithShift) out.put('(', k, ',', kScriptAlignWithShift, ',', h, ')');
      else out.put('(', k, ',', b, ')');
      break;
    }
    case WriteRule::None: out.put('(', k, ')'); break;
    case WriteRule::Matrix: return eq_save_matrix(out, node);
  }
  // clang-format on
  return node->m_Next;
}

CEq* QxfWriter::eq_save_matrix(HStringAppender& out, CEq* node) {
  Require(node && node->m_Type == EQ_TEMPLATE && node->m_SubType == EQTEMP_matrix);
  const EQ_MATRIX_INFO* m = node->GetMatrixInfo();
  // Packs the lowest bit of each option into one number from 0 to 3: options 1 and 0 give 2,
  // options 0 and 1 give 1. Zero is left out of the list.
  int opt = 2 * (m->m_Options[0] & 1) + (m->m_Options[1] & 1);
  out.put('(', static_cast<int>(EQTEMP_matrix), ',', m->m_Rows, ',', m->m_Cols, ',', static_cast<int>(m->m_AlignV), ',',
          static_cast<int>(m->m_AlignH));
  if (opt != 0) out.put(',', opt);
  out.put(')');
  return node->m_Next;
}

void QxfWriter::eq_save_matrix_lines(HStringAppender& out, CEq* node) {
  const EQ_MATRIX_INFO* m = node->GetMatrixInfo();
  const struct {
    const char* command;
    const EQ_MATRIX_LINE* lines;
    int count;
  } tables[] = {{"\\HL", m->m_HLines, m->m_Rows}, {"\\VL", m->m_VLines, m->m_Cols}};
  for (const auto& t : tables) {
    // The index is written with each line, so empty entries can be skipped without renumbering the
    // rest.
    for (int i = 0; i < t.count && i < kMatrixLineCount; ++i) {
      const EQ_MATRIX_LINE& entry = t.lines[i];
      if (!entry.m_Line) continue;
      Require(entry.m_Line->m_Type == EQ_VARIABLE);
      out.put(t.command, '(', entry.m_Line->m_SubType, ',', i, ',', entry.m_From, ',', entry.m_To);
      // Colour 0 is expressed by leaving the field out.
      if (entry.m_Line->m_Color != 0) out.put(',', entry.m_Line->m_Color);
      out.put(')');
    }
  }
}

CEq* QxfWriter::eq_save_variable(HStringAppender& out, CEq* node) {
  Require(node && node->m_Type == EQ_VARIABLE);
  int k = node->m_SubType;
  // Only the kinds the model makes have a writer.
  Require(k >= 0 && k <= kVariableKindLast);
  // For these kinds m_Code is the second number; a box writes its frame style there instead, and
  // other kinds write the kind alone.
  if (IsCountedIntegral(k)) {
    out.put('(', k, ',', node->m_Code, ')');
  } else if (k == EQVAR_box) {
    out.put('(', k, ',', node->m_Data.m_Variable.m_BoxStyle, ')');
  } else {
    out.put('(', k, ')');
  }
  return node->m_Next;
}

}  // namespace qxf
