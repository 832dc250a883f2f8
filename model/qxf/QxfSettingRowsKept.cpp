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

// The bytes one arrowhead adds to the key: its values and its points. The
// glyphs point into their equation, so these are taken, not the glyph's bytes.
constexpr std::size_t kArrowPointsBytes = sizeof(GLYPH_POINT) * kArrowPointCount;
constexpr std::size_t kArrowKeyBytes = sizeof(GLYPH::m_Count) + sizeof(GLYPH::m_Units) + sizeof(GLYPH::m_Length) +
                                       sizeof(GLYPH::m_Height) + kArrowPointsBytes;

// Writes one arrowhead's key bytes at `at`; returns the end of them.
char* GatherArrow(char* at, const GLYPH& glyph, const GLYPH_POINT* points) {
  auto gather = [&at](const void* bytes, std::size_t size) {
    std::memcpy(at, bytes, size);
    at += size;
  };
  gather(&glyph.m_Count, sizeof glyph.m_Count);
  gather(&glyph.m_Units, sizeof glyph.m_Units);
  gather(&glyph.m_Length, sizeof glyph.m_Length);
  gather(&glyph.m_Height, sizeof glyph.m_Height);
  // The points lie one after the other, each its x and its y: their bytes
  // in one piece are those of every coordinate in turn.
  static_assert(sizeof(GLYPH_POINT) == sizeof(GLYPH_POINT::x) + sizeof(GLYPH_POINT::y));
  gather(points, kArrowPointsBytes);
  return at;
}

// Both arrowheads, added in one step: one compare for every equation
// instead of four.
void AddArrows(KeyBytes& key, const CEqn& eqn) {
  char bytes[2 * kArrowKeyBytes];
  GatherArrow(GatherArrow(bytes, eqn.m_LeftArrowGlyph, eqn.m_LeftArrowGlyphTbl), eqn.m_RightArrowGlyph,
              eqn.m_RightArrowGlyphTbl);
  key.Add(bytes, sizeof bytes);
}

template <class Table>
const char* FirstByteOf(const Table& table) {
  return reinterpret_cast<const char*>(&table);
}
template <class Table>
const char* PastLastByteOf(const Table& table) {
  return FirstByteOf(table) + sizeof table;
}

// The relation, font, style, size and spacing tables. The equation holds
// them one after the other: their bytes are then added in one step, one
// compare instead of five.
void AddLaidTogether(KeyBytes& key, const CEqn& eqn) {
  const bool adjoining = PastLastByteOf(eqn.m_EqRelationTbl) == FirstByteOf(eqn.m_EqFontTbl) &&
                         PastLastByteOf(eqn.m_EqFontTbl) == FirstByteOf(eqn.m_EqDefineStyleTbl) &&
                         PastLastByteOf(eqn.m_EqDefineStyleTbl) == FirstByteOf(eqn.m_EqDefineSizeTbl) &&
                         PastLastByteOf(eqn.m_EqDefineSizeTbl) == FirstByteOf(eqn.m_EqDefineSpaceTbl);
  if (adjoining) {
    const char* start = FirstByteOf(eqn.m_EqRelationTbl);
    key.Add(start, static_cast<std::size_t>(PastLastByteOf(eqn.m_EqDefineSpaceTbl) - start));
    return;
  }
  key.AddValue(eqn.m_EqRelationTbl);
  key.AddValue(eqn.m_EqFontTbl);
  key.AddValue(eqn.m_EqDefineStyleTbl);
  key.AddValue(eqn.m_EqDefineSizeTbl);
  key.AddValue(eqn.m_EqDefineSpaceTbl);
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
  const std::uint32_t fontAnswers = eq_font_answers_key();
  key.AddValues(env.shortKeywords, fontAnswers, env.styleSetName.size());
  if (!env.styleSetName.empty()) key.Add(env.styleSetName);
  // The tables as they lie in memory, each in one piece: tables of the same
  // bytes are the same rows. (Bytes no row is written from, such as those
  // after a name in its slot, only make the key stricter.)
  AddLaidTogether(key, eqn);
  // A kept key whose rows and answers key are these holds the answers the
  // font service gives these rows now: they are not asked for again.
  constexpr std::size_t kAnswersSize = sizeof(bool[kStyleCount]);
  if (key.IsComparing() && fontAnswers != kFontAnswersNotKept)
    key.SkipKept(kAnswersSize);
  else
    key.AddValue(OpenTypeAnswers(eqn.m_EqDefineStyleTbl, fontAnswers));
  if (key.Differs()) return;
  AddArrows(key, eqn);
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
