// The factory tables built into the program, the application-wide default
// tables a new equation copies, and the shared lookup tables.
#include "foundation/HStrMgr.h"
#include "model/CEqn.h"

// Font table: three groups of sixteen slots, for the full size and the two
// script sizes.
// clang-format off
EqFontName CEqn::m_FactoryEqFontTbl[kFontSlotCount] = {
    "\013" "QXa Century",  // 0
    "\013" "QXa Century",  // 1
    "\011" "QXa Greek",  // 2
    "\013" "QXa Century",  // 3
    "\011" "QXa Greek",  // 4
    "\011" "QXa Arrow",  // 5
    "\012" "QXa Binary",  // 6
    "\012" "QXa Negate",  // 7
    "\014" "QXa Relation",  // 8
    "\015" "QXa Variable2",  // 9
    "\007" "QXa Etc",  // 10
    "\011" "QXa Extra",  // 11
    "\015" "QXa VariableA",  // 12
    "\015" "QXa VariableB",  // 13
    "\015" "QXa VariableC",  // 14
    "\015" "QXa VariableD",  // 15
    "\014" "QXa CenturyS",  // 16
    "\014" "QXa CenturyS",  // 17
    "\012" "QXa GreekS",  // 18
    "\014" "QXa CenturyS",  // 19
    "\012" "QXa GreekS",  // 20
    "\013" "QXa Arrow S",  // 21
    "\014" "QXa Binary S",  // 22
    "\014" "QXa Negate S",  // 23
    "\016" "QXa Relation S",  // 24
    "\016" "QXa Variable S",  // 25
    "\011" "QXa Etc S",  // 26
    "\013" "QXa Extra S",  // 27
    "\017" "QXa VariableA S",  // 28
    "\017" "QXa VariableB S",  // 29
    "\017" "QXa VariableC S",  // 30
    "\017" "QXa VariableD S",  // 31
    "\015" "QXa CenturySS",  // 32
    "\015" "QXa CenturySS",  // 33
    "\013" "QXa GreekSS",  // 34
    "\015" "QXa CenturySS",  // 35
    "\013" "QXa GreekSS",  // 36
    "\014" "QXa Arrow SS",  // 37
    "\015" "QXa Binary SS",  // 38
    "\015" "QXa Negate SS",  // 39
    "\017" "QXa Relation SS",  // 40
    "\017" "QXa Variable SS",  // 41
    "\012" "QXa Etc SS",  // 42
    "\014" "QXa Extra SS",  // 43
    "\020" "QXa VariableA SS",  // 44
    "\020" "QXa VariableB SS",  // 45
    "\020" "QXa VariableC SS",  // 46
    "\020" "QXa VariableD SS",  // 47
};
// clang-format on

// All faces plain, no size change, no shift.
// clang-format off
STYLE_TABLE CEqn::m_FactoryEqDefineStyleTbl[kStyleCount] = {
    { "\013" "QXa Century", 0, {}, {}, {} },  // 0
    { "\013" "QXa Century", 0, {}, {}, {} },  // 1
    { "\023" "QXa CenturyB Italic", 0, {}, {}, {} },  // 2
    { "\021" "QXa GreekB Italic", 0, {}, {}, {} },  // 3
    { "\020" "QXa Greek Italic", 0, {}, {}, {} },  // 4
    { "\013" "QXa Century", 0, {}, {}, {} },  // 5
    { "\013" "QXa Century", 0, {}, {}, {} },  // 6
    { "\023" "\x83" "q" "\x83" "\x89" "\x83" "M" "\x83" "m" "\x96" "\xBE" "\x92" "\xA9" " Pro W3", 0, {}, {}, {} },  // 7
    { "\013" "QXa Century", 0, {}, {}, {} },  // 8
    { "\023" "\x83" "q" "\x83" "\x89" "\x83" "M" "\x83" "m" "\x96" "\xBE" "\x92" "\xA9" " Pro W3", 0, {}, {}, {} },  // 9
    { "\013" "QXa Century", 0, {}, {}, {} },  // 10
    { "\014" "QXa CenturyS", 0, {}, {}, {} },  // 11
    { "\014" "QXa CenturyS", 0, {}, {}, {} },  // 12
    { "\023" "QXa CenturyS Italic", 0, {}, {}, {} },  // 13
    { "\021" "QXa GreekS Italic", 0, {}, {}, {} },  // 14
    { "\021" "QXa GreekS Italic", 0, {}, {}, {} },  // 15
    { "\014" "QXa CenturyS", 0, {}, {}, {} },  // 16
    { "\014" "QXa CenturyS", 0, {}, {}, {} },  // 17
    { "\023" "\x83" "q" "\x83" "\x89" "\x83" "M" "\x83" "m" "\x96" "\xBE" "\x92" "\xA9" " Pro W3", 0, {}, {}, {} },  // 18
    { "\014" "QXa CenturyS", 0, {}, {}, {} },  // 19
    { "\023" "\x83" "q" "\x83" "\x89" "\x83" "M" "\x83" "m" "\x96" "\xBE" "\x92" "\xA9" " Pro W3", 0, {}, {}, {} },  // 20
    { "\014" "QXa CenturyS", 0, {}, {}, {} },  // 21
    { "\015" "QXa CenturySS", 0, {}, {}, {} },  // 22
    { "\015" "QXa CenturySS", 0, {}, {}, {} },  // 23
    { "\024" "QXa CenturySS Italic", 0, {}, {}, {} },  // 24
    { "\022" "QXa GreekSS Italic", 0, {}, {}, {} },  // 25
    { "\022" "QXa GreekSS Italic", 0, {}, {}, {} },  // 26
    { "\015" "QXa CenturySS", 0, {}, {}, {} },  // 27
    { "\015" "QXa CenturySS", 0, {}, {}, {} },  // 28
    { "\023" "\x83" "q" "\x83" "\x89" "\x83" "M" "\x83" "m" "\x96" "\xBE" "\x92" "\xA9" " Pro W3", 0, {}, {}, {} },  // 29
    { "\015" "QXa CenturySS", 0, {}, {}, {} },  // 30
    { "\023" "\x83" "q" "\x83" "\x89" "\x83" "M" "\x83" "m" "\x96" "\xBE" "\x92" "\xA9" " Pro W3", 0, {}, {}, {} },  // 31
    { "\015" "QXa CenturySS", 0, {}, {}, {} },  // 32
    { "", 0, {}, {}, {} },  // 33
    { "", 0, {}, {}, {} },  // 34
    { "", 0, {}, {}, {} },  // 35
    { "\007" "QXa Etc", 0, {}, {}, {} },  // 36
    { "\011" "QXa Etc S", 0, {}, {}, {} },  // 37
    { "\012" "QXa Etc SS", 0, {}, {}, {} },  // 38
};
// clang-format on

EqFontName CEqn::m_DefaultEqFontTbl[kFontSlotCount] = {};
// Starts zeroed and is filled at run time, for instance by eq_set_factory_defaults. Its rows match
// those of m_FactoryEqDefineStyleTbl by index, and both are sized by kStyleCount, so a row must
// keep the same place in each. An equation holds its own copy, so a change here does not reach
// equations that already exist.
STYLE_TABLE CEqn::m_DefaultEqDefineStyleTbl[kStyleCount] = {};

namespace {
// Marks a size that depends on a base: { kPercentUnit, 145.0f } applied to a base of 20 comes to
// 29.
constexpr char kPercentUnit = kUnitPercent;
// Short name for the unit code kUnitQ, which keeps the size rows below narrow. A value means
// nothing without its code: 7.0f beside this one is a length, while 80.0f beside kPercentUnit is a
// share of another size.
constexpr char kQ = kUnitQ;
}  // namespace

// clang-format off
HUnit CEqn::m_FactoryEqDefineSizeTbl[kSizeCount] = {
    { kQ, 14.0f }, { kQ, 7.0f }, { kQ, 5.0f }, { kPercentUnit, 145.0f }, { kQ, 10.0f }, { kQ, 17.5f },
    { kQ, 10.5f }, { kQ, 7.0f }, { kPercentUnit, 185.0f }, { kPercentUnit, 80.0f }, { kPercentUnit, 22.0f },
};
// clang-format on
HUnit CEqn::m_DefaultEqDefineSizeTbl[kSizeCount];

// Spacing values: unit code and value; percentages are of the size they are applied to.
// clang-format off
HUnit CEqn::m_FactoryEqDefineSpaceTbl[kSpaceEntryCount] = {
    { 1, -1.75f },  // 0
    { 1, 7.5f },  // 1
    { 1, 35.0f },  // 2
    { 1, 5.8f },  // 3
    { 1, 15.0f },  // 4
    { 1, 85.0f },  // 5
    { 1, 25.0f },  // 6
    { 4, 0.12f },  // 7
    { 4, 0.1f },  // 8
    { 1, 10.0f },  // 9
    { 1, 0.0f },  // 10
    { 1, 0.0f },  // 11
    { 1, 10.0f },  // 12
    { 1, 43.25f },  // 13
    { 1, 7.5f },  // 14
    { 1, 7.5f },  // 15
    { 1, 16.875f },  // 16
    { 3, 22.0f },  // 17
    { 1, 100.0f },  // 18
    { 4, 0.12f },  // 19
    { 1, 10.0f },  // 20
    { 1, 10.0f },  // 21
    { 1, 90.0f },  // 22
    { 1, 15.0f },  // 23
    { 1, 15.0f },  // 24
    { 1, -5.0f },  // 25
    { 1, 6.25f },  // 26
    { 1, 9.375f },  // 27
    { 4, 0.12f },  // 28
    { 1, 10.0f },  // 29
    { 1, 10.0f },  // 30
    { 1, 50.0f },  // 31
    { 1, 15.0f },  // 32
    { 1, 80.0f },  // 33
    { 1, 25.0f },  // 34
    { 1, 3.0f },  // 35
    { 1, 10.0f },  // 36
    { 1, 40.0f },  // 37
    { 1, 50.0f },  // 38
    { 1, 45.0f },  // 39
    { 1, 10.0f },  // 40
    { 1, 85.0f },  // 41
    { 1, 15.0f },  // 42
    { 1, 10.0f },  // 43
    { 1, 10.0f },  // 44
    { 4, 0.12f },  // 45
    { 1, 0.0f },  // 46
    { 4, 0.12f },  // 47
    { 1, 80.0f },  // 48
    { 1, 25.0f },  // 49
    { 1, 15.0f },  // 50
    { 1, 85.0f },  // 51
    { 1, 8.0f },  // 52
    { 1, 15.0f },  // 53
    { 2, 1.5f },  // 54
    { 1, 150.0f },  // 55
    { 1, 130.0f },  // 56
    { 3, 2.0f },  // 57
    { 3, 2.0f },  // 58
    { 3, 1.0f },  // 59
    { 3, 0.0f },  // 60
    { 1, -1.75f },  // 61
    { 1, 7.5f },  // 62
    { 1, 16.875f },  // 63
    { 2, 10.0f },  // 64
    { 3, 2.0f },  // 65
    { 3, 2.0f },  // 66
    { 1, 500.0f },  // 67
    { 1, 0.0f },  // 68
    { 1, 0.0f },  // 69
    { 1, 65.0f },  // 70
    { 1, 65.0f },  // 71
    { 1, 5.0f },  // 72
    { 1, 5.0f },  // 73
    { 2, 0.7f },  // 74
    { 1, 84.375f },  // 75
    { 1, 30.0f },  // 76
    { 1, 5.0f },  // 77
    { 1, 4.0f },  // 78
    { 1, 12.0f },  // 79
    { 1, 42.0f },  // 80
    { 1, 50.0f },  // 81
    { 1, 200.0f },  // 82
    { 1, 25.0f },  // 83
    { 1, 20.0f },  // 84
    { 2, 0.5f },  // 85
    { 1, 5.0f },  // 86
    { 1, -35.0f },  // 87
    { 1, 0.0f },  // 88
    { 1, 5.0f },  // 89
    { 1, 5.0f },  // 90
    { 1, 25.0f },  // 91
    { 1, 0.0f },  // 92
    { 3, 1.0f },  // 93
    { 1, 60.0f },  // 94
    { 1, 10.0f },  // 95
    { 1, 85.0f },  // 96
    { 1, 15.0f },  // 97
    { 1, 15.0f },  // 98
    { 1, 20.0f },  // 99
    { 1, 7.5f },  // 100
    { 1, 7.5f },  // 101
    { 1, 10.0f },  // 102
    { 1, 7.5f },  // 103
    { 1, 7.5f },  // 104
    { 1, 5.0f },  // 105
    { 1, 10.0f },  // 106
    { 1, 10.0f },  // 107
    { 2, 0.5f },  // 108
    { 2, 1.0f },  // 109
    { 2, 0.5f },  // 110
    { 1, 0.0f },  // 111
    { 1, 95.0f },  // 112
    { 2, -1.8f },  // 113
    { 1, 100.0f },  // 114
    { 1, 10.0f },  // 115
    { 1, 10.0f },  // 116
    { 4, 0.0f },  // 117
    { 1, 0.0f },  // 118
    { 1, 20.0f },  // 119
    { 1, 100.0f },  // 120
    { 1, 1.0f },  // 121
    { 1, 2.0f },  // 122
    { 1, 1.0f },  // 123
    { 1, 5.0f },  // 124
    { 1, 25.0f },  // 125
    { 1, 50.0f },  // 126
    { 1, 80.0f },  // 127
    { 1, 0.0f },  // 128
    { 1, 0.0f },  // 129
    { 1, 0.0f },  // 130
    { 1, -10.0f },  // 131
    { 1, 5.0f },  // 132
    { 0, 0.0f },  // 133
    { 1, 22.0f },  // 134
    { 1, 4.5f },  // 135
    { 1, 10.0f },  // 136
    { 1, 30.0f },  // 137
    { 1, 30.0f },  // 138
    { 1, 20.0f },  // 139
    { 1, 35.0f },  // 140
    { 1, 5.0f },  // 141
    { 1, 20.0f },  // 142
    { 0, 0.0f },  // 143
    { 1, 0.0f },  // 144
    { 0, 0.0f },  // 145
};
// clang-format on
HUnit CEqn::m_DefaultEqDefineSpaceTbl[kSpaceEntryCount];

// Gaps between neighbour classes (rows: left class, columns: right class),
// as space codes; the last row holds switches.
// clang-format off
int8_t CEqn::m_FactoryEqRelationTbl[kRelationRows][kRelationCols] = {
    { 0, 18, 0, 0, 19, 9, 0, 0, 9, 0, 0 },
    { 18, 0, 0, 0, 19, 18, 0, 0, 0, 18, 18 },
    { 0, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1 },
    { 8, 8, 3, 0, 1, 8, 0, 1, 8, 8, 8 },
    { 3, 3, 3, 8, 0, 3, 0, 0, 3, 3, 3 },
    { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
    { 9, 18, 0, 0, 19, 18, 0, 0, 0, 0, 0 },
    { 13, 13, 13, 13, 13, 13, 0, 0, 13, 13, 13 },
    { 9, 0, 18, 18, 19, 0, 0, 18, 18, 18, 18 },
    { 0, 18, 18, 18, 20, 0, 0, 0, 18, 0, 0 },
    { 0, 18, 18, 18, 20, 0, 0, 0, 18, 0, 0 },
    { 9, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1 },
};
// clang-format on
int8_t CEqn::m_DefaultEqRelationTbl[kRelationRows][kRelationCols] = {};

// Arrowheads on a design grid of 120 by 80.
namespace {
// Goes into the second field of both factory arrow headers, so the right and left heads carry the
// same value.
constexpr uint16_t kArrowDesignUnits = 38;
// The largest x in the right and left point tables, so it must change together with their points.
constexpr int32_t kArrowLength = 120;
// The largest y in the right and left point tables. Both tips lie at y 40, half of it, which keeps
// the heads symmetrical about their centre line. The up and down tables have an extent of their
// own and do not follow these two constants.
constexpr int32_t kArrowHeight = 80;
}  // namespace

// The outline starts at the notch behind the head, runs over the upper barb at 0,0 to the tip at
// 120,40 and returns by the lower barb at 0,80. The first and last points share x 40 and lie 8
// apart, at 36 and 44, evenly about the centre line.
GLYPH_POINT CEqn::m_FactoryRightArrowGlyphTbl[kArrowPointCount] = {{40, 36}, {0, 0}, {120, 40}, {0, 80}, {40, 44}};
// The right head turned by half a turn within the same grid: each point x,y becomes 120-x,80-y, in
// the same order. So 40,36 becomes 80,44 and the tip 120,40 becomes 0,40. Being a turn and not a
// mirror image, it keeps the direction in which the outline runs. An edit to one table needs the
// matching edit in the other if the heads are to stay alike.
GLYPH_POINT CEqn::m_FactoryLeftArrowGlyphTbl[kArrowPointCount] = {{80, 44}, {120, 80}, {0, 40}, {120, 0}, {80, 36}};
// Points run in the order a quarter turn of the right head would give, but with measures of their
// own: 96 wide and 76 tall, where the turned head would be 80 by 120. The tip at 48,76 has the
// largest y, so y grows downwards.
GLYPH_POINT CEqn::m_FactoryDownArrowGlyphTbl[kArrowPointCount] = {{54, 20}, {96, 0}, {48, 76}, {0, 0}, {42, 20}};
// The tip is at 48,0 and the barbs are at 0,76 and 96,76, the same extent as the down head. As
// with the down head, only points are kept here, with no GLYPH header beside them.
GLYPH_POINT CEqn::m_FactoryUpArrowGlyphTbl[kArrowPointCount] = {{42, 56}, {0, 76}, {48, 0}, {96, 76}, {56, 56}};
// The last field points to the table above and does not hold the points. A memberwise copy of this
// header therefore still refers to the factory points, and a copy that is to have its own points
// needs its pointer set to its own table.
GLYPH CEqn::m_FactoryRightArrowGlyph = {kArrowPointCount, kArrowDesignUnits, kArrowLength, kArrowHeight,
                                        CEqn::m_FactoryRightArrowGlyphTbl};
// Uses the same length and height as the right head, which holds because the left points are a
// half turn inside the same 120 by 80 grid.
GLYPH CEqn::m_FactoryLeftArrowGlyph = {kArrowPointCount, kArrowDesignUnits, kArrowLength, kArrowHeight,
                                       CEqn::m_FactoryLeftArrowGlyphTbl};

// Zeroed until the defaults are set. Unlike the factory points, these are what a preference may
// replace, so the two tables are kept apart and the factory shape stays available to return to.
GLYPH_POINT CEqn::m_DefaultRightArrowGlyphTbl[kArrowPointCount] = {};
GLYPH_POINT CEqn::m_DefaultLeftArrowGlyphTbl[kArrowPointCount] = {};
// The up and down defaults are bare point tables; only the right and left ones have a default
// GLYPH. An equation, in contrast, has a header for all four directions, and
// eq_prepareUpDownArrows makes its down head from the right one and its up head from the left one.
GLYPH_POINT CEqn::m_DefaultUpArrowGlyphTbl[kArrowPointCount] = {};
GLYPH_POINT CEqn::m_DefaultDownArrowGlyphTbl[kArrowPointCount] = {};
// The pointer is already set while the count and measures are 0, so until it is filled this header
// describes an arrow without points. Filling it means setting the four numbers and the points but
// keeping the pointer; copying the factory header whole would redirect it to the factory table.
GLYPH CEqn::m_DefaultRightArrowGlyph = {0, 0, 0, 0, CEqn::m_DefaultRightArrowGlyphTbl};
// Set up like the right one but tied to the left point table; the two must not share points, as
// the heads face opposite ways.
GLYPH CEqn::m_DefaultLeftArrowGlyph = {0, 0, 0, 0, CEqn::m_DefaultLeftArrowGlyphTbl};

// Choice among the rows of m_SumSymbolTbl. These all carry 450 and "\\sum" and differ only in
// their third and last fields, so another choice changes how the sign looks but not which symbol
// it is. Unlike the zeroed tables above, this and the next three values are set from the start.
int16_t CEqn::m_DefaultSumSymbolIdx = 1;
// Choice among the integral variants. The rows of m_IntSymbolTbl come in groups of three, for
// "\\int", "\\oint" and "\\xint", so an index into the whole table can change the symbol as well
// as its look.
int16_t CEqn::m_DefaultIntSymbolIdx = 1;
// Default for the equation field m_UseGlyphVectorAccent; on unless something changes it.
int16_t CEqn::m_DefaultUseGlyphVectorAccent = 1;
// Default for the equation field m_noUCVariableForWord; off unless something changes it.
int16_t CEqn::m_Default_noUCVariableForWord = 0;

// One table for the whole program. Each equation also has its own in m_OwnColorTable, to which its
// m_ColorTable points, so the colours of one equation can differ from these.
CColorTable CEqn::m_UserDefinedColorTable;

// Fonts that stand in for each other: (0, 1), (2, 3), (4, 5), (6, 7).
// clang-format off
EqFontName _g_AlternateQXFontTbl[kAlternateFontCount] = {
    "\012" "QXVariable",
    "\013" "QXVariable2",
    "\017" "QXVariable Bold",
    "\020" "QXVariable2 Bold",
    "\014" "QXa Variable",
    "\015" "QXa Variable2",
    "\021" "QXa Variable Bold",
    "\022" "QXa Variable2 Bold",
};
// clang-format on

// Variants of the summation sign and of the integral signs.
// clang-format off
EQ_SYMBOL CEqn::m_SumSymbolTbl[kSumVariantCount] = {
    { 450, "\\sum", 9, 0, 33 }, { 450, "\\sum", 9, 0, 47 }, { 450, "\\sum", 9, 0, 124 },
    { 450, "\\sum", 9, 0, 123 }, { 450, "\\sum", 4, 0, 82 }, { 450, "\\sum", 2, 0, 83 },
};
// clang-format on
// clang-format off
EQ_SYMBOL CEqn::m_IntSymbolTbl[kIntVariantCount] = {
    { 228, "\\int", 9, 0, 35 }, { 228, "\\int", 9, 0, 119 }, { 228, "\\int", 9, 0, 121 },
    { 346, "\\oint", 9, 0, 36 }, { 346, "\\oint", 9, 0, 120 }, { 346, "\\oint", 9, 0, 122 },
    { 529, "\\xint", 15, 0, 33 }, { 529, "\\xint", 15, 0, 43 }, { 529, "\\xint", 15, 0, 53 },
};
// clang-format on

// "\int" ... "\times": the operators offered for the large-operator templates.
const int32_t CEqn::m_LargeOpSymbolTbl[kLargeOpChoiceCount + 1] = {
    288, 458, 609, 515, 171, 96, 98, 103, 109, 108, 107, 100, 101, 102, 624, 0,
};

// Symbol rows of the Greek letters.
// clang-format off
const uint32_t CEqn::LC_GREEK_TBL[kGreekLowerCount] = {
    63, 92, 247, 205, 670, 712, 235, 620, 294, 300, 301, 376, 449, 710, 460, 500,
    532, 564, 618, 666, 499, 152, 518, 459, 673, 671, 678, 674, 689, 229, 676,
};
// clang-format on
const uint32_t CEqn::UC_GREEK_TBL[kGreekUpperCount] = {
    0, 2, 17, 8, 13, 57, 14, 49, 20, 22, 23, 31, 32, 56, 34, 37, 40, 45, 48, 52, 36, 6, 38, 33, 669,
};

namespace {
// Spacing classes of single-byte characters.
constexpr int16_t O = 0;   // ordinary
// These codes are the row and column numbers of the relation tables, so renumbering one means
// moving a row and a column there. In "a+b" the factory table gives code 18 before the sign (row
// 9, column 3) and 8 after it (row 3, column 9). Classes 1, 2 and 8 have rows there too, but no
// single-byte character belongs to them.
constexpr int16_t B = 3;   // binary operator
// Two relations in a row meet at row 4, column 4, which holds code 0, whereas a letter after a
// relation gets 3 and a letter before one gets 20.
constexpr int16_t R = 4;   // relation
// Row 5 of the factory table is all 0, so whatever follows an opening bracket gets code 0. What
// stands before it still matters: a letter gives 0, as in "f(", but a binary operator gives 8.
constexpr int16_t P = 5;   // opening
// Column 6 is 0 in every class row, so a closing bracket gets code 0 after anything. Row 6 is not:
// a relation after the bracket gets 19.
constexpr int16_t C = 6;   // closing
// Holds the comma, colon and semicolon. The full stop is ordinary instead, which keeps decimals
// together: "3.5" gets code 0 on both sides of the point, while "3,5" gets 13 after the comma.
// Only a closing bracket or more punctuation follows with code 0.
constexpr int16_t U = 7;   // punctuation
// Covers A to Z and a to z only. Bytes from 0x80 up are ordinary, binary or relation in the table
// below, so an accented letter there is not spaced as a letter.
constexpr int16_t L = 9;   // letter
// The highest class, and so the last column of the relation tables; the row after it holds
// switches, not a class. A further class would need a new column and a row placed before the
// switches. In the factory table letters and digits have equal rows, so "2x" and "x2" both get
// code 0.
constexpr int16_t D = 10;  // digit
}  // namespace

// clang-format off
const int16_t CEqn::m_EqPartRelationTbl[256] = {
    O, O, O, O, O, O, O, O, O, O, O, O, O, O, O, O,  // 0x00
    O, O, O, O, O, O, O, O, O, O, O, O, O, O, O, O,  // 0x10
    O, O, O, O, O, O, O, O, P, C, B, B, U, B, O, O,  // 0x20  ( ) * + , -
    D, D, D, D, D, D, D, D, D, D, U, U, R, R, R, O,  // 0x30  0-9 : ; < = >
    O, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L,  // 0x40
    L, L, L, L, L, L, L, L, L, L, L, P, O, C, B, O,  // 0x50  [ ] ^
    O, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L,  // 0x60
    L, L, L, L, L, L, L, L, L, L, L, P, B, C, O, O,  // 0x70  { | }
    O, O, O, O, O, O, O, O, O, O, O, O, O, O, O, O,  // 0x80
    O, O, O, O, O, O, O, O, O, O, O, O, O, O, O, O,  // 0x90
    O, O, O, O, O, O, O, O, O, O, O, O, O, R, O, O,  // 0xA0  0xAD not equal
    O, B, R, R, O, O, O, O, O, O, O, O, O, O, O, O,  // 0xB0  0xB1 plus-minus, 0xB2 0xB3
    O, O, O, O, O, R, O, O, O, O, O, O, O, O, O, O,  // 0xC0  0xC5 almost equal
    O, O, O, O, O, O, B, O, O, O, O, O, O, O, O, O,  // 0xD0  0xD6 division
    O, O, O, O, O, O, O, O, O, O, O, O, O, O, O, O,  // 0xE0
    O, O, O, O, O, O, O, O, O, O, O, O, O, O, O, O,  // 0xF0
};
// clang-format on

// Names whose mark is 0 take limits; no model operation reads the mark.
// clang-format off
const EQ_FUNCTION_NAME CEqn::m_FunctionTbl[kFunctionNameCount + 1] = {
    { 1, "Im" },
    { 0, "Pr" },
    { 1, "Re" },
    { 1, "arccos" },
    { 1, "arcsin" },
    { 1, "arctan" },
    { 1, "arg" },
    { 1, "bmod" },
    { 1, "cos" },
    { 1, "cosec" },
    { 1, "cosh" },
    { 1, "cot" },
    { 1, "coth" },
    { 1, "cov" },
    { 1, "csc" },
    { 1, "deg" },
    { 0, "det" },
    { 1, "dim" },
    { 1, "exp" },
    { 0, "gcd" },
    { 0, "glb" },
    { 1, "hom" },
    { 1, "imz" },
    { 0, "inf" },
    { 0, "injlim" },
    { 1, "int" },
    { 1, "ker" },
    { 1, "lg" },
    { 0, "lim" },
    { 0, "liminf" },
    { 0, "limsup" },
    { 1, "ln" },
    { 1, "log" },
    { 0, "max" },
    { 0, "min" },
    { 1, "mod" },
    { 1, "pmod" },
    { 0, "projlim" },
    { 1, "rez" },
    { 1, "sec" },
    { 1, "sin" },
    { 1, "sinh" },
    { 0, "sup" },
    { 1, "tan" },
    { 1, "tanh" },
    { 0, "varinjlim" },
    { 0, "varliminf" },
    { 0, "varlimsup" },
    { 0, "varprojlim" },
    { 0, "" },
};
// clang-format on
