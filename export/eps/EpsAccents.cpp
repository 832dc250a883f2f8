// Accents of the EPS body: glyph accents, bars drawn as rectangles, and
// arrow and harpoon accents drawn as shapes.
#include "export/eps/EpsItems.h"

#include "export/eps/EpsQueries.h"
#include "export/eps/EpsStretchyWriters.h"
#include "export/eps/EpsText.h"

namespace eps {

namespace {

// Accent kinds drawn as shapes, not glyphs.
constexpr std::int32_t kAccentBar = 1;
constexpr std::int32_t kAccentVector = 3;
constexpr std::int32_t kAccentDoubleBar = 22;
constexpr std::int32_t kAccentUpright = 23;
constexpr std::int32_t kAccentDoubleUpright = 24;
constexpr std::int32_t kAccentLeftRightVector = 26;
constexpr std::int32_t kAccentLeftVector = 27;
constexpr std::int32_t kAccentRightHarpoon = 28;
constexpr std::int32_t kAccentLeftHarpoon = 29;

// The symbol row each glyph accent kind shows; 0 where the kind has none.
// clang-format off
constexpr long kAccentRows[] = {
    424,  // 0 "\not"
    0,    // 1 bar, a rectangle
    82,   // 2 "\bar"
    695,  // 3 "\vec"
    623,  // 4 "\tilde"
    514,  // 5 "\prime"
    220,  // 6 "\doubleprime"
    643,  // 7 "\tripleprime"
    215,  // 8 "\dot"
    202,  // 9 "\ddot"
    201,  // 10 "\dddot"
    150,  // 11 "\check"
    268,  // 12 "\hat"
    142,  // 13 "\breve"
    60,   // 14 "\acute"
    259,  // 15 "\grave"
    127,  // 16 "\bprime"
    81,   // 17 "\backslash"
    172,  // 18 "\cross"
    18,   // 19 "\H"
    156,  // 20 "\circdot"
    204,  // 21 "\degree"
    0, 0, 0,  // 22 to 24, rectangles
    61,   // 25 "\afrown"
    360,  // 26 "\lrvec"
    552,  // 27 "\rvec"
    530,  // 28 "\rharpoonup"
    339,  // 29 "\lharpoonup"
};
// clang-format on
constexpr std::int32_t kAccentRowCount = static_cast<std::int32_t>(sizeof kAccentRows / sizeof kAccentRows[0]);

// Draws an arrow or harpoon accent as a shape; false for the other kinds.
bool DrawArrowAccent(EpsContext& context, std::string& out, const EPSF& item, std::int32_t kind) {
  // clang-format off
  switch (kind) {
    case kAccentVector: __epsf_save_variable_rightarrow(context, out, item); return true;
    case kAccentLeftRightVector: __epsf_save_variable_leftrightarrow(context, out, item); return true;
    case kAccentLeftVector: __epsf_save_variable_leftarrow(context, out, item, false); return true;
    case kAccentRightHarpoon: __epsf_save_variable_right_harpoon_up(context, out, item); return true;
    case kAccentLeftHarpoon: __epsf_save_variable_left_harpoon_up(context, out, item); return true;
    default: return false;
  }
  // clang-format on
}

}  // namespace

void epsf_save_accent(EpsContext& context, std::string& out, const EpsChain& chain, bool) {
  long previousRow = 0;
  for (const EPSF& item : chain) {
    CEq* node = item.node;
    if (!node) return;
    const std::int32_t kind = node->m_Data.m_AccentKind;
    const HRect& f = item.frame;
    const long d = node->m_RuleThickness;  // the bars' thickness
    if (kind == kAccentBar || kind == kAccentUpright) {
      WriteFilledRect(context, out, f.left, f.top, f.right, f.bottom);
      continue;
    }
    if (kind == kAccentDoubleBar) {
      WriteFilledRect(context, out, f.left, f.top, f.right, f.top + d);
      WriteFilledRect(context, out, f.left, f.bottom - d, f.right, f.bottom);
      continue;
    }
    if (kind == kAccentDoubleUpright) {
      WriteFilledRect(context, out, f.left, f.top, f.left + d, f.bottom);
      WriteFilledRect(context, out, f.right - d, f.top, f.right, f.bottom);
      continue;
    }
    if (context.eqn.m_UseGlyphVectorAccent == 0 && DrawArrowAccent(context, out, item, kind)) {
      AddLayoutInk(context, item);
      continue;
    }
    const long row = kind >= 0 && kind < kAccentRowCount && kAccentRows[kind] != 0 ? kAccentRows[kind] : previousRow;
    previousRow = row;
    const unsigned glyph =
        static_cast<unsigned>(get_fidx_from_sbtable_plug_in(&context.eqn, row, SymbolField::GlyphCode));
    const GlyphOrigin origin = CharacterOrigin(f, node);
    AddNodeGlyphInk(context, node, glyph & 0xFF, GlyphCodeKind::kSingleByte, origin, false);
    const double x = origin.x / kUnitsPerPoint, y = origin.y / kUnitsPerPoint;
    out += "(\\" + Octal(glyph & 0xFF) + ") " + Fixed(x, 3) + " " + Fixed(y, 3);
    WriteShow(context, out, x, y, false);
  }
}

}  // namespace eps
