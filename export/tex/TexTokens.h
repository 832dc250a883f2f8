// Token codes of the plain TeX scanner: the grammar's terminals.
#pragma once

#include <cstdint>

namespace vorne::tex {

// clang-format off
enum TexToken : int32_t {
  TK_STOP = -1,
  TK_TAB = 38,
  TK_LEFT = 257,
  TK_CRIGHT = 262,
  TK_NOT = 263,
  TK_MIDBAR = 264,
  TK_CR = 265,
  TK_OF = 266,
  TK_MATRIX = 267,
  TK_EQALIGN = 272,
  TK_MATHSTYLE = 278,
  TK_FUNCTION = 279,
  TK_UNKNOWN_COMMAND = 280,
  TK_SQRT = 289,
  TK_NUMBER = 293,
  TK_ABOVE = 294,
  TK_DEF = 299,
  TK_GDEF = 300,
  TK_PRE_SUB = 301,
  TK_PRE_SUP = 302,
  TK_SUB = 303,
  TK_SUP = 304,
  TK_LIMITS = 305,
  TK_NOLIMITS = 306,
  TK_LIMITS_FIRST = 307,
  TK_NOLIMITS_FIRST = 308,
  TK_PARALLEL = 312,
  TK_MATH_OPEN = 317,
  TK_MATH_CLOSE = 318,
  TK_LBRACE = 319,
  TK_RBRACE = 320,
  TK_START = 321,
  TK_END = 322,
  TK_FONT = 345,
  TK_FONT_NAME = 346,
  TK_SIZE = 347,
  TK_RM = 348,
  TK_BF = 349,
  TK_IT = 350,
  TK_FACE_352 = 352,
  TK_SUM = 363,
  TK_INT = 364,
  TK_BIGUPLUS = 386,
  TK_SPACE_0 = 389,
  TK_SPACE_1 = 390,
  TK_THINSPACE = 391,
  TK_MEDSPACE = 392,
  TK_THICKSPACE = 393,
  TK_SPACE = 394,
  TK_NEG_THIN_SPACE = 397,
  TK_HAT = 398,
  TK_DOT = 403,
  TK_APOSTROPHE = 415,
  TK_BREVE = 417,
  TK_LPAREN = 418,
  TK_RPAREN = 419,
  TK_LBRACKET = 420,
  TK_RBRACKET = 421,
  TK_LBRACE_DELIM = 422,
  TK_RBRACE_DELIM = 423,
  TK_LANGLE = 425,
  TK_RANGLE = 426,
  TK_VERT = 427,
  TK_DVERT = 428,
  TK_RCEIL = 432,
  TK_LOPENBRACKET = 435,
  TK_ROPENBRACKET = 436,
  TK_STRUCT = 470,
  TK_LEQALIGNNO = 478,
  TK_CHAR = 479,
  TK_WIDE_CHAR = 480,
  TK_SYMBOL = 481,
  TK_WIDE_RUN = 482,
  TK_CHAR_RUN = 483,
  TK_ACCENT_H = 484,
  TK_DEGREE = 486,
};
// clang-format on

// A TK_WIDE_CHAR value with this bit holds a character's code point, for a
// character that has no two-byte code ("\char" and the UTF-8 letters such
// as "é"); without it the value is a two-byte code. Code points stay below it.
inline constexpr int32_t kTexCodePointFlag = 0x40000000;

// The previous token puts the scanner in a delimiter context ("\left" to "\cright").
inline bool IsFenceCommand(int32_t token) { return token >= TK_LEFT && token <= TK_CRIGHT; }
// The sized delimiter commands that also make a single delimiter character a delimiter.
inline bool IsSizedDelimiterCommand(int32_t token) {
  return token == 446 || token == 447 || token == 450 || token == 451 || token == 454 || token == 455 || token == 458 ||
         token == 459;
}
// After these the next byte alone is read as a character.
inline bool yy_is_only_one_char_command(int32_t token) {
  return token == TK_NOT || token == TK_MIDBAR || token == TK_OF || token == TK_SQRT ||
         (token >= TK_PRE_SUB && token <= TK_SUP) || (token >= TK_HAT && token <= TK_BREVE) ||
         (token >= TK_ACCENT_H && token <= TK_DEGREE);
}
inline bool yy_is_large_op(int32_t token) { return token >= TK_SUM && token <= TK_BIGUPLUS; }

}  // namespace vorne::tex
