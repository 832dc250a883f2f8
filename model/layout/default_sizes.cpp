// Default sizes of template slots: a subtree reset to the sizes its
// templates give their slots, with styles, own fonts and faces dropped.
#include "model/CEqn.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/ModelAccess.h"

using namespace vorne::layout;

namespace {

// The mask clears bits 1 to 12 and bits 20 and 21 (its complement is 0x00301ffe); bit 0, bits 13
// to 19 and bits 22 to 31 pass through a reset unchanged.
constexpr std::uint32_t kKeptFlags = 0xffcfe001u;  // everything but the attribute and underline bits
// A style with this bit set survives the reset together with the node's face, unless the node's
// code is one of the dash codes.
constexpr int kFixedAlphabetBit = 0x20;

// clang-format off
enum class SlotRule : std::uint8_t {
  kNone,      // not touched
  EQ_BOX,       // box rule at S
  kScript,    // box rule at the script size of S
  EQCHAR_SYMBOL,    // box rule at the symbol size of S
  kNode,      // node rule at S
  kNodeSym,   // node rule at the symbol size of S
  kNodeSymS,  // node rule: S for a stretchy sign, the symbol size otherwise
};
// clang-format on

struct Entry {
  // Element i is the rule for the template's child i, in list order, so a row must follow the
  // order in which the template links its children. Slots left out of a row are zero-initialised,
  // which makes them kNone; that enumerator therefore has to stay first in SlotRule.
  SlotRule slot[4];
};

using Rule = SlotRule;
// clang-format off
constexpr Entry kEntries[kTemplateKindCount] = {
    {{Rule::EQ_BOX, Rule::kNode, Rule::kNode}},                       // 0 left_right
    {{Rule::EQ_BOX, Rule::kNode}},                                 // 1 left
    {{Rule::EQ_BOX, Rule::kNode}},                                 // 2 right
    {{Rule::EQ_BOX, Rule::kScript, Rule::kNode}},                     // 3 upper_horizontal
    {{Rule::EQ_BOX, Rule::kScript, Rule::kNode}},                     // 4 lower_horizontal
    {{Rule::EQ_BOX, Rule::EQ_BOX, Rule::kNode}},                        // 5 mid
    {{Rule::EQ_BOX, Rule::EQ_BOX, Rule::kNode}},                        // 6 vertical_fraction
    {{Rule::kScript, Rule::kScript, Rule::kNode}},                  // 7 script_vertical_fraction
    {{Rule::EQ_BOX, Rule::EQ_BOX, Rule::kNode}},                        // 8 diagonal_fraction
    {{Rule::kScript, Rule::kScript, Rule::kNode}},                  // 9 script_diagonal_fraction
    {{Rule::EQ_BOX, Rule::EQ_BOX, Rule::kNode}},                        // 10 slash_fraction
    {{Rule::EQ_BOX, Rule::kNode}},                                 // 11 sqrt
    {{Rule::EQ_BOX, Rule::kScript, Rule::kNode}},                     // 12 root_of
    {{Rule::EQ_BOX}},                                           // 13 division
    {{Rule::EQ_BOX, Rule::EQ_BOX}},                                  // 14 division_quotient
    {{Rule::kScript, Rule::kScript}},                            // 15 subscript_superscript
    {{Rule::kScript}},                                        // 16 subscript
    {{Rule::kScript}},                                        // 17 superscript
    {{Rule::kScript, Rule::kScript}},                            // 18 lsubscript_lsuperscript
    {{Rule::kScript}},                                        // 19 lsubscript
    {{Rule::kScript}},                                        // 20 lsuperscript
    {{Rule::EQ_BOX, Rule::kScript, Rule::kScript}},                   // 21 under_over_script
    {{Rule::EQ_BOX, Rule::kScript}},                               // 22 under_script
    {{Rule::EQ_BOX, Rule::kScript}},                               // 23 over_script
    {{Rule::EQCHAR_SYMBOL, Rule::kScript, Rule::kScript}},                // 24 op_sub_super
    {{Rule::EQCHAR_SYMBOL, Rule::kScript}},                            // 25 op_sub
    {{Rule::EQCHAR_SYMBOL, Rule::kScript}},                            // 26 op_super
    {{Rule::EQCHAR_SYMBOL, Rule::kScript, Rule::kScript}},                // 27 op_under_over
    {{Rule::EQCHAR_SYMBOL, Rule::kScript}},                            // 28 op_under
    {{Rule::EQCHAR_SYMBOL, Rule::kScript}},                            // 29 op_over
    {{Rule::EQ_BOX, Rule::kNodeSymS}},                             // 30 int_box
    {{Rule::EQ_BOX, Rule::kScript, Rule::kNodeSymS}},                 // 31 int_sub_box
    {{Rule::EQ_BOX, Rule::kScript, Rule::kScript, Rule::kNodeSymS}},     // 32 int_sub_super_box
    {{Rule::EQ_BOX, Rule::kScript, Rule::kNodeSymS}},                 // 33 int_under_box
    {{Rule::EQ_BOX, Rule::kScript, Rule::kScript, Rule::kNodeSymS}},     // 34 int_under_over_box
    {{Rule::EQ_BOX, Rule::kNodeSym}},                              // 35 op_box
    {{Rule::EQ_BOX, Rule::kScript, Rule::kNodeSym}},                  // 36 op_sub_box
    {{Rule::EQ_BOX, Rule::kScript, Rule::kScript, Rule::kNodeSym}},      // 37 op_sub_super_box
    {{Rule::EQ_BOX, Rule::kScript, Rule::kNodeSym}},                  // 38 op_under_box
    {{Rule::EQ_BOX, Rule::kScript, Rule::kScript, Rule::kNodeSym}},      // 39 op_under_over_box
    {{Rule::kScript, Rule::kScript, Rule::kNode}},                  // 40 longarrow_under_over
    {{Rule::kScript, Rule::kNode}},                              // 41 longarrow_under
    {{Rule::kScript, Rule::kNode}},                              // 42 longarrow_over
    {{Rule::EQ_BOX, Rule::kNode}},                                 // 43 underarrow
    {{Rule::EQ_BOX, Rule::kNode}},                                 // 44 overarrow
    {{Rule::EQ_BOX, Rule::kNode}},                                 // 45 under
    {{Rule::EQ_BOX, Rule::kNode}},                                 // 46 over
    {{}},                                                  // 47 matrix (its own rule)
    {{Rule::EQ_BOX, Rule::kNode}},                                 // 48 left_accent
    {{Rule::EQ_BOX, Rule::kNode}},                                 // 49 upper_accent
    {{Rule::EQ_BOX, Rule::kNode}},                                 // 50 right_accent
    {{Rule::EQ_BOX}},                                           // 51 equation
    {{Rule::EQ_BOX, Rule::EQ_BOX}},                                  // 52 buildrel
    {{Rule::EQ_BOX, Rule::kNode}},                                 // 53 wide
    {{Rule::EQ_BOX}},                                           // 54 rdivision
    {{Rule::EQ_BOX, Rule::EQ_BOX}},                                  // 55 rdivision_quotient
    {{Rule::EQ_BOX}},                                           // 56 negate
    {{Rule::EQ_BOX}},                                           // 57 temp_box
    {{Rule::EQ_BOX}},                                           // 58 temp_slot_full
    {{Rule::EQCHAR_SYMBOL}},                                        // 59 temp_slot_symbol
    {{Rule::EQ_BOX}},                                           // 60 angle_division
    {{Rule::EQ_BOX, Rule::kNode}},                                 // 61 rsqrt
    {{Rule::EQ_BOX, Rule::kScript, Rule::kNode}},                     // 62 rroot_of
    {{Rule::EQ_BOX, Rule::kNode}},                                 // 63 centerarrow
};
// clang-format on

bool IsDashCode(std::int32_t code) {
  // Only the low 16 bits are compared, so a code of 65581 (65536 + 45) counts as 45.
  const std::uint16_t c = static_cast<std::uint16_t>(code);
  return c == 45 || c == 208 || c == 209 || c == 301 || c == 464 || c == 465;
}

}  // namespace

// Resets one node's own fields and never descends. A second call with the same size leaves the
// same size, class, style, face and flags, which the callers rely on: several of them reset a node
// and then hand it to a function that resets it again.
void CEqn::set_default_style(std::int32_t size, CEq* node) {
  if (node == nullptr) return;
  node->m_Size = size;
  node->m_Class = 0;
  bool kept = false;
  // The dash test comes before the alphabet test, so a dash gets style 7 even when its old style
  // had the fixed alphabet bit.
  if (IsDashCode(node->m_Code)) {
    node->m_Style = 7;
    node->m_CharInfo.m_FontName.empty();
    node->m_CharInfo.m_Face = 0;
  } else if ((node->m_Style & kFixedAlphabetBit) != 0) {
    kept = true;
  } else {
    node->m_Style = 0;
    node->m_CharInfo.m_FontName.empty();
    node->m_CharInfo.m_Face = 0;
  }
  // Mask first, then set: EQF_NEW ends up on every node that is reset, whether or not the mask
  // covers its bit.
  node->m_Flags = (node->m_Flags & kKeptFlags) | EQF_NEW;
  // Set after the masking for the same reason, so a node that kept its style is still marked as
  // having one.
  if (kept) node->m_Flags |= EQF_STYLE;
}

// Accents hang on their character through m_NextAccent, not in the m_Child and m_Next lists, so
// the walk over a box's children does not reach them. They take the character's own size, not a
// smaller one.
void CEqn::set_default_accents(std::int32_t size, CEq* ch) {
  if (!HasAccentInfo(ch)) return;
  for (CEq* a = ch->GetAccentInfo()->m_AllAccents; a != nullptr; a = a->m_NextAccent) set_default_style(size, a);
}

// Resets the box and, recursively, its content. The size stays the same through nested boxes and
// phantoms; it changes only where a template's slot rule asks for the script or symbol size. The
// node's type is not checked, so any node whose content hangs on m_Child can be passed.
void CEqn::set_default_style_box(std::int32_t size, CEq* box) {
  if (box == nullptr) return;
  set_default_style(size, box);
  for (CEq* c = box->m_Child; c != nullptr; c = c->m_Next) {
    // Needed here for templates and characters, because set_default_style_template and
    // set_default_accents leave the node they are given untouched.
    set_default_style(size, c);
    // clang-format off
    switch (c->m_Type) {
      case EQ_BOX: set_default_style_box(size, c); break;
      case EQ_TEMPLATE: set_default_style_template(size, c); break;
      case EQ_CHAR: set_default_accents(size, c); break;
      case EQ_VPHANTOM: case EQ_HPHANTOM: {
        CEq* content = PhantomContent(c);
        // Content flagged EQF_SIZE is skipped with its whole subtree. The flag has to be read
        // before the content is reset, since set_default_style rewrites m_Flags.
        if (content != nullptr && (content->m_Flags & EQF_SIZE) == 0) {
          set_default_style(size, content);
          set_default_style_box(size, content);
        }
        break;
      }
      default: break;
    }
    // clang-format on
  }
  // Runs after the children are reset, so it sees their new styles; nested boxes have had their
  // own call by then.
  eq_check_all_math_style(box);
}

void CEqn::set_default_style_multibox(std::int32_t size, CEq* multibox) {
  if (multibox == nullptr) return;
  set_default_style(size, multibox);
  for (CEq* c = multibox->m_Child; c != nullptr; c = c->m_Next) set_default_style_box(size, c);
}

// Applies the slot rules to the template's children; the template node itself must already have
// been reset by the caller. Sizes compound with nesting: a superscript at S gives its slot
// eq_size_script(S), and a superscript inside that slot gets eq_size_script(eq_size_script(S)).
void CEqn::set_default_style_template(std::int32_t S, CEq* t) {
  // The range check guards the index into kEntries; a template with a subtype outside the table
  // keeps its content as it is.
  if (t == nullptr || t->m_SubType < 0 || t->m_SubType >= kTemplateKindCount) return;
  if (t->m_SubType == EQTEMP_matrix) {
    for (CEq* row = t->m_Child; row != nullptr; row = row->m_Next) {
      // The row takes the size stored in the template, which equals S only because the callers
      // reset the template node first.
      set_default_style(t->m_Size, row);
      for (CEq* cell = row->m_Child; cell != nullptr; cell = cell->m_Next) set_default_style_box(S, cell);
    }
    return;
  }
  const Entry& e = kEntries[t->m_SubType];
  CEq* c = t->m_Child;
  // Stops at the shorter of the two: a template with fewer children than its row has rules is
  // fine, and children past the fourth are not touched.
  for (int i = 0; i < 4 && c != nullptr; ++i, c = c->m_Next) {
    // clang-format off
    switch (e.slot[i]) {
      case SlotRule::kNone: break;
      case SlotRule::EQ_BOX: set_default_style_box(S, c); break;
      case SlotRule::kScript: set_default_style_box(eq_size_script(S), c); break;
      // Scripts inside this slot start from the symbol size. In op_sub at S, a superscript within
      // the operator gets eq_size_script(eq_size_symbol(S)), while the template's own subscript
      // gets eq_size_script(S).
      case SlotRule::EQCHAR_SYMBOL: set_default_style_box(eq_size_symbol(S), c); break;
      // The node rules reset just the slot's own node and do not walk its children.
      case SlotRule::kNode: set_default_style(S, c); break;
      case SlotRule::kNodeSym: set_default_style(eq_size_symbol(S), c); break;
      // In int_sub_box, for example, the third child stays at S when it is an EQ_VARIABLE and
      // takes eq_size_symbol(S) when it is any other type.
      case SlotRule::kNodeSymS: set_default_style(c->m_Type == EQ_VARIABLE ? S : eq_size_symbol(S), c); break;
    }
    // clang-format on
  }
}

// Entry point for a subtree whose root may be of any type: the root is reset first, then the
// function for its type handles the content. Types without a case get only the reset of their own
// fields.
void CEqn::set_default(std::int32_t size, CEq* node) {
  if (node == nullptr) return;
  set_default_style(size, node);
  // clang-format off
  switch (node->m_Type) {
    case EQ_BOX: set_default_style_box(size, node); break;
    case EQ_MULTIBOX: set_default_style_multibox(size, node); break;
    case EQ_TEMPLATE: set_default_style_template(size, node); break;
    case EQ_CHAR: set_default_accents(size, node); break;
    case EQ_VPHANTOM: case EQ_HPHANTOM:
      // Unlike a phantom met inside a box, one passed as the root has its content reset even when
      // that content carries EQF_SIZE.
      if (PhantomContent(node) != nullptr) {
        set_default_style(size, PhantomContent(node));
        set_default_style_box(size, PhantomContent(node));
      }
      break;
    default: break;
  }
  // clang-format on
}
