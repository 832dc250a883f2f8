// Fences: content enclosed or divided by stretchy vertical delimiters.
#include "model/CEqn.h"
#include "model/layout/DecorationRules.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/LayoutMath.h"
#include "model/layout/ModelAccess.h"

#include <algorithm>

using namespace vorne::layout;

namespace {

// These subtypes are the ones SizeDelimiter sizes as one, two or three vertical lines. The answer
// selects the content gap in PlaceFence and whether eq_fix_mid sizes its divider at all, so a new
// line subtype belongs here as well as in both sizing chains.
bool IsRule(std::int32_t v) { return v == 22 || v == 24 || v == 57; }

}  // namespace

// The stroke comes from the spacing table at point size P. A bold face, bit 0 of the face,
// thickens it by a percentage: 2.0 with 50 percent gives 3. The floor of 1 keeps a line from
// vanishing at small view rates.
std::int32_t CEqn::FenceStroke(CEq* d, float P) {
  const float e3 = eq_get_view_value(SpacingEntry::kFenceRuleThickness, P);
  const std::int16_t face = eq_get_font_face(d);
  std::int32_t t;
  if ((face & 0x01) != 0) {
    const float b = BoldThickeningPercent(*this, face);
    t = RoundToInt(e3 * (1.0 + b / 100.0));
  } else {
    t = RoundToIntF(e3);
  }
  return std::max(t, 1);
}

// The subtype alone picks the shape for the listed delimiters. `left` matters only to the arrows
// and to unlisted subtypes, which are sized as the bracket of their side.
void CEqn::SizeDelimiter(CEq* d, CEq* content, bool left) {
  const std::int32_t v = d->m_SubType;
  // clang-format off
  switch (v) {
    case 3: eq_size_variable_lparen(d, content); break;
    case 4: eq_size_variable_rparen(d, content); break;
    case 5: case 63: case 65: case 67: eq_size_variable_lbracket(d, content); break;
    case 6: case 64: case 66: case 68: eq_size_variable_rbracket(d, content); break;
    case 7: eq_size_variable_lbrace(d, content); break;
    case 8: eq_size_variable_rbrace(d, content); break;
    case 9:
    case 10:
      eq_size_vertical_angle(d, content, SpacingEntry::kFenceRuleThickness);
      break;
    case 11: eq_size_variable_lfloor(d, content); break;
    case 12: eq_size_variable_rfloor(d, content); break;
    case 13: eq_size_variable_lceil(d, content); break;
    case 14: eq_size_variable_rceil(d, content); break;
    case 22:
      eq_size_vertical_line(d, content, SpacingEntry::kFenceRuleThickness);
      break;
    case 24:
      eq_size_vertical_double_line(d, content, SpacingEntry::kFenceRuleThickness);
      break;
    case 57:
      eq_size_vertical_triple_line(d, content, SpacingEntry::kFenceRuleThickness);
      break;
    case 33: eq_size_variable_lbbracket(d, content); break;
    case 34: eq_size_variable_rbbracket(d, content); break;
    case 39: eq_size_variable_lopenbracket(d, content); break;
    case 40: eq_size_variable_ropenbracket(d, content); break;
    case 26: case 27: case 28: {
      if (left) eq_size_variable_lbracket(d, content); else eq_size_variable_rbracket(d, content);
      // Arrows as fences are as wide as the arrowhead is high.
      const GLYPH& head = m_LeftArrowGlyph;
      const double s = eq_get_view_size(NodePointSize(d->m_Parent));
      const double F = eq_get_size_full();
      // The bracket sizing above supplies the height, and only the width is replaced. The head's
      // height is scaled from font units by the parent's point size: height 600, s 40, F 12 and
      // 500 units give 4. The lower limit is an integer division, so a view rate of 250 gives 2.
      const double w = SafeRatio(static_cast<double>(static_cast<std::uint32_t>(head.m_Height)) * s, F * head.m_Units);
      d->m_Frame.right = SatAdd(d->m_Frame.left, std::max(RoundToInt(w), m_ViewRate / 100));
      d->m_Bounds = d->m_Frame;
      break;
    }
    default:
      if (left) eq_size_variable_lbracket(d, content); else eq_size_variable_rbracket(d, content);
      break;
  }
  // clang-format on
}

// Either delimiter may be null but not both, since `d` below is dereferenced unchecked.
void CEqn::PlaceFence(CEq* t, CEq* content, CEq* leftD, CEq* rightD) {
  const float P = NodePointSize(t);
  for (CEq* c = t->m_Child; c != nullptr; c = c->m_Next) c->m_Size = t->m_Size;
  t->m_Flags &= ~EQF_FULLNAME;
  std::int32_t tl = 1, tr = 1;
  if (leftD != nullptr) {
    leftD->m_Flags &= ~EQF_FULLNAME;
    tl = FenceStroke(leftD, P);
  }
  if (rightD != nullptr) {
    rightD->m_Flags &= ~EQF_FULLNAME;
    tr = FenceStroke(rightD, P);
  }
  LoadNodeFontMetrics(*this, t, static_cast<float>(Low16(RoundToIntF(eq_get_font_size(t)))));

  const std::int32_t m = TruncToInt(eq_get_view_value(SpacingEntry::kFenceMinContentWidth, P));
  const std::int32_t w = FW(content);
  if (w < m) {
    // An empty box is itself widened to the minimum; other narrow content keeps its width and is
    // shifted by half the slack.
    if (content->m_Type == EQ_BOX && content->m_Child == nullptr) {
      content->m_Frame.right = SatAdd(content->m_Frame.left, m);
      content->m_Bounds.right = SatAdd(content->m_Bounds.left, m);
    } else {
      MoveX(content, (m - w) / 2);
    }
  }
  if (leftD != nullptr) {
    SizeDelimiter(leftD, content, true);
    // Stored after the sizing call, so the node ends up with the FenceStroke value whatever that
    // call leaves in the field.
    leftD->m_RuleThickness = tl;
  }
  if (rightD != nullptr) {
    SizeDelimiter(rightD, content, false);
    rightD->m_RuleThickness = tr;
  }
  // This is the slack left over on the right. With m 10 and w 5 the content's share is 2 and this
  // one 3, so an odd unit goes to the right.
  if (leftD != nullptr && rightD != nullptr && w < m) MoveX(rightD, m - (m - w) / 2 - w);

  CEq* d = leftD != nullptr ? leftD : rightD;
  // The deeper baseline wins. With content at 12 and the delimiter at 9, the delimiter drops by 3
  // and its baseline is rewritten to 12; the other way round the content drops. Either way
  // d->m_Baseline ends as the template's baseline, which is read from it below.
  if (d->m_Baseline <= content->m_Baseline) {
    MoveY(d, content->m_Baseline - d->m_Baseline);
    d->m_Baseline = content->m_Baseline;
    if (leftD != nullptr && rightD != nullptr) {
      MoveY(rightD, content->m_Baseline - rightD->m_Baseline);
      rightD->m_Baseline = content->m_Baseline;
    }
  } else {
    MoveY(content, d->m_Baseline - content->m_Baseline);
  }

  const auto gap = [&](const CEq* delim) {
    return RoundToIntF(eq_get_view_value(
        IsRule(delim->m_SubType) ? SpacingEntry::kRuleFenceContentGap : SpacingEntry::kBracketContentGap, P));
  };
  // The content has to move first, because the right delimiter is placed from the content's new
  // right edge.
  if (leftD != nullptr) MoveX(content, leftD->m_Frame.right + gap(leftD));
  if (rightD != nullptr) MoveX(rightD, content->m_Frame.right + gap(rightD));
  fix_frame(t);
  t->m_Baseline = d->m_Baseline;
  fix_rect(t);
}

void CEqn::eq_fix_left_right(CEq* t) {
  CEq* content = Slot(t, 0);
  CEq* l = Slot(t, 1);
  CEq* r = Slot(t, 2);
  if (content == nullptr || l == nullptr || r == nullptr) return;
  PlaceFence(t, content, l, r);
}

void CEqn::eq_fix_left(CEq* t) {
  CEq* content = Slot(t, 0);
  CEq* l = Slot(t, 1);
  if (content == nullptr || l == nullptr) return;
  PlaceFence(t, content, l, nullptr);
}

// With a single delimiter it stands in slot 1, whichever side it is on; slot 2 is the right one
// only in the two-sided form.
void CEqn::eq_fix_right(CEq* t) {
  CEq* content = Slot(t, 0);
  CEq* r = Slot(t, 1);
  if (content == nullptr || r == nullptr) return;
  PlaceFence(t, content, nullptr, r);
}

void CEqn::eq_fix_mid(CEq* t) {
  CEq* a = Slot(t, 0);
  CEq* b = Slot(t, 1);
  CEq* rule = Slot(t, 2);
  if (a == nullptr || b == nullptr || rule == nullptr) return;
  const float P = NodePointSize(t);
  for (CEq* c = t->m_Child; c != nullptr; c = c->m_Next) c->m_Size = t->m_Size;
  rule->m_Flags &= ~EQF_FULLNAME;
  const std::int32_t th = FenceStroke(rule, P);
  const std::int32_t gap = RoundToIntF(eq_get_view_value(SpacingEntry::kRuleFenceContentGap, P));
  const double V1 = eq_get_view_size(1.0f);
  const std::int32_t v = rule->m_SubType;
  // Widths are one stroke, two strokes with one V1 between them, or three strokes with two. With
  // th 2 and V1 1.5 that is 2, 5 (5.5 truncated) and 9.
  if (v == 22) rule->m_Frame = HRect{0, 0, th, 0};
  if (v == 24) rule->m_Frame = HRect{0, 0, TruncToInt(V1 + 2.0 * th), 0};
  if (v == 57) rule->m_Frame = HRect{0, 0, TruncToInt(2 * V1 + 3.0 * th), 0};
  rule->m_RuleThickness = th;
  if (IsRule(v)) {
    // Ink heights are compared, not frames, and on a tie `b` is taken.
    CEq* taller = AbsDiff(a->m_Bounds.bottom, a->m_Bounds.top) > AbsDiff(b->m_Bounds.bottom, b->m_Bounds.top) ? a : b;
    if (v == 22) eq_size_vertical_line(rule, taller, SpacingEntry::kFenceRuleThickness);
    if (v == 24) eq_size_vertical_double_line(rule, taller, SpacingEntry::kFenceRuleThickness);
    if (v == 57) eq_size_vertical_triple_line(rule, taller, SpacingEntry::kFenceRuleThickness);
  }
  rule->m_Bounds = rule->m_Frame;
  // The rule goes first, since `b` is placed from its moved right edge. With a's right edge at 40,
  // gap 3 and a rule 2 wide, the rule spans 43 to 45 and `b` starts at 48.
  MoveX(rule, a->m_Frame.right + gap);
  MoveX(b, gap + rule->m_Frame.right);
  // All three share the deepest baseline. With `a` at 10, `b` at 14 and the rule at 12, the rule
  // drops by 2, `a` by 4 and `b` stays. The rule's baseline is then rewritten, because the
  // template takes its own from it.
  const std::int32_t x = std::max(a->m_Baseline, b->m_Baseline);
  const std::int32_t r = rule->m_Baseline;
  if (r >= x) {
    MoveY(a, r - a->m_Baseline);
    MoveY(b, r - b->m_Baseline);
  } else {
    MoveY(rule, x - r);
    MoveY(a, x - a->m_Baseline);
    MoveY(b, x - b->m_Baseline);
    rule->m_Baseline = x;
  }
  fix_frame(t);
  t->m_Baseline = rule->m_Baseline;
  fix_rect(t);
}
