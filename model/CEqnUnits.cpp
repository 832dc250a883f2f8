// Unit values, space widths and margins of an equation.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/CEqn.h"
#include "model/EqServices.h"

namespace {

constexpr double kPointsPerQ = 0.708661;
constexpr int kRelationSwitchCol = 10;
constexpr int kSpaceCodeUserDefined = 27;

}  // namespace

// Gives a pointer into the style table itself, so writing through it changes the equation's own
// styles. A row outside the table gives null, which the caller has to test for.
STYLE_TABLE* CEqn::eq_get_style_row(int row) {
  if (row < 0 || row >= kStyleCount) return nullptr;
  return &m_EqDefineStyleTbl[row];
}

unsigned char* CEqn::eq_get_font_slot(int slot) {
  if (slot < 0 || slot >= kFontSlotCount) return nullptr;
  return m_EqFontTbl[slot];
}

float CEqn::eq_get_view_size(float x) { return static_cast<float>(m_ViewRate) * x / 100.0f; }

float CEqn::eq_get_size_full() { return m_EqDefineSizeTbl[EQSIZE_FULL].to_point(0); }

// The result is a reference into the size table, not a copy. While the integral sizes follow the
// symbol sizes, assigning to the result for EQSIZE_INTEGRAL changes the EQSIZE_SYMBOL entry and
// leaves the integral entry untouched.
HUnit& CEqn::eq_get_size_unit(int size) {
  // A size read from a document may be anything: outside the table it is the full size.
  if (size < 0 || size >= kSizeCount) return m_EqDefineSizeTbl[EQSIZE_FULL];
  // Unless the switch says the integral sizes are their own, they are those of the large symbols.
  if ((m_EqRelationTbl[kRelationSwitchRow][kRelationSwitchCol] & 1) == 0) {
    // Bit 0 of the switch is clear here. This test comes after the range check, so both redirected
    // sizes are known to be valid entries.
    if (size == EQSIZE_INTEGRAL) return m_EqDefineSizeTbl[EQSIZE_SYMBOL];
    if (size == EQSIZE_SUBINTEGRAL) return m_EqDefineSizeTbl[EQSIZE_SUBSYMBOL];
  }
  return m_EqDefineSizeTbl[size];
}

float CEqn::eq_get_value(HUnit& value, float base) {
  if (value.m_Unit == kUnitPercent) return base * value.m_Value / 100.0f;
  return value.to_point(base);
}

// The unit is resolved first and the view rate applied last, so a base passed here must not be
// scaled already. For 50 percent of a base of 12 at view rate 200, eq_get_value gives 6 and the
// result is 200 * 6 / 100 = 12.
float CEqn::eq_get_view_value(HUnit& value, float base) {
  return static_cast<float>(m_ViewRate) * eq_get_value(value, base) / 100.0f;
}

// Turns a space code into a width by one of three measures: the ink of a letter in font slot 1, a
// share of the size passed in, or a fixed number of points at the view rate. The size is used as
// given, with no view rate applied to it here.
float CEqn::eq_get_space_width(char code, float size) {
  const double rate = m_ViewRate;
  auto points = [rate](double k) { return rate * k / 100.0; };  // k points at the view rate
  auto atLeast = [](double minimum, double value) { return std::max(minimum, value); };
  auto inkWidth = [this, size](unsigned char letter) -> double {
    int32_t advance = 0;
    HRect box;
    // The fraction is dropped before measuring, so 12.7 is measured as 12, while the codes that
    // take a share of the size keep the full 12.7.
    const float measured = static_cast<float>(static_cast<int32_t>(size));
    if (!eq_font_service().measure_glyph(m_EqFontTbl[1], 0, measured, letter, advance, box)) return 0;
    return std::abs(box.right - box.left);
  };
  const double s = size;
  double width = 0;
  // clang-format off
    switch (static_cast<unsigned char>(code)) {
    case 0: width = 0; break;
    // The minimum keeps a thin space from vanishing in a small view: at view rate 50 one point
    // comes to 0.5 and is raised to 1, while at 200 it stays 2.
    case 1: width = atLeast(1, points(1)); break;
    case 2: width = inkWidth('M') / 6; break;
    case 3: width = inkWidth('M') / 3; break;
    case 4: width = inkWidth('M') * 0.5; break;
    case 5: {
        int32_t advance = 0;
        HRect box;
        // A blank has no ink to measure, so this code takes the advance instead of the box width.
        eq_font_service().measure_glyph(m_EqFontTbl[1], 0, static_cast<float>(static_cast<int32_t>(size)), ' ',
                                        advance, box);
        width = advance;
        break;
    }
    case 6: width = inkWidth('M'); break;
    case 7: width = inkWidth('M') * 0.125; break;
    case 8: width = inkWidth('M') * 0.25; break;
    case 9: width = s * 0.125; break;
    case 10: width = s / 6; break;
    case 11: width = s * 0.25; break;
    case 12: width = s / 3; break;
    case 13: width = s * 0.5; break;
    case 14: width = s; break;
    case 15: width = atLeast(2, points(2)); break;
    case 16: width = atLeast(3, points(3)); break;
    case 17: width = atLeast(4, points(4)); break;
    case 18: width = points(kPointsPerQ); break;
    case 19: width = points(2 * kPointsPerQ); break;
    // This and the next two widths are 3, 4 and 5 times kPointsPerQ, for example 3 * 0.708661 =
    // 2.125983.
    case 20: width = points(2.125983); break;
    case 21: width = points(2.834644); break;
    case 22: width = points(3.543305); break;
    case 23: width = atLeast(1, points(0.5)); break;
    case 24: width = points(0.3543305); break;
    case 25: width = inkWidth('M') * 0.0625; break;
    case 26: width = s * 0.0625; break;
    case kSpaceCodeUserDefined: width = 0; break;
    case 28: width = inkWidth('n'); break;
    case 29: width = inkWidth('n') * 0.5; break;
    // From here the widths are negative and pull the following item back. They have no minimum: at
    // view rate 100 this gives -0.5, where code 23 gives 1.
    case 30: width = -points(0.5); break;
    case 31: width = -points(1); break;
    case 32: width = -points(1.5); break;
    case 33: width = -points(2); break;
    case 34: width = -points(3); break;
    case 35: width = -points(4); break;
    case 36: width = -points(0.3543305); break;
    case 37: width = -points(kPointsPerQ); break;
    case 38: width = -points(1.0629915); break;
    case 39: width = -points(1.417322); break;
    default: width = 0; break;
    }
  // clang-format on
  return static_cast<float>(width);
}

namespace {

float converted_space(CEqn& eqn, SpacingEntry entry, char unit) {
  // The entry is copied because convert_unit changes the value it is called on. Converting through
  // a reference could rewrite the equation's own spacing each time a margin is asked for.
  HUnit value = eqn.eq_spacing(entry);
  value.convert_unit(unit, eqn.m_EqDefineSizeTbl[EQSIZE_FULL].m_Value);
  return value.m_Value;
}

}  // namespace

float CEqn::getBoundingBoxLeftMargin(char unit) { return converted_space(*this, SpacingEntry::kBoxLeftMargin, unit); }
float CEqn::getBoundingBoxRightMargin(char unit) { return converted_space(*this, SpacingEntry::kBoxRightMargin, unit); }
float CEqn::getBoundingBoxTopMargin(char unit) { return converted_space(*this, SpacingEntry::kBoxTopMargin, unit); }
float CEqn::getBoundingBoxBottomMargin(char unit) {
  return converted_space(*this, SpacingEntry::kBoxBottomMargin, unit);
}
float CEqn::getFakeBoldFaceShift(char unit) { return converted_space(*this, SpacingEntry::kFakeBoldShift, unit); }

int32_t CEqn::eq_get_integral_circle_width(CEq* node) {
  if (!node) return 0;
  const EQ_SYMBOL& sign = m_IntSymbolTbl[0];
  // The node's own size is in points; the glyph is measured at the size it
  // is drawn, the view size.
  float size = eq_get_font_view_size(node);
  if (size <= 0) size = eq_get_view_size(eq_get_size_full());
  int32_t advance = 0;
  HRect box;
  if (sign.m_FontSlot >= kFontSlotCount ||
      !eq_font_service().measure_glyph(m_EqFontTbl[sign.m_FontSlot], eq_get_font_face(node), size,
                                       static_cast<uint16_t>(sign.m_Glyph), advance, box))
    return 0;
  // The share never falls below half the glyph's advance: a stored 30 counts as 0.5 and a stored
  // 80 as 0.8. With an advance of 15 and a share of 0.5 the result is 7.5, rounded to 8.
  const double share = std::max(eq_spacing(SpacingEntry::kIntegralCircleShare).m_Value / 100.0, 0.5);
  return static_cast<int32_t>(std::round(advance * share));
}
