// The items of the setting block, one reader each: the typesetting tables,
// the document fonts, the colours and the flags, staged for the caller.
// Each returns whether its item was read; a malformed item changes nothing.
#include "foundation/ColorConversions.h"
#include "foundation/QxfFormatNumbers.h"
#include "model/EqServices.h"
#include "model/qxf/QxfFormat.h"
#include "model/qxf/QxfNumbers.h"
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfText.h"
#include "platform/fonts/FontRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qxf {
namespace {

// A "\COLOR" component with a fraction is a share of the 16-bit range.
constexpr double kComponentFullScale = 65535.0;
// Fields of a "\STYLE" row: row, font name, face, then two lengths of a unit and a value each.
constexpr std::size_t kStyleRowLeastFields = 3;
// A row may stop after the face or after the first length, but not between a unit and its value:
// with four fields, index 3 is present, so index 4 is asked for as well and the row fails.
constexpr std::size_t kStyleFirstLengthUnit = 3;
constexpr std::size_t kStyleSecondLengthUnit = 5;
// Rows 33 to 35 are stored without a font name.
constexpr int kFontlessStyleFirst = EQSTYLE_BLACKBOARD;
constexpr int kFontlessStyleLast = EQSTYLE_FRAKTUR;
// A "\GAP" row: its number and one value per column of the relation table.
constexpr std::size_t kGapRowFields = 1 + kRelationCols;
constexpr int kRootValueCount = 5;
// A "\COLOR" row: number, name, red, green, blue, tint.
constexpr std::size_t kOlderColorRowFields = 6;
constexpr std::size_t kOlderColorFirstComponent = 2;
// Follows the three components, which sit at fields 2, 3 and 4.
constexpr std::size_t kOlderColorTint = 5;
constexpr int kRgbComponentCount = 3;
// What a colour row gives when the text does not say.
constexpr std::int16_t kDefaultColorKind = 1;
// The older colour row has no field for this, and the newer one may end before it.
constexpr std::int16_t kDefaultEntryMode = 1;
// A background colour of 0 or 1 is none.
constexpr std::int32_t kLowestBackColor = 2;

// An index past the end and a blank field both fail before any parsing, so callers can ask for a
// field without testing the row's size first.
bool Float(const QxfFields& f, std::size_t i, float& out) {
  return i < f.size() && !QxfLexer::is_null_string(f[i]) && ParseFloat(f[i], out);
}

// The suffix starts with a blank because it is appended directly to the font name. A face that is
// not listed adds nothing.
const char* FaceSuffix(int face) {
  switch (face) {
    case 1: return " Bold";
    case 2: return " Italic";
    case 3: return " Bold Italic";
    case 129: return " ExtraBold";
    case 131: return " ExtraBold Italic";
    default: return "";
  }
}

// The colour's name: a blank field gives "?".
void SetColorName(COLOR_UNIT& colour, const QxfFields& f) {
  // The name field is indexed without a bounds test, so a caller must check the row's least field
  // count first, as both colour readers do.
  SetPascal(colour.name, sizeof colour.name,
            QxfLexer::is_null_string(f[kColorRowName]) ? std::string("?") : f[kColorRowName].substr(0, kShortNameMax));
}

// Four fields and the pairs of as many pieces as the count says: records of
// fewer than five pieces read back as they were written.
bool LoadGlyph(const QxfFields& f, GLYPH& glyph, GLYPH_POINT* points, bool& loaded) {
  std::int32_t count = 0;
  // The upper bound keeps the loops below inside the caller's array of kArrowPointCount points.
  if (!FieldInt(f, 0, count) || count < 0 || count > kArrowPointCount) return false;
  // The size must match exactly: a count of 3 needs 4 + 2 * 3 = 10 fields, and a row of 9 or 11 is
  // refused.
  if (f.size() != static_cast<std::size_t>(4 + 2 * count)) return false;
  std::int32_t v = 0;
  glyph.m_Count = static_cast<std::int16_t>(count);
  if (!FieldInt(f, 1, v)) return false;
  glyph.m_Units = static_cast<std::uint16_t>(v);
  if (!FieldInt(f, 2, v)) return false;
  glyph.m_Length = v;
  if (!FieldInt(f, 3, v)) return false;
  glyph.m_Height = v;
  // Pair i is at fields 4 + 2i and 5 + 2i, so with a count of 3 the last pair is at fields 8 and
  // 9.
  for (int i = 0; i < count; ++i) {
    if (!FieldInt(f, 4 + 2 * i, v)) return false;
    points[i].x = v;
    if (!FieldInt(f, 5 + 2 * i, v)) return false;
    points[i].y = v;
  }
  // Clears the points past the count, so that none of a longer arrow staged earlier remain behind
  // the new ones.
  for (int i = count; i < kArrowPointCount; ++i) points[i] = GLYPH_POINT{};
  // Raised only when the whole record has been read; an earlier return leaves the flag as the
  // caller had it.
  loaded = true;
  return true;
}

}  // namespace

// Parses every field and checks the row number before touching the staged table, so a refused row
// leaves its style as it was. The font name is then settled in steps: a default for an empty one,
// the face folded into the name for some fonts, and last a replacement from the font service.
bool QxfReader::eq_load_style() {
  QxfFields f;
  std::int32_t row = 0, face = 0, firstUnit = 0, secondUnit = 0;
  float firstValue = 0, secondValue = 0;
  if (!m_Lexer.ReadParameters(f) || f.size() < kStyleRowLeastFields || !FieldInt(f, 0, row)) return false;
  // A blank face is allowed and counts as 0, while one that is present but does not parse refuses
  // the row.
  if (!QxfLexer::is_null_string(f[2]) && !ParseInt(f[2], face)) return false;
  if (f.size() >= kStyleFirstLengthUnit + 1 &&
      !(FieldInt(f, kStyleFirstLengthUnit, firstUnit) && Float(f, kStyleFirstLengthUnit + 1, firstValue)))
    return false;
  if (f.size() >= kStyleSecondLengthUnit + 1 &&
      !(FieldInt(f, kStyleSecondLengthUnit, secondUnit) && Float(f, kStyleSecondLengthUnit + 1, secondValue)))
    return false;
  if (row < 0 || row >= kStyleCount) return false;
  STYLE_TABLE& style = Staged().__style_tbl[row];
  if (row < kFontlessStyleFirst || row > kFontlessStyleLast) {
    std::string fontName = f[1].empty() ? std::string(vorne::kSystemFontName) : f[1].substr(0, kShortNameMax);
    unsigned char pascal[256];
    SetPascal(pascal, kFontNameSlotBytes, fontName);
    // For such a font the face moves into the name: face 3 appends " Bold Italic" and the stored
    // face becomes 0, so the style is not applied twice. The Pascal copy is rebuilt because the
    // lookups below use it.
    if (face != 0 && IsProgramFontName(fontName) && eq_font_service().is_opentype(pascal)) {
      fontName = (fontName + FaceSuffix(face)).substr(0, kShortNameMax);
      face = 0;
      SetPascal(pascal, kFontNameSlotBytes, fontName);
    }
    // A name that is no family is offered to the font service, which may give another name and
    // face. If it gives none, or one too long for the slot, the name and face stay as they are.
    if (!fontName.empty() && !eq_font_service().family_exists(pascal)) {
      unsigned char full[256] = {};
      std::int16_t fullFace = static_cast<std::int16_t>(face);
      if (eq_font_service().expand_full_name(pascal, static_cast<std::int16_t>(face), full, fullFace) &&
          full[0] < kFontNameSlotBytes) {
        // The first byte is the length, so the copy takes one byte more than it says; the strict
        // comparison above leaves room for that byte in the slot.
        std::memcpy(pascal, full, full[0] + 1u);
        face = fullFace;
      }
    }
    SetPascal(style.m_FontName, kFontNameSlotBytes, PascalText(pascal));
    style.m_Face = static_cast<std::int16_t>(face);
  } else {
    // The staged font name of these rows is left alone, and a face given in the text is dropped.
    style.m_Face = 0;
  }
  // A length missing from the row is stored as unit 0 and value 0; the length staged before is not
  // kept.
  style.m_SizeChange = HUnit(static_cast<char>(firstUnit), firstValue);
  style.m_BaseShift = HUnit(static_cast<char>(secondUnit), secondValue);
  return true;
}

// Reads an index, a unit and a value for the size and spacing tables; fields after the third are
// ignored. The entry is set only on success, and the index is then within the table, so callers
// can use it unchecked.
bool QxfReader::ReadTableEntry(int entryCount, std::int32_t& index, HUnit& entry) {
  QxfFields f;
  std::int32_t unit = 0;
  float value = 0;
  if (!m_Lexer.ReadParameters(f) || f.size() < 3 || !FieldInt(f, 0, index) || !FieldInt(f, 1, unit) ||
      !Float(f, 2, value))
    return false;
  if (index < 0 || index >= entryCount) return false;
  entry = HUnit(static_cast<char>(unit), value);
  return true;
}

bool QxfReader::eq_load_size() {
  std::int32_t index = 0;
  HUnit entry;
  if (!ReadTableEntry(kSizeCount, index, entry)) return false;
  Staged().__size_tbl[index] = entry;
  return true;
}

bool QxfReader::eq_load_spacing() {
  std::int32_t index = 0;
  HUnit entry;
  if (!ReadTableEntry(kSpaceEntryCount, index, entry)) return false;
  Staged().__space_tbl[index] = entry;
  // The result depends on the document version, which has to be staged before the spacing items
  // are read.
  const double version = Staged().__docVersion;
  // In these older texts the rule thickness also sets the ring pen, replacing whatever was staged
  // for the pen up to then.
  if (index == SpacingIndex(SpacingEntry::kRuleThickness) && version < kIntegralRingPenFromVersion)
    Staged().space(SpacingEntry::kIntegralRingPen) = entry;
  // The value just stored for the raise is replaced by zero percent. This limit includes the
  // version it names, unlike the one above.
  if (index == SpacingIndex(SpacingEntry::kIntegralRaise) && version <= kIntegralRaiseAfterVersion)
    Staged().space(SpacingEntry::kIntegralRaise) = HUnit(kUnitPercent, 0);
  return true;
}

bool QxfReader::eq_load_gapRule() {
  QxfFields f;
  std::int32_t row = 0;
  if (!m_Lexer.ReadParameters(f) || f.size() != kGapRowFields || !FieldInt(f, 0, row)) return false;
  for (int column = 0; column < kRelationCols; ++column) {
    std::int32_t value = 0;
    // A field that does not parse ends the row: columns before it stay stored, later ones keep
    // their staged values, and the item still counts as read.
    if (!FieldInt(f, static_cast<std::size_t>(column + 1), value)) break;
    // A row number outside the table, or a negative value, is passed over without failing the
    // item.
    if (row >= 0 && row < kRelationRows && value >= 0)
      Staged().__gap_tbl[row][column] = static_cast<std::int8_t>(value);
  }
  return true;
}

// The parameters are read only to move the lexer past them; nothing is staged.
bool QxfReader::eq_load_glyph() {
  QxfFields f;
  return m_Lexer.ReadParameters(f);
}

bool QxfReader::eq_load_root() {
  QxfFields f;
  // Values are gathered here first, so that a bad fifth one does not leave the staged table half
  // replaced.
  float root[kRootValueCount];
  if (!m_Lexer.ReadParameters(f) || f.size() < kRootValueCount) return false;
  for (int i = 0; i < kRootValueCount; ++i) {
    if (!Float(f, static_cast<std::size_t>(i), root[i])) return false;
  }
  std::copy(root, root + kRootValueCount, Staged().__root_tbl);
  return true;
}

bool QxfReader::eq_load_qxdefaultfonts() {
  QxfFields f;
  std::int32_t slot = 0;
  // A blank name is refused here, whereas an empty one in a style row gives the system font.
  if (!m_Lexer.ReadParameters(f) || f.size() < 2 || !FieldInt(f, 0, slot) || QxfLexer::is_null_string(f[1]))
    return false;
  if (slot < 0 || slot >= kFontSlotCount) return false;
  SetPascal(Staged().__qxfont_tbl[slot], kFontNameSlotBytes, f[1].substr(0, kShortNameMax));
  // Works on the name in its slot, so it has to come after the name is stored.
  CEqn::FIX_VARF_FONT_NAME(Staged().__qxfont_tbl[slot], slot);
  return true;
}

bool QxfReader::ReadArrow(GLYPH& glyph, GLYPH_POINT* points, bool& loaded) {
  // The parameters are passed over in texts written before arrows were stored.
  QxfFields f;
  // The comparison is strict: a text of exactly kArrowsFromVersion has its arrow passed over too,
  // and the staged arrow is not touched.
  if (!m_Lexer.ReadParameters(f) || !(Staged().__docVersion > kArrowsFromVersion)) return false;
  return LoadGlyph(f, glyph, points, loaded);
}

bool QxfReader::eq_load_arrowleft() {
  return ReadArrow(Staged().__DefaultLeftArrowGlyph, Staged().__DefaultLeftArrowGlyphTbl, Staged().leftArrowLoaded);
}

bool QxfReader::eq_load_arrowright() {
  return ReadArrow(Staged().__DefaultRightArrowGlyph, Staged().__DefaultRightArrowGlyphTbl, Staged().rightArrowLoaded);
}

// Runs find their font by number through m_Fonts as they are built, so a font row has to be read
// before the runs that use it.
bool QxfReader::eq_load_font() {
  QxfFields f;
  std::int32_t number = 0;
  if (!m_Lexer.ReadParameters(f) || f.size() < 2 || !FieldInt(f, 0, number) || QxfLexer::is_null_string(f[1]))
    return false;
  std::string fontName = f[1].substr(0, kLongNameMax);
  // When the insertion is refused the item still counts as read, but its name is not checked
  // against the installed families.
  if (!m_Fonts.Insert(number, fontName)) return true;
  unsigned char pascal[256];
  SetPascal(pascal, sizeof pascal, fontName);
  if (!eq_font_service().family_exists(pascal)) {
    // The separator goes in only between names, giving a list such as "First, Second".
    if (!Staged().g_missing_doc_fonts.empty()) Staged().g_missing_doc_fonts += ", ";
    Staged().g_missing_doc_fonts += fontName;
  }
  return true;
}

bool QxfReader::eq_load_color_new() {
  COLOR_UNIT colour{};
  if (!ReadColorRow(colour)) return false;
  AddColor(colour);
  Staged().__isNewColorLoaded = true;
  return true;
}

// May set the name before a later field fails, so the colour is usable only when this returns
// true; eq_load_color_new drops it otherwise.
bool QxfReader::ReadColorRow(COLOR_UNIT& colour) {
  QxfFields f;
  std::int32_t uid = 0, model = 0, kind = 0, entryMode = kDefaultEntryMode, component[kColorRowComponentCount] = {};
  float tint = 0;
  if (!m_Lexer.ReadParameters(f) || f.size() < kColorRowLeastItems || !FieldInt(f, kColorRowNumber, uid)) return false;
  SetColorName(colour, f);
  if (!FieldInt(f, kColorRowModel, model) || !FieldInt(f, kColorRowKind, kind)) return false;
  for (std::size_t i = 0; i < kColorRowComponentCount; ++i) {
    if (!FieldInt(f, kColorRowFirstComponent + i, component[i])) return false;
  }
  if (!Float(f, kColorRowTint, tint)) return false;
  // A row that ends before the entry mode takes the default, but an entry mode that is present
  // must parse.
  if (f.size() > kColorRowEntryMode && !FieldInt(f, kColorRowEntryMode, entryMode)) return false;
  colour.uid = uid;
  colour.model = static_cast<std::int16_t>(model);
  colour.kind = static_cast<std::int16_t>(kind);
  for (std::size_t i = 0; i < kColorRowComponentCount; ++i) colour.value[i] = static_cast<std::uint16_t>(component[i]);
  colour.tint = tint;
  colour.entryMode = static_cast<std::int16_t>(entryMode);
  // Red, green and blue are derived from the components by model. With a model not handled here
  // they keep the caller's values, which are zero for eq_load_color_new.
  if (model == kColorModelRGB || model == kColorModelHexRGB) {
    colour.red = colour.value[0], colour.green = colour.value[1], colour.blue = colour.value[2];
  } else if (model == kColorModelCMYK) {
    std::uint16_t rgb[kColorValueCount];
    ConvertCMYKtoRGB(colour.value, rgb);
    colour.red = rgb[0], colour.green = rgb[1], colour.blue = rgb[2];
  } else if (model == kColorModelGray) {
    colour.red = colour.green = colour.blue = colour.value[0];
  }
  return true;
}

bool QxfReader::eq_load_color() {
  QxfFields f;
  COLOR_UNIT colour{};
  std::int32_t uid = 0;
  float tint = 0;
  if (!m_Lexer.ReadParameters(f) || f.size() < kOlderColorRowFields || !FieldInt(f, kColorRowNumber, uid)) return false;
  SetColorName(colour, f);
  std::uint16_t rgb[kRgbComponentCount];
  for (int i = 0; i < kRgbComponentCount; ++i) {
    const std::size_t at = kOlderColorFirstComponent + static_cast<std::size_t>(i);
    // The decimal point decides the scale: "0.5" gives 0.5 * 65535 = 32767.5, rounded to 32768,
    // and "1.0" gives 65535, while "1" is the plain component 1. Shares outside 0 to 1 are
    // clamped.
    if (f[at].find('.') != std::string::npos) {
      float share = 0;
      if (!Float(f, at, share)) return false;
      rgb[i] = static_cast<std::uint16_t>(std::lround(std::clamp(share, 0.0f, 1.0f) * kComponentFullScale));
    } else {
      std::int32_t component = 0;
      if (!FieldInt(f, at, component)) return false;
      rgb[i] = static_cast<std::uint16_t>(component);
    }
  }
  if (!Float(f, kOlderColorTint, tint)) return false;
  colour.uid = uid;
  colour.model = kColorModelRGB;
  colour.kind = kDefaultColorKind;
  colour.red = rgb[0], colour.green = rgb[1], colour.blue = rgb[2];
  // The components repeat the RGB triple, as ReadColorRow leaves them for an RGB row, with the
  // unused fourth set to 0.
  colour.value[0] = rgb[0], colour.value[1] = rgb[1], colour.value[2] = rgb[2], colour.value[3] = 0;
  colour.tint = tint;
  colour.entryMode = kDefaultEntryMode;
  // Goes into the same table as a newer row, but __isNewColorLoaded is left as it is.
  AddColor(colour);
  return true;
}

bool QxfReader::eq_load_bkcolor() {
  // Cleared before the body is read, so a missing or malformed body, or a value of 0 or 1, ends
  // with no background colour and a false return.
  Staged().__backcolor = 0;
  std::string body;
  std::int32_t value = 0;
  if (!m_Lexer.get_body('(', ')', body) || !ParseInt(body, value) || value < kLowestBackColor) return false;
  Staged().__backcolor = value;
  return true;
}

// A blank body fails rather than reading as 0, so the callers keep the setting staged before.
bool QxfReader::ReadFlag(std::int32_t& value) {
  std::string body;
  return m_Lexer.get_body('(', ')', body) && !QxfLexer::is_null_string(body) && ParseInt(body, value);
}

bool QxfReader::eq_load_sumsymbol() {
  std::int32_t value = 0;
  if (!ReadFlag(value)) return false;
  Staged().__sumidx = static_cast<std::int16_t>(value);
  return true;
}

bool QxfReader::eq_load_intsymbol() {
  std::int32_t value = 0;
  if (!ReadFlag(value)) return false;
  Staged().__intidx = static_cast<std::int16_t>(value);
  return true;
}

bool QxfReader::eq_load_vectoraccent() {
  std::int32_t value = 0;
  if (!ReadFlag(value)) return false;
  Staged().__useGlyphVector = static_cast<std::int16_t>(value);
  return true;
}

bool QxfReader::eq_load_exportbaseline() {
  std::int32_t value = 0;
  if (!ReadFlag(value)) return false;
  Staged().__exportShowBaseline = value != 0;
  return true;
}

bool QxfReader::eq_load_no_UC_Variable() {
  std::int32_t value = 0;
  if (!ReadFlag(value)) return false;
  // BuildCharRun tests __noUCVarForWord before giving a letter the variable style; when it is set
  // and CEqn::isFirstCharUpperForWord holds, the letter gets the default style.
  Staged().__noUCVarForWord = static_cast<std::int16_t>(value);
  return true;
}

// The list of colours taken, when there is one, receives each colour under the UID it was read
// with, even if the table then files it under another or there is no table.
void QxfReader::AddColor(const COLOR_UNIT& colour) {
  if (m_ColoursTaken) m_ColoursTaken->push_back(colour);
  CColorTable* table = m_Eqn.m_ColorTable;
  if (!table) return;
  if (table->appendWithFixedUID(colour) != kColorUIDInUse) return;
  // The UID is taken: references to it mean an equal colour already in the
  // table, or the colour added under a new UID.
  int uid = table->hasSameColor(colour);
  if (uid < 0) {
    // The count before the append is the index the new colour will have: with 8 colours in the
    // table, it lands at index 8. An unchanged count means nothing was added, and uid stays
    // negative.
    const unsigned added = table->getUsedCount();
    table->append(colour);
    // The colour added is the first equal one, as none was before it: its
    // UID is read from its place rather than searched for again.
    if (table->getUsedCount() > added) uid = table->getUIDFromIndex(added);
  }
  // Links the UID used in the text to the one the table holds; skipped when the colour was neither
  // found nor added.
  if (uid >= 0) table->transferColor(static_cast<unsigned>(colour.uid), static_cast<unsigned>(uid));
}

}  // namespace qxf
