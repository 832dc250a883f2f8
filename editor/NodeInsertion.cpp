// The builders of single nodes: a typed character with its automatic style, a
// symbol, a two-byte character, a space, an alignment mark and a strut. The
// caret ends after the new node; a selection is replaced, never kept.
#include "editor/CEqEdit.h"
#include "editor/DeletionActions.h"
#include "model/CEqPref.h"
#include "model/EqBuild.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"

#include <cctype>

namespace {

// Dashes keep the text style: the hyphen, the en and em dash, and their wide forms.
constexpr unsigned short kHyphen = 45;
constexpr unsigned short kWideCodeOffset = 256;
constexpr unsigned short kTextStyleCodes[] = {kHyphen, kCodeMacEnDash, kCodeMacEmDash};

bool IsTextStyleCode(unsigned short code) {
  for (unsigned short text : kTextStyleCodes)
    if (code == text || code == text + kWideCodeOffset) return true;
  return false;
}

// Whether the automatic styles reach a node of this size.
bool AutoStyleReaches(std::int32_t size, int16_t bits) {
  switch (size) {
    case EQSIZE_SUB: return bits & kAutoStyleSize1;
    case EQSIZE_SUBSUB: return bits & kAutoStyleSize2;
    case EQSIZE_SYMBOL: return bits & kAutoStyleSize3;
    default: return true;
  }
}

std::int32_t TypedStyle(unsigned short code, std::int32_t size) {
  const int16_t bits = CEqPref::sAutoApplyStyle;
  if (IsTextStyleCode(code)) return EQSTYLE_TEXT;
  if ((bits & kAutoStyleDigits) && code <= 255 && std::isdigit(code))
    return AutoStyleReaches(size, bits) ? EQSTYLE_NUMBER : EQSTYLE_DEFAULT;
  if ((bits & kAutoStyleLetters) && code <= 255 && std::isalpha(code))
    return AutoStyleReaches(size, bits) ? EQSTYLE_VARIABLE : EQSTYLE_DEFAULT;
  if (code == '<' || code == '>') return EQSTYLE_OPERATOR;
  return EQSTYLE_DEFAULT;
}

// Strut kinds a strut builder makes.
constexpr MATH_STRUCT kStrutFull = 0;
constexpr MATH_STRUCT kStrutAscent = 1;
constexpr MATH_STRUCT kStrutDescent = 2;
constexpr MATH_STRUCT kStrutLastHorizontal = 5;

}  // namespace

unsigned char CEqEdit::ed_insert_node(do_info_t* info, CEq* node, std::int32_t kind) {
  if (!node) return 0;
  if (m_BlockOn) {
    if (!ed_block_is_empty()) {
      bool refused = false;
      info->ref = ed_replace_block(refused);
      if (refused) {
        eq_dispose_all(node);
        return 0;
      }
    } else {
      ed_drop_empty_block();
    }
  }
  info->kind = kind;
  info->node = node;
  ed_link_at_caret(node);
  m_CurNode = node;
  set_recalc_flag(node);
  return 1;
}

unsigned char CEqEdit::ed_make_temp_english(do_info_t* info, unsigned short code) {
  if (!info) return 0;
  info->ref = nullptr;
  info->node = nullptr;
  CEq* node = eq_create_node(EQCHAR_SINGLE, code);
  if (!node) return 0;
  ed_stamp(node, m_CurSize, true, EQF_OWN_ATTRIBUTES_COLOR & ~EQF_STYLE);
  node->m_Style = TypedStyle(code, m_CurSize);
  return ed_insert_node(info, node, kInsertCharacter);
}

unsigned char CEqEdit::ed_make_temp_symbol(do_info_t* info, unsigned short code) {
  if (!info) return 0;
  info->ref = nullptr;
  info->node = nullptr;
  CEq* node = eq_create_node(EQCHAR_SYMBOL, code);
  if (!node) return 0;
  node->m_Size = m_CurSize;
  node->m_Color = CEqn::m_CurColor;
  return ed_insert_node(info, node, kInsertNode);
}

unsigned char CEqEdit::ed_make_temp_twobyte(do_info_t* info, int lead, int trail) {
  if (!info) return 0;
  info->ref = nullptr;
  info->node = nullptr;
  const auto code = static_cast<unsigned short>((lead << 8) + (trail & 0xFF));
  CEq* node = eq_create_node(EQCHAR_DOUBLE, code);
  if (!node) return 0;
  ed_stamp(node, m_CurSize, true, EQF_OWN_ATTRIBUTES_COLOR);
  node->m_Style = EQSTYLE_TEXT;
  return ed_insert_node(info, node, kInsertCharacter);
}

unsigned char CEqEdit::ed_make_temp_space(do_info_t* info, char code) {
  if (!info) return 0;
  info->ref = nullptr;
  info->node = nullptr;
  CEq* node = eq_make_space(code);
  if (!node) return 0;
  ed_stamp(node, m_CurSize, true, EQF_OWN_ATTRIBUTES_COLOR);
  return ed_insert_node(info, node, kInsertNode);
}

unsigned char CEqEdit::ed_make_temp_align(do_info_t* info) {
  if (!info) return 0;
  info->ref = nullptr;
  info->node = nullptr;
  CEq* node = eq_make_align();
  if (!node) return 0;
  ed_stamp(node, m_CurSize, true, EQF_OWN_ATTRIBUTES_COLOR);
  // The box's mark index lists its marks left to right; relinking rebuilds it in that order.
  return ed_insert_node(info, node, kInsertNode);
}

unsigned char CEqEdit::ed_make_temp_mathstruct(do_info_t* info, MATH_STRUCT kind) {
  if (!info) return 0;
  info->ref = nullptr;
  info->node = nullptr;
  if (kind < kStrutFull || kind > kStrutLastHorizontal) return 0;
  CEq* node = kind == kStrutFull      ? eq_make_mathstruct()
              : kind == kStrutAscent  ? eq_make_mathstruct_ascent()
              : kind == kStrutDescent ? eq_make_mathstruct_descent()
                                      : eq_make_mathstruct_horizontal(kind);
  if (!node) return 0;
  ed_stamp(node, m_CurSize, true, EQF_OWN_ATTRIBUTES_COLOR);
  return ed_insert_node(info, node, kInsertNode);
}
