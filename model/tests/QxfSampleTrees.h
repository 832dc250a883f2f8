// Trees built in code for the equation text tests: one that holds every
// kind of node the writer handles, and one template of any kind with the
// members its row asks for.
#pragma once

#include "model/EqBuild.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"
#include "model/qxf/QxfFormat.h"
#include "model/qxf/QxfTemplateTable.h"
#include "model/tests/ModelTestSupport.h"

namespace vorne::test {

// Appends `node` as the last child of `parent`.
inline CEq* Add(CEq* parent, CEq* node) {
  // An empty parent has no sibling chain yet, so its first node goes in through eq_set_leaf; later
  // nodes are appended to the chain that starts at m_Child.
  if (parent->m_Child)
    eq_set_append(parent->m_Child, node);
  else
    eq_set_leaf(parent, node);
  // The node comes back so that a caller can build, attach and then adjust it in one statement.
  return node;
}

// Codes of the double-byte and symbol classes need their class passed; left out, the code is taken
// as a single-byte character.
inline CEq* Char(unsigned short code, EQCHAR charClass = EQCHAR_SINGLE) { return eq_create_node(charClass, code); }

// Children are added in list order, and an empty list gives an empty box. The tests dispose of the
// finished box alone, not of its children one by one.
inline CEq* Box(std::initializer_list<CEq*> children = {}) {
  CEq* box = eq_create_node(EQBOX_NORMAL);
  for (CEq* c : children) Add(box, c);
  return box;
}

// The kind is a plain int, cast here, so a test can also ask for a number without naming an
// enumerator, such as Shape(60).
inline CEq* Shape(int kind, short code = 0) { return eq_create_node(static_cast<EQVARIABLE>(kind), code); }

// A template of kind `kind` with one member of each kind its row asks for,
// its slots holding one letter each.
inline CEq* SampleTemplate(int kind) {
  // The members are added in the order of the format row, so the template follows the row when the
  // table changes.
  CEq* t = eq_create_node(static_cast<EQTEMP>(kind), false);
  const qxf::TemplateFormat& format = qxf::TemplateFormatOf(kind);
  for (const auto& member : format.members) {
    switch (member.kind) {
      case qxf::MemberKind::None: break;
      case qxf::MemberKind::Slot:
      case qxf::MemberKind::OperatorSlot:
      case qxf::MemberKind::SymbolSlot: {
        CEq* slot = eq_create_node(static_cast<EQBOX>(member.boxKind));
        // The letter comes from the kind, which makes templates easy to tell apart in the text:
        // kind 16 gives 'q', and kind 45 gives 't' because 45 % 26 is 19.
        Add(slot, Char('a' + static_cast<unsigned short>(kind % 26)));
        Add(t, slot);
        break;
      }
      // An odd kind gets the parenthesis and an even kind the line, so the shape in a text depends
      // on the kind it was made for.
      case qxf::MemberKind::Shape: Add(t, Shape(kind % 2 ? EQVAR_rparen : EQVAR_hline)); break;
      case qxf::MemberKind::IntegralSign: Add(t, eq_create_node(EQINTEGRAL_OINT, 2)); break;
      case qxf::MemberKind::LargeOperator: {
        // Built from a blank node whose type is set by hand. The count goes into both m_Code and
        // m_SignCount; TreeComparer looks at m_SignCount for this type.
        CEq* op = eq_create_node();
        op->m_Type = EQ_LARGEOP;
        op->m_SubType = kRowSum;
        op->m_Code = 1;
        op->m_Data.m_SignCount = 1;
        Add(t, op);
        break;
      }
      case qxf::MemberKind::Accent: Add(t, eq_create_node(EQACCENT_UPPER, 5)); break;
      case qxf::MemberKind::WideSymbol: {
        CEq* wide = eq_create_node();
        wide->m_Type = EQ_WIDE_SYMBOL;
        wide->m_Code = 288;
        Add(t, wide);
        break;
      }
    }
  }
  return t;
}

// Keeps m_Code and m_SignCount equal, as SampleTemplate does for its own large operator.
inline CEq* LargeOp(int row, int count) {
  CEq* op = eq_create_node();
  op->m_Type = EQ_LARGEOP;
  op->m_SubType = row;
  op->m_Code = count;
  op->m_Data.m_SignCount = count;
  return op;
}

// The content hangs from m_Content and not from the child chain, so Add cannot attach it and the
// parent link is set here. A null content leaves the phantom without one.
inline CEq* Phantom(EQTYPE type, CEq* content) {
  CEq* p = eq_create_node();
  p->m_Type = type;
  p->m_Content = content;
  if (content) content->m_Parent = p;
  return p;
}

// A multibox of two lines holding every kind of node the writer handles,
// with attributes of every kind.
inline CEq* SampleAllKinds(CEqn& eqn) {
  // The colour must enter the table under uid 4, because the nodes below refer to it by that
  // number; appendWithFixedUID is used to keep it. Fields not set here stay zero.
  COLOR_UNIT red{};
  red.uid = 4;
  SetPName(red.name, "Red (dark)");
  red.model = kColorModelRGB;
  red.kind = 1;
  red.value[0] = 50000;
  red.tint = 100.0f;
  red.entryMode = 1;
  eqn.m_ColorTable->appendWithFixedUID(red);

  CEq* root = eq_create_node(static_cast<EQALIGN_H>(1), static_cast<EQALIGN_V>(2));
  CEq* line1 = Add(root, Box());
  line1->m_Data.m_Box.m_LineSpace1 = HUnit(kUnitPoint, 3.5f);

  // Characters: an accented run, the Mac OS Roman, reserved and wide codes.
  CEq* x = Add(line1, Char('x'));
  // Two accents on one character exercise the nesting: the one added last, the through accent, is
  // written outermost.
  eq_make_upper_accent(x, 5);
  eq_make_through_accent(x, 2);
  Add(line1, Char('y'));
  Add(line1, Char(0x8E));
  Add(line1, Char('a'));
  Add(line1, Char(','));
  Add(line1, Char('('));
  Add(line1, Char(0x12D));
  Add(line1, Char(0x82A0, EQCHAR_DOUBLE));
  Add(line1, Char(0x82A2, EQCHAR_DOUBLE));
  Add(line1, Char(kRowEqual, EQCHAR_SYMBOL));
  Add(line1, Char(kRowPlus, EQCHAR_SYMBOL));
  CEq* styled = Add(line1, Char('z'));
  // Gives one character a value for each of these attributes. The flags have to be set along with
  // the fields: TreeComparer, for one, reads font, face and point size only when their flag is on.
  // The nudge has no flag set here.
  styled->m_Nudge = HPoint{3, -2};
  styled->m_Color = 4;
  styled->m_Style = 2;
  styled->m_Class = 3;
  styled->m_CharInfo.m_FontName = "Times";
  styled->m_CharInfo.m_PointSize = 12.5f;
  styled->m_CharInfo.m_Face = 3;
  styled->m_Flags |= EQF_STYLE | EQF_CLASS | EQF_FONT | EQF_FONTSIZE | EQF_FACE | EQF_COLOR;

  // Leaves.
  Add(line1, Shape(EQVAR_lparen));
  CEq* frame = Add(line1, Shape(EQVAR_box));
  frame->m_Data.m_Variable.m_BoxStyle = 5;
  frame->m_BackColor = 4;
  frame->m_Flags |= qxf::kFlagBackColor;
  Add(line1, Shape(EQVAR_integral, 2));
  Add(line1, Shape(EQVAR_unknown));
  Add(line1, LargeOp(kRowSum, 1));
  CEq* wide = Add(line1, eq_create_node());
  wide->m_Type = EQ_WIDE_SYMBOL;
  wide->m_Code = 288;
  CEq* integral = Add(line1, eq_create_node(EQINTEGRAL_INT, 2));
  integral->m_Size = 4;
  integral->m_Flags |= EQF_SIZE;
  Add(line1, eq_make_mathstruct());
  Add(line1, eq_make_mathstruct_ascent());
  Add(line1, eq_make_mathstruct_descent());
  Add(line1, eq_make_mathstruct_horizontal(4));
  // One phantom has a letter inside and the next an empty box, so content is covered both filled
  // and empty.
  Add(line1, Phantom(EQ_VPHANTOM, Box({Char('q')})));
  Add(line1, Phantom(EQ_HPHANTOM, Box()));
  Add(line1, eq_make_align());
  CEq* align1 = Add(line1, eq_make_align());
  // The subtype is the only thing set differently on the two align marks, so losing it would make
  // them alike.
  align1->m_SubType = 1;
  Add(line1, eq_create_node(static_cast<char>(5), 0u))->m_Type = EQ_SPACE;
  // Space 27 carries an amount, here 120, which the writer puts after the kind as \SP(27,120).
  Add(line1, eq_create_node(static_cast<char>(27), 120u));
  Add(line1, eq_create_node(static_cast<char>(31), 0u));
  CEq* tab = Add(line1, eq_create_node());
  tab->m_Type = EQ_TAB;
  CEq* fill = Add(line1, eq_create_node());
  fill->m_Type = EQ_HFILL;

  // Templates on a line with a box value and a background colour.
  CEq* line2 = Add(root, Box());
  // The two box-value flags set together are written as the single value 10, in the attribute
  // field before the background colour.
  line2->m_Flags |= qxf::kFlagMinDescent | qxf::kFlagUnderline8 | qxf::kFlagBackColor;
  line2->m_BackColor = 4;
  CEq* fence = Add(line2, SampleTemplate(EQTEMP_left_right));
  // SampleTemplate fills in members only, so the alignment and the adjustment in m_TempFlag are
  // set afterwards.
  fence->m_Data.m_Template.m_Param.m_Align = 3;
  fence->m_Data.m_Template.m_TempFlag = 2;
  CEq* sub = Add(line2, SampleTemplate(EQTEMP_subscript));
  sub->m_Data.m_Template.m_Param.m_Align = 5;
  sub->m_Data.m_Template.m_TempFlag = -20;
  sub->m_Size = 1;
  sub->m_Flags |= EQF_SIZE;
  Add(line2, SampleTemplate(EQTEMP_sqrt));
  Add(line2, SampleTemplate(EQTEMP_int_box));
  Add(line2, SampleTemplate(EQTEMP_op_box));
  Add(line2, SampleTemplate(EQTEMP_upper_accent));
  Add(line2, SampleTemplate(EQTEMP_wide));
  CEq* framed = Add(line2, SampleTemplate(EQTEMP_temp_box));
  framed->m_Color = 4;
  framed->m_BackColor = 4;
  // Three columns of two rows: the first argument counts columns. The matrix's children are the
  // columns, and each column's children are its cells.
  CEq* matrix = Add(line2, eq_make_matrix(3, 2, static_cast<EQALIGN_H>(2), static_cast<EQALIGN_V>(1)));
  EQ_MATRIX_INFO* m = matrix->GetMatrixInfo();
  m->m_Options[0] = 1;
  // Rules are held in the matrix info and not in the child chain, so their parent is set by hand.
  // This one sits at row position 1 and runs from 0 to 3, across the three columns.
  CEq* rule = Shape(EQVAR_hline);
  rule->m_Color = 4;
  rule->m_Parent = matrix;
  m->m_HLines[1] = EQ_MATRIX_LINE{0, 3, rule};
  CEq* column = Shape(EQVAR_vline);
  column->m_Parent = matrix;
  // Column position 2 is within the three columns, and the span 0 to 2 covers both rows.
  m->m_VLines[2] = EQ_MATRIX_LINE{0, 2, column};
  // The matrix's first child is its first column and that column's first child a cell, so the
  // letter lands in the first cell and the other five stay empty.
  Add(matrix->m_Child->m_Child, Char('m'));
  return root;
}

}  // namespace vorne::test
