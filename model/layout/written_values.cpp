// The written values of the layout settled without it: each rule below does
// to a node what the placement or sizing that owns the value does, under the
// same conditions, and reaches the nodes the full pass reaches (the children,
// a phantom's content, a character's accents), in the same order.
#include "model/layout/WrittenValues.h"

#include "model/CEqn.h"
#include "model/ChildIndex.h"
#include "model/EqTree.h"
#include "model/layout/LayoutMath.h"
#include "model/layout/ModelAccess.h"

using namespace vorne::layout;

namespace {

// The members of a template that its placement sizes as a stretchy glyph:
// the delimiters of a fence (but its angles and rules), the sign of an
// integral box, and the shape of a horizontal bracket or of an under or
// over shape (but the rules). That sizing gives each the face and point
// size of the font it is measured in, and writes the variant it chose into
// the member's kind-specific area. Returns how many it put into `members`.
int StretchyGlyphMembers(CEq* t, CEq* (&members)[2]) {
  const auto sizedAsBracket = [](const CEq* delimiter) {
    const std::int32_t v = delimiter->m_SubType;
    return v != EQVAR_langle && v != EQVAR_rangle && v != EQVAR_vline && v != EQVAR_vertical_double_line &&
           v != EQVAR_vertical_triple_line;
  };
  const auto sizedAsWideShape = [](const CEq* shape) {
    const std::int32_t v = shape->m_SubType;
    return v != EQVAR_hline && v != EQVAR_horizontal_double_line && v != EQVAR_horizontal_triple_line;
  };
  int count = 0;
  const std::int32_t kind = t->m_SubType;
  // clang-format off
  switch (kind) {
    case EQTEMP_left_right:
      if (Slot(t, 0) == nullptr || Slot(t, 1) == nullptr || Slot(t, 2) == nullptr) break;
      for (CEq* delimiter : {Slot(t, 1), Slot(t, 2)})
        if (sizedAsBracket(delimiter)) members[count++] = delimiter;
      break;
    case EQTEMP_left:
    case EQTEMP_right:
      if (Slot(t, 0) != nullptr && Slot(t, 1) != nullptr && sizedAsBracket(Slot(t, 1))) members[count++] = Slot(t, 1);
      break;
    case EQTEMP_int_box: case EQTEMP_int_sub_box: case EQTEMP_int_sub_super_box:
    case EQTEMP_int_under_box: case EQTEMP_int_under_over_box: {
      // The limits the form has, then the sign last; a missing one leaves the box unplaced.
      const int form = kind - EQTEMP_int_box;
      const bool lower = form != 0, upper = kind == EQTEMP_int_sub_super_box || kind == EQTEMP_int_under_over_box;
      const int slots = !lower ? 2 : upper ? 4 : 3;
      CEq* sign = Slot(t, slots - 1);
      if (Slot(t, 0) == nullptr || sign == nullptr || (lower && Slot(t, 1) == nullptr) ||
          (upper && Slot(t, 2) == nullptr))
        break;
      if (sign->m_Type == EQ_VARIABLE) members[count++] = sign;
      break;
    }
    case EQTEMP_upper_horizontal:
    case EQTEMP_lower_horizontal:
      if (Slot(t, 0) != nullptr && Slot(t, 1) != nullptr && Slot(t, 2) != nullptr && sizedAsWideShape(Slot(t, 2)))
        members[count++] = Slot(t, 2);
      break;
    case EQTEMP_under:
    case EQTEMP_over:
      if (Slot(t, 0) != nullptr && Slot(t, 1) != nullptr && sizedAsWideShape(Slot(t, 1))) members[count++] = Slot(t, 1);
      break;
    default: break;
  }
  // clang-format on
  return count;
}

// The variant a stretchy-glyph sizing chooses comes from measuring, and it
// takes the place of a frame shape's style (and of any other kind's own
// area): only a stretchy shape of another kind leaves nothing written to it.
bool VariantOverwritesWrittenValue(const CEq* member) {
  return member->m_Type != EQ_VARIABLE || member->m_SubType == EQVAR_box;
}

// Whether the template `n` sizes a member as a stretchy glyph whose variant
// takes the place of a written value (false for any other node).
bool TemplateNeedsMeasuring(CEq* n) {
  if (n->m_Type != EQ_TEMPLATE || n->m_Child == nullptr) return false;
  CEq* members[2] = {};
  const int count = StretchyGlyphMembers(n, members);
  for (int i = 0; i < count; ++i)
    if (VariantOverwritesWrittenValue(members[i])) return true;
  return false;
}

bool AnyWrittenValueNeedsMeasuring(CEq* n) {
  if (n == nullptr) return false;
  if (IsPhantom(n)) return AnyWrittenValueNeedsMeasuring(PhantomContent(n));
  for (CEq* c = n->m_Child; c != nullptr; c = c->m_Next)
    if (AnyWrittenValueNeedsMeasuring(c)) return true;
  return TemplateNeedsMeasuring(n);
}

// Whether the walk below has nothing to do at `n`: a node without children,
// rare parts (an index, accents, a matrix's rules) or a nudge, and no
// phantom (whose content is checked). Most nodes of a tree are such leaves.
bool IsBareLeaf(const CEq* n) {
  return n->m_Child == nullptr && !n->HasRareParts() && n->m_Nudge == HPoint{} && !IsPhantom(n);
}

// Which child indexes the walk below makes: every one, as SetContent does,
// or (for an equation only written out as text) only the templates', the
// only ones the written values read (through their members).
enum class Indexed { kAll, kTemplates };

// Under `n`, in the order of SetContent's walks: each node's check as the
// tree stood before (a template's members are found through its own index,
// which is looked at before it is checked), then its index, then its nudges.
// A phantom's check is of its content, as above.
bool IndexRegisterAndCheck(CEqn& e, CEq* n, Indexed indexed) {
  bool needs = IsPhantom(n) ? AnyWrittenValueNeedsMeasuring(PhantomContent(n)) : TemplateNeedsMeasuring(n);
  // A leaf's index is only dropped (most leaves have none to drop).
  if (n->m_Child == nullptr)
    n->DropChildIndex();
  else if (indexed == Indexed::kAll || n->m_Type == EQ_TEMPLATE)
    child_index::Rebuild(n);
  // Only a nudged node, a character with accents and a matrix (its rules)
  // have nudged parts to register.
  if (n->m_Nudge != HPoint{} || (n->m_Type == EQ_CHAR && n->HasAccentRecord()) || IsTemplateOf(n, EQTEMP_matrix))
    e.eq_register_nudges_of(n);
  for (CEq* c = n->m_Child; c != nullptr; c = c->m_Next)
    if (!IsBareLeaf(c)) needs |= IndexRegisterAndCheck(e, c, indexed);
  return needs;
}

// Whether SetContent indexes `root` from itself: not a phantom, and with
// children. Any other root goes the two ways apart.
bool IndexedFromItself(const CEq* root) { return root != nullptr && !IsPhantom(root) && root->m_Child != nullptr; }

// `root` made the content of `eqn` as SetContent does without laying it out,
// with the indexes asked for; whether a written value needs measuring.
bool TakeContent(CEqn& eqn, CEq* root, Indexed indexed) {
  if (!IndexedFromItself(root)) {
    const bool needs = AnyWrittenValueNeedsMeasuring(root);
    eqn.SetContent(root, 0);
    return needs;
  }
  eq_delete_all(eqn.m_Root);
  eqn.m_Root = root;
  // The list of a new equation is empty already: emptying it again would
  // only make its tree anew.
  if (eqn.m_NudgeList.First() != nullptr) eqn.m_NudgeList.Delete_All();
  return IndexRegisterAndCheck(eqn, root, indexed);
}

// The face and point size a stretchy-glyph sizing gives a member: the
// member's own face as it measures it (of the family, not of an expanded
// full name) and its size at the view rate, in whole points.
void SettleStretchyGlyphFont(CEqn& e, CEq* member) {
  const std::int16_t size = Low16(RoundToIntF(e.eq_get_font_view_size(member)));
  member->m_Flags &= ~EQF_FULLNAME;
  member->m_CharInfo.m_Face = e.eq_get_font_face(member);
  if (size > 0) member->m_CharInfo.m_PointSize = size;
}

// Without glyph vector accents, the harpoon accents are sized, and then
// written, as the harpoon arrows.
void SettleHarpoonAccent(const CEqn& e, CEq* accent) {
  if (e.m_UseGlyphVectorAccent != 0) return;
  if (AccentCode(accent) == ACCENT_rharpoonup)
    accent->m_SubType = EQVAR_right_harpoon_up;
  else if (AccentCode(accent) == ACCENT_lharpoonup)
    accent->m_SubType = EQVAR_left_harpoon_up;
}

// The character kinds that are measured, and so have their accents placed.
bool IsMeasuredCharacterKind(std::int32_t kind) {
  return kind == EQCHAR_SINGLE || kind == EQCHAR_DOUBLE || kind == EQCHAR_SYMBOL || kind == EQCHAR_UNICODE;
}

// A glyph struck through a character is drawn in the character's weight:
// bold (and heavy) from its face, the face written only when bold.
void SettleCharacterAccents(CEqn& e, CEq* c) {
  const EQ_ACCENT_INFO* info = c->GetAccentInfo();
  for (CEq* a = info->m_AllAccents; a != nullptr; a = a->m_NextAccent) SettleHarpoonAccent(e, a);
  if (info->m_AllAccents == nullptr || !IsMeasuredCharacterKind(c->m_SubType)) return;
  // The character's face as the placement of its accents reads it: of the
  // family, not of an expanded full name.
  c->m_Flags &= ~EQF_FULLNAME;
  const std::int16_t face = e.eq_get_font_face(c);
  for (CEq* a = info->m_ThroughAccent; a != nullptr; a = a->m_Next) {
    const std::int32_t code = AccentCode(a);
    if (code != ACCENT_not && code != ACCENT_backslash && code != ACCENT_cross) continue;
    a->m_CharInfo.m_Face = static_cast<std::int16_t>(face & (::kFaceBold | ::kFaceHeavy));
    if ((face & ::kFaceBold) != 0)
      a->m_Flags |= EQF_FACE;
    else
      a->m_Flags &= ~EQF_FACE;
  }
}

void SetEveryMemberSize(CEq* t) {
  for (CEq* c = t->m_Child; c != nullptr; c = c->m_Next) c->m_Size = t->m_Size;
}

// A root's radicand and sign take the template's size (an integral's symbol
// size as its own), its index the script size of that.
void SettleRootSizes(CEq* t, bool withIndex) {
  CEq* radicand = Slot(t, 0);
  CEq* index = withIndex ? Slot(t, 1) : nullptr;
  CEq* sign = Slot(t, withIndex ? 2 : 1);
  if (radicand == nullptr || sign == nullptr || (withIndex && index == nullptr)) return;
  const std::int32_t size = IntegralSizeIndex(t->m_Size);
  radicand->m_Size = size;
  sign->m_Size = size;
  if (index != nullptr) index->m_Size = CEqn::eq_size_script(size);
}

// The member sizes a template's placement sets, when it finds the members
// it places.
void SettleMemberSizes(CEq* t) {
  // clang-format off
  switch (t->m_SubType) {
    case EQTEMP_left_right:
    case EQTEMP_mid:
      if (Slot(t, 0) != nullptr && Slot(t, 1) != nullptr && Slot(t, 2) != nullptr) SetEveryMemberSize(t);
      break;
    case EQTEMP_left:
    case EQTEMP_right:
      if (Slot(t, 0) != nullptr && Slot(t, 1) != nullptr) SetEveryMemberSize(t);
      break;
    case EQTEMP_sqrt: case EQTEMP_rsqrt: SettleRootSizes(t, false); break;
    case EQTEMP_root_of: case EQTEMP_rroot_of: SettleRootSizes(t, true); break;
    case EQTEMP_angle_division: {
      // The angle is sized as the dividend.
      CEq* dividend = Slot(t, 0);
      CEq* angle = Slot(t, 1);
      if (dividend != nullptr && angle != nullptr) angle->m_Size = IntegralSizeIndex(dividend->m_Size);
      break;
    }
    default: break;
  }
  // clang-format on
}

// Whether the rules below leave `n` and all under it as they are: a
// character without children or accents (most nodes of a tree).
bool IsSettledAsItIs(const CEq* n) { return n->m_Type == EQ_CHAR && n->m_Child == nullptr && !n->HasAccentRecord(); }

// In the order of the full pass: the members first, then the node.
void SettleWrittenValuesBelow(CEqn& e, CEq* n) {
  if (n == nullptr) return;
  if (IsPhantom(n)) {
    SettleWrittenValuesBelow(e, PhantomContent(n));
  } else {
    for (CEq* c = n->m_Child; c != nullptr; c = c->m_Next)
      if (!IsSettledAsItIs(c)) SettleWrittenValuesBelow(e, c);
  }
  if (n->m_Child != nullptr) {
    if (n->m_Type != EQ_TEMPLATE) return;
    // The sizes first: a stretchy glyph is sized at the size its fence gives it.
    SettleMemberSizes(n);
    CEq* members[2] = {};
    const int count = StretchyGlyphMembers(n, members);
    for (int i = 0; i < count; ++i) SettleStretchyGlyphFont(e, members[i]);
  } else if (n->m_Type == EQ_CHAR) {
    SettleCharacterAccents(e, n);
  } else if (n->m_Type == EQ_ACCENT) {
    SettleHarpoonAccent(e, n);
  }
}

}  // namespace

bool vorne::layout::WrittenValuesNeedMeasuring(CEq* root) { return AnyWrittenValueNeedsMeasuring(root); }

bool vorne::layout::SetContentNeedsMeasuring(CEqn& eqn, CEq* root) { return TakeContent(eqn, root, Indexed::kAll); }

void vorne::layout::SetContentForText(CEqn& eqn, CEq* root) {
  if (!TakeContent(eqn, root, Indexed::kTemplates)) {
    SettleWrittenValuesBelow(eqn, root);
    return;
  }
  // Measured after all: with every index, as SetContent leaves them (the
  // templates' are kept as they are).
  eqn.eq_initial_array(root);
  eqn.eq_calc_all(root);
}
