// The current attributes: what the menus show and what new nodes receive,
// read from the node before the caret or as the common values of a selection.
#include "editor/CEqEdit.h"

namespace {

// Size an integral sign reports: the sizes of large symbols stand for their integral twins.
std::int32_t ReportedSize(const CEq* node) {
  if (node->m_Type == EQ_INTEGRAL && node->m_Size == EQSIZE_SYMBOL) return EQSIZE_INTEGRAL;
  if (node->m_Type == EQ_INTEGRAL && node->m_Size == EQSIZE_SUBSYMBOL) return EQSIZE_SUBINTEGRAL;
  return node->m_Size;
}

// The alignment of the lines or matrix cells around a box; false when the
// box stands in neither.
bool NormalAlignment(CEq* box, EQALIGN_H& h, EQALIGN_V& v) {
  CEq* parent = box ? box->m_Parent : nullptr;
  if (!parent) return false;
  if (parent->m_Type == EQ_MULTIBOX || parent->m_Type == EQ_ROWBOX) {
    h = parent->GetMultiboxInfo()->m_AlignH;
    v = parent->GetMultiboxInfo()->m_AlignV;
    return true;
  }
  return false;
}

}  // namespace

void CEqEdit::ed_set_current_style() {
  if (!(m_Status & kStatusRestyle)) return;
  if (m_BlockOn) {
    ReadSelectionAttributes();
    return;
  }
  if (!m_CurBox) return;
  ReadCaretAttributes();
  m_Status &= static_cast<std::uint8_t>(~kStatusRestyle);
}

void CEqEdit::ReadCaretAttributes() {
  CEq* node = m_CurNode ? m_CurNode : (m_CurBox->m_Child ? m_CurBox->m_Child : m_CurBox);
  m_CurFontName = eq_get_font_name(node);
  m_CurFontSize = eq_get_font_size(node);
  m_CurFace = eq_get_font_face(node);
  m_CurStyle = node->m_Style;
  m_CurSize = ReportedSize(node);
  m_CurFont = node->m_CharInfo;
  m_CurFlags = node->m_Flags & kCurrentFlagsMask;
  m_CurColor = static_cast<std::uint32_t>(node->m_Color);
  CEqn::m_CurColor = node->m_Color;

  EQALIGN_H h{};
  EQALIGN_V v{};
  const bool aligned = NormalAlignment(m_CurBox, h, v);
  m_CurAlignH = aligned ? h : EQALIGN_H{};
  m_CurAlignV = aligned ? v : EQALIGN_V{};
  // The line and matrix alignment is one query that finds both or neither.
  constexpr std::uint32_t kValidWithoutAlignment = 0x7F;
  m_CurValid = kValidWithoutAlignment | (aligned ? kValidAlignH | kValidAlignV : 0);
}

void CEqEdit::ReadSelectionAttributes() {
  m_CurValid = 0;
  HString name;
  const bool oneName = ed_block_get_style_font_name(name);
  m_CurFontName = oneName ? name : HString("");
  if (oneName) m_CurValid |= kValidFontName;
  short face = 0;
  if (ed_block_get_style_font_face(face)) {
    m_CurFace = face;
    m_CurValid |= kValidFace;
  }
  // The size is shown even when it differs: the first node's.
  float points = m_CurFontSize;
  if (ed_block_get_style_font_size(points)) m_CurValid |= kValidFontSize;
  m_CurFontSize = points;
  EQSTYLE style{};
  const bool oneStyle = ed_block_get_style(style);
  m_CurStyle = oneStyle ? style : 0;
  if (oneStyle) m_CurValid |= kValidStyle;
  EQSIZE size{};
  const bool oneSize = ed_block_get_size(size);
  m_CurSize = oneSize ? size : 0;
  if (oneSize) m_CurValid |= kValidSize;
  unsigned int colour = 0;
  const bool oneColour = ed_block_get_color(colour);
  m_CurColor = oneColour ? colour : 0;
  if (oneColour) m_CurValid |= kValidColor;
  // The alignment of selected lines is asked of the alignment commands, which
  // this editor does not offer yet: shown as undecided.
  m_CurAlignH = EQALIGN_H{};
  m_CurAlignV = EQALIGN_V{};

  HFontInfo fresh;
  if (oneName) fresh.m_FontName = name;
  fresh.m_Face = (m_CurValid & kValidFace) ? face : 0;
  if (points > 0) fresh.m_PointSize = points;
  m_CurFont = fresh;
}
