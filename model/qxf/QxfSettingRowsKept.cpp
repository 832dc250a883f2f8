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

template <class Value>
void AppendBytes(std::string& key, const Value& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void AppendArrow(std::string& key, const GLYPH& glyph, const GLYPH_POINT* points) {
  AppendBytes(key, glyph.m_Count);
  AppendBytes(key, glyph.m_Units);
  AppendBytes(key, glyph.m_Length);
  AppendBytes(key, glyph.m_Height);
  for (int i = 0; i < kArrowPointCount; ++i) {
    AppendBytes(key, points[i].x);
    AppendBytes(key, points[i].y);
  }
}

// Whether each style row names an OpenType font, for the last style table
// this thread asked about: a run of conversions writes one table over and
// over, and the built-in font service's answers stand until its fonts change.
struct KeptOpenTypeAnswers {
  std::uint32_t fontAnswers = kFontAnswersNotKept;
  STYLE_TABLE rows[kStyleCount] = {};
  bool openType[kStyleCount] = {};
};

const bool (&OpenTypeAnswers(const STYLE_TABLE (&rows)[kStyleCount]))[kStyleCount] {
  thread_local KeptOpenTypeAnswers kept;
  const std::uint32_t fontAnswers = eq_font_answers_key();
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
  AppendSettingRowsKey(eqn, key);
  lastLength = key.size();
  return key;
}

void AppendSettingRowsKey(const CEqn& eqn, std::string& key) {
  const QxfEnvironment& env = CurrentEnvironment();
  AppendBytes(key, env.shortKeywords);
  AppendBytes(key, env.styleSetName.size());
  key += env.styleSetName;
  // The tables as they lie in memory, each in one piece: tables of the same
  // bytes are the same rows. (Bytes no row is written from, such as those
  // after a name in its slot, only make the key stricter.)
  AppendBytes(key, eqn.m_EqDefineStyleTbl);
  for (const bool openType : OpenTypeAnswers(eqn.m_EqDefineStyleTbl)) AppendBytes(key, openType);
  AppendBytes(key, eqn.m_EqDefineSizeTbl);
  AppendBytes(key, eqn.m_EqDefineSpaceTbl);
  AppendBytes(key, eqn.m_EqRelationTbl);
  AppendBytes(key, eqn.m_EqFontTbl);
  // The glyphs point into their equation: their values and points are taken.
  AppendArrow(key, eqn.m_LeftArrowGlyph, eqn.m_LeftArrowGlyphTbl);
  AppendArrow(key, eqn.m_RightArrowGlyph, eqn.m_RightArrowGlyphTbl);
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
