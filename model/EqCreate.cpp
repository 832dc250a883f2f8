#include "model/EqCreate.h"

#include <cstring>
#include <new>

#include "model/CEqPref.h"
#include "model/CEqn.h"
#include "model/EqNewNode.h"
#include "platform/text/Utf8.h"
#include "model/UnicodeCharacter.h"

namespace {

// Symbol rows of the accent glyphs, by accent kind.
// clang-format off
constexpr unsigned kAccentGlyphRows[kAccentKindCount] = {
    424, 371, 82, 695, 623, 514, 220, 643, 215, 202, 201, 150, 268, 142, 60,
    259, 127, 81, 172, 18, 156, 204, 371, 370, 484, 61, 360, 552, 530, 339,
};
// clang-format on

}  // namespace

CEq* eq_create_node() { return eq_new_counted_node(); }

CEq* eq_create_node(EQBOX kind) {
  CEq* node = eq_create_node();
  if (!node) return nullptr;
  node->m_Type = EQ_BOX;
  node->m_SubType = kind;
  node->m_Color = 0;
  EQ_BOX_INFO* box = node->GetBoxInfo();
  box->m_FirstChanged = nullptr;
  box->m_LineSpace1 = HUnit(static_cast<char>(CEqPref::sPreferredFontSizeUnit), 0);
  box->m_LineSpace2 = HUnit(static_cast<char>(CEqPref::sPreferredFontSizeUnit), 0);
  node->m_Flags &= ~(EQF_MINASCENT | EQF_MINDESCENT);
  // clang-format off
    switch (CEqPref::sMinBoxHeight) {
    case 1: node->m_Flags |= EQF_MINASCENT; break;
    case 2: node->m_Flags |= EQF_MINDESCENT; break;
    case 3: node->m_Flags |= EQF_MINASCENT | EQF_MINDESCENT; break;
    default: break;
    }
  // clang-format on
  return node;
}

CEq* eq_create_node(EQALIGN_H h, EQALIGN_V v) {
  CEq* node = eq_create_node();
  if (!node) return nullptr;
  node->m_Type = EQ_MULTIBOX;
  node->m_SubType = 0;
  EQ_MULTIBOX_INFO* info = node->GetMultiboxInfo();
  std::memset(info, 0, sizeof *info);
  info->m_AlignH = h;
  info->m_AlignV = v;
  return node;
}

namespace {

int32_t template_align_default(EQTEMP kind, bool verticalLine) {
  switch (kind) {
    case EQTEMP_left_right:
    case EQTEMP_left:
    case EQTEMP_right:
    case EQTEMP_mid: return verticalLine ? CEqPref::sFenceAlignDefaultVLine : CEqPref::sFenceAlignDefault;
    case EQTEMP_under:
    case EQTEMP_over:
    case EQTEMP_rdivision:
    case EQTEMP_rdivision_quotient:
    case EQTEMP_angle_division:
    case EQTEMP_rsqrt:
    case EQTEMP_rroot_of: return CEqPref::sRootAlignDefault;
    default:
      if (kind >= EQTEMP_vertical_fraction && kind <= EQTEMP_division_quotient) return CEqPref::sRootAlignDefault;
      if (kind >= EQTEMP_int_box && kind <= EQTEMP_op_under_over_box) return CEqPref::sLargeOpAlignDefault;
      return 0;
  }
}

}  // namespace

CEq* eq_create_node(EQTEMP kind, bool verticalLine) {
  CEq* node = eq_create_node();
  if (!node) return nullptr;
  node->m_Type = EQ_TEMPLATE;
  node->m_SubType = kind;
  node->m_Color = 0;
  EQ_TEMPLATE_INFO* info = node->GetTemplateInfo();
  std::memset(static_cast<void*>(info), 0, sizeof *info);
  info->m_TempFlag = 0;
  info->m_Param.m_Align = template_align_default(kind, verticalLine);
  if (kind == EQTEMP_matrix) node->GetMatrixInfo();
  return node;
}

CEq* eq_create_node(char code, unsigned int amount) {
  CEq* node = eq_create_node();
  if (!node) return nullptr;
  node->m_Type = EQ_SPACE;
  node->m_SubType = static_cast<unsigned char>(code);
  node->m_Code = static_cast<int32_t>(amount);
  return node;
}

int32_t eq_first_char_style(EQCHAR charClass, unsigned short code) {
  // clang-format off
    switch (charClass) {
    case EQCHAR_SYMBOL:
        if (CEqn::eq_is_lower_greek(code))
            return EQSTYLE_LCGREEK;
        if (CEqn::eq_is_upper_greek(code))
            return EQSTYLE_UCGREEK;
        if (code == kRowEqual || code == kRowMinus || code == kRowPlus)
            return EQSTYLE_OPERATOR;
        return EQSTYLE_DEFAULT;
    case EQCHAR_DOUBLE:
    case EQCHAR_UNICODE:
        return EQSTYLE_TEXT;
    case EQCHAR_SINGLE: {
        const bool letter = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
        const bool digit = code >= '0' && code <= '9';
        switch (code) {
        case 45: case 208: case 209: case 301: case 464: case 465:
            return EQSTYLE_TEXT;
        default:
            break;
        }
        if ((CEqPref::sAutoApplyStyle & kAutoStyleLetters) && letter)
            return EQSTYLE_VARIABLE;
        if ((CEqPref::sAutoApplyStyle & kAutoStyleDigits) && digit)
            return EQSTYLE_NUMBER;
        if (code == '<' || code == '>')
            return EQSTYLE_OPERATOR;
        return EQSTYLE_DEFAULT;
    }
    default:
        return EQSTYLE_DEFAULT;
    }
  // clang-format on
}

CEq* eq_create_node(EQCHAR charClass, unsigned short code, int32_t style) {
  return eq_new_char_node(charClass, code, style);
}

CEq* eq_create_node(EQCHAR charClass, unsigned short code) {
  return eq_create_node(charClass, code, eq_first_char_style(charClass, code));
}

CEq* eq_create_node_unicode(char32_t codePoint) {
  if (!vorne::IsCharacterCodePoint(codePoint)) return nullptr;
  CEq* node = eq_create_node(EQCHAR_UNICODE, 0);
  if (node) node->m_Code = static_cast<int32_t>(codePoint);
  return node;
}

CEq* eq_create_node(EQINTEGRAL kind, int count) {
  CEq* node = eq_create_node();
  if (!node) return nullptr;
  node->m_Type = EQ_INTEGRAL;
  node->m_SubType = kind;
  node->m_Data.m_SignCount = count;
  node->m_Color = 0;
  return node;
}

bool eq_get_accent_idx(ACCENT accent, unsigned& row) {
  if (accent < 0 || accent >= kAccentKindCount) return false;
  row = kAccentGlyphRows[accent];
  return true;
}

CEq* eq_create_node(EQACCENT position, ACCENT accent) {
  CEq* node = eq_create_node();
  if (!node) return nullptr;
  node->m_Type = EQ_ACCENT;
  node->m_SubType = position;
  node->m_Data.m_AccentKind = accent;
  unsigned row = 0;
  node->m_Code = eq_get_accent_idx(accent, row) ? static_cast<int32_t>(row) : 0;
  node->m_Color = 0;
  return node;
}

CEq* eq_create_node(EQVARIABLE shape, short code) {
  CEq* node = eq_create_node();
  if (!node) return nullptr;
  node->m_Type = EQ_VARIABLE;
  node->m_SubType = shape;
  node->m_Code = code;
  node->m_Data.m_Variable.m_BoxStyle = 0;
  node->m_Color = 0;
  return node;
}

CEq* eq_create_node_normal() { return eq_create_node(); }
CEq* eq_create_node_box(EQBOX kind) { return eq_create_node(kind); }
CEq* eq_create_node_align_box(EQALIGN_H h, EQALIGN_V v) { return eq_create_node(h, v); }
CEq* eq_create_node_template(EQTEMP kind) { return eq_create_node(kind, false); }
CEq* eq_create_node_space(char code, unsigned int amount) { return eq_create_node(code, amount); }
CEq* eq_create_node_char(EQCHAR charClass, unsigned short code) { return eq_create_node(charClass, code); }
CEq* eq_create_node_integral(EQINTEGRAL kind, int count) { return eq_create_node(kind, count); }
CEq* eq_create_node_accent(EQACCENT position, ACCENT accent) { return eq_create_node(position, accent); }
CEq* eq_create_node_variable(EQVARIABLE shape, short code) { return eq_create_node(shape, code); }
