// The content writer: the walk over the tree, containers, leaves and the
// attribute group.
#include "foundation/HStringAppender.h"
#include "foundation/QxfFormatNumbers.h"
#include "foundation/UtilStrings.h"
#include "model/qxf/QxfAttributes.h"
#include "model/qxf/QxfNumbers.h"
#include "model/qxf/QxfWriter.h"
#include "platform/core/FrameworkException.h"

#include <string>

namespace qxf {
namespace {

constexpr int kFontSizePlaces = 4;
// An integral stored with size 3 is written as 8, and one with size 4 as 9. Other node types with
// sizes 3 or 4 keep their numbers.
constexpr int kIntegralSymbolSize = 3;
constexpr int kIntegralSubSymbolSize = 4;
constexpr int kIntegralSizeWritten = 8;
constexpr int kIntegralSubSizeWritten = 9;

bool IsBoxLike(const CEq* node) {
  return node && (node->m_Type == EQ_BOX || node->m_Type == EQ_MULTIBOX || node->m_Type == EQ_ROWBOX);
}

// The size item: an integral's symbol sizes are written as their own numbers.
int WrittenSize(const CEq& node) {
  if (node.m_Type == EQ_INTEGRAL && node.m_Size == kIntegralSymbolSize) return kIntegralSizeWritten;
  if (node.m_Type == EQ_INTEGRAL && node.m_Size == kIntegralSubSymbolSize) return kIntegralSubSizeWritten;
  return node.m_Size;
}

// Gives null for null, so an empty line has no last node.
CEq* LastSibling(CEq* node) {
  while (node && node->m_Next) node = node->m_Next;
  return node;
}

}  // namespace

// Throws when the condition is false, so the code after a call may rely on it.
void Require(bool condition) { vorne::ThrowIfNot(condition, vorne::kErrAssertion); }

// The text carries the symbol's own number from the table, not its row, so what is written does
// not depend on the row order. A row outside the table throws.
int SymbolIdentifier(long row) {
  Require(row >= 0 && row < kSymbolCount);
  return static_cast<int>(CEqn::m_EqSymbolTbl[row].m_Number);
}

int eq_save_all(CEqn& eqn, HString& out) { return QxfWriter(eqn).eq_save_all(out); }

bool ed_block_to_export(CEqn& eqn, const QxfSelection& selection, HString& out) {
  return QxfWriter(eqn).ed_block_to_export(selection, out);
}

QxfWriter::QxfWriter(CEqn& eqn) : m_Eqn(eqn) { m_Fonts.rb_init(kSearchByName); }

// The content is built first, in a string of its own, because writing its attribute groups is what
// numbers the fonts in m_Fonts. Information and settings then go to the output ahead of it, with
// that numbering complete. The font table is initialised again at both ends so that one save does
// not carry its numbers into the next.
int QxfWriter::eq_save_all(HString& out) {
  m_Fonts.rb_init(kSearchByName);
  HString content;
  eq_save_content(content);
  eq_save_information(out);
  eq_save_setting(out, kColorSaveAll);
  out.cat(content);
  m_Fonts.rb_init(kSearchByName);
  return 1;
}

// A null root still gives the heading and an empty pair of braces.
int QxfWriter::eq_save_content(HString& out) {
  HStringAppender add(out);
  add.put("\\CONTENT\r{\r");
  SaveBox(add, m_Eqn.m_Root);
  add.put("\r}\r");
  return 1;
}

CEq* QxfWriter::eq_save_box(HString& out, CEq* root) {
  HStringAppender add(out);
  return SaveBox(add, root);
}

CEq* QxfWriter::eq_save_object(HString& out, CEq* node, CEq* end) {
  HStringAppender add(out);
  return eq_save_object(add, node, end);
}

bool QxfWriter::eq_save_attribute(HString& out, CEq* node, unsigned mask) {
  HStringAppender add(out);
  return eq_save_attribute(add, node, mask);
}

CEq* QxfWriter::eq_save_type_template(HString& out, CEq* node) {
  HStringAppender add(out);
  return eq_save_type_template(add, node);
}

CEq* QxfWriter::eq_save_template(HString& out, CEq* node) {
  HStringAppender add(out);
  return eq_save_template(add, node);
}

CEq* QxfWriter::eq_save_matrix(HString& out, CEq* node) {
  HStringAppender add(out);
  return eq_save_matrix(add, node);
}

// A row box at the root is written as a multibox, because eq_save_type_rowbox insists on a matrix
// as parent. Null and other node types write nothing and return null.
CEq* QxfWriter::SaveBox(HStringAppender& out, CEq* root) {
  if (!root) return nullptr;
  if (root->m_Type == EQ_MULTIBOX || root->m_Type == EQ_ROWBOX) return eq_save_type_multibox(out, root);
  if (root->m_Type == EQ_BOX) return eq_save_type_box(out, root);
  return nullptr;
}

// Returns false and writes no brackets at all when the group is not needed. Otherwise items are
// known by position alone, so each comma must stay even when its item is empty. A node that is not
// a box and has only style 2 gives "[,,,2,,,,,,]".
bool QxfWriter::eq_save_attribute(HStringAppender& out, CEq* node, unsigned mask) {
  Require(node != nullptr);
  if (!WritesAttributeGroup(*node, mask)) return false;
  const std::uint32_t flags = node->m_Flags;

  // An item needs both bits: the mask says what this kind of element may carry, the flags what
  // this node has set. The nudges and colours are tested for being nonzero instead.
  auto wanted = [&](std::uint32_t bit) { return (mask & bit) && (flags & bit); };
  // Items up to the colour, each followed by its comma and left empty when
  // not written; the box value and the background colour follow.
  out.byte('[');
  if (node->m_Nudge.x != 0) out.number(node->m_Nudge.x);
  out.byte(',');
  if (node->m_Nudge.y != 0) out.number(node->m_Nudge.y);
  out.byte(',');
  if (wanted(EQF_SIZE)) out.number(WrittenSize(*node));
  out.byte(',');
  if (wanted(EQF_STYLE)) out.number(node->m_Style);
  out.byte(',');
  if (wanted(EQF_CLASS)) out.number(node->m_Class);
  out.byte(',');
  if (wanted(EQF_FONT)) {
    // A missing font name is numbered under the empty string. Asking for the number during this
    // walk is what fills the font table.
    const char* name = node->m_CharInfo.m_FontName.text();
    out.number(m_Fonts.NumberFor(name ? std::string(name, node->m_CharInfo.m_FontName.length()) : ""));
  }
  out.byte(',');
  if (wanted(EQF_FONTSIZE)) {
    char text[64];
    float2str(node->m_CharInfo.m_PointSize, kFontSizePlaces, text, false);
    out.text(text);
  }
  out.byte(',');
  if (wanted(EQF_FACE)) out.number(FaceCode(node->m_CharInfo.m_Face));
  out.byte(',');
  if (node->m_Color != 0) out.number(node->m_Color);
  out.byte(',');
  bool background = (mask & kFlagBackColor) && node->m_BackColor != 0;
  // The background colour is the eleventh item for each node type. A box writes its own value, or
  // nothing, in the tenth place; another node leaves that place empty with an extra comma, and
  // only when a background follows.
  if (node->m_Type == EQ_BOX) {
    int boxValue = BoxValue(flags);
    if (boxValue != 0) out.number(boxValue);
    out.byte(',');
    if (background) out.number(node->m_BackColor);
  } else if (background) {
    out.byte(',').number(node->m_BackColor);
  }
  out.byte(']');
  return true;
}

// Each call returns the node to go on with, and null ends the walk. A null end means the whole
// sibling list.
void QxfWriter::SaveChildren(HStringAppender& out, CEq* first, CEq* end) {
  for (CEq* node = first; node;) node = eq_save_object(out, node, end);
}

// Writes one element and returns where to continue, or null once end has been written. With
// siblings a, b, c and end b, writing a returns b; writing b would return c, which is b's next, so
// null comes back and c is left out. A new node type needs a case here, since the default returns
// null and so also stops SaveChildren before the later siblings.
CEq* QxfWriter::eq_save_object(HStringAppender& out, CEq* node, CEq* end) {
  if (!node) return nullptr;
  CEq* next = nullptr;
  // clang-format off
  switch (node->m_Type) {
    case EQ_BOX: next = eq_save_type_box(out, node); break;
    case EQ_MULTIBOX: next = eq_save_type_multibox(out, node); break;
    case EQ_ROWBOX: next = eq_save_type_rowbox(out, node); break;
    case EQ_TEMPLATE: next = eq_save_type_template(out, node); break;
    // Only the character writer is handed end; for the other cases the check after the switch is
    // enough, as they advance by a single node.
    case EQ_CHAR: next = eq_save_type_char(out, node, end); break;
    case EQ_ACCENT: next = eq_save_type_accent(out, node); break;
    case EQ_VARIABLE: next = eq_save_type_variable(out, node); break;
    case EQ_LARGEOP: next = eq_save_type_largeop(out, node); break;
    case EQ_WIDE_SYMBOL: next = eq_save_type_wide_symbol(out, node); break;
    case EQ_INTEGRAL: next = eq_save_type_integral(out, node); break;
    case EQ_MATHSTRUCT: out.put("\\MS"); next = node->m_Next; break;
    case EQ_VPHANTOM: next = eq_save_type_vphantom(out, node); break;
    case EQ_HPHANTOM: next = eq_save_type_hphantom(out, node); break;
    case EQ_ALIGN: next = eq_save_tppe_align(out, node); break;
    case EQ_TAB: out.put("#"); next = node->m_Next; break;
    case EQ_SPACE:
      // A user-defined space carries its amount, so that it reads back.
      if (node->m_SubType == kSpaceKindUserDefined) {
        out.put("\\SP(", static_cast<signed char>(node->m_SubType), ',', node->m_Code, ')');
      } else {
        out.put("\\SP(", static_cast<signed char>(node->m_SubType), ')');
      }
      next = node->m_Next;
      break;
    case EQ_HFILL: out.put("\\HF"); next = node->m_Next; break;
    case EQ_MATHSTRUCT_ASCENT: out.put("\\MSA"); next = node->m_Next; break;
    case EQ_MATHSTRUCT_DESCENT: out.put("\\MSD"); next = node->m_Next; break;
    case EQ_MATHSTRUCT_H: out.put("\\MSH(", node->m_Code, ')'); next = node->m_Next; break;
    default: return nullptr;
  }
  // clang-format on
  if (end && next && next == end->m_Next) return nullptr;
  return next;
}

// A zero measure is left out, and the leading 1 or 2 tells which one is meant, so the second can
// stand alone. A first measure of 1.5 in unit 2 with a zero second gives "\LS(1,2,1.5)".
void QxfWriter::SaveLineSpacing(HStringAppender& out, CEq* box) {
  const EQ_BOX_INFO* info = box->GetBoxInfo();
  const HUnit* measures[2] = {&info->m_LineSpace1, &info->m_LineSpace2};
  for (int i = 0; i < 2; ++i) {
    if (measures[i]->m_Value == 0) continue;
    out.put("\\LS(", i + 1, ',', measures[i]->m_Unit, ',', FormatG(measures[i]->m_Value), ')');
  }
}

CEq* QxfWriter::eq_save_type_box(HStringAppender& out, CEq* node, bool withLineSpacing) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_BOX);
  out.put("\\B");
  eq_save_attribute(out, node, kMaskBox);
  out.put("{");
  // Line spacing goes inside the braces, ahead of the children.
  if (withLineSpacing) SaveLineSpacing(out, node);
  SaveChildren(out, node->m_Child);
  out.put("}");
  return node->m_Next;
}

CEq* QxfWriter::eq_save_type_multibox(HStringAppender& out, CEq* node) {
  if (!node) return nullptr;
  // Accepts plain and row boxes too, since SaveBox sends a row box here.
  Require(IsBoxLike(node));
  out.put("\\M");
  eq_save_attribute(out, node, kMaskMultibox);
  const EQ_MULTIBOX_INFO* info = node->GetMultiboxInfo();
  out.put('(', static_cast<int>(info->m_AlignH), ',', static_cast<int>(info->m_AlignV), "){");
  SaveChildren(out, node->m_Child);
  out.put("}");
  return node->m_Next;
}

CEq* QxfWriter::eq_save_type_rowbox(HStringAppender& out, CEq* node) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_ROWBOX);
  CEq* matrix = node->m_Parent;
  // The parent must be a matrix template, because the alignment below is read from its matrix
  // information and not from the row.
  Require(matrix && matrix->m_Type == EQ_TEMPLATE && matrix->m_SubType == EQTEMP_matrix);
  out.put("\\R");
  eq_save_attribute(out, node, kMaskRowbox);
  const EQ_MATRIX_INFO* info = matrix->GetMatrixInfo();
  // Vertical alignment comes first here, while the "\M" group starts with the horizontal one.
  out.put('(', static_cast<int>(info->m_AlignV), ',', static_cast<int>(info->m_AlignH), "){");
  SaveChildren(out, node->m_Child);
  out.put("}");
  return node->m_Next;
}

CEq* QxfWriter::eq_save_type_template(HStringAppender& out, CEq* node) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_TEMPLATE);
  out.put("\\T");
  // The framed template kind has a mask of its own; the other kinds share one.
  eq_save_attribute(out, node, node->m_SubType == EQTEMP_temp_box ? kMaskFramedTemplate : kMaskTemplate);
  eq_save_template(out, node);
  out.put("{");
  // The matrix lines must come inside the braces and before the rows.
  if (node->m_SubType == EQTEMP_matrix) eq_save_matrix_lines(out, node);
  SaveChildren(out, node->m_Child);
  out.put("}");
  return node->m_Next;
}

CEq* QxfWriter::eq_save_type_accent(HStringAppender& out, CEq* node) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_ACCENT);
  out.put("\\A");
  eq_save_attribute(out, node, kMaskAccent);
  out.put('(', node->m_SubType, ',', node->m_Data.m_AccentKind, ')');
  return node->m_Next;
}

CEq* QxfWriter::eq_save_type_variable(HStringAppender& out, CEq* node) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_VARIABLE);
  out.put("\\V");
  eq_save_attribute(out, node, kMaskVariable);
  return eq_save_variable(out, node);
}

CEq* QxfWriter::eq_save_type_largeop(HStringAppender& out, CEq* node) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_LARGEOP);
  out.put("\\L");
  eq_save_attribute(out, node, kMaskLargeOp);
  // The subtype is a row of the symbol table here and is turned into the symbol's number. The
  // integral and accent writers put their subtype out unchanged.
  out.put('(', SymbolIdentifier(node->m_SubType), ',', node->m_Data.m_SignCount, ')');
  return node->m_Next;
}

CEq* QxfWriter::eq_save_type_wide_symbol(HStringAppender& out, CEq* node) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_WIDE_SYMBOL);
  out.put("\\VS");
  eq_save_attribute(out, node, kMaskWideSymbol);
  // The symbol row is held in m_Code, not in the subtype as for large operators.
  out.put('(', SymbolIdentifier(node->m_Code), ')');
  return node->m_Next;
}

CEq* QxfWriter::eq_save_type_integral(HStringAppender& out, CEq* node) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_INTEGRAL);
  out.put("\\I");
  eq_save_attribute(out, node, kMaskIntegral);
  out.put('(', node->m_SubType, ',', node->m_Data.m_SignCount, ')');
  return node->m_Next;
}

CEq* QxfWriter::eq_save_type_vphantom(HStringAppender& out, CEq* node) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_VPHANTOM);
  out.put("\\VP{");
  // Only the children of the content box are written, without a "\B" around them. Without content
  // the braces stay empty.
  if (node->m_Content) SaveChildren(out, node->m_Content->m_Child);
  out.put("}");
  return node->m_Next;
}

CEq* QxfWriter::eq_save_type_hphantom(HStringAppender& out, CEq* node) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_HPHANTOM);
  out.put("\\HP{");
  if (node->m_Content) SaveChildren(out, node->m_Content->m_Child);
  out.put("}");
  return node->m_Next;
}

CEq* QxfWriter::eq_save_tppe_align(HStringAppender& out, CEq* node) {
  if (!node) return nullptr;
  out.put(node->m_SubType == 1 ? "\\&" : "&");
  return node->m_Next;
}

// Returns false, with the output untouched, when there is no block, when the current node's parent
// is a template or character, or when the block lies within one empty line. Otherwise it assembles
// the text in the order eq_save_all uses, content first, so that the fonts numbered are those of
// the selection.
bool QxfWriter::ed_block_to_export(const QxfSelection& sel, HString& out) {
  if (!sel.m_BlockOn) return false;
  if (sel.m_CurNode && sel.m_CurNode->m_Parent &&
      (sel.m_CurNode->m_Parent->m_Type == EQ_TEMPLATE || sel.m_CurNode->m_Parent->m_Type == EQ_CHAR)) {
    return false;
  }
  Require(sel.m_BlockBox1 && sel.m_BlockBox2);
  if (sel.m_BlockBox1 == sel.m_BlockBox2 && !sel.m_BlockBox1->m_Child) return false;

  m_Fonts.rb_init(kSearchByName);
  HString content;
  SaveSelectionContent(content, sel);
  eq_save_information(out);
  eq_save_setting(out, kColorSaveSelection);
  out.cat(content);
  m_Fonts.rb_init(kSearchByName);
  return true;
}

// The selection's content block: whole lines as they are, the first and the
// last line cut at the selection's ends.
void QxfWriter::SaveSelectionContent(HString& content, const QxfSelection& sel) {
  HStringAppender out(content);
  out.put("\\CONTENT\r{\r");
  // A multibox as the first end is written whole, whatever the other end is.
  if (sel.m_BlockBox1->m_Type == EQ_MULTIBOX) {
    eq_save_object(out, sel.m_BlockBox1, nullptr);
  } else if (sel.m_BlockBox1 == sel.m_BlockBox2) {
    CEq* box = sel.m_BlockBox1;
    CEq* first = nullptr;
    CEq* last = nullptr;
    // An end node marks the position after itself, and null the position before the first child.
    // With only one node set, the line is taken from its first child through that node; with
    // neither set, it is taken whole.
    if (!sel.m_BlockNode1) {
      first = box->m_Child;
      last = sel.m_BlockNode2 ? sel.m_BlockNode2 : LastSibling(box->m_Child);
    } else if (!sel.m_BlockNode2) {
      first = box->m_Child;
      last = sel.m_BlockNode1;
    } else if (sel.m_BlockNode1Index < sel.m_BlockNode2Index) {
      first = sel.m_BlockNode1->m_Next;
      last = sel.m_BlockNode2;
    } else if (sel.m_BlockNode1Index > sel.m_BlockNode2Index) {
      first = sel.m_BlockNode2->m_Next;
      last = sel.m_BlockNode1;
    }
    out.put("\\B");
    eq_save_attribute(out, box, kMaskBox);
    out.put("{");
    // Equal indexes leave both null, which gives an empty box.
    if (first && last) SaveChildren(out, first, last);
    out.put("}");
  } else {
    CEq* multibox = sel.m_BlockBox1->m_Parent;
    Require(multibox != nullptr);
    // The ends may have been set in either order, so each node is swapped together with its box to
    // stay on its own line.
    bool firstUpper = sel.m_BlockBox1Index < sel.m_BlockBox2Index;
    CEq* upper = firstUpper ? sel.m_BlockBox1 : sel.m_BlockBox2;
    CEq* lower = firstUpper ? sel.m_BlockBox2 : sel.m_BlockBox1;
    CEq* upperNode = firstUpper ? sel.m_BlockNode1 : sel.m_BlockNode2;
    CEq* lowerNode = firstUpper ? sel.m_BlockNode2 : sel.m_BlockNode1;
    int between = 0;
    for (CEq* line = upper->m_Next; line && line != lower; line = line->m_Next) ++between;
    // Counts the lines that will be written: the upper if it has children, those between, and the
    // lower if the selection reaches past its start. Two or more need a surrounding "\M"; an upper
    // line alone gives 1 and stays a bare "\B".
    int k = (upper->m_Child ? 1 : 0) + between + (lowerNode ? 1 : 0);
    if (k >= 2) {
      out.put("\\M");
      eq_save_attribute(out, multibox, kMaskMultibox);
      const EQ_MULTIBOX_INFO* info = multibox->GetMultiboxInfo();
      out.put('(', static_cast<int>(info->m_AlignH), ',', static_cast<int>(info->m_AlignV), "){");
    }
    if (upper->m_Child) {
      out.put("\\B");
      eq_save_attribute(out, upper, kMaskBox);
      out.put("{");
      // Starts after the upper node, or at the first child if there is none, and runs to the end
      // of the line.
      SaveChildren(out, upperNode ? upperNode->m_Next : upper->m_Child);
      out.put("}");
    }
    // The loop itself stops at the lower line, so no end is passed.
    for (CEq* line = upper->m_Next; line && line != lower;) line = eq_save_object(out, line, nullptr);
    if (lowerNode) {
      out.put("\\B");
      eq_save_attribute(out, lower, kMaskBox);
      out.put("{");
      // Runs from the line's start through the lower node, which is included.
      SaveChildren(out, lower->m_Child, lowerNode);
      out.put("}");
    }
    // Must test the same count as the opening "\M", or the braces would not match.
    if (k >= 2) out.put("}");
  }
  out.put("\r}\r");
}

}  // namespace qxf
