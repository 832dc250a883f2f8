// Kinds, sub-kinds and flag bits of equation nodes. The sub-kinds that the
// equation text carries (template, stretchy, integral and accent kinds, size
// and style rows) are numbered in foundation/QxfFormatNumbers.h.
#pragma once

#include <cstdint>

#include "foundation/QxfFormatNumbers.h"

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

// Character classes (m_SubType of a character).
// clang-format off
enum EQCHAR : int32_t {
    EQCHAR_SINGLE = 0,  // single-byte ("english") character
    EQCHAR_DOUBLE = 1,  // two-byte character
    EQCHAR_SYMBOL = 2,  // symbol: m_Code is a row of the symbol table
    EQCHAR_UNICODE = 3, // a character with none of the codes above: m_Code is its code point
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
