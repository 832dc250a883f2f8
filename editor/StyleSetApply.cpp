#include "editor/StyleSetApply.h"

#include "editor/CEqEdit.h"
#include "editor/StyleSetTables.h"
#include "model/qxf/QxfReader.h"
#include "platform/core/Limits.h"

#include <cstring>
#include <iterator>

std::optional<qxf::QxfStaging> LoadStyleSetHeader(CEqEdit& eqn, const std::string& text) {
  if (text.empty() || text.size() > vorne::limits::kMaxStyleSetFileBytes) return std::nullopt;
  // The reader takes a zero-terminated text; a zero inside is not a style set.
  if (text.find('\0') != std::string::npos) return std::nullopt;
  qxf::QxfLoadedHeader loaded = qxf::eq_load_header_only(eqn, text.c_str());
  if (!loaded.read) return std::nullopt;
  return loaded.staged;
}

bool ApplyStyleSetHeader(CEqEdit& eqn, const qxf::QxfStaging& header, bool fromText) {
  qxf::QxfStaging h = header;
  bool changed = false;
  char* gap = reinterpret_cast<char*>(&h.__gap_tbl[0][0]);
  if (!SameStyleSetting(eqn, h.__space_tbl, h.__size_tbl, h.__style_tbl, gap)) {
    eqn.EDefine_StyleSet(h.__size_tbl, h.__space_tbl, h.__style_tbl, gap);
    changed = true;
  }
  if (!isSameFontTable(&eqn.m_EqFontTbl[0][0], &h.__qxfont_tbl[0][0])) {
    for (int slot = 0; slot < kFontSlotCount; ++slot) {
      std::memcpy(eqn.m_EqFontTbl[slot], h.__qxfont_tbl[slot], kFontNameSlotBytes);
      if (fromText) CEqn::FIX_VARF_FONT_NAME(eqn.m_EqFontTbl[slot], slot);
    }
    changed = true;
  }
  auto take = [&changed](std::int16_t& field, std::int16_t value) {
    if (field == value) return;
    field = value;
    changed = true;
  };
  take(eqn.m_SumSymbolIdx, h.__sumidx);
  take(eqn.m_IntSymbolIdx, h.__intidx);
  take(eqn.m_UseGlyphVectorAccent, static_cast<std::int16_t>(h.__useGlyphVector & 1));
  take(eqn.m_noUCVariableForWord, static_cast<std::int16_t>(h.__noUCVarForWord & 1));
  eqn.m_LeftArrowGlyph = h.__DefaultLeftArrowGlyph;
  std::memcpy(eqn.m_LeftArrowGlyphTbl, h.__DefaultLeftArrowGlyphTbl, sizeof eqn.m_LeftArrowGlyphTbl);
  eqn.m_LeftArrowGlyph.m_Points = eqn.m_LeftArrowGlyphTbl;
  eqn.m_RightArrowGlyph = h.__DefaultRightArrowGlyph;
  std::memcpy(eqn.m_RightArrowGlyphTbl, h.__DefaultRightArrowGlyphTbl, sizeof eqn.m_RightArrowGlyphTbl);
  eqn.m_RightArrowGlyph.m_Points = eqn.m_RightArrowGlyphTbl;
  return changed;
}
