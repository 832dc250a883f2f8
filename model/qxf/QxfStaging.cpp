#include "model/qxf/QxfStaging.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <iterator>

#include "model/DefaultTablesEdits.h"

namespace qxf {
namespace {}  // namespace

void QxfStaging::TakeDefaults() {
  for (int i = 0; i < kSpaceEntryCount; ++i) __space_tbl[i] = CEqn::m_DefaultEqDefineSpaceTbl[i];
  // The gaps before scripts after a fence start from the defaults of the gaps
  // after any template.
  space(SpacingEntry::kSuperscriptGapAfterFence) =
      CEqn::m_DefaultEqDefineSpaceTbl[SpacingIndex(SpacingEntry::kSuperscriptGapAfterTemplate)];
  space(SpacingEntry::kSubscriptGapAfterFence) =
      CEqn::m_DefaultEqDefineSpaceTbl[SpacingIndex(SpacingEntry::kSubscriptGapAfterTemplate)];
  std::memcpy(__qxfont_tbl, CEqn::eq_mended_default_fonts(), sizeof __qxfont_tbl);
  for (int i = 0; i < kStyleCount; ++i) __style_tbl[i] = CEqn::m_DefaultEqDefineStyleTbl[i];
  for (int i = 0; i < kSizeCount; ++i) __size_tbl[i] = CEqn::m_DefaultEqDefineSizeTbl[i];
  std::memcpy(__gap_tbl, CEqn::m_DefaultEqRelationTbl, sizeof __gap_tbl);
  __sumidx = CEqn::m_DefaultSumSymbolIdx;
  __intidx = CEqn::m_DefaultIntSymbolIdx;
  __useGlyphVector = CEqn::m_DefaultUseGlyphVectorAccent;
  __noUCVarForWord = CEqn::m_Default_noUCVariableForWord;
  __exportShowBaseline = 0;
  __backcolor = 0;
  // The arrowheads start from the application's defaults too, so that a
  // text without arrow lines never takes those of an earlier load.
  __DefaultLeftArrowGlyph = CEqn::m_DefaultLeftArrowGlyph;
  __DefaultRightArrowGlyph = CEqn::m_DefaultRightArrowGlyph;
  std::memcpy(__DefaultLeftArrowGlyphTbl, CEqn::m_DefaultLeftArrowGlyphTbl, sizeof __DefaultLeftArrowGlyphTbl);
  std::memcpy(__DefaultRightArrowGlyphTbl, CEqn::m_DefaultRightArrowGlyphTbl, sizeof __DefaultRightArrowGlyphTbl);
  __DefaultLeftArrowGlyph.m_Points = __DefaultLeftArrowGlyphTbl;
  __DefaultRightArrowGlyph.m_Points = __DefaultRightArrowGlyphTbl;
}

// The font names are those of the table itself: the mended names a load
// starts from are made from them alone.
void StagingDefaults::Take() {
  std::memcpy(fonts, CEqn::m_DefaultEqFontTbl, sizeof fonts);
  std::memcpy(styles, CEqn::m_DefaultEqDefineStyleTbl, sizeof styles);
  std::memcpy(sizes, CEqn::m_DefaultEqDefineSizeTbl, sizeof sizes);
  std::memcpy(spaces, CEqn::m_DefaultEqDefineSpaceTbl, sizeof spaces);
  std::memcpy(gaps, CEqn::m_DefaultEqRelationTbl, sizeof gaps);
  std::memcpy(&leftArrow, &CEqn::m_DefaultLeftArrowGlyph, sizeof leftArrow);
  std::memcpy(&rightArrow, &CEqn::m_DefaultRightArrowGlyph, sizeof rightArrow);
  std::memcpy(leftArrowPoints, CEqn::m_DefaultLeftArrowGlyphTbl, sizeof leftArrowPoints);
  std::memcpy(rightArrowPoints, CEqn::m_DefaultRightArrowGlyphTbl, sizeof rightArrowPoints);
  sumSymbol = CEqn::m_DefaultSumSymbolIdx;
  integralSymbol = CEqn::m_DefaultIntSymbolIdx;
  glyphVectorAccent = CEqn::m_DefaultUseGlyphVectorAccent;
  noUCVariableForWord = CEqn::m_Default_noUCVariableForWord;
}

bool StagingDefaults::Unchanged() const {
  return std::memcmp(fonts, CEqn::m_DefaultEqFontTbl, sizeof fonts) == 0 &&
         std::memcmp(styles, CEqn::m_DefaultEqDefineStyleTbl, sizeof styles) == 0 &&
         std::memcmp(sizes, CEqn::m_DefaultEqDefineSizeTbl, sizeof sizes) == 0 &&
         std::memcmp(spaces, CEqn::m_DefaultEqDefineSpaceTbl, sizeof spaces) == 0 &&
         std::memcmp(gaps, CEqn::m_DefaultEqRelationTbl, sizeof gaps) == 0 &&
         std::memcmp(&leftArrow, &CEqn::m_DefaultLeftArrowGlyph, sizeof leftArrow) == 0 &&
         std::memcmp(&rightArrow, &CEqn::m_DefaultRightArrowGlyph, sizeof rightArrow) == 0 &&
         std::memcmp(leftArrowPoints, CEqn::m_DefaultLeftArrowGlyphTbl, sizeof leftArrowPoints) == 0 &&
         std::memcmp(rightArrowPoints, CEqn::m_DefaultRightArrowGlyphTbl, sizeof rightArrowPoints) == 0 &&
         sumSymbol == CEqn::m_DefaultSumSymbolIdx && integralSymbol == CEqn::m_DefaultIntSymbolIdx &&
         glyphVectorAccent == CEqn::m_DefaultUseGlyphVectorAccent &&
         noUCVariableForWord == CEqn::m_Default_noUCVariableForWord;
}

namespace {

struct ThreadDefaults {
  bool taken = false;
  StagingDefaults seen;
  // The count of edits of the defaults when `seen` was last found to be them.
  std::uint64_t editsSeen = 0;
  std::uint64_t number = 0;
  int openStretches = 0;
};

ThreadDefaults& DefaultsOfThread() {
  thread_local ThreadDefaults defaults;
  return defaults;
}

}  // namespace

SteadyDefaults::SteadyDefaults() {
  ThreadDefaults& thread = DefaultsOfThread();
  // Within an open stretch the outer check holds.
  if (thread.openStretches++ > 0) return;
  // Taken before the tables are looked at: an edit noted meanwhile is
  // looked at again by the next stretch.
  const std::uint64_t edits = eq_default_tables_edits();
  if (thread.taken && thread.editsSeen == edits) {
    // A writer of the defaults that does not note its edit would leave
    // equations opened with the tables it replaced: debug builds, which the
    // tests run under, check the count against the tables themselves.
    assert(thread.seen.Unchanged());
    return;
  }
  thread.editsSeen = edits;
  if (thread.taken && thread.seen.Unchanged()) return;
  thread.seen.Take();
  thread.taken = true;
  ++thread.number;
}

SteadyDefaults::~SteadyDefaults() { --DefaultsOfThread().openStretches; }

std::uint64_t SteadyDefaults::Number() {
  const ThreadDefaults& thread = DefaultsOfThread();
  return thread.openStretches > 0 ? thread.number : 0;
}

float MakeVersion(int major, int minor, int patch) {
  float v = static_cast<float>(major);
  v = static_cast<float>(double(v) + double(minor) / 10.0);
  v = static_cast<float>(double(v) + double(patch) / 100.0);
  return v;
}

int VersionHundredths(float version) { return static_cast<int>(std::lround(double(version) * 100.0)); }

void QxfStaging::CopySettingsFrom(const QxfStaging& from) {
  QxfStaging& to = *this;
  std::memcpy(to.__style_tbl, from.__style_tbl, sizeof to.__style_tbl);
  std::copy(std::begin(from.__size_tbl), std::end(from.__size_tbl), to.__size_tbl);
  std::copy(std::begin(from.__space_tbl), std::end(from.__space_tbl), to.__space_tbl);
  std::memcpy(to.__gap_tbl, from.__gap_tbl, sizeof to.__gap_tbl);
  std::memcpy(to.__qxfont_tbl, from.__qxfont_tbl, sizeof to.__qxfont_tbl);
  std::memcpy(to.__root_tbl, from.__root_tbl, sizeof to.__root_tbl);
  to.__DefaultLeftArrowGlyph = from.__DefaultLeftArrowGlyph;
  to.__DefaultRightArrowGlyph = from.__DefaultRightArrowGlyph;
  std::memcpy(to.__DefaultLeftArrowGlyphTbl, from.__DefaultLeftArrowGlyphTbl, sizeof to.__DefaultLeftArrowGlyphTbl);
  std::memcpy(to.__DefaultRightArrowGlyphTbl, from.__DefaultRightArrowGlyphTbl, sizeof to.__DefaultRightArrowGlyphTbl);
  to.leftArrowLoaded = from.leftArrowLoaded;
  to.rightArrowLoaded = from.rightArrowLoaded;
  to.__sumidx = from.__sumidx;
  to.__intidx = from.__intidx;
  to.__useGlyphVector = from.__useGlyphVector;
  to.__noUCVarForWord = from.__noUCVarForWord;
  to.__exportShowBaseline = from.__exportShowBaseline;
  to.__backcolor = from.__backcolor;
}

void QxfStaging::CopyFrom(const QxfStaging& from) {
  __docVersion = from.__docVersion;
  __creatorName = from.__creatorName;
  __isWinFormat = from.__isWinFormat;
  __docName = from.__docName;
  __savedDate = from.__savedDate;
  __winLocation = from.__winLocation;
  __isLoadHeaderOnly = from.__isLoadHeaderOnly;
  __isNewColorLoaded = from.__isNewColorLoaded;
  CopySettingsFrom(from);
  g_missing_doc_fonts = from.g_missing_doc_fonts;
}

}  // namespace qxf
