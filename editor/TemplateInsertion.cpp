// The procedure every template builder shares: build, give the new nodes the
// current attributes, replace a selection undoably (keeping a copy of it for
// the target slot), link the template at the caret and enter its target slot.
#include "editor/CEqEdit.h"
#include "editor/DeletionActions.h"
#include "editor/KeptNodes.h"
#include "model/CEqPref.h"
#include "model/ChildIndex.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"
#include "platform/core/FrameworkException.h"
#include "platform/ui/KeyState.h"

#include <memory>

namespace {

// Virtual key codes of the two Option keys.
constexpr std::uint16_t kLeftOptionKey = 58;
constexpr std::uint16_t kRightOptionKey = 61;

bool KeyIsDown(std::uint16_t code) {
  vorne::KeyMap keys{};
  vorne::GetKeys(keys);
  return (keys[code / 8] >> (code % 8)) & 1;
}

// Size class of a size, which picks the script-box defaults: sub sizes and sub-sub sizes.
int SizeClass(std::int32_t size) {
  switch (size) {
    case EQSIZE_SUB:
    case EQSIZE_SUBSYMBOL:
    case EQSIZE_SUBINTEGRAL: return 1;
    case EQSIZE_SUBSUB:
    case EQSIZE_SUBSUB2: return 2;
    default: return 0;
  }
}

std::int32_t SizeFor(SlotSize which, std::int32_t current) {
  switch (which) {
    case SlotSize::Script: return CEqn::eq_size_script(current);
    case SlotSize::Symbol: return CEqn::eq_size_symbol(current);
    case SlotSize::Current: break;
  }
  return current;
}

}  // namespace

bool CEqEdit::ed_block_is_empty() const {
  if (m_BlockBox1 != m_BlockBox2 || m_BlockNode1 || m_BlockNode2) return false;
  return !(m_BlockBox1 == m_Root && m_Root && m_Root->m_Child);
}

void CEqEdit::ed_drop_empty_block() {
  if (m_BlockBox1) m_CurBox = m_BlockBox1;
  m_CurNode = nullptr;
  m_BlockOn = 0;
  m_Status |= kStatusEdited;
  ed_set_current_index();
}

void CEqEdit::ed_stamp(CEq* node, std::int32_t size, bool font, std::uint32_t attributeMask) {
  node->m_Size = size;
  // The font travels only with the attribute bits that make it count: a node
  // without them takes its font from its style, and an unused font in its
  // glyph record would only split the character runs of the saved text.
  constexpr std::uint32_t kFontBits = EQF_FONT | EQF_FONTSIZE | EQF_FACE;
  if (font && (m_CurFlags & attributeMask & kFontBits)) node->m_CharInfo = m_CurFont;
  node->m_Flags = (m_CurFlags & attributeMask) | (node->m_Flags & ~attributeMask);
  node->m_Color = CEqn::m_CurColor;
}

void CEqEdit::ed_link_at_caret(CEq* node) {
  if (m_CurNode)
    eq_set_insert_next(m_CurNode, node);
  else if (m_CurBox && m_CurBox->m_Child)
    eq_set_insert_prev(m_CurBox->m_Child, node);
  else if (m_CurBox)
    eq_set_leaf(m_CurBox, node);
  // The caret's index names the new node's slot; the index checks it.
  if (m_CurBox) child_index::Linked(m_CurBox, node, m_CurNode ? m_CurNodeIndex + 1 : 0);
}

CAction_BlockDelete* CEqEdit::ed_replace_block(bool& refused) {
  refused = false;
  auto removal = std::make_unique<CAction_BlockDelete>(this);
  if (!removal->Do()) {
    refused = true;
    return nullptr;
  }
  return removal.release();
}

unsigned char CEqEdit::ed_insert_template(do_info_t* info, const std::function<CEq*()>& make,
                                          const TemplateProfile& profile) {
  if (!info) return 0;
  info->ref = nullptr;
  info->node = nullptr;
  CEq* templ = make();
  if (!templ) return 0;
  std::unique_ptr<CEq, CEq* (*)(CEq*)> owned(templ, eq_dispose_all);
  eq_reset_all_array(templ);

  CEq* slots[kMaxProfileSlots] = {};
  for (int i = 0; i < profile.slotCount; ++i) {
    slots[i] = templ->GetIndexedChild(i);
    vorne::ThrowIfNot(slots[i] != nullptr);
    vorne::ThrowIfNot(i == 0 ? slots[0] == templ->m_Child : slots[i] == slots[i - 1]->m_Next);
  }

  ed_stamp(templ, SizeFor(profile.templateSize, m_CurSize), true, EQF_OWN_ATTRIBUTES_COLOR);
  if (profile.script != ScriptDefaults::None) {
    const int sizeClass = SizeClass(m_CurSize);
    EQ_TEMPLATE_INFO* data = templ->GetTemplateInfo();
    data->m_Param.m_Align = CEqPref::sScriptBoxAlignDefault[sizeClass];
    data->m_TempFlag = profile.script == ScriptDefaults::Subscript
                           ? CEqPref::sScriptBoxBaseShiftDefaultValueSub[sizeClass]
                           : CEqPref::sScriptBoxBaseShiftDefaultValueSuper[sizeClass];
  }
  for (int i = 0; i < profile.slotCount; ++i)
    ed_stamp(slots[i], SizeFor(profile.slots[i], m_CurSize), true, EQF_OWN_ATTRIBUTES_COLOR);

  if (profile.boldSlots && (KeyIsDown(kLeftOptionKey) || KeyIsDown(kRightOptionKey))) {
    for (int i = 0; i < profile.slotCount; ++i) {
      if (!(profile.boldSlots & (1u << i))) continue;
      slots[i]->m_CharInfo.m_Face = kFaceBold;
      slots[i]->m_Flags |= EQF_FACE;
    }
    eq_set_all_flag(m_Root, EQF_DRAWN, 0);
  }

  const int targetIndex = profile.target == kTargetByCursorMove ? (UpperSlotEnteredFirst() ? 1 : 0) : profile.target;
  return ed_place_template(info, owned.release(), slots[targetIndex]);
}

unsigned char CEqEdit::ed_place_template(do_info_t* info, CEq* templ, CEq* target) {
  std::unique_ptr<CEq, CEq* (*)(CEq*)> owned(templ, eq_dispose_all);
  ed_block_copy_t kept;
  bool keeping = false;
  if (m_BlockOn) {
    if (!ed_block_is_empty()) {
      if (CEqPref::sKeepSelection) {
        keeping = ed_block_copy(&kept);
        if (!keeping && kept.kind != kCopyNone) ed_dispose_block_copy(&kept);
      }
      bool refused = false;
      info->ref = ed_replace_block(refused);
      if (refused) {
        if (keeping) ed_dispose_block_copy(&kept);
        return 0;
      }
    } else {
      ed_drop_empty_block();
    }
  }
  info->kind = kInsertTemplate;
  info->node = templ;

  CEq* lastKept = nullptr;
  if (keeping) {
    lastKept = ed_fill_slot(target, kept);
    ed_dispose_block_copy(&kept);
    eq_reset_all_array(templ);
  }

  owned.release();
  ed_link_at_caret(templ);
  m_CurBox = target->m_Type == EQ_MULTIBOX ? target->m_Child : target;
  m_CurNode = nullptr;
  m_CaretX = 0;
  if (keeping && (lastKept || target->m_Type == EQ_MULTIBOX)) {
    m_BlockBox1 = m_BlockBox2 = target;
    m_BlockNode1 = nullptr;
    m_BlockNode2 = target->m_Type == EQ_MULTIBOX ? nullptr : lastKept;
    m_BlockOn = 1;
    ed_set_default_style_in(target);
    m_Status |= kStatusRestyle;
  }
  return 1;
}

CEq* CEqEdit::ed_fill_slot(CEq*& target, ed_block_copy_t& kept) {
  CEq* content = nullptr;
  switch (kept.kind) {
    case kCopyRange:
    case kCopyWholeBox:
      content = kept.copy_box_first->m_Child;
      kept.copy_box_first->m_Child = nullptr;
      break;
    case kCopyWholeMultibox: {
      // Lines go into the slot as lines: the kept multibox takes the slot's place.
      CEq* lines = kept.copy_box_first;
      kept.copy_box_first = kept.copy_box_last = eq_create_node(EQBOX_NORMAL);
      lines->m_Size = target->m_Size;
      ed_take_place(*this, target, lines);
      target->m_Parent = target->m_Prev = target->m_Next = nullptr;
      eq_dispose_all(target);
      target = lines;
      return nullptr;
    }
    case kCopyLines: {
      CEq* lines = eq_create_node(EQALIGN_H{}, EQALIGN_V{});
      lines->m_Size = target->m_Size;
      eq_set_leaf(lines, kept.copy_box_first);
      kept.copy_box_first = kept.copy_box_last = eq_create_node(EQBOX_NORMAL);
      kept.kind = kCopyWholeBox;
      ed_take_place(*this, target, lines);
      target->m_Parent = target->m_Prev = target->m_Next = nullptr;
      eq_dispose_all(target);
      target = lines;
      return nullptr;
    }
    default: return nullptr;
  }
  if (!content) return nullptr;
  eq_set_leaf(target, content);
  for (CEq* node = content; node; node = node->m_Next) eq_set_all_flag(node, EQF_CALCED | EQF_DRAWN, 0);
  return ed_chain_end(content);
}

void CEqEdit::ed_set_default_style_in(CEq* slot) {
  for (CEq* node = slot->m_Child; node; node = node->m_Next) {
    if (node->m_Type == EQ_BOX) {
      ed_set_default_style_in(node);
      continue;
    }
    set_default(slot->m_Size, node);
    eq_set_all_flag(node, EQF_CALCED | EQF_DRAWN, 0);
  }
}
