#include "export/eps/EpsQueries.h"

#include "export/eps/EpsDrawingList.h"

#include <algorithm>
#include <cstdlib>

namespace eps {

namespace {

constexpr int kAnswerWithoutEquation = 400;
constexpr long kRowContourIntegral = 458;
constexpr int kIntegralStyles = 3;

}  // namespace

void ApplySymbolStyles(CEqn& eqn) {
  const int k = std::clamp<int>(eqn.m_IntSymbolIdx, 1, kIntegralStyles);
  const long rows[] = {kRowIntegral, kRowContourIntegral, kRowMultiIntegral};
  for (int i = 0; i < 3; ++i) {
    EQ_SYMBOL* row = CEqn::eq_get_symbol(rows[i]);
    const int source = (k - 1) + kIntegralStyles * i;
    if (!row || source >= kIntVariantCount) continue;
    row->m_FontSlot = CEqn::m_IntSymbolTbl[source].m_FontSlot;
    row->m_Glyph = CEqn::m_IntSymbolTbl[source].m_Glyph;
  }
  const int sum = eqn.m_SumSymbolIdx - 1;
  EQ_SYMBOL* sumRow = CEqn::eq_get_symbol(kRowSum);
  if (sumRow && sum >= 0 && sum < kSumVariantCount) {
    sumRow->m_FontSlot = CEqn::m_SumSymbolTbl[sum].m_FontSlot;
    sumRow->m_Glyph = CEqn::m_SumSymbolTbl[sum].m_Glyph;
  }
}

int get_cur_view_rate_plug_in(CEqn* eqn) { return eqn ? eqn->m_ViewRate : kAnswerWithoutEquation; }

float eq_get_font_size_plug_in(CEqn* eqn, CEq* node) {
  return eqn && node ? eqn->eq_get_font_view_size(node) : 0;
}

std::int16_t eq_get_font_face_plug_in(CEqn* eqn, CEq* node) { return eqn && node ? eqn->eq_get_font_face(node) : 0; }

std::int16_t eq_get_font_num_plug_in(CEqn* eqn, CEq* node) { return eqn && node ? eqn->eq_get_font_num(node) : 0; }

float eq_get_size_base_plug_in(CEqn* eqn, CEq* node) {
  if (!eqn || !node) return 0;
  std::int32_t size = DrawingSizeClass(node);
  if (size < 0 || size >= kSizeCount) size = EQSIZE_FULL;
  return eqn->eq_get_value(eqn->eq_get_size_unit(size), eqn->eq_get_size_full());
}

float get_spacetbl_plug_in(CEqn* eqn, CEq* node, short n) {
  if (!eqn || !node || n < 0 || n >= kSpaceEntryCount) return 0;
  return eqn->eq_get_view_value(eqn->m_EqDefineSpaceTbl[n], eq_get_size_base_plug_in(eqn, node));
}

long get_fidx_from_sbtable_plug_in(CEqn* eqn, long row, SymbolField field) {
  if (!eqn) return 0;
  ApplySymbolStyles(*eqn);
  const EQ_SYMBOL* symbol = CEqn::eq_get_symbol(row);
  if (!symbol) return 0;
  switch (field) {
    case SymbolField::FontIndex: return symbol->m_FontSlot;
    case SymbolField::GlyphCode: return static_cast<long>(symbol->m_Glyph);
    case SymbolField::Identifier: return static_cast<long>(symbol->m_Number);
    case SymbolField::Class: return symbol->m_Class;
  }
  return 0;
}

float get_sqrt_tailwidth(CEqn* eqn, CEq* node) {
  if (!eqn || !node || !node->m_Child) return 0;
  // The radical's proportions: hook, descent and rise as percentages of the size, and how the tail grows.
  constexpr int kSpaceHook = 78, kSpaceDescent = 79, kSpaceRise = 80, kSpaceTailGrowth = 81, kSpaceTailLimit = 82;
  const float b = eqn->eq_get_view_size(eq_get_size_base_plug_in(eqn, node));
  auto percent = [&](int n) { return eqn->m_EqDefineSpaceTbl[n].m_Value / 100.0f; };
  const float c = percent(kSpaceHook) + percent(kSpaceDescent) + percent(kSpaceRise);
  const float H = std::abs(node->m_Child->m_Frame.bottom - node->m_Child->m_Frame.top);
  const float t = get_spacetbl_plug_in(eqn, node, kSpaceTailLimit);
  const float d = t > b * c ? t : b * c;
  const float X = c * b + (H - b) * percent(kSpaceTailGrowth) * c;
  return X <= d ? X : d;
}

const unsigned char* DefaultEqFontTbl_plug_in(CEqn* eqn, short n) { return eqn ? eqn->eq_get_font_slot(n) : nullptr; }

}  // namespace eps
