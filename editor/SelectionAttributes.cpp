// Font, face, point size, style, size level and colour of the selection:
// which nodes a change reaches, what it does to each node and its subtree,
// and whether the selection has one common value of an attribute.
#include "editor/AttributeWalk.h"
#include "editor/CEqEdit.h"
#include "editor/TreeSteps.h"
#include "platform/core/FrameworkException.h"
#include "model/UnicodeCharacter.h"

#include <cctype>
#include <string>

using namespace tree_steps;

namespace {

bool IsLeafKind(const CEq* node) { return node->m_Type >= EQ_CHAR && node->m_Type <= EQ_INTEGRAL; }

// Shapes with only a bold weight: face bits other than bold do not apply.
bool IsBoldOnlyKind(const CEq* node) {
  return node->m_Type == EQ_VARIABLE || node->m_Type == EQ_LARGEOP || node->m_Type == EQ_WIDE_SYMBOL ||
         node->m_Type == EQ_INTEGRAL;
}

// Glyph codes of the symbols that take a chosen font like text characters.
constexpr std::uint16_t kPlusCode = '+';
constexpr std::uint16_t kMinusCode = '-';
constexpr std::uint16_t kEqualsCode = '=';
bool IsTextLikeSymbol(const CEq* node) {
  const std::uint16_t code = node->m_CharInfo.m_CharCode;
  return node->m_SubType == EQCHAR_SYMBOL && (code == kPlusCode || code == kMinusCode || code == kEqualsCode);
}

// Kinds that carry no ink of their own and keep no colour.
bool TakesColour(const CEq* node) {
  // clang-format off
  switch (node->m_Type) {
    case EQ_MATHSTRUCT: case EQ_ALIGN: case EQ_SPACE:
    case EQ_MATHSTRUCT_ASCENT: case EQ_MATHSTRUCT_DESCENT: case EQ_MATHSTRUCT_H:
      return false;
    default:
      return true;
  }
  // clang-format on
}

void MarkChanged(CEq* node) {
  node->m_Flags &= ~(EQF_CALCED | EQF_DRAWN);
  node->m_Flags |= EQF_RECALC;
}

// Applies `change` to every child's subtree, then to the node, and marks the node.
template <typename Change>
void ApplyToSubtree(CEq* node, const Change& change) {
  for (CEq* child = node->m_Child; child; child = child->m_Next) ApplyToSubtree(child, change);
  change(node);
  MarkChanged(node);
}

std::int32_t ReportedSelectionSize(const CEq* node) {
  if (node->m_Type != EQ_INTEGRAL) return node->m_Size;
  if (node->m_Size == EQSIZE_SYMBOL) return EQSIZE_INTEGRAL;
  if (node->m_Size == EQSIZE_SUBSYMBOL) return EQSIZE_SUBINTEGRAL;
  return node->m_Size;
}

// One value shared by every visited node of an allowed kind.
template <typename T>
struct CommonValue {
  bool any = false;
  bool differs = false;
  T value{};
  void Take(const T& v) {
    if (differs) return;
    if (!any) {
      value = v;
      any = true;
    } else if (!(value == v)) {
      differs = true;
    }
  }
};

// Runs a query over the selection: for an object its value whatever its
// kind; otherwise every visited node must be of an allowed kind and agree.
template <typename T, typename Value, typename Allowed>
bool AskSelection(CEqEdit& ed, T& out, const Value& valueOf, const Allowed& allowed, T* first = nullptr) {
  if (!ed.m_BlockOn) return false;
  if (ed.ed_template_child_selected()) {
    out = valueOf(ed.m_CurNode);
    return true;
  }
  CommonValue<T> common;
  bool foreign = false;
  attribute_walk::Walk(ed, attribute_walk::Mode::kQuery, [&](CEq* node) {
    if (foreign || common.differs) return;
    if (!allowed(node)) {
      foreign = true;
      return;
    }
    common.Take(valueOf(node));
  });
  if (first && common.any) *first = common.value;
  if (!common.any || common.differs || foreign) return false;
  out = common.value;
  return true;
}

std::string TextOf(const HString& s) { return s.is_empty() ? std::string() : std::string(s.text(), s.length()); }

}  // namespace

void CEqEdit::ed_set_style_font_name(CEq* node, HString& name) {
  if (!node || name.is_empty()) return;
  ApplyToSubtree(node, [&](CEq* n) {
    if (n->m_Type != EQ_CHAR) return;
    const bool text = n->m_SubType == EQCHAR_SINGLE || IsTextLikeSymbol(n);
    if (!text && n->m_SubType != EQCHAR_DOUBLE && n->m_SubType != EQCHAR_UNICODE) return;
    n->m_CharInfo.m_FontName = name;
    n->m_Flags |= EQF_FONT;
    if (text) {
      n->m_Style = EQSTYLE_DEFAULT;
      n->m_Flags &= ~EQF_STYLE;
    }
  });
}

void CEqEdit::ed_set_style_font_size(CEq* node, float points, bool relative) {
  if (!node || points == 0) return;
  ApplyToSubtree(node, [&](CEq* n) {
    if (!IsLeafKind(n)) return;
    float size = points;
    if (relative) {
      float current = eq_get_font_size(n);
      if (current <= 0) current = n->m_CharInfo.m_PointSize;
      n->m_CharInfo.m_PointSize = current;
      size = current + points;
    }
    // A size that comes out at nothing or less keeps the size the node had.
    if (size > 0) n->m_CharInfo.m_PointSize = size;
    n->m_Flags |= EQF_FONTSIZE;
    n->m_Flags &= ~EQF_SIZE;
  });
}

void CEqEdit::ed_set_style_font_face(CEq* node, short face, short set) {
  if (!node) return;
  ApplyToSubtree(node, [&](CEq* n) {
    if (!IsLeafKind(n)) return;
    const std::int16_t bits = IsBoldOnlyKind(n) ? static_cast<std::int16_t>(face & kFaceBold) : face;
    if (bits == 0) {
      n->m_CharInfo.m_Face = 0;
    } else {
      const std::int16_t current = eq_get_font_face(n);
      std::int16_t own = set ? static_cast<std::int16_t>(current | bits) : static_cast<std::int16_t>(current & ~bits);
      if (own & kFaceHeavy) own |= kFaceBold;
      n->m_CharInfo.m_Face = own;
    }
    n->m_Flags |= EQF_FACE;
  });
}

void CEqEdit::ed_set_style(CEq* node, EQSTYLE style) {
  if (!node) return;
  ApplyToSubtree(node, [&](CEq* n) {
    if (n->m_Type != EQ_CHAR || n->m_SubType != EQCHAR_SINGLE) return;
    const auto c = static_cast<unsigned char>(n->m_Code);
    // The calligraphic alphabet has capitals only, the blackboard one letters only.
    if (style == EQSTYLE_CALLIGRAPHIC && !std::isupper(c)) return;
    if (style == EQSTYLE_BLACKBOARD && !std::isalpha(c)) return;
    n->m_Style = style;
    n->m_Flags |= EQF_STYLE;
    n->m_CharInfo.m_FontName = "";
    n->m_CharInfo.m_Face = 0;
    n->m_Flags &= ~(EQF_FONT | EQF_FACE);
  });
}

void CEqEdit::ed_set_size(CEq* node, EQSIZE size) {
  if (!node) return;
  ApplyToSubtree(node, [&](CEq* n) {
    n->m_Size = size;
    n->m_Flags |= EQF_SIZE;
    n->m_Flags &= ~EQF_FONTSIZE;
  });
}

void CEqEdit::ed_set_color(CEq* node, unsigned int colour) {
  if (!node) return;
  auto paint = [colour](CEq* n) {
    n->m_Color = static_cast<std::int32_t>(colour);
    n->m_Flags |= EQF_COLOR;
  };
  ApplyToSubtree(node, [&](CEq* n) {
    if (!TakesColour(n)) return;
    paint(n);
    if (n->m_Type == EQ_CHAR)
      for (CEq* accent = n->GetAccentInfo()->m_AllAccents; accent; accent = accent->m_NextAccent) paint(accent);
    if (n->m_Type == EQ_TEMPLATE && n->m_SubType == EQTEMP_matrix) {
      for (EQ_MATRIX_LINE& line : n->GetMatrixInfo()->m_HLines)
        if (line.m_Line) paint(line.m_Line);
      for (EQ_MATRIX_LINE& line : n->GetMatrixInfo()->m_VLines)
        if (line.m_Line) paint(line.m_Line);
    }
  });
}

void CEqEdit::ApplyToSelection(const std::function<void(CEq*)>& set, int kind) {
  using attribute_walk::Shape;
  if (!m_BlockOn) return;
  if (ed_template_child_selected()) {
    set_recalc_flag(m_CurNode->m_Parent);
    set(m_CurNode);
    return;
  }
  const attribute_walk::Result walk = attribute_walk::Walk(*this, attribute_walk::Mode::kSetter, set);
  switch (walk.shape) {
    case Shape::kWholeMultibox:
    case Shape::kWholeBox:
      // The holder was set after the marks; its own layout bits start afresh.
      set_recalc_flag(walk.holder);
      return;
    case Shape::kRange:
    case Shape::kLines: {
      CEq* target = walk.holder;
      if (kind == attribute_walk::kColourChange && target->m_Parent) target = target->m_Parent;
      eq_set_all_flag(target, EQF_CALCED | EQF_DRAWN, 0);
      eq_check_all_math_style(target);
      if (kind == attribute_walk::kSizeChange) eq_set_all_flag(target, EQF_RECALC, 1);
      set_recalc_flag(target);
      return;
    }
    default: return;
  }
}

void CEqEdit::ed_block_set_style_font_name(HString& name) {
  if (name.is_empty()) return;
  ApplyToSelection([&](CEq* node) { ed_set_style_font_name(node, name); }, attribute_walk::kPlainChange);
}

void CEqEdit::ed_block_set_style_font_size(float points, bool relative) {
  if (points == 0) return;
  ApplyToSelection([&](CEq* node) { ed_set_style_font_size(node, points, relative); }, attribute_walk::kPlainChange);
}

void CEqEdit::ed_block_set_style_font_face(short face, short set) {
  ApplyToSelection([&](CEq* node) { ed_set_style_font_face(node, face, set); }, attribute_walk::kPlainChange);
}

void CEqEdit::ed_block_set_style(EQSTYLE style) {
  ApplyToSelection([&](CEq* node) { ed_set_style(node, style); }, attribute_walk::kPlainChange);
}

void CEqEdit::ed_block_set_size(EQSIZE size) {
  ApplyToSelection([&](CEq* node) { ed_set_size(node, size); }, attribute_walk::kSizeChange);
}

void CEqEdit::ed_block_set_color(unsigned int colour) {
  const bool overLines = m_BlockOn && !ed_template_child_selected() && m_BlockBox1 && m_BlockBox2 &&
                         m_BlockBox1 != m_BlockBox2 && m_BlockBox1->m_Type == EQ_BOX;
  ApplyToSelection([&](CEq* node) { ed_set_color(node, colour); }, attribute_walk::kColourChange);
  if (overLines) {
    // The upper line's own colour goes with its selected end, for what is typed there next.
    CEq* upper = m_BlockBox1Index < m_BlockBox2Index ? m_BlockBox1 : m_BlockBox2;
    upper->m_Color = static_cast<std::int32_t>(colour);
    upper->m_Flags |= EQF_COLOR;
  }
}

void CEqEdit::ed_block_set_default_style() {
  if (!m_BlockOn) return;
  // The size level of the box a visited node stands in; an integral's symbol
  // sizes stand for its integral sizes.
  auto holderSize = [](const CEq* holder) { return holder ? ReportedSelectionSize(holder) : 0; };
  if (ed_template_child_selected()) {
    CEq* templ = m_CurNode->m_Parent;
    set_recalc_flag(templ);
    set_default(holderSize(templ->m_Parent), m_CurNode);
    return;
  }
  ApplyToSelection(
      [&](CEq* node) {
        CEq* holder = node->m_Parent;
        // A whole box or multibox takes the size of what holds it; lines that of their multibox.
        if (holder && holder->m_Type == EQ_BOX && holder->m_Parent && holder->m_Parent->m_Type == EQ_MULTIBOX &&
            m_BlockBox1 != m_BlockBox2)
          holder = holder->m_Parent;
        set_default(holderSize(holder), node);
      },
      attribute_walk::kPlainChange);
}

bool CEqEdit::ed_block_get_style_font_name(HString& name) {
  std::string common;
  if (!AskSelection<std::string>(
          *this, common, [&](CEq* n) { return TextOf(eq_get_font_name(n)); }, IsLeafKind))
    return false;
  name = common.c_str();
  return true;
}

bool CEqEdit::ed_block_get_style_font_size(float& points) {
  return AskSelection<float>(
      *this, points, [&](CEq* n) { return eq_get_font_size(n); }, IsLeafKind, &points);
}

bool CEqEdit::ed_block_get_style_font_face(short& face) {
  return AskSelection<short>(
      *this, face, [&](CEq* n) { return static_cast<short>(eq_get_font_face(n)); }, IsLeafKind);
}

bool CEqEdit::ed_block_get_style(EQSTYLE& style) {
  std::int32_t common = 0;
  if (!AskSelection<std::int32_t>(
          *this, common, [](CEq* n) { return n->m_Style; }, IsLeafKind))
    return false;
  style = static_cast<EQSTYLE>(common);
  return true;
}

bool CEqEdit::ed_block_get_size(EQSIZE& size) {
  std::int32_t common = 0;
  if (!AskSelection<std::int32_t>(*this, common, ReportedSelectionSize, [](CEq*) { return true; })) return false;
  size = static_cast<EQSIZE>(common);
  return true;
}

bool CEqEdit::ed_block_get_color(unsigned int& colour) {
  std::int32_t common = 0;
  if (!AskSelection<std::int32_t>(
          *this, common, [](CEq* n) { return n->m_Color; }, [](CEq*) { return true; }))
    return false;
  colour = static_cast<unsigned int>(common);
  return true;
}

CEq* CEqEdit::ed_insert_eq(CEq* node) {
  if (m_BlockOn) vorne::ThrowFramework(vorne::kErrAssertion);
  if (!node) return nullptr;
  auto stamp = [this](CEq* n) {
    n->m_Size = m_CurSize;
    n->m_CharInfo = m_CurFont;
    n->m_Flags = (m_CurFlags & EQF_OWN_ATTRIBUTES_COLOR) | (n->m_Flags & ~EQF_OWN_ATTRIBUTES_COLOR);
  };
  for (CEq* child = node->m_Child; child; child = child->m_Next) {
    stamp(child);
    for (CEq* grandchild = child->m_Child; grandchild; grandchild = grandchild->m_Next) stamp(grandchild);
  }
  ed_link_at_caret(node);
  return node;
}
