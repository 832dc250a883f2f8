#pragma once
// Bounds-checked reads of the node's kind-specific area and of the
// equation's tables, as the layout rules need them. Rows and slots can come
// from documents, so every index is checked here once.
#include "foundation/HString.h"
#include "foundation/OpenTypeFontNames.h"
#include "model/CEqPref.h"
#include "model/CEqn.h"
#include "model/EquationSymbolRow.h"
#include "platform/core/FrameworkException.h"
#include "platform/fonts/FontRegistry.h"

#include <optional>
#include <string>
#include <string_view>

namespace vorne::layout {

// Percent a bold rule is thickened by: extra-bold faces (bit 0x80) have an
// entry of their own.
inline float BoldThickeningPercent(CEqn& e, std::int16_t face) {
  return e.eq_spacing((face & 0x80) != 0 ? SpacingEntry::kExtraBoldThickening : SpacingEntry::kBoldThickening).m_Value;
}

// Loads a node's own font metrics at `pointSize`. The face is read before
// the family: finding the family may expand an OpenType name to its full
// face name, after which the node reads as having no face of its own, and
// the face it carries (bold on a stretchy shape) would be lost from what the
// node writes. Both are read in one fixed order so no compiler's choice of
// argument order decides it.
inline void LoadNodeFontMetrics(CEqn& e, CEq* n, float pointSize) {
  const std::int16_t face = e.eq_get_font_face(n);
  const std::int16_t family = e.eq_get_font_num(n);
  n->m_CharInfo.get_font_info(family, face, pointSize);
}

inline int RelationByte(const CEqn& e, int row, int col) {
  if (row < 0 || row >= kRelationRows || col < 0 || col >= kRelationCols) return 0;
  return e.m_EqRelationTbl[row][col];
}

inline HString PascalToHString(const unsigned char* p) {
  HString s;
  if (p != nullptr) s.ncopy(reinterpret_cast<const char*>(p + 1), p[0]);
  return s;
}

inline HString FontSlotName(CEqn& e, int slot) { return PascalToHString(e.eq_get_font_slot(slot)); }

inline HString StyleRowName(CEqn& e, int row) {
  STYLE_TABLE* r = e.eq_get_style_row(row);
  return r != nullptr ? PascalToHString(r->m_FontName) : HString();
}
inline std::int16_t StyleRowFace(CEqn& e, int row) {
  STYLE_TABLE* r = e.eq_get_style_row(row);
  return r != nullptr ? r->m_Face : 0;
}
inline float StyleRowSizeChange(CEqn& e, int row) {
  STYLE_TABLE* r = e.eq_get_style_row(row);
  return r != nullptr ? r->m_SizeChange.m_Value : 0.0f;
}
inline HUnit StyleRowShift(CEqn& e, int row) {
  STYLE_TABLE* r = e.eq_get_style_row(row);
  return r != nullptr ? r->m_BaseShift : HUnit();
}

// The font slot and glyph of a symbol row with the equation's sum and
// integral designs in place, as its drawers show the row.
inline int SymbolRowFontSlot(const CEqn& e, long row) {
  const std::optional<EQ_SYMBOL> s = EquationSymbolRow(e, row);
  return s ? s->m_FontSlot : 1;
}
inline std::uint32_t SymbolRowGlyph(const CEqn& e, long row) {
  const std::optional<EQ_SYMBOL> s = EquationSymbolRow(e, row);
  return s ? s->m_Glyph : 0;
}
inline int SymbolRowClass(long row) {
  return row < 0 ? 0 : CEqn::eqn_get_part_symbol_tbl(static_cast<unsigned long>(row));
}

// Variant rows count from 1; an index outside the table takes the first row.
inline const EQ_SYMBOL& IntVariant(int idx) {
  return CEqn::m_IntSymbolTbl[(idx >= 1 && idx <= kIntVariantCount) ? idx - 1 : 0];
}

// EQSIZE an integral reads: its symbol sizes have entries of their own.
inline std::int32_t IntegralSizeIndex(std::int32_t size) {
  if (size == 3) return 8;
  if (size == 4) return 9;
  return size;
}

inline bool IsPhantom(const CEq* n) { return n->m_Type == EQ_VPHANTOM || n->m_Type == EQ_HPHANTOM; }
inline CEq* PhantomContent(CEq* n) { return n->m_Content; }
inline CEq* FirstChanged(CEq* box) { return box->GetBoxInfo()->m_FirstChanged; }
inline void SetFirstChanged(CEq* box, CEq* n) { box->GetBoxInfo()->m_FirstChanged = n; }
inline bool HasAccentInfo(const CEq* n) { return n != nullptr && n->m_Type == EQ_CHAR; }
inline bool IsTemplateOf(const CEq* n, std::int32_t kind) {
  return n != nullptr && n->m_Type == EQ_TEMPLATE && n->m_SubType == kind;
}

// Child i of a node by its index array, or null.
inline CEq* Slot(const CEq* n, int i) { return n == nullptr ? nullptr : n->GetIndexedChild(i); }

inline std::int32_t AccentCode(CEq* n) { return n->m_Data.m_AccentKind; }
inline std::int16_t SingleGlyph(CEq* n) { return n->GetVariableInfo()->m_SingleGlyph; }
inline std::int32_t SignCount(CEq* n) { return n->m_Data.m_SignCount; }
inline BOX_STYLE FrameBoxStyle(const CEq* n) { return const_cast<CEq*>(n)->GetVariableInfo()->m_BoxStyle; }
inline std::int32_t TemplAlign(CEq* t) { return t->GetTemplateInfo()->m_Param.m_Align; }
inline std::int16_t TempFlag(CEq* t) { return t->GetTemplateInfo()->m_TempFlag; }

// The rule lines of a matrix, as many as its rows (horizontal) or columns (vertical).
template <typename Fn>
void ForEachMatrixLine(CEq* m, bool horizontal, Fn fn) {
  EQ_MATRIX_INFO* info = m->GetMatrixInfo();
  const int n = horizontal ? info->m_Rows : info->m_Cols;
  for (int i = 0; i < n && i < kMatrixLineCount; ++i) {
    CEq* line = horizontal ? info->m_HLines[i].m_Line : info->m_VLines[i].m_Line;
    if (line != nullptr) fn(line);
  }
}

inline std::uint32_t AutoApplyStylePreference() { return static_cast<std::uint16_t>(CEqPref::sAutoApplyStyle); }

inline bool FontIsOpenType(const HString& name) { return name.length() > 0 && isOpenTypeFont(name, 0, nullptr); }

// The full name of the installed font carrying the face, when there is one.
inline bool ExpandOpenTypeFullName(HString& name, std::int16_t face) {
  unsigned char in[256] = {};
  unsigned char out[256] = {};
  if (!name.to_pascal(in)) return false;
  short f = face;
  if (!Expand_OTF_FamilyAndStyle_Into_Fullname(in, f, out)) return false;
  name = PascalToHString(out);
  return true;
}

inline void SimplifyOpenTypeFullName(HString& name, std::int16_t face, std::int16_t& outFace) {
  unsigned char in[256] = {};
  unsigned char out[256] = {};
  outFace = face;
  if (!name.to_pascal(in)) return;
  short f = face;
  Simplify_OTF_FullName_Into_FamilyAndFace(in, face, out, f);
  name = PascalToHString(out);
  outFace = f;
}

// The characters of a string (its block is locked only for the copy).
inline std::string HStringText(const HString& s) {
  HString& m = const_cast<HString&>(s);
  m.lock();
  const char* p = m.get_ptr();
  std::string out =
      (p != nullptr && s.length() > 0) ? std::string(p, static_cast<std::size_t>(s.length())) : std::string();
  m.unlock();
  return out;
}

inline std::int16_t FontFamilyNumber(const HString& name) {
  return static_cast<std::int16_t>(vorne::FontRegistry::Instance().FamilyFromName(HStringText(name)));
}

[[noreturn]] inline void ThrowAssert() { vorne::ThrowFramework(vorne::kErrAssertion); }

}  // namespace vorne::layout
