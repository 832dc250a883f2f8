// Spacing classes of neighbours, the relation-code lookup, the text-style
// rule and the width D of the space between two neighbours of a row.
#include "model/CEqn.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/LayoutMath.h"
#include "model/layout/LayoutTables.h"
#include "model/layout/ModelAccess.h"
#include "model/layout/SpacingRules.h"

using namespace vorne::layout;

namespace {

// The class rows of the relation table are read by a pair of classes. This row is read by fixed
// column instead, for the per-size switches, the two text codes and the flag bits.
constexpr int kSwitchRow = 11;
// Columns 0 and 1 hold spacing codes that can replace the code of a pair, not on/off values.
constexpr int kColTextBoundary = 0;
constexpr int kColTextInner = 1;
constexpr int kColFirstSizeSwitch = 2;
constexpr int kSwitchedSizes = 8;  // EQSIZE 0-7 have a switch
constexpr int kColFlags = 10;
constexpr int kFlagLettersOwnClass = 0x02;
constexpr int kFlagNoTextRuleAtScripts = 0x04;
constexpr int kFlagDigitComma = 0x08;
constexpr int kTextStyle = 1;
constexpr std::int32_t kMinusRow = 373;
constexpr std::int32_t kPlusRow = 502;

// Sizes without a switch of their own (8, 9, 10) follow the size they stand for:
// the integral sizes the large-symbol sizes, the third script level the second.
int SwitchColumn(std::int32_t size) {
  // Size 9, for instance, becomes 4 and reads column 6. A size outside 0 to 10 gives -1, which
  // callers must test before using it as a column.
  std::int32_t s = size;
  if (s == 8) s = 3;
  if (s == 9) s = 4;
  if (s == 10) s = 2;
  if (s < 0 || s >= kSwitchedSizes) return -1;
  return kColFirstSizeSwitch + s;
}

// Only the value 1 turns spacing off. A size without a column keeps its spacing on.
bool SpacingOffAt(const CEqn& e, std::int32_t size) {
  const int col = SwitchColumn(size);
  return col >= 0 && RelationByte(e, kSwitchRow, col) == 1;
}

std::int16_t ClampClass(std::int32_t c) {
  // Classes beyond the table can only come from a node's own class; they count as ordinary.
  return (c >= 0 && c < kSpacingClassCount) ? static_cast<std::int16_t>(c) : kSpacingOrdinary;
}

// Writes out only when it returns true, so callers may leave the variable unset but must not read
// it after false.
bool OwnClass(const CEq* n, std::int16_t& out) {
  if ((n->m_Flags & EQF_CLASS) == 0) return false;
  out = ClampClass(n->m_Class);
  return true;
}

// The part class depends on the low 16 bits of the code alone, while SymOf passes the whole code
// and clamps the result.
std::int16_t PartOf(const CEq* n) { return PartRelationClass(n->m_Code & 0xFFFF); }
std::int16_t SymOf(const CEq* n) { return ClampClass(SymbolRowClass(n->m_Code)); }

bool IsFirstWithWidth(CEq* n) { return n->GetPrevWithWidth() == nullptr; }
bool IsLastWithWidth(CEq* n) { return n->GetNextWithWidth() == nullptr; }

// A binary operator that follows one of these classes has no left operand, so it counts as a sign.
bool IsSignContext(std::int16_t c) { return c == kSpacingBinary || c == kSpacingRelation || c == kSpacingOpening; }

// A class set on the node wins over the table. Only the start of the row turns a binary operator
// into a sign here; unlike SymbolRuleLeft, the previous node's class is not looked at.
std::int16_t EnglishLeft(CEq* L) {
  std::int16_t c;
  if (OwnClass(L, c)) return c;
  c = PartOf(L);
  if (c == kSpacingBinary && IsFirstWithWidth(L)) return kSpacingSign;
  return c;
}

// In a row such as "= − x", the minus is binary by table, but the relation before it makes it a
// sign. The node before is judged by its table class, even if it carries a class of its own.
std::int16_t SymbolRuleLeft(CEq* L) {
  const std::int16_t c = SymOf(L);
  if (c != kSpacingBinary) return c;
  if (IsFirstWithWidth(L)) return kSpacingSign;
  const CEq* p = L->m_Prev;
  if (p != nullptr && p->m_Type == EQ_CHAR) {
    if (p->m_SubType == EQCHAR_SYMBOL && IsSignContext(SymOf(p))) return kSpacingSign;
    if (p->m_SubType == EQCHAR_SINGLE && IsSignContext(PartOf(p))) return kSpacingSign;
  }
  return c;
}

// Picks out a plus or minus at the outer end of a script: the last node when it stands on the
// right of the pair, the first when on the left. The trailing plus in a superscript "2+" is then
// ordinary and gets no operator class.
bool ScriptSign(CEq* n, bool asRight) {
  if (n->m_SubType != EQCHAR_SYMBOL || (n->m_Code != kMinusRow && n->m_Code != kPlusRow)) return false;
  if (!IsScriptSize(n->m_Size)) return false;
  return asRight ? IsLastWithWidth(n) : IsFirstWithWidth(n);
}

// Ignores a class set on the node, because the result serves as sign context for the right
// neighbour and not as the class of the pair.
std::int16_t TableClassOfChar(const CEq* n) {
  if (n->m_SubType == EQCHAR_SINGLE) return PartOf(n);
  if (n->m_SubType == EQCHAR_SYMBOL) return SymOf(n);
  return kSpacingOrdinary;
}

}  // namespace

// The size switch comes first and yields code 0 whatever the classes are. Both classes are clamped
// because they index the table, the left one as row and the right one as column.
signed char CEqn::eq_get_RelationSpacing(short a, short b, std::int32_t size) {
  if (SpacingOffAt(*this, size)) return 0;
  std::int16_t l = ClampClass(a);
  std::int16_t r = ClampClass(b);
  // Without the flag, letters and digits share the ordinary row and column. The folding touches
  // local copies only, so callers still see the finer classes.
  if ((RelationByte(*this, kSwitchRow, kColFlags) & kFlagLettersOwnClass) == 0) {
    if (l == kSpacingLetter || l == kSpacingDigit) l = kSpacingOrdinary;
    if (r == kSpacingLetter || r == kSpacingDigit) r = kSpacingOrdinary;
  }
  return RelationByte(*this, l, r);
}

namespace vorne::layout {

// Widths follow the size of the parent, not that of the left node. A node without a parent is
// measured at size 0.
RowMetrics RowOf(CEqn& e, const CEq* L) {
  RowMetrics m;
  m.full = e.eq_get_size_full();
  m.size = L->m_Parent != nullptr ? L->m_Parent->m_Size : 0;
  m.point = e.eq_get_value(e.eq_get_size_unit(m.size), m.full);
  return m;
}

float CodeWidth(CEqn& e, const RowMetrics& row, int code) {
  return e.eq_get_space_width(static_cast<char>(code), e.eq_get_view_size(row.point));
}

// CodeWidth already measures at the row's point size; sizes other than 0 and 3 are scaled once
// more by point over full. A width of 8 with point 6 and full 12 becomes 4. Rounding comes last,
// so the scaling works on the unrounded width.
std::int32_t SpaceWidthD(CEqn& e, const RowMetrics& row, int code) {
  double w = CodeWidth(e, row, code);
  if (row.size != 0 && row.size != 3) w *= SafeRatio(row.point, row.full);
  return RoundToInt(w);
}

// Can only widen the space: the boundary code wins when its width, not its number, is strictly
// greater. With spacing off at this size the candidate is code 0.
int ApplyTextBoundary(CEqn& e, const RowMetrics& row, std::int32_t leftSize, int code) {
  if (IsScriptSize(leftSize) && (RelationByte(e, kSwitchRow, kColFlags) & kFlagNoTextRuleAtScripts) != 0) return code;
  const int m = SpacingOffAt(e, leftSize) ? 0 : RelationByte(e, kSwitchRow, kColTextBoundary);
  if (CodeWidth(e, row, m) > CodeWidth(e, row, code)) return m;
  return code;
}

// Unlike ApplyTextBoundary, this replaces the code without comparing widths, so it can also narrow
// the space.
int ApplyTextInner(CEqn& e, std::int32_t leftSize, int code) {
  if (IsScriptSize(leftSize) && (RelationByte(e, kSwitchRow, kColFlags) & kFlagNoTextRuleAtScripts) != 0) return code;
  return SpacingOffAt(e, leftSize) ? 0 : RelationByte(e, kSwitchRow, kColTextInner);
}

namespace {

// The class the left node shows its right neighbour.
std::int16_t LeftClassOf(CEq* L, PairSide lk, PairSide rk) {
  std::int16_t own;
  // clang-format off
  switch (lk) {
    case PairSide::kEnglish: return EnglishLeft(L);
    case PairSide::EQCHAR_DOUBLE: return OwnClass(L, own) ? own : kSpacingOrdinary;
    case PairSide::EQCHAR_SYMBOL:
      if (OwnClass(L, own)) return own;
      // Must come before SymbolRuleLeft, which would turn a binary operator at the start of the
      // row into a sign.
      if (rk == PairSide::kEnglish && ScriptSign(L, false)) return kSpacingOrdinary;
      return SymbolRuleLeft(L);
    // The neighbour on the right meets the template's right side; RightClassOf takes the left side
    // for the same reason.
    case PairSide::EQ_TEMPLATE: return TemplateRelationSides(L->m_SubType).right;
  }
  // clang-format on
  return kSpacingOrdinary;
}

// The class the right node shows its left neighbour: a binary operator
// after a sign context (leftTable) acts as a sign.
std::int16_t RightClassOf(CEq* R, PairSide lk, PairSide rk, std::int16_t leftTable) {
  std::int16_t own;
  const bool signRule = lk == PairSide::kEnglish || lk == PairSide::EQCHAR_SYMBOL;
  // clang-format off
  switch (rk) {
    case PairSide::kEnglish: {
      if (OwnClass(R, own)) return own;
      const std::int16_t rc = PartOf(R);
      if (signRule && rc == kSpacingBinary && IsSignContext(leftTable)) return kSpacingSign;
      return rc;
    }
    case PairSide::EQCHAR_DOUBLE: return OwnClass(R, own) ? own : kSpacingOrdinary;
    case PairSide::EQCHAR_SYMBOL: {
      if (OwnClass(R, own)) return own;
      if (lk == PairSide::kEnglish && ScriptSign(R, true)) return kSpacingOrdinary;
      const std::int16_t rc = SymOf(R);
      if (signRule && rc == kSpacingBinary && IsSignContext(leftTable)) return kSpacingSign;
      return rc;
    }
    case PairSide::EQ_TEMPLATE: return TemplateRelationSides(R->m_SubType).left;
  }
  // clang-format on
  return kSpacingOrdinary;
}

// Between text-style characters, and where text meets mathematics, the text
// rules of the relation table may replace the spacing code.
int ApplyTextRules(CEqn& e, const RowMetrics& row, CEq* L, CEq* R, PairSide lk, PairSide rk, std::int16_t lc,
                   std::int16_t rc, bool templateTextRule, int code) {
  const std::int32_t s = L->m_Size;
  const bool lText = L->m_Type == EQ_CHAR && L->m_Style == kTextStyle;
  const bool rText = R->m_Type == EQ_CHAR && R->m_Style == kTextStyle;
  if (lk == PairSide::kEnglish && rk == PairSide::kEnglish) {
    if (IsTextLike(lc) && IsTextLike(rc)) {
      // Two text characters take the inner code, and one text character beside a non-text one
      // takes the boundary rule. If neither is text, the table's code stands.
      if (lText && rText)
        code = ApplyTextInner(e, s, code);
      else if (lText != rText)
        code = ApplyTextBoundary(e, row, s, code);
    }
  } else if (lk == PairSide::kEnglish && rk == PairSide::EQCHAR_DOUBLE) {
    if (lText) code = ApplyTextBoundary(e, row, s, code);
  } else if (lk == PairSide::kEnglish && rk == PairSide::EQCHAR_SYMBOL) {
    if (IsTextLike(rc) && lText) code = ApplyTextBoundary(e, row, s, code);
  } else if (lk == PairSide::kEnglish && rk == PairSide::EQ_TEMPLATE) {
    if (templateTextRule && lText) code = ApplyTextBoundary(e, row, s, code);
  } else if (lk == PairSide::EQCHAR_DOUBLE && rk == PairSide::kEnglish) {
    if (rText) code = ApplyTextBoundary(e, row, s, code);
  } else if (lk == PairSide::EQCHAR_DOUBLE && rk == PairSide::EQCHAR_SYMBOL) {
    // The boundary rule only fills in where the table gave code 0; any other code is kept.
    if (code == 0 && lText) code = ApplyTextBoundary(e, row, s, code);
  } else if (lk == PairSide::EQCHAR_SYMBOL && rk == PairSide::kEnglish) {
    if (IsTextLike(lc) && rText) code = ApplyTextBoundary(e, row, s, code);
  } else if (lk == PairSide::EQCHAR_SYMBOL && rk == PairSide::EQCHAR_DOUBLE) {
    if (code == 0 && lText) code = ApplyTextBoundary(e, row, s, code);
  } else if (lk == PairSide::EQ_TEMPLATE && rk == PairSide::kEnglish) {
    if (templateTextRule && rText) code = ApplyTextBoundary(e, row, s, code);
  }
  return code;
}

}  // namespace

// Works in a fixed order: classes, digit commas, table code, text rules, then the width of the
// final code. Both nodes must be non-null.
PairRelation RelationOfPair(CEqn& e, CEq* L, CEq* R, PairSide lk, PairSide rk, bool templateTextRule) {
  std::int16_t lc = LeftClassOf(L, lk, rk);
  // Taken from the tables even if lc is the node's own class. A template on the left counts as
  // ordinary, so it never makes the right operator a sign.
  const std::int16_t leftTable = lk == PairSide::EQ_TEMPLATE ? kSpacingOrdinary : TableClassOfChar(L);
  std::int16_t rc = RightClassOf(R, lk, rk, leftTable);
  // Digit groups: a comma between digits takes no space.
  if (lk == PairSide::kEnglish && rk == PairSide::kEnglish &&
      (RelationByte(e, kSwitchRow, kColFlags) & kFlagDigitComma) != 0) {
    // In "1,000" the pair "1" and "," changes the right class, and the pair "," and "0" the left
    // one. Each pair sees one side of the comma, so a comma after a digit turns ordinary whatever
    // follows it.
    if (lc == kSpacingDigit && (R->m_Code & 0xFFFF) == ',')
      rc = kSpacingOrdinary;
    else if (rc == kSpacingDigit && (L->m_Code & 0xFFFF) == ',')
      lc = kSpacingOrdinary;
  }

  const RowMetrics row = RowOf(e, L);
  // The switches go by the left node's own size, while the widths in row go by the parent's.
  int code = e.eq_get_RelationSpacing(lc, rc, L->m_Size);
  code = ApplyTextRules(e, row, L, R, lk, rk, lc, rc, templateTextRule, code);
  PairRelation out;
  out.leftClass = lc;
  out.rightClass = rc;
  out.code = code;
  out.D = SpaceWidthD(e, row, code);
  return out;
}

}  // namespace vorne::layout
