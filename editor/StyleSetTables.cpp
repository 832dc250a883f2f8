#include "editor/StyleSetTables.h"

#include "model/qxf/QxfFormat.h"
#include "platform/text/MacRoman.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

// Rows of the alphabets that carry their own font: their names and faces
// are the fonts' business, not the style set's.
constexpr int kOwnAlphabetFirst = 33;
constexpr int kOwnAlphabetLast = 35;
// Table values are compared to a thousandth: the equation text keeps no more.
constexpr double kValueScale = 1000.0;

bool SameValue(float a, float b) {
  return std::llround(static_cast<double>(a) * kValueScale) == std::llround(static_cast<double>(b) * kValueScale);
}

bool SameUnitTable(const HUnit* a, const HUnit* b, int count) {
  for (int i = 0; i < count; ++i)
    if (a[i].m_Unit != b[i].m_Unit || !SameValue(a[i].m_Value, b[i].m_Value)) return false;
  return true;
}

unsigned char FoldCase(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// The letter without its accent, for the accented Latin letters of the
// single-byte encoding; other characters stay.
std::uint32_t FoldAccent(std::uint32_t u) {
  static const char kBase[] =  // U+00C0 to U+00FF
      "AAAAAAACEEEEIIII"
      "DNOOOOO*OUUUUYTs"
      "aaaaaaaceeeeiiii"
      "dnooooo/ouuuuyty";
  if (u >= 0xC0 && u <= 0xFF) return static_cast<unsigned char>(kBase[u - 0xC0]);
  return u;
}

bool SameNameIgnoringCase(const unsigned char* a, const unsigned char* b) {
  if (a[0] != b[0]) return false;
  for (int i = 1; i <= a[0]; ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

bool SameNameIgnoringCaseAndAccents(const unsigned char* a, const unsigned char* b) {
  if (a[0] != b[0]) return false;
  for (int i = 1; i <= a[0]; ++i) {
    std::uint32_t ua = FoldAccent(vorne::MacRomanToUnicode(a[i]));
    std::uint32_t ub = FoldAccent(vorne::MacRomanToUnicode(b[i]));
    if (ua < 128) ua = FoldCase(static_cast<unsigned char>(ua));
    if (ub < 128) ub = FoldCase(static_cast<unsigned char>(ub));
    if (ua != ub) return false;
  }
  return true;
}

}  // namespace

bool SameStyleSetting(const CEqn& eqn, const HUnit* spacing, const HUnit* sizes, const STYLE_TABLE* styles,
                      const char* gap) {
  if (!spacing || !sizes || !styles || !gap) return false;
  if (!SameUnitTable(eqn.m_EqDefineSpaceTbl, spacing, kSpaceEntryCount)) return false;
  if (!SameUnitTable(eqn.m_EqDefineSizeTbl, sizes, kSizeCount)) return false;
  for (int row = 0; row < kStyleCount; ++row) {
    const STYLE_TABLE& mine = eqn.m_EqDefineStyleTbl[row];
    const STYLE_TABLE& theirs = styles[row];
    const bool ownAlphabet = row >= kOwnAlphabetFirst && row <= kOwnAlphabetLast;
    if (!ownAlphabet && (!SameNameIgnoringCase(mine.m_FontName, theirs.m_FontName) || mine.m_Face != theirs.m_Face))
      return false;
    const float mineSize = mine.m_SizeChange.m_Value, theirSize = theirs.m_SizeChange.m_Value;
    const float mineShift = mine.m_BaseShift.m_Value, theirShift = theirs.m_BaseShift.m_Value;
    if (mine.m_SizeChange.m_Unit != theirs.m_SizeChange.m_Unit || mineSize != theirSize ||
        mine.m_BaseShift.m_Unit != theirs.m_BaseShift.m_Unit || mineShift != theirShift)
      return false;
  }
  return std::memcmp(eqn.m_EqRelationTbl, gap, sizeof eqn.m_EqRelationTbl) == 0;
}

bool isSameFontTable(const unsigned char* a, const unsigned char* b) {
  if (!a || !b) return false;
  for (int slot = 0; slot < kFontSlotCount; ++slot)
    if (!SameNameIgnoringCaseAndAccents(a + slot * kFontNameSlotBytes, b + slot * kFontNameSlotBytes)) return false;
  return true;
}

void ConvertToNewStyleTableOrderAfterReading(STYLE_TABLE* table) {
  if (!table) return;
  STYLE_TABLE stored[kStyleCount];
  std::copy(table, table + kStyleCount, stored);
  for (int s = 0; s < kStyleCount; ++s) table[qxf::LiveRowOfStored(s)] = stored[s];
}

void ConvertToOldStyleTableOrderForSaving(STYLE_TABLE* table) {
  if (!table) return;
  STYLE_TABLE live[kStyleCount];
  std::copy(table, table + kStyleCount, live);
  for (int s = 0; s < kStyleCount; ++s) table[s] = live[qxf::LiveRowOfStored(s)];
}
