// The current attributes: what the menus show and what new nodes receive,
// read from the node before the caret or as the common values of a selection.
#include "editor/CEqEdit.h"
#include "editor/SelectionWalk.h"

#include <optional>
#include <string>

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

std::string TextOf(const HString& s) { return s.is_empty() ? std::string() : std::string(s.text(), s.length()); }

// One value shared by every visited node, or none when they differ.
template <typename T>
struct Common {
  std::optional<T> value;
  bool mixed = false;
  void Take(const T& v) {
    if (mixed) return;
    if (!value)
      value = v;
    else if (!(*value == v))
      mixed = true;
  }
  bool Uniform() const { return value && !mixed; }
};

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
  Common<std::string> name;
  Common<std::int16_t> face;
  Common<float> points;
  Common<std::int32_t> style, size, color;
  float firstPoints = 0;
  ed_for_each_selected(*this, [&](CEq* node) {
    name.Take(TextOf(eq_get_font_name(node)));
    face.Take(eq_get_font_face(node));
    const float nodePoints = eq_get_font_size(node);
    if (!points.value) firstPoints = nodePoints;
    points.Take(nodePoints);
    style.Take(node->m_Style);
    size.Take(ReportedSize(node));
    color.Take(node->m_Color);
  });

  m_CurValid = 0;
  m_CurFontName = name.Uniform() ? name.value->c_str() : "";
  if (name.Uniform()) m_CurValid |= kValidFontName;
  if (face.Uniform()) {
    m_CurFace = *face.value;
    m_CurValid |= kValidFace;
  }
  m_CurFontSize = firstPoints;
  if (points.Uniform()) m_CurValid |= kValidFontSize;
  m_CurStyle = style.Uniform() ? *style.value : 0;
  if (style.Uniform()) m_CurValid |= kValidStyle;
  m_CurSize = size.Uniform() ? *size.value : 0;
  if (size.Uniform()) m_CurValid |= kValidSize;
  m_CurColor = color.Uniform() ? static_cast<std::uint32_t>(*color.value) : 0;
  if (color.Uniform()) m_CurValid |= kValidColor;
  // The alignment of selected lines is asked of the alignment commands, which
  // this editor does not offer yet: shown as undecided.
  m_CurAlignH = EQALIGN_H{};
  m_CurAlignV = EQALIGN_V{};

  HFontInfo fresh;
  if (name.Uniform()) fresh.m_FontName = name.value->c_str();
  fresh.m_Face = face.Uniform() ? *face.value : 0;
  if (firstPoints > 0) fresh.m_PointSize = firstPoints;
  m_CurFont = fresh;
}
