// Grammar actions: the leaves of the tree. Characters and runs, function
// and command names, symbols, spaces, long arrows, large operators and
// integrals, sized atoms, delimiters, alignment marks, limits switches and
// accent marks.
#include "foundation/AsciiClasses.h"
#include "export/tex/TexActions.h"
#include "export/tex/TexCommandTable.h"
#include "export/tex/TexTreeBuild.h"
#include "model/EqBuild.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"
#include "model/UnicodeCharacter.h"
#include "platform/text/MacRoman.h"

namespace vorne::tex {
namespace {

// Symbol-table rows of the characters the reader reads as symbols.
constexpr unsigned short kSymbolEqual = 233;
constexpr unsigned short kSymbolMinus = 373;
constexpr unsigned short kSymbolPlus = 502;
// Style word of a command name that is no function: function style, no row.
constexpr int32_t kUnknownCommandStyle = 0xFF01;
constexpr int32_t kFunctionStyleBits = 0xFFFF;  // the style word is 16 bits wide
constexpr int kFunctionRowShift = 8;            // the function's row sits in the high byte

CEq* Character(unsigned char c) {
  if (c == '=') return Made(eq_create_node_char(EQCHAR_SYMBOL, kSymbolEqual));
  if (c == '-') return Made(eq_create_node_char(EQCHAR_SYMBOL, kSymbolMinus));
  if (c == '+') return Made(eq_create_node_char(EQCHAR_SYMBOL, kSymbolPlus));
  CEq* node = Made(eq_create_node_char(EQCHAR_SINGLE, c));
  if (vorne::IsAsciiLetter(c)) node->m_Style = EQSTYLE_VARIABLE;
  if (vorne::IsAsciiDigit(c)) node->m_Style = EQSTYLE_NUMBER;
  return node;
}

CEq* WideCharacter(int32_t code) {
  CEq* node = nullptr;
  if ((code & kTexCodePointFlag) == 0) {
    node = Made(eq_create_node_char(EQCHAR_DOUBLE, static_cast<unsigned short>(code & 0xFFFF)));
  } else {
    // A character without a two-byte code is kept as the equation keeps
    // such characters everywhere: a Mac OS Roman one as its byte, any other
    // by its code point.
    const auto point = static_cast<char32_t>(code & ~kTexCodePointFlag);
    const std::uint8_t roman = vorne::UnicodeToMacRoman(point);
    node = Made(roman != 0 ? eq_create_node_char(EQCHAR_SINGLE, roman) : eq_create_node_unicode(point));
  }
  node->m_Style = EQSTYLE_TEXT;
  return node;
}

// Appends to a list kept by its last node.
void Add(CEq*& last, CEq* node) {
  if (last) eq_set_append(last, node);
  last = node;
}

// Leaves the list and gives it the current font.
int16_t LeaveWithFont(TexAction& a, CEq* node) {
  a.Leave(node);
  if (node && !ApplyFont(a.parse, node)) return kActionFailed;
  return kActionDone;
}

int16_t Atom(int rule, TexAction& a) {
  if (!a.parse.Innermost()) return kActionFailed;
  CEq* last = nullptr;
  switch (rule) {
    case 66: last = Character(static_cast<unsigned char>(a.Number(1) & 0xFF)); break;
    case 67:
      for (unsigned char c : a.Text(1)) Add(last, Character(c));
      break;
    case 68: last = WideCharacter(a.Number(1)); break;
    case 69: {
      const std::string& bytes = a.Text(1);
      for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        Add(last,
            WideCharacter((static_cast<unsigned char>(bytes[i]) << 8) | static_cast<unsigned char>(bytes[i + 1])));
      break;
    }
    case 70: {
      const int32_t row = a.Number(1);
      if (row < 0 || row >= kFunctionCount) return kActionFailed;
      for (const char* c = FunctionTbl()[row].name; *c; ++c) {
        CEq* letter = Made(eq_create_node_char(EQCHAR_SINGLE, static_cast<unsigned char>(*c)));
        letter->m_Style = ((row << kFunctionRowShift) + EQSTYLE_FUNCTION) & kFunctionStyleBits;
        Add(last, letter);
      }
      break;
    }
    case 71:
      for (unsigned char c : a.Text(1)) {
        CEq* letter = Made(eq_create_node_char(EQCHAR_SINGLE, c));
        letter->m_Style = kUnknownCommandStyle;
        letter->m_Flags |= EQF_STYLE;
        Add(last, letter);
      }
      break;
    case 72: last = Made(eq_create_node_char(EQCHAR_SYMBOL, static_cast<unsigned short>(a.Number(1)))); break;
    default:
      last = Made(eq_make_mathstruct());
      last->m_Size = EQSIZE_FULL;
      break;
  }
  return LeaveWithFont(a, last);
}

int16_t Space(int rule, TexAction& a) {
  if (!a.parse.Innermost()) return kActionFailed;
  // Space codes of "\!", "\0", "\1", "\,", "\>", "\;", "\ ", "\quad" and "\qquad".
  static constexpr char kCodes[] = {0, 0, 1, 7, 8, 3, 5, 6, 6};
  const char code = kCodes[rule - 74];
  CEq* space = Made(eq_create_node_space(code, 0));
  if (rule == 82) eq_set_append(space, Made(eq_create_node_space(code, 0)));
  return LeaveWithFont(a, space);
}

// Large operators drawn from a symbol: the symbol-table row of each.
int32_t OperatorSymbol(int rule) {
  switch (rule) {
    case 86: return 609;
    case 93: return 515;
    case 94: return 171;
    case 95: return 96;
    case 96: return 98;
    case 97: return 103;
    case 98: return 108;
    case 99: return 109;
    case 100: return 100;
    case 101: return 102;
    case 102: return 101;
    default: return 107;
  }
}

int16_t LargeOperator(int rule, TexAction& a) {
  if (!a.parse.Innermost()) return kActionFailed;
  CEq* op = nullptr;
  if (rule == 87 || rule == 88 || rule == 89) {
    const int count = rule == 87 ? a.Number(1) : rule == 88 ? 2 : 3;
    op = Made(eq_create_node_integral(EQINTEGRAL_INT, count));
  } else if (rule >= 90 && rule <= 92) {
    // The contour integrals are the contour counterparts of "\int".
    op = Made(eq_create_node_integral(EQINTEGRAL_OINT, rule - 89));
  } else if (rule >= 104) {
    const int count = (rule - 104) % 3 + 1;
    op = Shape(rule < 107 ? EQVAR_integral : EQVAR_ointegral, static_cast<int16_t>(count));
  } else {
    op = Made(eq_create_node_normal());
    op->m_Type = EQ_LARGEOP;
    op->m_SubType = OperatorSymbol(rule);
    op->m_Code = 1;
    op->m_Data.m_SignCount = 1;
    op->m_Size = EQSIZE_SYMBOL;
  }
  return LeaveWithFont(a, op);
}

// Shapes of "\lparen" to "\ropenbracket", in rule order.
// clang-format off
constexpr EQVARIABLE kDelimiters[] = {
    EQVAR_lparen, EQVAR_rparen, EQVAR_lbracket, EQVAR_rbracket, EQVAR_lbbracket, EQVAR_rbbracket,
    EQVAR_lbrace, EQVAR_rbrace, EQVAR_langle, EQVAR_rangle, EQVAR_vline, EQVAR_vertical_double_line,
    EQVAR_lfloor, EQVAR_rfloor, EQVAR_lceil, EQVAR_rceil, EQVAR_lopenbracket, EQVAR_ropenbracket,
};
// clang-format on

// Accent kinds of "\hat" to "\breve", in rule order.
constexpr ACCENT kUpperAccents[] = {ACCENT_hat,  ACCENT_check, ACCENT_tilde, ACCENT_acute, ACCENT_grave, ACCENT_dot,
                                    ACCENT_ddot, ACCENT_dddot, ACCENT_bar,   ACCENT_vec,   ACCENT_breve};

}  // namespace

int16_t LeafAction(int rule, TexAction& a) {
  if (rule <= 73) return Atom(rule, a);
  if (rule <= 82) return Space(rule, a);
  if (rule <= 85) {
    static constexpr EQVARIABLE kArrows[] = {EQVAR_leftarrow, EQVAR_rightarrow, EQVAR_leftrightarrow};
    a.Leave(Shape(kArrows[rule - 83]));
    return kActionDone;
  }
  if (rule <= 109) return LargeOperator(rule, a);
  if (rule <= 117) {
    constexpr uint16_t kOrdinary = 0, kRelation = 4;  // spacing classes of the sized atoms
    yy_set_char_style(a.Node(2), rule <= 113 ? kOrdinary : kRelation);
    a.Leave(a.Node(2));
    return kActionDone;
  }
  if (rule <= 135) return LeaveWithFont(a, Shape(kDelimiters[rule - 118]));
  if (rule <= 137) {
    if (!a.parse.Innermost()) return kActionFailed;
    CEq* node = nullptr;
    if (rule == 136) {
      node = Made(eq_make_align());
    } else {
      node = Made(eq_create_node_normal());
      node->m_Type = EQ_HFILL;
    }
    return LeaveWithFont(a, node);
  }
  if (rule <= 141) {
    static constexpr int32_t kSwitches[] = {TK_LIMITS_FIRST, TK_NOLIMITS_FIRST, TK_LIMITS, TK_NOLIMITS};
    a.result.number = kSwitches[rule - 138];
    a.Leave(nullptr);
    return kActionDone;
  }
  CEq* accent = rule == 153 ? eq_create_node_accent(EQACCENT_THROUGH, ACCENT_not)
                            : eq_create_node_accent(EQACCENT_UPPER, kUpperAccents[rule - 142]);
  return LeaveWithFont(a, Made(accent));
}

}  // namespace vorne::tex
