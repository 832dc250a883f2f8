#include "export/eps/EpsQueries.h"

#include "export/eps/EpsDrawingList.h"
#include "model/EquationSymbolRow.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace eps {

namespace {

constexpr int kAnswerWithoutEquation = 400;

}  // namespace

int get_cur_view_rate_plug_in(CEqn* eqn) { return eqn ? eqn->m_ViewRate : kAnswerWithoutEquation; }

float eq_get_font_size_plug_in(CEqn* eqn, CEq* node) { return eqn && node ? eqn->eq_get_font_view_size(node) : 0; }

std::int16_t eq_get_font_face_plug_in(CEqn* eqn, CEq* node) { return eqn && node ? eqn->eq_get_font_face(node) : 0; }

std::int16_t eq_get_font_num_plug_in(CEqn* eqn, CEq* node) { return eqn && node ? eqn->eq_get_font_num(node) : 0; }

float eq_get_size_base_plug_in(CEqn* eqn, CEq* node) {
  if (!eqn || !node) return 0;
  std::int32_t size = DrawingSizeClass(node);
  if (size < 0 || size >= kSizeCount) size = EQSIZE_FULL;
  return eqn->eq_get_value(eqn->eq_get_size_unit(size), eqn->eq_get_size_full());
}

float get_spacetbl_plug_in(CEqn* eqn, CEq* node, SpacingEntry entry) {
  if (!eqn || !node) return 0;
  return eqn->eq_get_view_value(entry, eq_get_size_base_plug_in(eqn, node));
}

long get_fidx_from_sbtable_plug_in(CEqn* eqn, long row, SymbolField field) {
  if (!eqn) return 0;
  const std::optional<EQ_SYMBOL> symbol = EquationSymbolRow(*eqn, row);
  if (!symbol) return 0;
  switch (field) {
    case SymbolField::FontIndex: return symbol->m_FontSlot;
    case SymbolField::GlyphCode: return static_cast<long>(symbol->m_Glyph);
    case SymbolField::Identifier: return static_cast<long>(symbol->m_Number);
    case SymbolField::Class: return symbol->m_Class;
  }
  return 0;
}

namespace {

const GLYPH* ArrowOf(CEqn* eqn, ArrowGlyph glyph) {
  if (!eqn) return nullptr;
  return glyph == ArrowGlyph::Left ? &eqn->m_LeftArrowGlyph : &eqn->m_RightArrowGlyph;
}

}  // namespace

long get_arrow_glyph_point_plug_in(CEqn* eqn, ArrowGlyph glyph, short point, short coordinate) {
  const GLYPH* g = ArrowOf(eqn, glyph);
  if (!g || !g->m_Points || point < 0 || point >= get_arrow_glyph_count_plug_in(eqn, glyph)) return 0;
  if (coordinate == 0) return g->m_Points[point].x;
  if (coordinate == 1) return g->m_Points[point].y;
  return 0;
}

int get_arrow_glyph_count_plug_in(CEqn* eqn, ArrowGlyph glyph) {
  const GLYPH* g = ArrowOf(eqn, glyph);
  return g ? std::clamp<int>(g->m_Count, 0, kArrowPointCount) : 0;
}

float get_arrow_glyph_ratio_plug_in(CEqn* eqn, ArrowGlyph glyph, CEq* node) {
  const GLYPH* g = ArrowOf(eqn, glyph);
  if (!g || !node) return 1;
  const float units = static_cast<float>(g->m_Units) * eqn->eq_get_size_full();
  if (units <= 0) return 1;
  return eqn->eq_get_view_size(eq_get_size_base_plug_in(eqn, node)) / units;
}

long get_arrow_glyph_width_or_height_plug_in(CEqn* eqn, bool width, ArrowGlyph glyph) {
  const GLYPH* g = ArrowOf(eqn, glyph);
  if (!g) return 0;
  return width ? g->m_Length : g->m_Height;
}

const unsigned char* DefaultEqFontTbl_plug_in(CEqn* eqn, short n) { return eqn ? eqn->eq_get_font_slot(n) : nullptr; }

}  // namespace eps
