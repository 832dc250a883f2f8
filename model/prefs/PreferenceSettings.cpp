// The settings tables of the preference file: the default style, size,
// spacing, gap and font tables of new equations, the arrowheads, the symbol
// choices and two switches. A table is used only when its resource holds
// the current version (and, where its size matters, exactly its size);
// otherwise the factory table is.
#include "model/CEqPref.h"
#include "model/CEqn.h"
#include "model/DefaultTablesEdits.h"
#include "model/EqServices.h"
#include "model/prefs/PreferenceResources.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

using prefres::Bytes;
using prefres::Get;
using prefres::Put;
using vorne::FourCharCodeFromText;

constexpr vorne::ResType kStyleType = FourCharCodeFromText("styl");
constexpr vorne::ResType kSizeType = FourCharCodeFromText("size");
constexpr vorne::ResType kSpacingType = FourCharCodeFromText("spac");
constexpr vorne::ResType kGapType = FourCharCodeFromText("gapr");
constexpr vorne::ResType kRightArrowType = FourCharCodeFromText("arrR");
constexpr vorne::ResType kLeftArrowType = FourCharCodeFromText("arrL");
constexpr vorne::ResType kSumIndexType = FourCharCodeFromText("symx");
constexpr vorne::ResType kIntegralIndexType = FourCharCodeFromText("intx");
constexpr vorne::ResType kVectorAccentType = FourCharCodeFromText("veca");
constexpr vorne::ResType kNoUppercaseType = FourCharCodeFromText("NoUc");
constexpr vorne::ResType kFontTableType = FourCharCodeFromText("fnt ");

// Stored style row: name (64), face int16, size unit, pad, size float32,
// shift unit, three pad bytes, shift float32.
constexpr std::size_t kStyleRowBytes = 80;
// The offsets within a row are spelled out, so the stored layout does not follow STYLE_TABLE's own
// padding. StyleBytes and StyleFromBytes must both use them, or saved rows would be read back
// shifted.
constexpr std::size_t kRowFaceOffset = 64;
constexpr std::size_t kRowSizeUnitOffset = 66;
constexpr std::size_t kRowSizeValueOffset = 68;
constexpr std::size_t kRowShiftUnitOffset = 72;
constexpr std::size_t kRowShiftValueOffset = 76;
// One unit byte, one zero byte and a float32, packed. The float starts at an offset of 2, which
// need not be aligned, so it is moved with Put and Get rather than through a float pointer.
constexpr std::size_t kUnitBytes = 6;
// Count and units take 2 bytes each, length and height 4 each, and the last 4 are the unused
// address.
constexpr std::size_t kArrowRecordBytes = 16;
constexpr std::size_t kArrowPointBytes = 8;
constexpr std::size_t kArrowBytes = kArrowRecordBytes + kArrowPointCount * kArrowPointBytes;
constexpr std::size_t kGapBytes = kRelationRows * kRelationCols;
constexpr std::size_t kFontTableBytes = kFontSlotCount * kFontNameSlotBytes;
// Table offsets in a resource start behind the version. The size value of style row 1, for
// example, lies at 4 + 80 + 68 = 152.
constexpr std::size_t kV = prefres::kVersionBytes;

// Older versions stored the root baseline mode as 0, a mode no rule knows;
// such files read it as mode 2.
constexpr float kRootBaselineModeFixedValue = 2.0f;

// Starts from zeros, so pad bytes that no one sets are the same in each write instead of holding
// stray memory.
Bytes Versioned(std::size_t tableBytes) {
  Bytes bytes(kV + tableBytes, 0);
  Put<std::int32_t>(bytes, 0, prefres::kSettingsVersion);
  return bytes;
}

// The resource's bytes when it holds the current version and, when
// `exactBytes` is given, exactly that many bytes; at least `minimumBytes`.
std::optional<Bytes> ReadTable(vorne::ResType type, vorne::ResID id, std::size_t minimumBytes,
                               std::size_t exactBytes = 0) {
  std::optional<Bytes> bytes = prefres::ReadResource(type, id);
  // The size test must precede Get, which copies four bytes without checking that they are there.
  // A table of another version is refused whole; nothing is converted.
  if (!bytes || bytes->size() < kV || Get<std::int32_t>(*bytes, 0) != prefres::kSettingsVersion) return std::nullopt;
  // Both sizes count the version bytes, so a symbol index asks for 4 + 2 = 6. An `exactBytes` of 0
  // means that any size from the minimum up will do.
  if (bytes->size() < minimumBytes || (exactBytes && bytes->size() != exactBytes)) return std::nullopt;
  return bytes;
}

// A stored name may claim more characters than its slot holds.
void ClampName(unsigned char* name) {
  // The first byte is the length, so a 64-byte slot has room for 63 characters and a stored length
  // of 200 is cut to 63. Later code copies and compares `name[0] + 1` bytes and would otherwise
  // run past the slot.
  if (name[0] > kFontNameSlotBytes - 1) name[0] = kFontNameSlotBytes - 1;
}

void PutUnit(Bytes& bytes, std::size_t offset, const HUnit& unit) {
  bytes[offset] = static_cast<std::uint8_t>(unit.m_Unit);
  bytes[offset + 1] = 0;
  Put<float>(bytes, offset + 2, unit.m_Value);
}

// The inverse of PutUnit; the zero byte between unit and value is skipped.
HUnit GetUnit(const Bytes& bytes, std::size_t offset) {
  return HUnit(static_cast<char>(bytes[offset]), Get<float>(bytes, offset + 2));
}

Bytes StyleBytes(const STYLE_TABLE* table) {
  Bytes bytes = Versioned(kStyleCount * kStyleRowBytes);
  for (int row = 0; row < kStyleCount; ++row) {
    std::size_t at = kV + row * kStyleRowBytes;
    std::memcpy(bytes.data() + at, table[row].m_FontName, kFontNameSlotBytes);
    Put<std::int16_t>(bytes, at + kRowFaceOffset, table[row].m_Face);
    bytes[at + kRowSizeUnitOffset] = static_cast<std::uint8_t>(table[row].m_SizeChange.m_Unit);
    Put<float>(bytes, at + kRowSizeValueOffset, table[row].m_SizeChange.m_Value);
    bytes[at + kRowShiftUnitOffset] = static_cast<std::uint8_t>(table[row].m_BaseShift.m_Unit);
    Put<float>(bytes, at + kRowShiftValueOffset, table[row].m_BaseShift.m_Value);
  }
  return bytes;
}

// Relies on its caller for the size: it reads kStyleCount full rows without a check, which
// ReadSettings ensures by asking ReadTable for the exact length.
void StyleFromBytes(const Bytes& bytes, STYLE_TABLE* table) {
  for (int row = 0; row < kStyleCount; ++row) {
    std::size_t at = kV + row * kStyleRowBytes;
    STYLE_TABLE& r = table[row];
    std::memcpy(r.m_FontName, bytes.data() + at, kFontNameSlotBytes);
    // Done before the row is used any further, as RepairStyleFonts trusts the length byte.
    ClampName(r.m_FontName);
    r.m_Face = Get<std::int16_t>(bytes, at + kRowFaceOffset);
    r.m_SizeChange =
        HUnit(static_cast<char>(bytes[at + kRowSizeUnitOffset]), Get<float>(bytes, at + kRowSizeValueOffset));
    r.m_BaseShift =
        HUnit(static_cast<char>(bytes[at + kRowShiftUnitOffset]), Get<float>(bytes, at + kRowShiftValueOffset));
  }
}

// Serves both the size and the spacing table, which differ only in their number of entries.
// UnitsFromBytes must be given the same count.
Bytes UnitBytes(const HUnit* table, int count) {
  Bytes bytes = Versioned(count * kUnitBytes);
  for (int i = 0; i < count; ++i) PutUnit(bytes, kV + i * kUnitBytes, table[i]);
  return bytes;
}

void UnitsFromBytes(const Bytes& bytes, HUnit* table, int count) {
  for (int i = 0; i < count; ++i) table[i] = GetUnit(bytes, kV + i * kUnitBytes);
}

// The record's four bytes that held its point table's address stay zero.
Bytes ArrowBytes(const GLYPH& glyph, const GLYPH_POINT* points) {
  Bytes bytes = Versioned(kArrowBytes);
  // These fields end at byte 12 of the record; the zeros from Versioned fill the other four, and
  // the points begin at byte 16.
  Put<std::int16_t>(bytes, kV, glyph.m_Count);
  Put<std::uint16_t>(bytes, kV + 2, glyph.m_Units);
  Put<std::int32_t>(bytes, kV + 4, glyph.m_Length);
  Put<std::int32_t>(bytes, kV + 8, glyph.m_Height);
  // All kArrowPointCount points are written whatever m_Count says, so the resource has one fixed
  // size, the one ReadArrow requires.
  for (int i = 0; i < kArrowPointCount; ++i) {
    Put<std::int32_t>(bytes, kV + kArrowRecordBytes + i * kArrowPointBytes, points[i].x);
    Put<std::int32_t>(bytes, kV + kArrowRecordBytes + i * kArrowPointBytes + 4, points[i].y);
  }
  return bytes;
}

void ArrowFromBytes(const Bytes& bytes, GLYPH& glyph, GLYPH_POINT* points) {
  glyph.m_Count = Get<std::int16_t>(bytes, kV);
  glyph.m_Units = Get<std::uint16_t>(bytes, kV + 2);
  glyph.m_Length = Get<std::int32_t>(bytes, kV + 4);
  glyph.m_Height = Get<std::int32_t>(bytes, kV + 8);
  for (int i = 0; i < kArrowPointCount; ++i) {
    points[i].x = Get<std::int32_t>(bytes, kV + kArrowRecordBytes + i * kArrowPointBytes);
    points[i].y = Get<std::int32_t>(bytes, kV + kArrowRecordBytes + i * kArrowPointBytes + 4);
  }
}

void ReadArrow(vorne::ResType type, GLYPH& glyph, GLYPH_POINT* points, const GLYPH& factory,
               const GLYPH_POINT* factoryPoints) {
  if (std::optional<Bytes> bytes = ReadTable(type, prefres::kPrefID, kV + kArrowBytes, kV + kArrowBytes)) {
    ArrowFromBytes(*bytes, glyph, points);
  } else {
    // The structure copy also brings over the factory glyph's own point pointer, which the last
    // line of this function replaces.
    glyph = factory;
    std::memcpy(points, factoryPoints, kArrowPointCount * sizeof(GLYPH_POINT));
  }
  // Needed on both paths, since ArrowFromBytes does not set the pointer and the factory copy
  // carries the wrong one. The glyph then refers to the caller's table, which must live as long as
  // the glyph does.
  glyph.m_Points = points;
}

std::int16_t ReadSymbolIndex(vorne::ResType type) {
  std::optional<Bytes> bytes = ReadTable(type, prefres::kPrefID, kV + 2, kV + 2);
  // Without a usable resource the index is 1, for the sum and the integral sign alike.
  return bytes ? Get<std::int16_t>(*bytes, kV) : 1;
}

Bytes SymbolIndexBytes(std::int16_t index) {
  Bytes bytes = Versioned(2);
  Put<std::int16_t>(bytes, kV, index);
  return bytes;
}

// The value is stored behind a version, but ReadSettings looks only at whether the resource
// exists.
Bytes SwitchBytes(std::int16_t value) {
  Bytes bytes = Versioned(1);
  bytes[kV] = static_cast<std::uint8_t>(value);
  return bytes;
}

// A style row naming one of a pair of program fonts that is not installed
// takes the other of the pair when that one is.
void RepairStyleFonts() {
  EqFontService& fonts = eq_font_service();
  for (STYLE_TABLE& row : CEqn::m_DefaultEqDefineStyleTbl) {
    if (fonts.family_exists(row.m_FontName)) continue;
    for (int i = 0; i < kAlternateFontCount; ++i) {
      // The length byte is compared along with the characters, so a name that is merely the
      // beginning of another does not match. Case counts too, as this compares bytes.
      if (std::memcmp(row.m_FontName, _g_AlternateQXFontTbl[i], row.m_FontName[0] + 1u) != 0) continue;
      // Pairs sit next to each other, an even index first: entry 2 is paired with 3, and 3 with 2.
      // The table must therefore hold an even number of names, or the last one would look past its
      // end.
      const unsigned char* partner = _g_AlternateQXFontTbl[i % 2 == 0 ? i + 1 : i - 1];
      // If neither font of the pair is installed, the row keeps the name it had.
      if (fonts.family_exists(partner)) std::memcpy(row.m_FontName, partner, partner[0] + 1u);
      // A matching entry settles the row, so the name just put in is not looked up again as an
      // entry of its own.
      break;
    }
  }
}

}  // namespace

bool CEqPref::ReadSettings() {
  // A named object lives until the function returns, so its lifetime spans the changes to the
  // default tables below. Without a name it would be destroyed at the end of this line.
  const DefaultTablesEdit edit;
  constexpr std::size_t styleBytes = kV + kStyleCount * kStyleRowBytes;
  if (std::optional<Bytes> bytes = ReadTable(kStyleType, prefres::kPrefID, styleBytes, styleBytes))
    StyleFromBytes(*bytes, CEqn::m_DefaultEqDefineStyleTbl);
  else
    std::copy(std::begin(CEqn::m_FactoryEqDefineStyleTbl), std::end(CEqn::m_FactoryEqDefineStyleTbl),
              CEqn::m_DefaultEqDefineStyleTbl);
  // Runs after either branch, so factory rows are repaired as well as stored ones. It changes only
  // the default table; the factory table keeps its names.
  RepairStyleFonts();

  // The size table is checked for its size as well: a shorter one would be
  // read past its end.
  constexpr std::size_t sizeBytes = kV + kSizeCount * kUnitBytes;
  if (std::optional<Bytes> bytes = ReadTable(kSizeType, prefres::kPrefID, sizeBytes, sizeBytes))
    UnitsFromBytes(*bytes, CEqn::m_DefaultEqDefineSizeTbl, kSizeCount);
  else
    std::copy(std::begin(CEqn::m_FactoryEqDefineSizeTbl), std::end(CEqn::m_FactoryEqDefineSizeTbl),
              CEqn::m_DefaultEqDefineSizeTbl);

  constexpr std::size_t spaceBytes = kV + kSpaceEntryCount * kUnitBytes;
  if (std::optional<Bytes> bytes = ReadTable(kSpacingType, prefres::kPrefID, spaceBytes, spaceBytes))
    UnitsFromBytes(*bytes, CEqn::m_DefaultEqDefineSpaceTbl, kSpaceEntryCount);
  else
    std::copy(std::begin(CEqn::m_FactoryEqDefineSpaceTbl), std::end(CEqn::m_FactoryEqDefineSpaceTbl),
              CEqn::m_DefaultEqDefineSpaceTbl);
  // Tested after the table is filled, so the replacement applies whichever source it came from: a
  // mode of 0 becomes 2, and other modes stay.
  if (CEqn::m_DefaultEqDefineSpaceTbl[SpacingIndex(SpacingEntry::kRootBaselineMode)].m_Value == 0.0f)
    CEqn::m_DefaultEqDefineSpaceTbl[SpacingIndex(SpacingEntry::kRootBaselineMode)].m_Value =
        kRootBaselineModeFixedValue;

  // Each cell of the gap table is a single byte, so the table is copied as a block, with no byte
  // order to consider.
  if (std::optional<Bytes> bytes = ReadTable(kGapType, prefres::kPrefID, kV + kGapBytes, kV + kGapBytes))
    std::memcpy(CEqn::m_DefaultEqRelationTbl, bytes->data() + kV, kGapBytes);
  else
    std::memcpy(CEqn::m_DefaultEqRelationTbl, CEqn::m_FactoryEqRelationTbl, kGapBytes);

  ReadArrow(kLeftArrowType, CEqn::m_DefaultLeftArrowGlyph, CEqn::m_DefaultLeftArrowGlyphTbl,
            CEqn::m_FactoryLeftArrowGlyph, CEqn::m_FactoryLeftArrowGlyphTbl);
  ReadArrow(kRightArrowType, CEqn::m_DefaultRightArrowGlyph, CEqn::m_DefaultRightArrowGlyphTbl,
            CEqn::m_FactoryRightArrowGlyph, CEqn::m_FactoryRightArrowGlyphTbl);

  CEqn::m_DefaultSumSymbolIdx = ReadSymbolIndex(kSumIndexType);
  CEqn::m_DefaultIntSymbolIdx = ReadSymbolIndex(kIntegralIndexType);
  // Presence decides here, with opposite senses: a veca resource means 0 and its absence 1, while
  // a NoUc resource means 1 and its absence 0. ReadTable is not used, so the version in these
  // resources plays no part.
  CEqn::m_DefaultUseGlyphVectorAccent = prefres::ReadResource(kVectorAccentType, prefres::kPrefID) ? 0 : 1;
  CEqn::m_Default_noUCVariableForWord = prefres::ReadResource(kNoUppercaseType, prefres::kPrefID) ? 1 : 0;

  // The font table is kept under the second ID, and WriteSettings must use the same one.
  if (std::optional<Bytes> bytes =
          ReadTable(kFontTableType, prefres::kPrefSecondID, kV + kFontTableBytes, kV + kFontTableBytes)) {
    std::memcpy(CEqn::m_DefaultEqFontTbl, bytes->data() + kV, kFontTableBytes);
    for (EqFontName& name : CEqn::m_DefaultEqFontTbl) ClampName(name);
  } else {
    // Copied slot by slot because each factory name also passes through FIX_VARF_FONT_NAME with
    // its slot number. Names from a stored table do not; they only have their length clamped.
    for (int slot = 0; slot < kFontSlotCount; ++slot) {
      std::memcpy(CEqn::m_DefaultEqFontTbl[slot], CEqn::m_FactoryEqFontTbl[slot], kFontNameSlotBytes);
      CEqn::FIX_VARF_FONT_NAME(CEqn::m_DefaultEqFontTbl[slot], slot);
    }
  }
  readUserDefaultColor();
  return true;
}

// Tables are replaced outright rather than compared first, so each call writes them anew even if
// nothing has changed.
bool CEqPref::WriteSettings() {
  using prefres::kPrefID;
  prefres::ReplaceResource(kStyleType, kPrefID, "Style", StyleBytes(CEqn::m_DefaultEqDefineStyleTbl));
  prefres::ReplaceResource(kSizeType, kPrefID, "Size", UnitBytes(CEqn::m_DefaultEqDefineSizeTbl, kSizeCount));
  prefres::ReplaceResource(kSpacingType, kPrefID, "Space",
                           UnitBytes(CEqn::m_DefaultEqDefineSpaceTbl, kSpaceEntryCount));
  // The counterpart of the block copy in ReadSettings: the cells start right behind the version
  // bytes.
  Bytes gap = Versioned(kGapBytes);
  std::memcpy(gap.data() + kV, CEqn::m_DefaultEqRelationTbl, kGapBytes);
  prefres::ReplaceResource(kGapType, kPrefID, "Gap Rule table", gap);
  prefres::ReplaceResource(kRightArrowType, kPrefID, "Right Arrow table",
                           ArrowBytes(CEqn::m_DefaultRightArrowGlyph, CEqn::m_DefaultRightArrowGlyphTbl));
  prefres::ReplaceResource(kLeftArrowType, kPrefID, "Left Arrow table",
                           ArrowBytes(CEqn::m_DefaultLeftArrowGlyph, CEqn::m_DefaultLeftArrowGlyphTbl));
  prefres::ReplaceResource(kSumIndexType, kPrefID, "Sum symbol index", SymbolIndexBytes(CEqn::m_DefaultSumSymbolIdx));
  prefres::ReplaceResource(kIntegralIndexType, kPrefID, "Integral symbol index",
                           SymbolIndexBytes(CEqn::m_DefaultIntSymbolIdx));
  // The old switch is removed before the value is tested, because a value of 1 is stored by
  // leaving the resource out. Were it left in place, the next ReadSettings would give 0.
  vorne::Remove1Resource(kVectorAccentType, kPrefID);
  if (CEqn::m_DefaultUseGlyphVectorAccent != 1)
    prefres::ReplaceResource(kVectorAccentType, kPrefID, "Use Glyph for Vector Accents",
                             SwitchBytes(CEqn::m_DefaultUseGlyphVectorAccent));
  vorne::Remove1Resource(kNoUppercaseType, kPrefID);
  // Here 0 is the value stored by absence, the reverse of the vector accent switch, in line with
  // how ReadSettings interprets each of them.
  if (CEqn::m_Default_noUCVariableForWord != 0)
    prefres::ReplaceResource(kNoUppercaseType, kPrefID, "No Uppercase Variable for Word",
                             SwitchBytes(CEqn::m_Default_noUCVariableForWord));
  // All slots are saved at full width, including the bytes behind each name's end, so the size
  // matches the exact length that ReadSettings asks for.
  Bytes fonts = Versioned(kFontTableBytes);
  std::memcpy(fonts.data() + kV, CEqn::m_DefaultEqFontTbl, kFontTableBytes);
  prefres::ReplaceResource(kFontTableType, prefres::kPrefSecondID, "Font table", fonts);
  writeUserDefaultColor();
  return true;
}
