#pragma once
// What a load reads from the information and setting blocks, staged apart
// from any equation: the caller copies it into its equation afterwards
// (documents) or reads it directly (style sets).
#include "foundation/QxfFormatNumbers.h"
#include "model/CEqn.h"
#include "platform/core/GraphicsTypes.h"

#include <cstdint>
#include <string>

namespace qxf {

struct QxfStaging {
  // Information block.
  float __docVersion = 0;
  std::string __creatorName;  // at most 255 bytes, escapes kept
  bool __isWinFormat = false;
  std::string __docName;    // at most 255 bytes, escapes kept
  std::string __savedDate;  // at most 63 bytes
  vorne::Rect __winLocation;
  bool __isLoadHeaderOnly = false;
  bool __isNewColorLoaded = false;

  // Setting block.
  STYLE_TABLE __style_tbl[kStyleCount] = {};
  HUnit __size_tbl[kSizeCount];
  HUnit __space_tbl[kSpaceEntryCount];
  HUnit& space(SpacingEntry entry) { return __space_tbl[SpacingIndex(entry)]; }
  const HUnit& space(SpacingEntry entry) const { return __space_tbl[SpacingIndex(entry)]; }
  std::int8_t __gap_tbl[kRelationRows][kRelationCols] = {};
  EqFontName __qxfont_tbl[kFontSlotCount] = {};
  float __root_tbl[5] = {};
  GLYPH __DefaultLeftArrowGlyph = {};
  GLYPH __DefaultRightArrowGlyph = {};
  GLYPH_POINT __DefaultLeftArrowGlyphTbl[kArrowPointCount] = {};
  GLYPH_POINT __DefaultRightArrowGlyphTbl[kArrowPointCount] = {};
  // Whether this load read the arrow lines; only then do they count.
  bool leftArrowLoaded = false;
  bool rightArrowLoaded = false;
  std::int16_t __sumidx = 0;
  std::int16_t __intidx = 0;
  std::int16_t __useGlyphVector = 0;
  std::int16_t __noUCVarForWord = 0;
  std::uint8_t __exportShowBaseline = 0;
  std::int32_t __backcolor = 0;
  // Document fonts named by the text that no installed family has, ", "-joined.
  std::string g_missing_doc_fonts;

  // Every table of a freshly made record from the application's defaults;
  // a load starts from here.
  void TakeDefaults();
  // The setting tables and values of `from` (not the information values), each
  // table in one block.
  void CopySettingsFrom(const QxfStaging& from);
  // The whole record, as its assignment copies it, but each table in one
  // block: the assignment copies the tables element by element, which costs
  // more than reading a short header does.
  void CopyFrom(const QxfStaging& from);
};

// The application's defaults TakeDefaults starts a load from, as they
// were when taken: a load that keeps what it read for a later one can tell
// whether it would still start from the same place.
struct StagingDefaults {
  EqFontName fonts[kFontSlotCount] = {};
  STYLE_TABLE styles[kStyleCount] = {};
  HUnit sizes[kSizeCount];
  HUnit spaces[kSpaceEntryCount];
  std::int8_t gaps[kRelationRows][kRelationCols] = {};
  GLYPH leftArrow = {};
  GLYPH rightArrow = {};
  GLYPH_POINT leftArrowPoints[kArrowPointCount] = {};
  GLYPH_POINT rightArrowPoints[kArrowPointCount] = {};
  std::int16_t sumSymbol = 0;
  std::int16_t integralSymbol = 0;
  std::int16_t glyphVectorAccent = 0;
  std::int16_t noUCVariableForWord = 0;

  void Take();
  bool Unchanged() const;
};

// One check of the application's defaults for a stretch of work that
// changes none of them (an open of an equation): inside it, what a thread
// kept against the defaults is told apart by the number of the defaults it
// was kept under instead of by comparing the tables again. Each stretch
// compares the defaults with those the thread saw last if an edit was noted
// since; defaults that differ get a number never given before on the thread.
class SteadyDefaults {
 public:
  SteadyDefaults();
  ~SteadyDefaults();
  SteadyDefaults(const SteadyDefaults&) = delete;
  SteadyDefaults& operator=(const SteadyDefaults&) = delete;
  // The number of the defaults while a stretch is open on this thread; 0
  // (no number) outside one, where keepers compare the tables.
  static std::uint64_t Number();
  // Whether what was kept under the defaults numbered `keptUnder` was made
  // over the defaults as they are: inside a stretch by that number, and
  // otherwise (or under another number) by `compareTables`, which compares
  // the defaults the keeper took with the live ones.
  template <class Compare>
  static bool StillHold(std::uint64_t keptUnder, Compare compareTables) {
    const std::uint64_t steady = Number();
    return (steady != 0 && keptUnder == steady) || compareTables();
  }
};

// The version as a number, and its comparison with the current format.
float MakeVersion(int major, int minor, int patch);
int VersionHundredths(float version);

}  // namespace qxf
