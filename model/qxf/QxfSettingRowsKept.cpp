#include "model/qxf/QxfSettingRowsKept.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "model/EqServices.h"
#include "model/qxf/QxfEnvironment.h"
#include "model/qxf/QxfText.h"

namespace qxf {

namespace {

struct KeptRows {
  std::string key;
  std::string rows;
};

// Each thread's own, as the conversions that write them.
KeptRows& Kept() {
  thread_local KeptRows kept;
  return kept;
}

void AddArrow(KeyBytes& key, const GLYPH& glyph, const GLYPH_POINT* points) {
  key.AddValues(glyph.m_Count, glyph.m_Units, glyph.m_Length, glyph.m_Height);
  // The points lie one after the other, each its x and its y: their bytes
  // in one piece are those of every coordinate in turn.
  static_assert(sizeof(GLYPH_POINT) == sizeof(GLYPH_POINT::x) + sizeof(GLYPH_POINT::y));
  key.Add(points, sizeof(GLYPH_POINT) * kArrowPointCount);
}

// Whether each style row names an OpenType font, for the last style table
// this thread asked about: a run of conversions writes one table over and
// over, and the built-in font service's answers stand until its fonts change.
struct KeptOpenTypeAnswers {
  std::uint32_t fontAnswers = kFontAnswersNotKept;
  STYLE_TABLE rows[kStyleCount] = {};
  bool openType[kStyleCount] = {};
};

const bool (&OpenTypeAnswers(const STYLE_TABLE (&rows)[kStyleCount], std::uint32_t fontAnswers))[kStyleCount] {
  thread_local KeptOpenTypeAnswers kept;
  if (fontAnswers != kFontAnswersNotKept && kept.fontAnswers == fontAnswers &&
      std::memcmp(kept.rows, rows, sizeof kept.rows) == 0)
    return kept.openType;
  // Rows mostly name the font of the row before: its answer is taken again.
  const STYLE_TABLE* asked = nullptr;
  bool openType = false;
  for (int i = 0; i < kStyleCount; ++i) {
    const STYLE_TABLE& row = rows[i];
    if (!asked || std::memcmp(asked->m_FontName, row.m_FontName, sizeof row.m_FontName) != 0) {
      openType = eq_font_service().is_opentype(row.m_FontName);
      asked = &row;
    }
    kept.openType[i] = openType;
  }
  std::memcpy(kept.rows, rows, sizeof kept.rows);
  kept.fontAnswers = fontAnswers;
  return kept.openType;
}

}  // namespace

std::string SettingRowsKey(const CEqn& eqn) {
  // Every equation's key is as long as the last one's: made in one allocation.
  thread_local std::size_t lastLength = 0;
  std::string key;
  key.reserve(lastLength);
  auto bytes = KeyBytes::Building(key);
  AddSettingRowsKey(eqn, bytes);
  lastLength = key.size();
  return key;
}

void AddSettingRowsKey(const CEqn& eqn, KeyBytes& key) {
  const QxfEnvironment& env = CurrentEnvironment();
  key.AddValue(env.shortKeywords);
  key.AddValue(env.styleSetName.size());
  key.Add(env.styleSetName);
  // The tables as they lie in memory, each in one piece: tables of the same
  // bytes are the same rows. (Bytes no row is written from, such as those
  // after a name in its slot, only make the key stricter.)
  key.AddValue(eqn.m_EqDefineStyleTbl);
  const std::uint32_t fontAnswers = eq_font_answers_key();
  key.AddValue(fontAnswers);
  // A kept key whose rows and answers key are these holds the answers the
  // font service gives these rows now: they are not asked for again.
  constexpr std::size_t kAnswersSize = sizeof(bool[kStyleCount]);
  if (key.IsComparing() && fontAnswers != kFontAnswersNotKept)
    key.SkipKept(kAnswersSize);
  else
    key.AddValue(OpenTypeAnswers(eqn.m_EqDefineStyleTbl, fontAnswers));
  if (key.Differs()) return;
  key.AddValue(eqn.m_EqDefineSizeTbl);
  key.AddValue(eqn.m_EqDefineSpaceTbl);
  key.AddValue(eqn.m_EqRelationTbl);
  key.AddValue(eqn.m_EqFontTbl);
  // The glyphs point into their equation: their values and points are taken.
  AddArrow(key, eqn.m_LeftArrowGlyph, eqn.m_LeftArrowGlyphTbl);
  AddArrow(key, eqn.m_RightArrowGlyph, eqn.m_RightArrowGlyphTbl);
}

bool CatKeptSettingRows(HString& out, const std::string& key) {
  const KeptRows& kept = Kept();
  if (kept.rows.empty() || kept.key != key) return false;
  CatBytes(out, kept.rows);
  return true;
}

void KeepSettingRows(std::string key, std::string_view rows) {
  KeptRows& kept = Kept();
  kept.key = std::move(key);
  kept.rows.assign(rows);
}

}  // namespace qxf
