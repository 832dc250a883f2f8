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

CEq* LastSibling(CEq* node) {
  while (node && node->m_Next) node = node->m_Next;
  return node;
}

}  // namespace

void Require(bool condition) { vorne::ThrowIfNot(condition, vorne::kErrAssertion); }

int SymbolIdentifier(long row) {
  Require(row >= 0 && row < kSymbolCount);
  return static_cast<int>(CEqn::m_EqSymbolTbl[row].m_Number);
}

int eq_save_all(CEqn& eqn, HString& out) { return QxfWriter(eqn).eq_save_all(out); }

bool ed_block_to_export(CEqn& eqn, const QxfSelection& selection, HString& out) {
  return QxfWriter(eqn).ed_block_to_export(selection, out);
}

QxfWriter::QxfWriter(CEqn& eqn) : m_Eqn(eqn) { m_Fonts.rb_init(kSearchByName); }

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

int QxfWriter::eq_save_content(HString& out) {
  CatParts(out, "\\CONTENT\r{\r");
  eq_save_box(out, m_Eqn.m_Root);
  CatParts(out, "\r}\r");
  return 1;
}

CEq* QxfWriter::eq_save_box(HString& out, CEq* root) {
  if (!root) return nullptr;
  if (root->m_Type == EQ_MULTIBOX || root->m_Type == EQ_ROWBOX) return eq_save_type_multibox(out, root);
  if (root->m_Type == EQ_BOX) return eq_save_type_box(out, root);
  return nullptr;
}

bool QxfWriter::eq_save_attribute(HString& out, CEq* node, unsigned mask) {
  Require(node != nullptr);
  if (!WritesAttributeGroup(*node, mask)) return false;
  const std::uint32_t flags = node->m_Flags;

  auto wanted = [&](std::uint32_t bit) { return (mask & bit) && (flags & bit); };
  // Items up to the colour, each followed by its comma and left empty when
  // not written; the box value and the background colour follow.
  HStringAppender add(out);
  add.byte('[');
  if (node->m_Nudge.x != 0) add.number(node->m_Nudge.x);
  add.byte(',');
  if (node->m_Nudge.y != 0) add.number(node->m_Nudge.y);
  add.byte(',');
  if (wanted(EQF_SIZE)) add.number(WrittenSize(*node));
  add.byte(',');
  if (wanted(EQF_STYLE)) add.number(node->m_Style);
  add.byte(',');
  if (wanted(EQF_CLASS)) add.number(node->m_Class);
  add.byte(',');
  if (wanted(EQF_FONT)) {
    const char* name = node->m_CharInfo.m_FontName.text();
    add.number(m_Fonts.NumberFor(name ? std::string(name, node->m_CharInfo.m_FontName.length()) : ""));
  }
  add.byte(',');
  if (wanted(EQF_FONTSIZE)) {
    char text[64];
    float2str(node->m_CharInfo.m_PointSize, kFontSizePlaces, text, false);
    add.text(text);
  }
  add.byte(',');
  if (wanted(EQF_FACE)) add.number(FaceCode(node->m_CharInfo.m_Face));
  add.byte(',');
  if (node->m_Color != 0) add.number(node->m_Color);
  add.byte(',');
  bool background = (mask & kFlagBackColor) && node->m_BackColor != 0;
  if (node->m_Type == EQ_BOX) {
    int boxValue = BoxValue(flags);
    if (boxValue != 0) add.number(boxValue);
    add.byte(',');
    if (background) add.number(node->m_BackColor);
  } else if (background) {
    add.byte(',').number(node->m_BackColor);
  }
  add.byte(']');
  return true;
}

void QxfWriter::SaveChildren(HString& out, CEq* first, CEq* end) {
  for (CEq* node = first; node;) node = eq_save_object(out, node, end);
}

CEq* QxfWriter::eq_save_object(HString& out, CEq* node, CEq* end) {
  if (!node) return nullptr;
  CEq* next = nullptr;
  // clang-format off
  switch (node->m_Type) {
    case EQ_BOX: next = eq_save_type_box(out, node); break;
    case EQ_MULTIBOX: next = eq_save_type_multibox(out, node); break;
    case EQ_ROWBOX: next = eq_save_type_rowbox(out, node); break;
    case EQ_TEMPLATE: next = eq_save_type_template(out, node); break;
    case EQ_CHAR: next = eq_save_type_char(out, node, end); break;
    case EQ_ACCENT: next = eq_save_type_accent(out, node); break;
    case EQ_VARIABLE: next = eq_save_type_variable(out, node); break;
    case EQ_LARGEOP: next = eq_save_type_largeop(out, node); break;
    case EQ_WIDE_SYMBOL: next = eq_save_type_wide_symbol(out, node); break;
    case EQ_INTEGRAL: next = eq_save_type_integral(out, node); break;
    case EQ_MATHSTRUCT: CatParts(out, "\\MS"); next = node->m_Next; break;
    case EQ_VPHANTOM: next = eq_save_type_vphantom(out, node); break;
    case EQ_HPHANTOM: next = eq_save_type_hphantom(out, node); break;
    case EQ_ALIGN: next = eq_save_tppe_align(out, node); break;
    case EQ_TAB: CatParts(out, "#"); next = node->m_Next; break;
    case EQ_SPACE:
      // A user-defined space carries its amount, so that it reads back.
      if (node->m_SubType == kSpaceKindUserDefined) {
        CatParts(out, "\\SP(", static_cast<signed char>(node->m_SubType), ',', node->m_Code, ')');
      } else {
        CatParts(out, "\\SP(", static_cast<signed char>(node->m_SubType), ')');
      }
      next = node->m_Next;
      break;
    case EQ_HFILL: CatParts(out, "\\HF"); next = node->m_Next; break;
    case EQ_MATHSTRUCT_ASCENT: CatParts(out, "\\MSA"); next = node->m_Next; break;
    case EQ_MATHSTRUCT_DESCENT: CatParts(out, "\\MSD"); next = node->m_Next; break;
    case EQ_MATHSTRUCT_H: CatParts(out, "\\MSH(", node->m_Code, ')'); next = node->m_Next; break;
    default: return nullptr;
  }
  // clang-format on
  if (end && next && next == end->m_Next) return nullptr;
  return next;
}

void QxfWriter::SaveLineSpacing(HString& out, CEq* box) {
  const EQ_BOX_INFO* info = box->GetBoxInfo();
  const HUnit* measures[2] = {&info->m_LineSpace1, &info->m_LineSpace2};
  for (int i = 0; i < 2; ++i) {
    if (measures[i]->m_Value == 0) continue;
    CatParts(out, "\\LS(", i + 1, ',', measures[i]->m_Unit, ',', FormatG(measures[i]->m_Value), ')');
  }
}

CEq* QxfWriter::eq_save_type_box(HString& out, CEq* node, bool withLineSpacing) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_BOX);
  CatParts(out, "\\B");
  eq_save_attribute(out, node, kMaskBox);
  CatParts(out, "{");
  if (withLineSpacing) SaveLineSpacing(out, node);
  SaveChildren(out, node->m_Child);
  CatParts(out, "}");
  return node->m_Next;
}

CEq* QxfWriter::eq_save_type_multibox(HString& out, CEq* node) {
  if (!node) return nullptr;
  Require(IsBoxLike(node));
  CatParts(out, "\\M");
  eq_save_attribute(out, node, kMaskMultibox);
  const EQ_MULTIBOX_INFO* info = node->GetMultiboxInfo();
  CatParts(out, '(', static_cast<int>(info->m_AlignH), ',', static_cast<int>(info->m_AlignV), "){");
  SaveChildren(out, node->m_Child);
  CatParts(out, "}");
  return node->m_Next;
}

CEq* QxfWriter::eq_save_type_rowbox(HString& out, CEq* node) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_ROWBOX);
  CEq* matrix = node->m_Parent;
  Require(matrix && matrix->m_Type == EQ_TEMPLATE && matrix->m_SubType == EQTEMP_matrix);
  CatParts(out, "\\R");
  eq_save_attribute(out, node, kMaskRowbox);
  const EQ_MATRIX_INFO* info = matrix->GetMatrixInfo();
  CatParts(out, '(', static_cast<int>(info->m_AlignV), ',', static_cast<int>(info->m_AlignH), "){");
  SaveChildren(out, node->m_Child);
  CatParts(out, "}");
  return node->m_Next;
}

CEq* QxfWriter::eq_save_type_template(HString& out, CEq* node) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_TEMPLATE);
  CatParts(out, "\\T");
  eq_save_attribute(out, node, node->m_SubType == EQTEMP_temp_box ? kMaskFramedTemplate : kMaskTemplate);
  eq_save_template(out, node);
  CatParts(out, "{");
  if (node->m_SubType == EQTEMP_matrix) eq_save_matrix_lines(out, node);
  SaveChildren(out, node->m_Child);
  CatParts(out, "}");
  return node->m_Next;
}

CEq* QxfWriter::eq_save_type_accent(HString& out, CEq* node) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_ACCENT);
  CatParts(out, "\\A");
  eq_save_attribute(out, node, kMaskAccent);
  CatParts(out, '(', node->m_SubType, ',', node->m_Data.m_AccentKind, ')');
  return node->m_Next;
}

CEq* QxfWriter::eq_save_type_variable(HString& out, CEq* node) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_VARIABLE);
  CatParts(out, "\\V");
  eq_save_attribute(out, node, kMaskVariable);
  return eq_save_variable(out, node);
}

CEq* QxfWriter::eq_save_type_largeop(HString& out, CEq* node) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_LARGEOP);
  CatParts(out, "\\L");
  eq_save_attribute(out, node, kMaskLargeOp);
  CatParts(out, '(', SymbolIdentifier(node->m_SubType), ',', node->m_Data.m_SignCount, ')');
  return node->m_Next;
}

CEq* QxfWriter::eq_save_type_wide_symbol(HString& out, CEq* node) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_WIDE_SYMBOL);
  CatParts(out, "\\VS");
  eq_save_attribute(out, node, kMaskWideSymbol);
  CatParts(out, '(', SymbolIdentifier(node->m_Code), ')');
  return node->m_Next;
}

CEq* QxfWriter::eq_save_type_integral(HString& out, CEq* node) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_INTEGRAL);
  CatParts(out, "\\I");
  eq_save_attribute(out, node, kMaskIntegral);
  CatParts(out, '(', node->m_SubType, ',', node->m_Data.m_SignCount, ')');
  return node->m_Next;
}

CEq* QxfWriter::eq_save_type_vphantom(HString& out, CEq* node) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_VPHANTOM);
  CatParts(out, "\\VP{");
  if (node->m_Content) SaveChildren(out, node->m_Content->m_Child);
  CatParts(out, "}");
  return node->m_Next;
}

CEq* QxfWriter::eq_save_type_hphantom(HString& out, CEq* node) {
  if (!node) return nullptr;
  Require(node->m_Type == EQ_HPHANTOM);
  CatParts(out, "\\HP{");
  if (node->m_Content) SaveChildren(out, node->m_Content->m_Child);
  CatParts(out, "}");
  return node->m_Next;
}

CEq* QxfWriter::eq_save_tppe_align(HString& out, CEq* node) {
  if (!node) return nullptr;
  CatParts(out, node->m_SubType == 1 ? "\\&" : "&");
  return node->m_Next;
}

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
  CatParts(content, "\\CONTENT\r{\r");
  if (sel.m_BlockBox1->m_Type == EQ_MULTIBOX) {
    eq_save_object(content, sel.m_BlockBox1, nullptr);
  } else if (sel.m_BlockBox1 == sel.m_BlockBox2) {
    CEq* box = sel.m_BlockBox1;
    CEq* first = nullptr;
    CEq* last = nullptr;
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
    CatParts(content, "\\B");
    eq_save_attribute(content, box, kMaskBox);
    CatParts(content, "{");
    if (first && last) SaveChildren(content, first, last);
    CatParts(content, "}");
  } else {
    CEq* multibox = sel.m_BlockBox1->m_Parent;
    Require(multibox != nullptr);
    bool firstUpper = sel.m_BlockBox1Index < sel.m_BlockBox2Index;
    CEq* upper = firstUpper ? sel.m_BlockBox1 : sel.m_BlockBox2;
    CEq* lower = firstUpper ? sel.m_BlockBox2 : sel.m_BlockBox1;
    CEq* upperNode = firstUpper ? sel.m_BlockNode1 : sel.m_BlockNode2;
    CEq* lowerNode = firstUpper ? sel.m_BlockNode2 : sel.m_BlockNode1;
    int between = 0;
    for (CEq* line = upper->m_Next; line && line != lower; line = line->m_Next) ++between;
    int k = (upper->m_Child ? 1 : 0) + between + (lowerNode ? 1 : 0);
    if (k >= 2) {
      CatParts(content, "\\M");
      eq_save_attribute(content, multibox, kMaskMultibox);
      const EQ_MULTIBOX_INFO* info = multibox->GetMultiboxInfo();
      CatParts(content, '(', static_cast<int>(info->m_AlignH), ',', static_cast<int>(info->m_AlignV), "){");
    }
    if (upper->m_Child) {
      CatParts(content, "\\B");
      eq_save_attribute(content, upper, kMaskBox);
      CatParts(content, "{");
      SaveChildren(content, upperNode ? upperNode->m_Next : upper->m_Child);
      CatParts(content, "}");
    }
    for (CEq* line = upper->m_Next; line && line != lower;) line = eq_save_object(content, line, nullptr);
    if (lowerNode) {
      CatParts(content, "\\B");
      eq_save_attribute(content, lower, kMaskBox);
      CatParts(content, "{");
      SaveChildren(content, lower->m_Child, lowerNode);
      CatParts(content, "}");
    }
    if (k >= 2) CatParts(content, "}");
  }
  CatParts(content, "\r}\r");
  eq_save_information(out);
  eq_save_setting(out, kColorSaveSelection);
  out.cat(content);
  m_Fonts.rb_init(kSearchByName);
  return true;
}

}  // namespace qxf
