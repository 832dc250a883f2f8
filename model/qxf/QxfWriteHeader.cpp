// The information and setting blocks as written.
#include "foundation/HStringAppender.h"
#include "model/EqServices.h"
#include "model/qxf/QxfNumbers.h"
#include "model/qxf/QxfSettingRowsKept.h"
#include "model/qxf/QxfStaging.h"
#include "model/qxf/QxfText.h"
#include "model/qxf/QxfWriter.h"

#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace qxf {
namespace {

// Appends an equation's information block and setting block to a string the caller owns. Both
// entry points read gUseQXFannoCompact: the full form writes whole tables, while the compact form
// leaves out what a reader can fill in from its defaults. In the full form the table rows are kept
// as one piece of text under a key and reused when the key matches. Fonts, colours and flags come
// after that piece and are worked out afresh on each call. The row helpers share one layout for
// both forms, and the environment supplies the keywords' length, the title, the clock and the
// style set name.
constexpr const char* kCreatorText = "Quorvitex Vorne for InDesign Mac v9.6J";
constexpr const char* kNoWindowTitle = "Quorvitex Document";

// Style rows written without a font: the fixed alphabets.
constexpr int kFixedAlphabetFirst = 33;
constexpr int kFixedAlphabetLast = 35;

// Spacing entries the root line is made of.

bool IsWrittenFace(int face) { return face == 1 || face == 2 || face == 3 || face == 129 || face == 131; }

// Splits an OpenType full name of the program's families into its family
// and the face its style words name.
void SimplifyFullName(std::string& name, int& face) {
  // Order matters because the first match wins. "X Bold Italic" must become "X" with face 3; were
  // " Italic" tried first, it would become "X Bold" with face 2.
  static const struct {
    const char* suffix;
    int face;
  } kSuffixes[] = {{" ExtraBold Italic", 131}, {" Bold Italic", 3}, {" ExtraBold", 129}, {" Bold", 1}, {" Italic", 2}};
  for (const auto& s : kSuffixes) {
    std::string suffix = s.suffix;
    // The size must be strictly greater, which keeps the subtraction from wrapping and stops a
    // name that is only a suffix from becoming empty.
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      name.resize(name.size() - suffix.size());
      face = s.face;
      return;
    }
  }
}

// The radical's proportions, each as "%.3f" writes it.
void CatRootShares(HString& out, std::span<const float, 5> shares) {
  HStringAppender add(out);
  add.text("\\ROOT(");
  for (std::size_t i = 0; i < shares.size(); ++i) {
    if (i) add.byte(',');
    add.text(FormatFixed(shares[i], 3));
  }
  add.text(")\r");
}

}  // namespace

// Picks by the environment's shortKeywords alone, independently of the compact flag, so a full
// text may carry short keywords.
const char* QxfWriter::Keyword(const char* longForm, const char* shortForm) const {
  return CurrentEnvironment().shortKeywords ? shortForm : longForm;
}

int QxfWriter::eq_save_information(HString& out) {
  const QxfEnvironment& env = CurrentEnvironment();
  bool compact = gUseQXFannoCompact != 0;
  CatParts(out, "\\INFORMATION\r{\r");
  CatParts(out, "\\CREATOR(", kCreatorText, ")\r");
  if (!compact) {
    CatParts(out, "\\TITLE(");
    if (env.hasFrontWindow) {
      // The title is cut before it is escaped, so what escaping adds does not count towards
      // kLongNameMax.
      CatEscaped(out, env.frontWindowTitle.substr(0, kLongNameMax), true);
    } else {
      CatParts(out, kNoWindowTitle);
    }
    CatParts(out, ")\r");
  }
  // The version is always written: leaving it out would change how every
  // old-format rule reads the text.
  CatParts(out, "\\VERSION(", kFormatVersion / 100, ", ", (kFormatVersion / 10) % 10, ", ", kFormatVersion % 10, ")\r");
  if (!compact) {
    // The time is taken once, so the six fields belong to the same moment. An environment clock,
    // when set, takes the place of the system's.
    QxfDateTime now = env.clock ? env.clock() : SystemLocalTime();
    out.cat("\\DATE(%d, %d, %4d, %02d:%02d:%02d)\r", now.month, now.day, now.year, now.hour, now.minute, now.second);
    if (env.hasFrontWindow) {
      const vorne::Rect& r = env.frontWindowBounds;
      CatParts(out, "\\WINLOC(", r.top, ',', r.left, ',', r.bottom, ',', r.right, ")\r");
    }
    CatParts(out, "\\EXPLAIN()\r");
  }
  CatParts(out, "}\r\r");
  return 1;
}

// The number written and the row it describes come in separately, which lets SaveStyleRows print a
// live row and a default row under the same number and compare them.
void QxfWriter::SaveStyleRow(HString& out, int stored, const STYLE_TABLE& row) const {
  CatParts(out, Keyword("\\STYLE(", "\\st("), stored, ',');
  // The extra comma leaves the font field empty, so row 33 starts "\STYLE(33,,0" and has as many
  // fields as a row with a font.
  if (stored >= kFixedAlphabetFirst && stored <= kFixedAlphabetLast) {
    CatParts(out, ",0");
  } else {
    std::string name = PascalText(row.m_FontName);
    int face = row.m_Face;
    // The face found in the name replaces the row's own m_Face. Names that fail either test keep
    // both name and face as stored.
    if (IsProgramFontName(name) && eq_font_service().is_opentype(row.m_FontName)) SimplifyFullName(name, face);
    CatEscaped(out, name);
    CatParts(out, ", ", IsWrittenFace(face) ? face : 0);
  }
  for (const HUnit* length : {&row.m_SizeChange, &row.m_BaseShift}) {
    CatParts(out, ',', length->m_Unit, ',', FormatG(length->m_Value));
  }
  CatParts(out, ")\r");
}

// Rows go out in stored order. LiveRowOfStored gives the index into the tables, but the number
// written is the stored one.
void QxfWriter::SaveStyleRows(HString& out, StyleRows which) const {
  for (int stored = 0; stored < kStyleCount; ++stored) {
    const int live = LiveRowOfStored(stored);
    if (which == StyleRows::kAll) {
      SaveStyleRow(out, stored, m_Eqn.m_EqDefineStyleTbl[live]);
      continue;
    }
    // A row is the reader's own when it reads as the default row would.
    HString own, reader;
    // The rows are compared as text, so a difference too small to be printed does not count as
    // one.
    SaveStyleRow(own, stored, m_Eqn.m_EqDefineStyleTbl[live]);
    SaveStyleRow(reader, stored, CEqn::m_DefaultEqDefineStyleTbl[live]);
    // The lengths are compared first because memcmp reads own.length() bytes from both strings.
    if (own.length() != reader.length() || std::memcmp(own.text(), reader.text(), own.length()) != 0) out.cat(own);
  }
}

void QxfWriter::SaveColors(HString& out, EQCOLOR_SAVEMODE mode) {
  if (mode == kColorSaveNone) return;
  CColorTable* table = m_Eqn.m_ColorTable;
  const auto& used = CurrentEnvironment().colorUsedInSelection;
  // Without a table the count is 0, so the loop below never dereferences the null pointer and only
  // the background colour is written.
  unsigned count = table ? table->getUsedCount() : 0;
  for (unsigned i = 0; i < count; ++i) {
    // The filter needs both the selection mode and a callback. With no callback, a selection gets
    // the whole table.
    if (mode == kColorSaveSelection && used && !used(i)) continue;
    COLOR_UNIT c{};
    if (table->getByIndex(i, &c) != kColorOK) continue;
    CatParts(out, "\\CLR(", c.uid, ',');
    CatEscaped(out, PascalText(c.name));
    // Its scope ends with this pass, before the next CatParts appends straight to the same string,
    // which keeps the text in order.
    HStringAppender add(out);
    add.put(',', c.model, ',', c.kind, ',');
    // Each value brings its own trailing comma, so the tint can follow directly.
    for (std::uint16_t v : c.value) add.put(v, ',');
    add.put(FormatFixed(c.tint, 1), ',', c.entryMode, ")\r");
  }
  CatParts(out, "\\BKCLR(", m_Eqn.m_BackColor, ")\r");
}

void QxfWriter::SaveSizeRows(HString& out) {
  for (int i = 0; i < kSizeCount; ++i) {
    const HUnit& size = m_Eqn.m_EqDefineSizeTbl[i];
    CatParts(out, Keyword("\\SIZE(", "\\sz("), i, ',', size.m_Unit, ',', FormatG(size.m_Value), ")\r");
  }
}

int QxfWriter::eq_save_setting(HString& out, EQCOLOR_SAVEMODE mode) {
  bool compact = gUseQXFannoCompact != 0;
  CatParts(out, "\\SETTING\r{\r");
  // A reader takes the rows a compact text leaves out from its own default
  // tables. Sizes and style rows set apart from those (an imported
  // equation's, or ones the user defined) stay, or the equation would come
  // back drawn at another size or in other faces.
  if (compact) SaveStyleRows(out, StyleRows::kApartFromDefaults);
  // Unlike the style rows, sizes are compared as one block of bytes: a single changed size brings
  // back all kSizeCount rows.
  if (compact && std::memcmp(m_Eqn.m_EqDefineSizeTbl, CEqn::m_DefaultEqDefineSizeTbl, sizeof m_Eqn.m_EqDefineSizeTbl))
    SaveSizeRows(out);
  std::string rowsKey;
  if (!compact) rowsKey = SettingRowsKey(m_Eqn);
  // A true result means the kept rows are already in the string, so the whole branch is skipped.
  if (!compact && !CatKeptSettingRows(out, rowsKey)) {
    // The string already holds the block's opening and perhaps earlier blocks. Only the text from
    // this offset on is kept for reuse.
    const long rowsStart = out.length();
    CatParts(out, "\\SSNAME(");
    CatEscaped(out, CurrentEnvironment().styleSetName);
    CatParts(out, ")\r");
    SaveStyleRows(out, StyleRows::kAll);
    SaveSizeRows(out);
    for (int i = 0; i < kSpaceEntryCount; ++i) {
      const HUnit& space = m_Eqn.m_EqDefineSpaceTbl[i];
      CatParts(out, Keyword("\\SPACING(", "\\sp("), i, ',', space.m_Unit, ',', FormatG(space.m_Value), ")\r");
    }
    for (int r = 0; r < kRelationRows; ++r) {
      HStringAppender add(out);
      add.put("\\GAP(", r);
      for (int c = 0; c < kRelationCols; ++c) add.put(',', m_Eqn.m_EqRelationTbl[r][c]);
      add.put(")\r");
    }
    const auto share = [&](SpacingEntry entry) { return m_Eqn.eq_spacing(entry).m_Value / 100.0f; };
    const float tickWidth = share(SpacingEntry::kRadicalTickWidth);
    const float descentWidth = share(SpacingEntry::kRadicalDescentWidth);
    const float riseWidth = share(SpacingEntry::kRadicalRiseWidth);
    // The second and third entries are running sums, and the full width comes before the partial
    // one. Widths of 10, 20 and 30 percent give 0.100, 0.600, 0.300.
    float root[5] = {tickWidth, tickWidth + descentWidth + riseWidth, tickWidth + descentWidth,
                     share(SpacingEntry::kRadicalHookHeight), share(SpacingEntry::kRadicalHookRise)};
    CatRootShares(out, root);
    for (int i = 0; i < kFontSlotCount; ++i) {
      CatParts(out, Keyword("\\QXFONTS(", "\\qxf("), i, ',');
      CatEscaped(out, PascalText(m_Eqn.m_EqFontTbl[i]));
      CatParts(out, ")\r");
    }
    const struct {
      const char* longForm;
      const char* shortForm;
      const GLYPH& glyph;
      const GLYPH_POINT* points;
    } arrows[] = {{"\\ARROWLEFT(", "\\al(", m_Eqn.m_LeftArrowGlyph, m_Eqn.m_LeftArrowGlyphTbl},
                  {"\\ARROWRIGHT(", "\\ar(", m_Eqn.m_RightArrowGlyph, m_Eqn.m_RightArrowGlyphTbl}};
    for (const auto& arrow : arrows) {
      std::uint16_t count = static_cast<std::uint16_t>(arrow.glyph.m_Count);
      HStringAppender add(out);
      add.put(Keyword(arrow.longForm, arrow.shortForm), count, ',', arrow.glyph.m_Units, ',', arrow.glyph.m_Length, ',',
              arrow.glyph.m_Height);
      // The second bound keeps a larger count from reading points beyond kArrowPointCount.
      for (int i = 0; i < count && i < kArrowPointCount; ++i) add.put(',', arrow.points[i].x, ',', arrow.points[i].y);
      add.put(")\r");
    }
    // The view points into the string's own buffer, so it must be used before anything more is
    // appended.
    KeepSettingRows(std::move(rowsKey), std::string_view(out.text() + rowsStart, out.length() - rowsStart));
  }
  m_Fonts.save_font(out);
  SaveColors(out, mode);
  // A compact text still carries a flag that is not what a reader starts
  // from (an imported equation's sum symbol), or another symbol is drawn.
  const struct {
    const char* keyword;
    int value;
    int readerStart;
  } flags[] = {{"\\SUM", m_Eqn.m_SumSymbolIdx, CEqn::m_DefaultSumSymbolIdx},
               {"\\INT", m_Eqn.m_IntSymbolIdx, CEqn::m_DefaultIntSymbolIdx},
               {"\\SHOWBASE", m_Eqn.m_ShowBase, 0},
               {"\\VECACC", m_Eqn.m_UseGlyphVectorAccent, CEqn::m_DefaultUseGlyphVectorAccent}};
  // In a compact text, m_ShowBase 0 writes nothing and 1 writes "\SHOWBASE(1)"; a full text writes
  // the flag either way.
  for (const auto& flag : flags)
    if (!compact || flag.value != flag.readerStart) CatParts(out, flag.keyword, '(', flag.value, ")\r");
  CatParts(out, "\\NOUCVAR(", m_Eqn.m_noUCVariableForWord, ")\r");
  CatParts(out, "}\r\r");
  return 1;
}

}  // namespace qxf
