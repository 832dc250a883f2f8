// Font resolution: the font name, face and point size a node is measured and
// drawn in, derived every time from its kind, style, size and code and from
// the equation's tables; and the filling of its metrics from the font service.
#include "model/CEqn.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/LayoutMath.h"
#include "model/layout/LayoutTables.h"
#include "model/layout/ModelAccess.h"
#include "model/layout/StretchyRows.h"
#include "model/UnicodeCharacter.h"
#include "platform/fonts/UnicodeGlyphs.h"

#include <cstring>

using namespace vorne::layout;

namespace {

// StyleNameBlock tests these two bits separately, so script and scriptscript characters can follow
// their own style rows independently of each other.
constexpr std::uint32_t kAutoStyleScriptBlock = 0x08;
constexpr std::uint32_t kAutoStyleScriptScriptBlock = 0x10;

// The size class is added to this row, so accents use row 36 at full size, 37 at script and 38 at
// scriptscript size.
constexpr int kStyleRowAccentFull = 36;
// Styles 0 to 10 take their size change from their own style row; higher ones share one row per
// size class.
constexpr int kMaxOrdinaryStyle = 10;
// Characters with a style above this get no face from the style table, only one of their own.
constexpr int kMaxFaceStyle = 32;

constexpr int kFallbackFontSlot = 1;
// Size group 0 of the slot; eq_get_font_name adds the node's font group to it, whereas
// kFallbackFontSlot is used as it stands.
constexpr int kStretchyPieceSlot = 9;

// The values are multiplied by the rows per block and added to row numbers, so they must stay 0, 1
// and 2.
enum class SizeClass { kFull = 0, kScript = 1, kScriptScript = 2 };

// Size 10 counts as scriptscript just as 2 does; any other value, zero and negatives included,
// counts as full.
SizeClass ClassOfSize(std::int32_t size) {
  if (size == 1) return SizeClass::kScript;
  if (size == 2 || size == 10) return SizeClass::kScriptScript;
  return SizeClass::kFull;
}

// Ignores the automatic-style preference, unlike StyleNameBlock: a script character can be named
// from the full-size block and still take its size change from the script block.
int SizeClassBlock(std::int32_t size) { return static_cast<int>(ClassOfSize(size)) * kStyleRowsPerBlock; }

// The style block for names and faces also depends on the automatic-style preference.
int StyleNameBlock(std::int32_t size) {
  // With only 0x08 set, size 1 reads the second block while sizes 2 and 10 stay in block 0 and
  // share the full-size names and faces.
  const std::uint32_t pref = AutoApplyStylePreference();
  if (size == 1 && (pref & kAutoStyleScriptBlock) != 0) return kStyleRowsPerBlock;
  if ((size == 2 || size == 10) && (pref & kAutoStyleScriptScriptBlock) != 0) return 2 * kStyleRowsPerBlock;
  return 0;
}

// Slot of each stretchy kind in the font table.
int StretchyFontSlot(std::int32_t variable) {
  // Both ends of a range are included.
  const auto in = [variable](int a, int b) { return variable >= a && variable <= b; };
  if (in(79, 82) || variable == 95 || variable == 96) return 3;
  if (variable == 3 || variable == 4 || variable == 7 || variable == 8 || variable == 15 || variable == 16 ||
      variable == 32 || variable == 35)
    return 12;
  if (in(5, 6) || in(13, 14) || in(17, 20) || in(63, 68)) return 13;
  if (in(11, 12) || in(33, 34) || in(39, 42)) return 14;
  if (in(1, 2) || in(43, 44)) return 15;
  if (variable == 97) return 0;
  return kStretchyPieceSlot;
}

// The flag alone is not enough: with an empty name the node falls back to the tables.
bool HasOwnName(const CEq* n) { return (n->m_Flags & EQF_FONT) != 0 && n->m_CharInfo.m_FontName.length() > 0; }

bool Contains(const HString& s, const char* what) { return HStringText(s).find(what) != std::string::npos; }

// A reverse search from position 0 can match only at the start, so the rest of the string is not
// scanned.
bool StartsWith(const HString& s, const char* what) { return HStringText(s).rfind(what, 0) == 0; }

// The name contains "Greek" after its first two characters.
bool GreekAfterPrefix(const HString& s) {
  // "QXGreek" matches at index 2 and "TS Greek" at index 3, but a bare "Greek" does not, as the
  // search starts past its first letter.
  const std::string t = HStringText(s);
  return t.size() > 2 && t.find("Greek", 2) != std::string::npos;
}

// `name = PascalToHString(pascal)` without the string in between, to the
// same effect, an empty text included: an empty name stays without text, a
// set one is emptied only by a name that has text. Asked for every character
// measured and drawn, the copy through a temporary doubled the allocations.
void AssignPascalName(HString& name, const unsigned char* pascal) {
  // The first byte is the length and the text follows it. A null pointer leaves the name as it
  // was.
  if (pascal != nullptr && (pascal[0] > 0 || !name.is_empty()))
    name.ncopy(reinterpret_cast<const char*>(pascal + 1), pascal[0]);
}

void AssignSlotName(HString& name, CEqn& e, int slot) { AssignPascalName(name, e.eq_get_font_slot(slot)); }

void AssignStyleRowName(HString& name, CEqn& e, int row) {
  const STYLE_TABLE* r = e.eq_get_style_row(row);
  AssignPascalName(name, r != nullptr ? r->m_FontName : nullptr);
}

}  // namespace

// Besides returning the name, this rewrites EQF_FULLNAME on the node, and eq_get_font_face reads
// that flag. Ask for the name before the face, as the measuring methods below do; otherwise the
// face answers for an earlier state of the node.
HString CEqn::eq_get_font_name(CEq* n) {
  HString name;
  if (n == nullptr) {
    // Exactly the slot name as a string of its own holds it: with text even when the name is empty.
    if (const unsigned char* slot = eq_get_font_slot(kFallbackFontSlot))
      name.ncopy(reinterpret_cast<const char*>(slot + 1), slot[0]);
    return name;
  }
  // Offset of the node's size within a group of font slots; it is added to the slot that the kind
  // or code selects.
  const int g = FontGroupOfSize(n->m_Size);
  // clang-format off
  switch (n->m_Type) {
    case EQ_CHAR:
      if (n->m_SubType == EQCHAR_SYMBOL) {
        // For symbols the style comes first: styles 3, 4 and 10 ignore the node's own font name,
        // and otherwise that name counts only for codes 233, 373 and 502.
        if (n->m_Style == 3 || n->m_Style == 4 || n->m_Style == 10)
          AssignStyleRowName(name, *this, n->m_Style + StyleNameBlock(n->m_Size));
        else if ((n->m_Code == 233 || n->m_Code == 373 || n->m_Code == 502) && HasOwnName(n))
          name = n->m_CharInfo.m_FontName;
        else
          AssignSlotName(name, *this, SymbolRowFontSlot(*this, n->m_Code) + g);
      } else {
        // For other characters the node's own name wins over style and code alike.
        if (HasOwnName(n)) {
          name = n->m_CharInfo.m_FontName;
        } else if (n->m_Code < 32 || n->m_Code > 127) {
          // Codes outside 32 to 127 use row 7 whatever the node's style, so even styles 33 to 37
          // do not reach their fixed names here.
          AssignStyleRowName(name, *this, 7 + StyleNameBlock(n->m_Size));
        } else {
          switch (n->m_Style) {
            case 33: name = "QXa Fermat"; break;
            case 34: name = "QXa Pascal"; break;
            case 35: name = "QXa Fraktur"; break;
            case 36: name = "Geneva"; break;
            case 37: name = "Courier New"; break;
            default: AssignStyleRowName(name, *this, n->m_Style + StyleNameBlock(n->m_Size)); break;
          }
        }
      }
      break;
    case EQ_ACCENT: {
      const std::int32_t a = AccentCode(n);
      bool decided = false;
      if (a == 0 || a == 17 || a == 18) {
        AssignSlotName(name, *this, SymbolRowFontSlot(*this, n->m_Code) + g);
        decided = true;
      } else if (a == 5 || a == 6 || a == 7) {
        // Only the exact values 1 and 2 force a font; any other leaves the accent undecided, to be
        // settled by the style row below.
        const float choice = eq_spacing(SpacingEntry::kAccentFontChoice).m_Value;
        if (choice == 1.0f) {
          name = "QXEtc";
          decided = true;
        } else if (choice == 2.0f) {
          name = "QXa Etc";
          decided = true;
        }
      }
      if (!decided) {
        // The accent row's name is kept only if it contains "Etc"; otherwise the slot for the
        // accent's code replaces it. The automatic-style preference plays no part in choosing this
        // row.
        AssignStyleRowName(name, *this, kStyleRowAccentFull + static_cast<int>(ClassOfSize(n->m_Size)));
        if (!Contains(name, "Etc")) AssignSlotName(name, *this, SymbolRowFontSlot(*this, n->m_Code) + g);
      }
      break;
    }
    case EQ_VARIABLE:
      // Shapes made of one glyph, and kinds 32 and 35, use the slot of their kind; the others use
      // the slot for pieces.
      if (SingleGlyph(n) != 0 || n->m_SubType == 32 || n->m_SubType == 35)
        AssignSlotName(name, *this, StretchyFontSlot(n->m_SubType) + g);
      else
        AssignSlotName(name, *this, kStretchyPieceSlot + g);
      break;
    // A large operator is looked up by its subtype, while a wide symbol is looked up by its code.
    case EQ_LARGEOP: AssignSlotName(name, *this, SymbolRowFontSlot(*this, n->m_SubType) + g); break;
    case EQ_WIDE_SYMBOL: AssignSlotName(name, *this, SymbolRowFontSlot(*this, n->m_Code) + g); break;
    // The slot follows the integral variant chosen for the whole equation, not anything stored in
    // the node.
    case EQ_INTEGRAL: AssignSlotName(name, *this, IntVariant(m_IntSymbolIdx).m_FontSlot + g); break;
    default: AssignSlotName(name, *this, kFallbackFontSlot); break;
  }
  // clang-format on

  n->m_Flags &= ~EQF_FULLNAME;
  // The flag has to be cleared before this point, or eq_get_font_face would return 0 and the name
  // would never be expanded. Once the face is part of the name the flag is set, and later face
  // queries return 0 so that the style is not applied twice.
  if (FontIsOpenType(name)) {
    std::int16_t face = eq_get_font_face(n);
    if (face != 0 && ExpandOpenTypeFullName(name, face)) n->m_Flags |= EQF_FULLNAME;
  }
  return name;
}

// Resolving the name also refreshes EQF_FULLNAME, so a face asked for right after this call agrees
// with the family.
std::int16_t CEqn::eq_get_font_num(CEq* n) { return FontFamilyNumber(eq_get_font_name(n)); }

// Returns 0 while EQF_FULLNAME is set, so the result depends on the last eq_get_font_name for this
// node. Code that needs the bold bit of a rule clears the flag first.
std::int16_t CEqn::eq_get_font_face(CEq* n) {
  if (n == nullptr) return 0;
  std::int16_t face = 0;
  // clang-format off
  switch (n->m_Type) {
    case EQ_CHAR:
      // The node's own face wins, then the style row for styles 0 to 32; any other style leaves
      // the face at 0.
      if ((n->m_Flags & EQF_FACE) != 0)
        face = n->m_CharInfo.m_Face;
      else if (n->m_Style <= kMaxFaceStyle && n->m_Style >= 0)
        face = StyleRowFace(*this, n->m_Style + StyleNameBlock(n->m_Size));
      // Bit 0x80 implies bold, so 0x80 becomes 0x81 and callers need to test only 0x01.
      if ((face & 0x80) != 0) face |= 0x01;
      break;
    case EQ_ACCENT:
      if ((n->m_Flags & EQF_FACE) != 0) face = n->m_CharInfo.m_Face;
      break;
    case 0: case EQ_VARIABLE: case EQ_LARGEOP: case EQ_WIDE_SYMBOL: case EQ_INTEGRAL:
      // Only the bold bit passes for these kinds: an own face of 0x03 gives 0x01.
      face = static_cast<std::int16_t>(n->m_CharInfo.m_Face & 0x01);
      break;
    default: break;
  }
  // clang-format on
  if ((n->m_Flags & EQF_FULLNAME) != 0) return 0;
  return face;
}

float CEqn::eq_get_font_size(CEq* n) {
  const float full = eq_get_size_full();
  if (n == nullptr) return full;
  const auto valueOf = [this, full](std::int32_t s) { return eq_get_value(eq_get_size_unit(s), full); };
  // A style's size change is a percentage added to the size.
  const auto scaled = [&](float p) {
    // A change of -25 on a 12 point size gives (-0.25 + 1) * 12 = 9 points. Callers test for zero
    // first, since zero means the style sets no change.
    const float pct = p / 100.0f;
    return static_cast<float>((static_cast<double>(pct) + 1.0) * static_cast<double>(valueOf(n->m_Size)));
  };
  // A point size of zero counts as not set, even with the flag on.
  const bool ownSize = (n->m_Flags & EQF_FONTSIZE) != 0 && n->m_CharInfo.m_PointSize != 0.0f;
  // clang-format off
  switch (n->m_Type) {
    case EQ_CHAR: {
      // For a character its own size comes before the style's percentage; for an accent, further
      // down, the percentage comes first.
      if (ownSize) return n->m_CharInfo.m_PointSize;
      const int row = kStyleRowHighStylesFull + static_cast<int>(ClassOfSize(n->m_Size));
      const float rowP = StyleRowSizeChange(*this, row);
      // When this shared row has no change, a symbol of style 0 still tries its own style row,
      // while a style above 10 keeps the plain size.
      if ((n->m_Style > kMaxOrdinaryStyle || (n->m_Style == 0 && n->m_SubType == EQCHAR_SYMBOL)) && rowP != 0.0f)
        return scaled(rowP);
      if (n->m_Style <= kMaxOrdinaryStyle && n->m_Style >= 0) {
        const float p = StyleRowSizeChange(*this, n->m_Style + SizeClassBlock(n->m_Size));
        if (p != 0.0f) return scaled(p);
      }
      return valueOf(n->m_Size);
    }
    case EQ_ACCENT: {
      const float p = StyleRowSizeChange(*this, kStyleRowAccentFull + static_cast<int>(ClassOfSize(n->m_Size)));
      if (p != 0.0f) return scaled(p);
      if (ownSize) return n->m_CharInfo.m_PointSize;
      return valueOf(n->m_Size);
    }
    case EQ_LARGEOP: case EQ_WIDE_SYMBOL:
      return ownSize ? n->m_CharInfo.m_PointSize : valueOf(n->m_Size);
    // An integral goes through its own size index and ignores a point size set on the node.
    case EQ_INTEGRAL: return valueOf(IntegralSizeIndex(n->m_Size));
    default: break;
  }
  // clang-format on
  if (n->m_Type > 21) return ownSize ? n->m_CharInfo.m_PointSize : valueOf(n->m_Size);
  if ((n->m_Type >= 0 && n->m_Type <= 4) || n->m_Type == EQ_VARIABLE || n->m_Type == EQ_SPACE || n->m_Type == 21)
    return valueOf(n->m_Size);
  // Kinds matched by no test above are measured at the full size, whatever their m_Size.
  return full;
}

float CEqn::eq_get_font_view_size(CEq* n) { return eq_get_view_size(eq_get_font_size(n)); }

void CEqn::eq_get_font_info(CEq* n) {
  if (n == nullptr) return;
  HFontInfo fi;
  // The name comes first because resolving it decides whether the face is already part of it.
  fi.m_FontName = eq_get_font_name(n);
  fi.m_Face = eq_get_font_face(n);
  const float v = eq_get_font_view_size(n);
  // A size of zero or less is not passed on, so the request keeps the point size it was built
  // with.
  if (v > 0) fi.m_PointSize = v;
  fi.get_font_info();
  n->m_CharInfo.m_Ascent = fi.m_Ascent;
  n->m_CharInfo.m_Descent = fi.m_Descent;
  n->m_CharInfo.m_WidMax = fi.m_WidMax;
  n->m_CharInfo.m_Leading = fi.m_Leading;
  // No glyph is measured here, so width and bearing are cleared rather than left from an earlier
  // measurement; m_GlyphBox is not touched.
  n->m_CharInfo.m_Width = 0;
  n->m_CharInfo.m_LeftBearing = 0;
}

namespace {
// Copies measured results only. The node's own font name, face and point size must stay as they
// are, because the resolution above reads them as overrides.
void TakeGlyphMetrics(HCharInfo& dst, const HCharInfo& src) {
  dst.m_Width = src.m_Width;
  dst.m_LeftBearing = src.m_LeftBearing;
  dst.m_GlyphBox = src.m_GlyphBox;
  dst.m_Ascent = src.m_Ascent;
  dst.m_Descent = src.m_Descent;
  dst.m_WidMax = src.m_WidMax;
  dst.m_Leading = src.m_Leading;
}
}  // namespace

// Measures m_CharInfo.m_CharCode, not m_Code. The result is 0 in every case, so it tells nothing
// about success. The fraction layouts call this on the template itself to get its ascent and
// descent.
int CEqn::eq_get_char_info(CEq* n) {
  if (n == nullptr) return 0;
  HCharInfo ci;
  ci.m_FontName.take(eq_get_font_name(n));
  ci.m_Face = eq_get_font_face(n);
  const float v = eq_get_font_view_size(n);
  if (v > 0) ci.m_PointSize = v;
  ci.m_CharCode = n->m_CharInfo.m_CharCode;
  ci.get_char_info();
  TakeGlyphMetrics(n->m_CharInfo, ci);
  return 0;
}

int CEqn::eq_get_twobyte_info(CEq* n) {
  if (n == nullptr) return 0;
  HCharInfo ci;
  const std::int16_t family = eq_get_font_num(n);
  const std::int16_t face = eq_get_font_face(n);
  // The fraction is dropped, so a view size of 12.9 is measured at 12.
  const std::int16_t size = static_cast<std::int16_t>(TruncToInt(eq_get_font_view_size(n)));
  // Only the low 16 bits of the code are kept: 0x1F600 would be measured as 0xF600.
  ci.get_twobyte_info(family, face, size, static_cast<std::uint16_t>(n->m_Code & 0xFFFF));
  TakeGlyphMetrics(n->m_CharInfo, ci);
  return 0;
}

bool CEqn::isGreekAndItalic(CEq* n) {
  if (n == nullptr || n->m_SubType != EQCHAR_SYMBOL) return false;
  HString name = eq_get_font_name(n);
  const bool openType = FontIsOpenType(name);
  // These two fonts count as italic by name alone, whatever the node's face.
  if ((name.compare("QXGreek") == 0 || name.compare("QXCenturyOldGreek") == 0) && !openType) return true;
  const std::int16_t f = eq_get_font_face(n);
  if (StartsWith(name, "QX") && openType) {
    // The face is 0 when it was folded into the full name, so the italic bit is tested on the
    // value SimplifyOpenTypeFullName leaves here, not on f.
    std::int16_t simplified = f;
    SimplifyOpenTypeFullName(name, f, simplified);
    if ((simplified & 0x02) != 0 && GreekAfterPrefix(name)) return true;
  }
  // Style 3 is enough for this font; the test after it also needs the italic bit.
  if (StartsWith(name, "TS Greek") && n->m_Style == 3) return true;
  if ((f & 0x02) != 0 && (n->m_Style == 3 || n->m_Style == 4)) return true;
  return false;
}

bool CEqn::isQXGreekCodedFont(CEq* n) {
  if (n == nullptr) return false;
  HString name = eq_get_font_name(n);
  if (!StartsWith(name, "QX") && !StartsWith(name, "TS")) return false;
  return GreekAfterPrefix(name);
}

void eq_get_unicode_info(CEqn& eqn, CEq* n) {
  if (n == nullptr) return;
  // Measured at the whole view size, as the two-byte characters are.
  vorne::FontRequest request;
  request.family = eqn.eq_get_font_num(n);
  request.face = eqn.eq_get_font_face(n);
  request.size = TruncToInt(eqn.eq_get_font_view_size(n));
  // The whole code is passed on, so characters above 0xFFFF keep their high bits, unlike in
  // eq_get_twobyte_info.
  const vorne::GlyphInfo g = vorne::MeasureUnicodeGlyph(request, static_cast<char32_t>(n->m_Code));
  HCharInfo& m = n->m_CharInfo;
  m.m_Width = g.advance;
  // 16.16 fixed point to whole pixels, rounding as the other glyphs do.
  m.m_LeftBearing = static_cast<std::int32_t>((static_cast<std::int64_t>(g.leftBearingFixed) + 0x8000) >> 16);
  m.m_GlyphBox = HRect{g.xMin, g.yMin, g.xMax, g.yMax};
  m.m_Ascent = g.font.ascent;
  m.m_Descent = g.font.descent;
  m.m_WidMax = g.font.widMax;
  m.m_Leading = g.font.leading;
}
