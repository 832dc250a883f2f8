// Kinds, sub-kinds and flag bits of equation nodes.
#pragma once

#include <cstdint>

// Node kinds (m_Type).
// clang-format off
enum EQTYPE : int32_t {
    EQ_NONE = 0,
    EQ_BOX = 1,
    EQ_MULTIBOX = 2,
    EQ_ROWBOX = 3,
    EQ_TEMPLATE = 4,
    EQ_CHAR = 5,
    EQ_ACCENT = 6,
    EQ_VARIABLE = 7,
    EQ_LARGEOP = 8,
    EQ_WIDE_SYMBOL = 9,
    EQ_INTEGRAL = 10,
    EQ_MATHSTRUCT = 11,
    EQ_VPHANTOM = 12,
    EQ_HPHANTOM = 13,
    EQ_ALIGN = 14,
    EQ_TAB = 15,
    EQ_SPACE = 16,
    EQ_HFILL = 17,
    EQ_MATHSTRUCT_ASCENT = 18,
    EQ_MATHSTRUCT_DESCENT = 19,
    EQ_MATHSTRUCT_H = 20,
};
// clang-format on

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
constexpr int kVariableKindCount = 96;     // entries of the shape name table
constexpr int kLoadableVariableLast = 94;  // highest shape a stored text may name

// Character classes (m_SubType of a character).
// clang-format off
enum EQCHAR : int32_t {
    EQCHAR_SINGLE = 0,  // single-byte ("english") character
    EQCHAR_DOUBLE = 1,  // two-byte character
    EQCHAR_SYMBOL = 2,  // symbol: m_Code is a row of the symbol table
};
// clang-format on

// Role of a box inside its template.
// clang-format off
enum EQBOX : int32_t {
    EQBOX_NORMAL = 0,
    EQBOX_LOWER = 1,  // lower or only script slot, underscript, root index, label
    EQBOX_UPPER = 2,  // upper script slot, overscript
    EQBOX_SYMBOL = 4, // symbol slot of the large-operator templates
};
// clang-format on

// Row of the equation's size table.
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

// Row of the equation's style table.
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
constexpr int kOrdinaryStyleCount = 11;    // styles 0..10, one block per size
constexpr int32_t kStyleProtected = 0x20;  // a style of 32 or more escapes the full pass

// Integral variants of an integral node or sign.
// clang-format off
enum EQINTEGRAL : int32_t {
    EQINTEGRAL_INT = 0,
    EQINTEGRAL_OINT = 1,
    EQINTEGRAL_OINT_ARROWR = 2,
    EQINTEGRAL_OINT_ARROWL = 3,
};
// clang-format on

// Position of an accent on its character.
// clang-format off
enum EQACCENT : int32_t {
    EQACCENT_LEFT = 0,
    EQACCENT_RIGHT = 1,
    EQACCENT_UPPER = 2,
    EQACCENT_LOWER = 3,
    EQACCENT_THROUGH = 4,
};
// clang-format on

// Accent kinds; each maps to a row of the symbol table.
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

// Alignment codes of lines and matrix cells; the layout gives their values.
enum EQALIGN_H : int32_t {};
enum EQALIGN_V : int32_t {};
// Frame styles and strut widths are plain numbers whose meaning the layout gives.
using BOX_STYLE = int32_t;
using MATH_STRUCT = int32_t;

// Flag bits of CEq::m_Flags.
constexpr uint32_t EQF_MATHTYPE = 0x1;
constexpr uint32_t EQF_SIZE = 0x2;
constexpr uint32_t EQF_STYLE = 0x4;
constexpr uint32_t EQF_CLASS = 0x8;
constexpr uint32_t EQF_FONT = 0x10;
constexpr uint32_t EQF_FONTSIZE = 0x20;
constexpr uint32_t EQF_FACE = 0x40;
constexpr uint32_t EQF_COLOR = 0x80;
constexpr uint32_t EQF_ADDED = 0x100;
constexpr uint32_t EQF_CALCED = 0x200;
constexpr uint32_t EQF_RECALC = 0x400;
constexpr uint32_t EQF_DRAWN = 0x800;
constexpr uint32_t EQF_ATTR = 0x1000;
constexpr uint32_t EQF_TEX1 = 0x2000;
constexpr uint32_t EQF_TEX2 = 0x4000;
constexpr uint32_t EQF_TEX3 = 0x8000;
constexpr uint32_t EQF_TEX4 = 0x10000;
constexpr uint32_t EQF_FULLNAME = 0x20000;
constexpr uint32_t EQF_MINASCENT = 0x40000;
constexpr uint32_t EQF_MINDESCENT = 0x80000;
constexpr uint32_t EQF_UNDERLINE4 = 0x100000;
constexpr uint32_t EQF_UNDERLINE8 = 0x200000;
constexpr uint32_t EQF_BACKCOLOR = 0x400000;  // own background colour set (m_BackColor)

// A new node is added and waits for layout.
constexpr uint32_t EQF_NEW = EQF_ADDED | EQF_RECALC;
// Attribute bits the user gave a node; such a node keeps what it was given.
constexpr uint32_t EQF_OWN_ATTRIBUTES = 0x30107E;
// The same, colour included.
constexpr uint32_t EQF_OWN_ATTRIBUTES_COLOR = 0x3010FE;
