#pragma once
// The numbers of the equation text (QXF) that its writers and readers share:
// the template kinds of "\T", the stretchy kinds of "\V", the integral and
// accent numbers of "\I" and "\A", the size and style rows the attribute
// group names, the items of an attribute group and of a colour row, and the
// versions at which the text changed form. The editor's model and the
// conversion engine both read and write the text, so this header depends on
// nothing of either.
#include <cstddef>
#include <cstdint>

// Template kinds (m_SubType of a template). The per-kind tables of the
// program (layout, default sizes, text writer and reader, builders) are
// indexed by these values.
// clang-format off
enum EQTEMP : int32_t {
    EQTEMP_left_right = 0,
    EQTEMP_left = 1,
    EQTEMP_right = 2,
    EQTEMP_upper_horizontal = 3,
    EQTEMP_lower_horizontal = 4,
    EQTEMP_mid = 5,
    EQTEMP_vertical_fraction = 6,
    EQTEMP_script_vertical_fraction = 7,
    EQTEMP_diagonal_fraction = 8,
    EQTEMP_script_diagonal_fraction = 9,
    EQTEMP_slash_fraction = 10,
    EQTEMP_sqrt = 11,
    EQTEMP_root_of = 12,
    EQTEMP_division = 13,
    EQTEMP_division_quotient = 14,
    EQTEMP_subscript_superscript = 15,
    EQTEMP_subscript = 16,
    EQTEMP_superscript = 17,
    EQTEMP_lsubscript_lsuperscript = 18,
    EQTEMP_lsubscript = 19,
    EQTEMP_lsuperscript = 20,
    EQTEMP_under_over_script = 21,
    EQTEMP_under_script = 22,
    EQTEMP_over_script = 23,
    EQTEMP_op_sub_super = 24,
    EQTEMP_op_sub = 25,
    EQTEMP_op_super = 26,
    EQTEMP_op_under_over = 27,
    EQTEMP_op_under = 28,
    EQTEMP_op_over = 29,
    EQTEMP_int_box = 30,
    EQTEMP_int_sub_box = 31,
    EQTEMP_int_sub_super_box = 32,
    EQTEMP_int_under_box = 33,
    EQTEMP_int_under_over_box = 34,
    EQTEMP_op_box = 35,
    EQTEMP_op_sub_box = 36,
    EQTEMP_op_sub_super_box = 37,
    EQTEMP_op_under_box = 38,
    EQTEMP_op_under_over_box = 39,
    EQTEMP_longarrow_under_over = 40,
    EQTEMP_longarrow_under = 41,
    EQTEMP_longarrow_over = 42,
    EQTEMP_underarrow = 43,
    EQTEMP_overarrow = 44,
    EQTEMP_under = 45,
    EQTEMP_over = 46,
    EQTEMP_matrix = 47,
    EQTEMP_left_accent = 48,
    EQTEMP_upper_accent = 49,
    EQTEMP_right_accent = 50,
    EQTEMP_equation = 51,
    EQTEMP_buildrel = 52,
    EQTEMP_wide = 53,
    EQTEMP_rdivision = 54,
    EQTEMP_rdivision_quotient = 55,
    EQTEMP_negate = 56,
    EQTEMP_temp_box = 57,
    EQTEMP_temp_slot_full = 58,
    EQTEMP_temp_slot_symbol = 59,
    EQTEMP_angle_division = 60,
    EQTEMP_rsqrt = 61,
    EQTEMP_rroot_of = 62,
    EQTEMP_centerarrow = 63,
};
// clang-format on
constexpr int kTemplateKindCount = 64;
constexpr int kTemplateKindLast = kTemplateKindCount - 1;

// Stretchy shapes (m_SubType of a node of kind EQ_VARIABLE). Several values
// share one drawing entry; their names here follow what each one shows.
// clang-format off
enum EQVARIABLE : int32_t {
    EQVAR_sqrt = 0,
    EQVAR_integral = 1,
    EQVAR_ointegral = 2,
    EQVAR_lparen = 3,
    EQVAR_rparen = 4,
    EQVAR_lbracket = 5,
    EQVAR_rbracket = 6,
    EQVAR_lbrace = 7,
    EQVAR_rbrace = 8,
    EQVAR_langle = 9,
    EQVAR_rangle = 10,
    EQVAR_lfloor = 11,
    EQVAR_rfloor = 12,
    EQVAR_lceil = 13,
    EQVAR_rceil = 14,
    EQVAR_overbrace = 15,
    EQVAR_underbrace = 16,
    EQVAR_overbracket = 17,
    EQVAR_underbracket = 18,
    EQVAR_overparen = 19,
    EQVAR_underparen = 20,
    EQVAR_slash = 21,
    EQVAR_vline = 22,
    EQVAR_hline = 23,
    EQVAR_vertical_double_line = 24,
    EQVAR_horizontal_double_line = 25,
    EQVAR_uparrow = 26,
    EQVAR_downarrow = 27,
    EQVAR_updownarrow = 28,
    EQVAR_leftarrow = 29,
    EQVAR_rightarrow = 30,
    EQVAR_leftrightarrow = 31,
    EQVAR_division = 32,
    EQVAR_lbbracket = 33,
    EQVAR_rbbracket = 34,
    EQVAR_rdivision = 35,
    EQVAR_backslash = 36,
    EQVAR_cross = 37,
    EQVAR_box = 38,
    EQVAR_lopenbracket = 39,
    EQVAR_ropenbracket = 40,
    EQVAR_overtilde = 41,
    EQVAR_overhat = 42,
    EQVAR_oint_arrowR = 43,
    EQVAR_oint_arrowL = 44,
    EQVAR_sright_lleft_arrows = 45,
    EQVAR_lright_sleft_arrows = 46,
    EQVAR_lright_lleft_arrows = 47,
    EQVAR_sright_lleft_harpoons = 48,
    EQVAR_lright_sleft_harpoons = 49,
    EQVAR_lright_lleft_harpoons = 50,
    EQVAR_left_harpoon_up = 51,
    EQVAR_left_harpoon_down = 52,
    EQVAR_right_harpoon_up = 53,
    EQVAR_right_harpoon_down = 54,
    EQVAR_angle_division_fixed = 55,
    EQVAR_angle_division_variable = 56,
    EQVAR_vertical_triple_line = 57,
    EQVAR_horizontal_triple_line = 58,
    EQVAR_transparent_hline = 59,
    EQVAR_lu_rd_line = 60,
    EQVAR_ld_ru_line = 61,
    EQVAR_rsqrt = 62,
    EQVAR_ulcorner = 63,
    EQVAR_urcorner = 64,
    EQVAR_llcorner = 65,
    EQVAR_lrcorner = 66,
    EQVAR_ullcorner = 67,
    EQVAR_ulrcorner = 68,
    EQVAR_underbbracket = 69,
    EQVAR_overbbracket = 70,
    EQVAR_underopenbracket = 71,
    EQVAR_overopenbracket = 72,
    EQVAR_underangle = 73,
    EQVAR_overangle = 74,
    EQVAR_undertriangle = 75,
    EQVAR_overtriangle = 76,
    EQVAR_underarc = 77,
    EQVAR_overarc = 78,
    EQVAR_oval = 79,
    EQVAR_rect = 80,
    EQVAR_dotted_line = 81,
    EQVAR_squaredotted_line = 82,
    EQVAR_rup_arrow = 83,
    EQVAR_rdown_arrow = 84,
    EQVAR_lup_arrow = 85,
    EQVAR_ldown_arrow = 86,
    EQVAR_lrup_arrow = 87,
    EQVAR_lrdown_arrow = 88,
    EQVAR_under_bracketline = 89,
    EQVAR_over_bracketline = 90,
    EQVAR_center_bracketline = 91,
    EQVAR_center_bracketline_center = 92,
    EQVAR_waveline = 93,
    EQVAR_diamondline = 94,
    EQVAR_unknown = 95,
};
// clang-format on
constexpr int kVariableKindCount = 96;  // entries of the shape name table
constexpr int kVariableKindLast = kVariableKindCount - 1;

// Row of the equation's size table (the size item of an attribute group).
// clang-format off
enum EQSIZE : int32_t {
    EQSIZE_FULL = 0,
    EQSIZE_SUB = 1,
    EQSIZE_SUBSUB = 2,
    EQSIZE_SYMBOL = 3,
    EQSIZE_SUBSYMBOL = 4,
    EQSIZE_USER1 = 5,
    EQSIZE_USER2 = 6,
    EQSIZE_USER3 = 7,
    EQSIZE_INTEGRAL = 8,
    EQSIZE_SUBINTEGRAL = 9,
    EQSIZE_SUBSUB2 = 10,
};
// clang-format on
constexpr int kSizeCount = 11;

// Row of the equation's style table (the style item of an attribute group).
// clang-format off
enum EQSTYLE : int32_t {
    EQSTYLE_DEFAULT = 0,
    EQSTYLE_FUNCTION = 1,
    EQSTYLE_VARIABLE = 2,
    EQSTYLE_LCGREEK = 3,
    EQSTYLE_UCGREEK = 4,
    EQSTYLE_VECTOR = 5,
    EQSTYLE_NUMBER = 6,
    EQSTYLE_TEXT = 7,
    EQSTYLE_USER1 = 8,
    EQSTYLE_USER2 = 9,
    EQSTYLE_OPERATOR = 10,
    EQSTYLE_BLACKBOARD = 33,
    EQSTYLE_CALLIGRAPHIC = 34,
    EQSTYLE_FRAKTUR = 35,
    EQSTYLE_SANSSERIF = 36,
    EQSTYLE_MONOSPACE = 37,
};
// clang-format on
constexpr int kStyleCount = 39;
constexpr int kOrdinaryStyleCount = 11;  // styles 0..10, one block per size
// Styles of 32 and up (bit 0x20) are the fixed alphabet styles: the full
// layout pass leaves them alone and no font is written for them.
constexpr int32_t kStyleProtected = 0x20;

// Integral variants of an integral node or sign ("\I" kind).
// clang-format off
enum EQINTEGRAL : int32_t {
    EQINTEGRAL_INT = 0,
    EQINTEGRAL_OINT = 1,
    EQINTEGRAL_OINT_ARROWR = 2,
    EQINTEGRAL_OINT_ARROWL = 3,
};
// clang-format on

// Position of an accent on its character ("\A" position).
// clang-format off
enum EQACCENT : int32_t {
    EQACCENT_LEFT = 0,
    EQACCENT_RIGHT = 1,
    EQACCENT_UPPER = 2,
    EQACCENT_LOWER = 3,
    EQACCENT_THROUGH = 4,
};
// clang-format on

// Accent kinds ("\A" kind); each maps to a row of the symbol table.
using ACCENT = int32_t;
constexpr ACCENT kAccentKindCount = 30;
// The marks by the command each is drawn with (22 draws as 1; 19 is the
// double acute).
constexpr ACCENT ACCENT_not = 0;
constexpr ACCENT ACCENT_midbar = 1;
constexpr ACCENT ACCENT_bar = 2;
constexpr ACCENT ACCENT_vec = 3;
constexpr ACCENT ACCENT_tilde = 4;
constexpr ACCENT ACCENT_prime = 5;
constexpr ACCENT ACCENT_doubleprime = 6;
constexpr ACCENT ACCENT_tripleprime = 7;
constexpr ACCENT ACCENT_dot = 8;
constexpr ACCENT ACCENT_ddot = 9;
constexpr ACCENT ACCENT_dddot = 10;
constexpr ACCENT ACCENT_check = 11;
constexpr ACCENT ACCENT_hat = 12;
constexpr ACCENT ACCENT_breve = 13;
constexpr ACCENT ACCENT_acute = 14;
constexpr ACCENT ACCENT_grave = 15;
constexpr ACCENT ACCENT_bprime = 16;
constexpr ACCENT ACCENT_backslash = 17;
constexpr ACCENT ACCENT_cross = 18;
constexpr ACCENT ACCENT_doubleacute = 19;
constexpr ACCENT ACCENT_circdot = 20;
constexpr ACCENT ACCENT_degree = 21;
constexpr ACCENT ACCENT_midbar2 = 22;
constexpr ACCENT ACCENT_mid = 23;
constexpr ACCENT ACCENT_parallel = 24;
constexpr ACCENT ACCENT_afrown = 25;
constexpr ACCENT ACCENT_lrvec = 26;
constexpr ACCENT ACCENT_rvec = 27;
constexpr ACCENT ACCENT_rharpoonup = 28;
constexpr ACCENT ACCENT_lharpoonup = 29;

// Colour models of a "\CLR" row.
constexpr int16_t kColorModelRGB = 1;
constexpr int16_t kColorModelCMYK = 2;
constexpr int16_t kColorModelGray = 3;
constexpr int16_t kColorModelHexRGB = 4;  // read as RGB too

namespace qxf {

// Items of a content command's attribute group "[...]", numbered from 0.
// clang-format off
enum AttributeItem : std::size_t {
  kAttributeNudgeX = 0,
  kAttributeNudgeY = 1,
  kAttributeSize = 2,
  kAttributeStyle = 3,
  kAttributeSpacingClass = 4,
  kAttributeFont = 5,          // a font number of the setting block's font list
  kAttributeFontSize = 6,
  kAttributeFace = 7,
  kAttributeColor = 8,         // a colour number of the setting block's colours
  kAttributeBoxValue = 9,      // boxes: minimum height and underline
  kAttributeMacMarker = 9,     // the same item: "1" in texts written for the Mac
  kAttributeBackColor = 10,
};
// clang-format on
constexpr std::size_t kAttributeItemCount = 11;

// Items of a "\CLR" colour row: (number, name, model, kind, four components
// in the model, tint[, entry mode]).
// clang-format off
enum ColorRowItem : std::size_t {
  kColorRowNumber = 0,
  kColorRowName = 1,
  kColorRowModel = 2,
  kColorRowKind = 3,
  kColorRowFirstComponent = 4,
  kColorRowTint = 8,
  kColorRowEntryMode = 9,
};
// clang-format on
constexpr std::size_t kColorRowComponentCount = 4;
constexpr std::size_t kColorRowLeastItems = 9;  // a row without its tint is skipped

// Format versions ("\VERSION" item) at which the setting block and the
// templates changed. A text names its version in its information block; the
// readers apply the rules of older versions below these thresholds.
inline constexpr int kFormatVersion = 723;                    // 7.2.3, the version this program writes
inline constexpr double kFontsFromVersion = 2.2;              // program-font table stored
inline constexpr float kGapsFromVersion = 2.5f;               // gap table applied
inline constexpr double kArrowsFromVersion = 2.55;            // arrowhead records stored
inline constexpr double kGapRowsAfterVersion = 2.65;          // gap rows read from the text
inline constexpr double kOldArrowSpacingBelow = 2.8;          // over/under arrow gaps copied from the shape gaps
inline constexpr double kOldGapSwitchesBelow = 3.35;          // switches of the gap table's last row re-packed
inline constexpr double kCombinedStyleRowsBelow = 3.9;        // style rows 30 to 32 copied from 0, 10, 20
inline constexpr double kIntegralRaiseAfterVersion = 5.1;     // integral raise stored; older texts read 0
inline constexpr double kIntegralRingPenFromVersion = 6.2;    // ring pen stored; older texts take the rule
inline constexpr double kDecorationSwitchFromVersion = 7.21;  // first-box switch stored; older texts read 0
inline constexpr double kOldMatrixLinesFrom = 2.09;           // matrix rules in the old form from here ...
inline constexpr double kOldMatrixLinesBelow = 3.8;           // ... up to here

// Versions of the writing program ("\CREATOR" line, the application version
// times 100: 5.70 is 570) at which the text changed form. The conversion
// engine writes the form of the version it is asked for and reads a text by
// the version that wrote it.
inline constexpr int kWindowsNudgesFrom = 370;  // nudge offsets carried
inline constexpr int kMacNudgesFrom = 570;
inline constexpr int kMacOldAttributeMarkerUpTo = 569;  // a node without attributes still carries "[,,,,,,,,,1]"
inline constexpr int kMacMatrixRowOrderFrom = 510;      // matrix rows and columns in stored order
// From Mac 5.10 on a build relation holds its lower box first; the QXF reader
// takes texts of those versions the same way.
inline constexpr int kMacBuildRelationDenominatorFirstFrom = 510;
inline constexpr int kMacOperatorSecondParameterFrom = 570;  // big operators carry a second parameter
// Targets from these versions hold the double-struck, calligraphic and
// fraktur letter styles, plain 8-bit codes, private-use letters and LaTeX
// text characters.
inline constexpr int kWindowsLetterStylesFrom = 372;
inline constexpr int kMacLetterStylesFrom = 585;
inline constexpr int kMacWideAccentsFrom = 450;      // the wide tilde and hat
inline constexpr int kMacRelationSymbolsFrom = 450;  // the less and greater symbols
// Targets before this one (either platform) have no multi-scripts and no
// integral or big-operator templates with limits: scripts are written as
// operator scripts.
inline constexpr int kOperatorTemplatesFrom = 510;
// From Mac 5.10 on the editor sets scripts and accents on a base of several
// characters itself, so those are not turned into operator scripts.
inline constexpr int kMacScriptLayoutFrom = 510;
inline constexpr int kWindowsOldDefaultsUpTo = 371;     // the older default setting lists
inline constexpr int kWindowsThreePartTextBelow = 372;  // version texts of three parts ("3.7.0")
// The version a conversion writes for when nothing else is asked for (9.60).
inline constexpr int kCurrentApplicationVersion = 960;

}  // namespace qxf
