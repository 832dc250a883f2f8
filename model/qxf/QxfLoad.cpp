// The whole-text loads and the taking of staged header values into an equation.
#include "foundation/HMemory.h"
#include "model/EqTree.h"
#include "model/qxf/QxfReader.h"
#include "foundation/QxfFormatNumbers.h"
#include "platform/core/Limits.h"

#include <cstring>
#include <new>

namespace qxf {
namespace {

// Shorter texts are refused before anything is staged; a text of exactly ten bytes passes.
constexpr std::size_t kShortestText = 10;

}  // namespace

QxfReader::QxfReader(CEqn& eqn) : m_Eqn(eqn), m_Lexer(&m_Report) {}

// Staging is made on demand, so a caller can ask for it even when Start refused the text and
// staged nothing.
QxfStaging& QxfReader::Staged() const {
  if (!m_Staged) m_Staged.emplace();
  return *m_Staged;
}

// Fonts and kept settings are cleared before the text is looked at, so they are gone even when the
// text is refused. Staging and the depth count are renewed only once the length has passed both
// limits.
bool QxfReader::Start(const char* text) {
  m_Fonts.rb_init(kSearchByNumber);
  m_Settings = nullptr;
  m_KeptSettings.reset();
  if (!text) return false;
  std::size_t length = std::strlen(text);
  if (length < kShortestText) return false;
  if (length > vorne::limits::kMaxEquationTextBytes) {
    Skipped("text too long");
    return false;
  }
  m_Lexer.Start(text, static_cast<std::uint32_t>(length));
  // Made afresh: a text never inherits what an earlier load read.
  m_Staged.emplace();
  m_Staged->TakeDefaults();
  m_Depth = 0;
  m_DepthReported = false;
  return true;
}

// An unsigned int thrown while reading and a failed allocation both end as a null root; other
// exceptions pass through. The header must come first, because the content reader consults the
// staged version and spacings.
CEq* QxfReader::eq_load(const char* text, EQSIZE size) {
  CEq* root = nullptr;
  try {
    if (!eq_load_header_of_text(text)) return nullptr;
    root = eq_load_content(size);
  } catch (unsigned int) {
    root = nullptr;
  } catch (const std::bad_alloc&) {
    root = nullptr;
  }
  m_Fonts.rb_init(kSearchByNumber);
  return root;
}

// True means only that the text was accepted; how the header blocks fared is not passed on.
bool QxfReader::eq_load_header(const char* text) {
  if (!Start(text)) return false;
  bool informationRead = false;
  ReadHeaderBlocks(informationRead);
  return true;
}

// The information block is optional and has its own result in `informationRead`, while the return
// value speaks for the settings alone. Without that block the cursor has not moved, and the
// settings are read from where it stood.
bool QxfReader::ReadHeaderBlocks(bool& informationRead) {
  informationRead = false;
  if (m_Lexer.Contains("\\INFORMATION")) {
    m_Lexer.SeekTo("\\INFORMATION");
    informationRead = eq_load_information();
  }
  Staged().__isLoadHeaderOnly = false;
  Staged().__isNewColorLoaded = false;
  return eq_load_settings();
}

void QxfReader::EndBuild() { m_Fonts.rb_init(kSearchByNumber); }

bool QxfReader::eq_load_header_only(const char* text) {
  if (!Start(text)) return false;
  QxfEnvironment& env = CurrentEnvironment();
  bool newer = env.showNewerFormatAlert;
  bool older = env.showOlderFormatAlert;
  // `env` refers to the current environment itself, so silencing the two alerts is visible outside
  // this reader. The old values are put back as soon as the information block has been read.
  env.showNewerFormatAlert = false;
  env.showOlderFormatAlert = false;
  if (m_Lexer.Contains("\\INFORMATION")) {
    m_Lexer.SeekTo("\\INFORMATION");
    eq_load_information();
  }
  env.showNewerFormatAlert = newer;
  env.showOlderFormatAlert = older;
  // The flag is up only around the settings read, so a later full load does not see it.
  Staged().__isLoadHeaderOnly = true;
  Staged().__isNewColorLoaded = false;
  bool read = eq_load_settings();
  Staged().__isLoadHeaderOnly = false;
  m_Fonts.rb_init(kSearchByNumber);
  return read;
}

QxfLoaded eq_load(CEqn& eqn, const char* text, EQSIZE size, QxfReport* report) {
  QxfReader reader(eqn);
  QxfLoaded loaded;
  loaded.root = reader.eq_load(text, size);
  // The reader ends with this function, so its staged values are copied into the result, also when
  // the root is null.
  loaded.staged.CopyFrom(reader.Staging());
  if (report) *report = reader.Report();
  return loaded;
}

QxfLoadedHeader eq_load_header_only(CEqn& eqn, const char* text, QxfReport* report) {
  QxfReader reader(eqn);
  QxfLoadedHeader loaded;
  loaded.read = reader.eq_load_header_only(text);
  loaded.staged.CopyFrom(reader.Staging());
  if (report) *report = reader.Report();
  return loaded;
}

// Moves staged values into the equation, letting the text's version decide which tables count. A
// table whose version test fails leaves the equation's own values alone, whereas the spacing table
// and the single settings are taken from any version.
void eq_load_style_copy(CEqn& eqn, const QxfStaging& staged, bool styleAndSizeRows) {
  const double v = staged.__docVersion;
  if (styleAndSizeRows) {
    std::copy(std::begin(staged.__style_tbl), std::end(staged.__style_tbl), eqn.m_EqDefineStyleTbl);
    std::copy(std::begin(staged.__size_tbl), std::end(staged.__size_tbl), eqn.m_EqDefineSizeTbl);
  }
  std::copy(std::begin(staged.__space_tbl), std::end(staged.__space_tbl), eqn.m_EqDefineSpaceTbl);
  if (v > kFontsFromVersion) {
    for (int i = 0; i < kFontSlotCount; ++i) {
      // An empty staged name means the text gave none for this slot, and the equation keeps its
      // own font.
      if (staged.__qxfont_tbl[i][0] == 0) continue;
      std::memcpy(eqn.m_EqFontTbl[i], staged.__qxfont_tbl[i], sizeof(EqFontName));
      CEqn::FIX_VARF_FONT_NAME(eqn.m_EqFontTbl[i], i);
    }
  }
  if (staged.__docVersion > kGapsFromVersion)
    std::memcpy(eqn.m_EqRelationTbl, staged.__gap_tbl, sizeof staged.__gap_tbl);
  eqn.m_SumSymbolIdx = staged.__sumidx;
  eqn.m_IntSymbolIdx = staged.__intidx;
  eqn.m_UseGlyphVectorAccent = staged.__useGlyphVector;
  eqn.m_noUCVariableForWord = staged.__noUCVarForWord;
  eqn.m_BackColor = staged.__backcolor;
  // Only the lowest bit matters: 3 shows the baseline, 2 does not.
  eqn.m_ShowBase = staged.__exportShowBaseline & 1;
  // Only arrowheads this very text carried replace the equation's own.
  if (v > kArrowsFromVersion && (staged.leftArrowLoaded || staged.rightArrowLoaded)) {
    if (staged.leftArrowLoaded) {
      eqn.m_LeftArrowGlyph = staged.__DefaultLeftArrowGlyph;
      std::memcpy(eqn.m_LeftArrowGlyphTbl, staged.__DefaultLeftArrowGlyphTbl, sizeof eqn.m_LeftArrowGlyphTbl);
      // The copied glyph came with the staging's pointer. It is set to the equation's own point
      // table, since the staging may be gone while the equation lives on; the right arrow needs
      // the same.
      eqn.m_LeftArrowGlyph.m_Points = eqn.m_LeftArrowGlyphTbl;
    }
    if (staged.rightArrowLoaded) {
      eqn.m_RightArrowGlyph = staged.__DefaultRightArrowGlyph;
      std::memcpy(eqn.m_RightArrowGlyphTbl, staged.__DefaultRightArrowGlyphTbl, sizeof eqn.m_RightArrowGlyphTbl);
      eqn.m_RightArrowGlyph.m_Points = eqn.m_RightArrowGlyphTbl;
    }
    // Runs after both sides are settled, and also when the text replaced only one of them.
    eqn.eq_prepareUpDownArrows();
  }
  // In texts below this version the arrow gaps follow the shape gaps, whatever the staged table
  // says about arrows.
  if (v < kOldArrowSpacingBelow) {
    eqn.eq_spacing(SpacingEntry::kOverArrowBaseline) = staged.space(SpacingEntry::kOverShapeBaselineGap);
    eqn.eq_spacing(SpacingEntry::kUnderArrowBaseline) = staged.space(SpacingEntry::kUnderShapeBaselineGap);
  }
}

}  // namespace qxf
