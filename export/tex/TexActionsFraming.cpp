// Grammar actions: the formula, math groups and braced groups with their
// style environments, the style, size and alignment prefixes, rows, item
// lists and font switches.
#include "export/tex/TexActions.h"
#include "export/tex/TexTreeBuild.h"
#include "model/CEqn.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"

namespace vorne::tex {
namespace {

// Runs the grammar actions that frame a formula, turning what the parser has reduced into boxes,
// rows and settings. FramingAction picks the work by rule number: prefix rules restyle their
// second symbol and pass it on, Rows gathers lines in a multibox, and FontSwitch edits the
// innermost environment. The parse and the scanner both keep a stack of environments, and the two
// are pushed and popped together. Rule 4 has to set up the first environment before a braced group
// opens, because rule 30 copies the innermost one and fails without it.
CEq* EmptyBox() { return Slot(nullptr); }

// Clears the style flag once both stacks have grown, so a caller that depends on the flag, as rule
// 30 does, must read it before calling.
void OpenEnvironment(TexParse& parse, TexEnvironment environment) {
  parse.Environments().push_back(std::move(environment));
  parse.Scanner().PushEnvironment();
  parse.Scanner().StyleFlag() = 0;
}

void CloseEnvironment(TexParse& parse) {
  // Calling pop_back on an empty vector is undefined behaviour, hence the check.
  if (!parse.Environments().empty()) parse.Environments().pop_back();
  parse.Scanner().PopEnvironment();
}

// Sizes the prefixes give; the three smallest are one above the sizes the
// writer spells with the same commands.
int32_t PrefixSize(int rule) {
  // The caller passes only rules 13 to 17, so the default case stands for rule 17.
  switch (rule) {
    case 13: return EQSIZE_FULL;
    case 14: return EQSIZE_SUB;
    case 15: return EQSIZE_SYMBOL;
    case 16: return EQSIZE_SUBSYMBOL;
    default: return EQSIZE_USER1;
  }
}

void SetAlignment(CEq* multibox, int32_t horizontal, int32_t vertical, bool given) {
  EQ_MULTIBOX_INFO* info = multibox->GetMultiboxInfo();
  // A negative value leaves that axis as it was; zero is a real alignment and is written.
  if (horizontal >= 0) info->m_AlignH = EQALIGN_H(horizontal);
  if (vertical >= 0) info->m_AlignV = EQALIGN_V(vertical);
  if (given) multibox->m_Flags |= EQF_TEX1;
}

// Rules 18-26: horizontal and vertical alignment (-1 keeps it) and whether it counts as given.
void AlignmentPrefix(int rule, CEq* node) {
  // Null and nodes of other types carry no multibox info, so the table is skipped for them and the
  // prefix leaves their alignment alone.
  if (node && node->m_Type == EQ_MULTIBOX) {
    constexpr int32_t kKeep = -1;
    struct Prefix {
      int32_t horizontal, vertical;
      bool given;
    };
    // clang-format off
    static constexpr Prefix kPrefixes[] = {
        {0, 0, false},      // \noalign
        {0, 0, false},      // \eqalign
        {0, kKeep, true},   // \eqleft
        {2, kKeep, true},   // \eqright
        {1, kKeep, true},   // \eqcenter
        {1, kKeep, true},   // \gather
        {kKeep, 1, true},   // \eqtop
        {kKeep, 0, true},   // \eqbase
        {kKeep, 2, true},   // \eqbottom
    };
    // clang-format on
    const Prefix& p = kPrefixes[rule - 18];
    // Rule 22, for example, reads entry 4, {1, kKeep, true}: the horizontal alignment becomes 1,
    // the vertical one stays and the box is marked as given.
    SetAlignment(node, p.horizontal, p.vertical, p.given);
  }
  if (rule == 18) yy_noalign(node);
}

// A side of a joined list that is a multibox stands in an equation template.
CEq* InList(CEq* node) {
  // Null comes back as null, which rule 38 relies on to tell that a side is absent.
  if (!node || node->m_Type != EQ_MULTIBOX) return node;
  CEq* t = Made(eq_create_node_template(EQTEMP_equation));
  eq_set_leaf(t, node);
  return t;
}

int16_t Rows(int rule, TexAction& a) {
  switch (rule) {
    case 32: a.Leave(yy_binding(a.Node(1))); return kActionDone;
    case 33: {
      CEq* lines = a.Node(1);
      CEq* row = Slot(yy_binding(a.Node(2)));
      // Breaks gathered by rules 35 and 36 hold one empty box more than there are breaks. One box
      // makes way for the row, so a single leading break gives an empty line followed by the row.
      eq_delete(lines->m_Child);
      if (lines->m_Child)
        eq_set_append(lines->m_Child, row);
      else
        eq_set_leaf(lines, row);
      eq_set_leaf(lines, lines->m_Child);
      a.Leave(lines);
      return kActionDone;
    }
    case 34: {
      CEq* lines = a.Node(1);
      CEq* rows = nullptr;
      if (lines && lines->m_Type == EQ_MULTIBOX) {
        rows = lines->m_Child;
      } else {
        // At the first break the left side is not yet a multibox, so it becomes the first row of a
        // new one; a null side gives an empty row.
        rows = Slot(lines);
        lines = Made(eq_create_node_align_box(EQALIGN_H(0), EQALIGN_V(0)));
      }
      CEq* breaks = a.Node(2);
      // Two of the boxes stand for the rows on either side of the breaks, which already exist
      // here. What remains are the blank rows between them: one break has two boxes and leaves
      // none, three breaks have four and leave two.
      eq_delete(breaks->m_Child);
      eq_delete(breaks->m_Child);
      CEq* row = Slot(yy_binding(a.Node(3)));
      CEq* emptyRows = eq_delete(breaks);
      CEq* added = row;
      // Blank rows go ahead of the new row, and the whole chain is then added behind the existing
      // rows.
      if (emptyRows) {
        eq_set_append(emptyRows, row);
        added = emptyRows;
      }
      if (rows)
        eq_set_append(rows, added);
      else
        rows = added;
      eq_set_leaf(lines, rows);
      a.Leave(lines);
      return kActionDone;
    }
    case 35: {
      CEq* lines = Made(eq_create_node_align_box(EQALIGN_H(0), EQALIGN_V(0)));
      CEq* first = EmptyBox();
      // One break separates two rows, so the count starts at two boxes; rule 36 adds one for each
      // further break.
      eq_set_append(first, EmptyBox());
      eq_set_leaf(lines, first);
      a.Leave(lines);
      return kActionDone;
    }
    case 36: {
      CEq* lines = a.Node(1);
      eq_set_append(lines->m_Child, EmptyBox());
      eq_set_leaf(lines, lines->m_Child);
      return kActionDone;
    }
    default: return kActionFailed;
  }
}

int16_t FontSwitch(int rule, TexAction& a) {
  a.Leave(nullptr);
  std::vector<TexEnvironment>& environments = a.parse.Environments();
  // Without an environment there is nowhere to store the switch: a font name is dropped quietly,
  // while the size and face rules fail.
  if (environments.empty()) return rule == 59 ? kActionDone : kActionFailed;
  TexEnvironment& e = environments.back();
  switch (rule) {
    case 59: e.fontName = a.Text(1); break;
    case 60: {
      constexpr float kDefaultPointSize = 12.0f;  // a size below 2 points means the usual text size
      constexpr int16_t kSmallestPointSize = 2;
      const int16_t size = static_cast<int16_t>(a.Number(1));
      // A size of 1 becomes 12 points, while 2 is kept as 2.
      e.pointSize = size >= kSmallestPointSize ? static_cast<float>(size) : kDefaultPointSize;
      break;
    }
    case 61: e.face = 0; break;
    // The face bits add up, so rule 62 followed by rule 63 gives 3, until rule 61 clears both.
    case 62: e.face |= 1; break;
    default: e.face |= 2; break;
  }
  return kActionDone;
}

}  // namespace

int16_t FramingAction(int rule, TexAction& a) {
  TexParse& parse = a.parse;
  if (rule >= 11 && rule <= 17) {
    // Boxing the operand first gives the style calls a node to work on even when the operand is
    // empty.
    CEq* box = Slot(a.Node(2));
    if (rule == 11)
      yy_set_math_type(box);
    else if (rule == 12)
      yy_set_math_style(box, EQSTYLE_TEXT);
    else
      yy_set_box_style(box, PrefixSize(rule));
    a.Leave(box);
    return kActionDone;
  }
  if (rule >= 18 && rule <= 26) {
    AlignmentPrefix(rule, a.Node(2));
    a.Leave(a.Node(2));
    return kActionDone;
  }
  if (rule >= 32 && rule <= 36) return Rows(rule, a);
  if (rule >= 59 && rule <= 65) return FontSwitch(rule, a);
  switch (rule) {
    case 0:
    case 5:
    case 29:
    case 31: return kActionDone;
    case 1:
    case 2: {
      CEq* root = rule == 1 ? EmptyBox() : Slot(a.Node(2));
      yy_fix_math_style(parse.Eqn(), root);
      parse.SetRoot(root);
      a.Leave(nullptr);  // the tree now belongs to the parse
      CloseEnvironment(parse);
      return kActionDone;
    }
    case 3:
      a.Leave(nullptr);
      CloseEnvironment(parse);
      return kActionDone;
    case 4:
      // Leaves exactly one default environment, whatever was on the stack before; rules 1 to 3
      // close it at the end.
      parse.Environments().assign(1, TexEnvironment{});
      parse.Scanner().ResetEnvironments();
      parse.Scanner().StyleFlag() = 0;
      a.Leave(nullptr);
      return kActionDone;
    case 6:
    case 8:
    case 9:
    case 27:
      a.Leave(EmptyBox());
      CloseEnvironment(parse);
      return kActionDone;
    case 7:
      yy_fix_math_style(parse.Eqn(), a.Node(2));
      a.Leave(a.Node(2));
      CloseEnvironment(parse);
      return kActionDone;
    case 10: {
      // Unlike rule 7, the content is boxed, so a later script or mark meets the group as one
      // unit.
      CEq* box = Slot(a.Node(2));
      yy_fix_math_style(parse.Eqn(), box);
      a.Leave(box);
      CloseEnvironment(parse);
      return kActionDone;
    }
    case 28:
      OpenEnvironment(parse, TexEnvironment{});
      a.Leave(nullptr);
      return kActionDone;
    case 30: {
      const TexEnvironment* outer = parse.Innermost();
      if (!outer) return kActionFailed;
      // The copy is taken before the push, since growing the vector may move its elements and
      // leave `outer` dangling. Font switches inside the group change only this copy and end with
      // it.
      TexEnvironment inner = *outer;
      if (parse.Scanner().StyleFlag() & 1) inner.fontName.clear();  // "\mathstyle" just before the brace
      OpenEnvironment(parse, std::move(inner));
      a.Leave(nullptr);
      return kActionDone;
    }
    case 37: return kActionDone;
    case 38: {
      CEq* left = InList(a.Node(1));
      CEq* right = InList(a.Node(2));
      if (left && right) {
        eq_set_append(left, right);
        // A list is held by its last node, as in the leaf actions, so the right side becomes the
        // value.
        a.Leave(right);
      } else {
        a.Leave(left ? left : right ? right : EmptyBox());
      }
      return kActionDone;
    }
    case 47: {
      CEq* arrow = a.Node(1);
      if (!arrow) return kActionFailed;
      // A long arrow standing alone is the arrow symbol.
      int32_t symbol = 348;
      if (arrow->m_SubType == EQVAR_leftarrow) symbol = 347;
      if (arrow->m_SubType == EQVAR_rightarrow) symbol = 351;
      CEq* character = Made(eq_create_node_char(EQCHAR_SYMBOL, static_cast<unsigned short>(symbol)));
      FreeList(arrow);
      // Node 1 is this entry; clearing it keeps the freed arrow from being reached again.
      a.rhs[0].node = nullptr;
      a.Leave(character);
      return kActionDone;
    }
    default: return kActionDone;  // the item or operand passes on
  }
}

}  // namespace vorne::tex
