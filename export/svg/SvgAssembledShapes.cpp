// Fences, horizontal brackets, arrows and harpoons: the rows of their glyph
// pieces or their arrowhead outlines, item by item.
#include "export/svg/SvgShapes.h"

#include "model/CEqn.h"
#include "model/layout/StretchyRows.h"

namespace svg {

namespace {

// Selects the generator method that svg_variable_fence calls, and with it the number of piece rows
// passed along: three for the two-piece forms, four for the three-piece forms.
enum class Assembly { kVertical2, kVertical3, kHorizontal2, kHorizontal3 };

// One entry per fence kind. The pieces are stored by symbol name and turned into symbol rows on
// each call, so a new fence needs just a table entry, as long as its layout matches one of the
// four Assembly values.
struct FenceRows {
  // Compared with the node's m_SubType; the first entry that matches is used.
  std::int32_t kind;
  // The fence as one glyph. Its row goes to the generator ahead of the piece rows, whatever the
  // assembly.
  const char* single;
  Assembly assembly;
  // In the builder's order: ends, extender (two-piece forms); ends, middle, extender (three-piece forms).
  const char* first;
  // The role depends on the assembly: the extender in a two-piece entry (\parenleftex for
  // \lparen), but the middle piece in a three-piece entry (\braceleftmid for \lbrace). Swapping
  // the columns would compile and still draw the wrong glyphs.
  const char* second;
  const char* third;
  // The extender of a three-piece entry. Two-piece entries hold nullptr here, which Row turns into
  // -1.
  const char* fourth;
};

// The floors take the bracket extender as their top piece and the ceilings as their bottom piece.
// clang-format off
const FenceRows kFenceRows[] = {
    {EQVAR_lparen, "\\lparen", Assembly::kVertical2, "\\parenlefttp", "\\parenleftex", "\\parenleftbt", nullptr},
    {EQVAR_rparen, "\\rparen", Assembly::kVertical2, "\\parenrighttp", "\\parenrightex", "\\parenrightbt", nullptr},
    {EQVAR_lbracket, "\\lbracket", Assembly::kVertical2, "\\bracketlefttp", "\\bracketleftex", "\\bracketleftbt", nullptr},
    {EQVAR_rbracket, "\\rbracket", Assembly::kVertical2, "\\bracketrighttp", "\\bracketrightex", "\\bracketrightbt", nullptr},
    {EQVAR_lbrace, "\\lbrace", Assembly::kVertical3, "\\bracelefttp", "\\braceleftmid", "\\braceleftbt", "\\braceleftex"},
    {EQVAR_rbrace, "\\rbrace", Assembly::kVertical3, "\\bracerighttp", "\\bracerightmid", "\\bracerightbt", "\\bracerightex"},
    {EQVAR_lfloor, "\\lfloor", Assembly::kVertical2, "\\bracketleftex", "\\bracketleftex", "\\bracketleftbt", nullptr},
    {EQVAR_rfloor, "\\rfloor", Assembly::kVertical2, "\\bracketrightex", "\\bracketrightex", "\\bracketrightbt", nullptr},
    {EQVAR_lceil, "\\lceil", Assembly::kVertical2, "\\bracketlefttp", "\\bracketleftex", "\\bracketleftex", nullptr},
    {EQVAR_rceil, "\\rceil", Assembly::kVertical2, "\\bracketrighttp", "\\bracketrightex", "\\bracketrightex", nullptr},
    {EQVAR_overbrace, "\\overbrace", Assembly::kHorizontal3, "\\overbracetp", "\\overbracemid", "\\overbracebt", "\\overbraceex"},
    {EQVAR_underbrace, "\\underbrace", Assembly::kHorizontal3, "\\underbracetp", "\\underbracemid", "\\underbracebt", "\\underbraceex"},
    {EQVAR_overbracket, "\\overbracket", Assembly::kHorizontal2, "\\overbrackettp", "\\overbracketex", "\\overbracketbt", nullptr},
    {EQVAR_underbracket, "\\underbracket", Assembly::kHorizontal2, "\\underbrackettp", "\\underbracketex", "\\underbracketbt", nullptr},
    {EQVAR_overparen, "\\overparen", Assembly::kHorizontal2, "\\overparentp", "\\overparenex", "\\overparenbt", nullptr},
    {EQVAR_underparen, "\\underparen", Assembly::kHorizontal2, "\\underparentp", "\\underparenex", "\\underparenbt", nullptr},
    {EQVAR_lbbracket, "\\lbbracket", Assembly::kVertical2, "\\bbracketlefttp", "\\bbracketleftex", "\\bbracketleftbt", nullptr},
    {EQVAR_rbbracket, "\\rbbracket", Assembly::kVertical2, "\\bbracketrighttp", "\\bbracketrightex", "\\bbracketrightbt", nullptr},
    {EQVAR_lopenbracket, "\\lopenbracket", Assembly::kVertical2, "\\openbracketlefttp", "\\openbracketleftex", "\\openbracketleftbt", nullptr},
    {EQVAR_ropenbracket, "\\ropenbracket", Assembly::kVertical2, "\\openbracketrighttp", "\\openbracketrightex", "\\openbracketrightbt", nullptr},
};
// clang-format on

long Row(const char* name) { return name ? vorne::layout::SymbolRowNamed(name) : -1; }

}  // namespace

// Draws the one item it is given and does not follow item->next, unlike the arrow and harpoon
// functions below, which walk the whole list. A kind that is not in kFenceRows draws nothing.
void svg_variable_fence(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                        const SvgItem* item) {
  // The node is read for its subtype right below, so both the item and its node must exist.
  if (!item || !item->node) return;
  for (const FenceRows& f : kFenceRows) {
    if (f.kind != item->node->m_SubType) continue;
    // Names become row numbers here, before the layout is known. For \lparen, d comes out as -1,
    // which does no harm because the two-piece calls below leave d out.
    const long single = Row(f.single), a = Row(f.first), b = Row(f.second), c = Row(f.third), d = Row(f.fourth);
    // clang-format off
    switch (f.assembly) {
      case Assembly::kVertical2: gen.svg_variable_fence_vertical2(doc, parent, eqn, item, single, a, b, c); break;
      // The braces need the fourth row: a is the top end, b the middle, c the bottom end and d the
      // extender that fills the space between them.
      case Assembly::kVertical3: gen.svg_variable_fence_vertical3(doc, parent, eqn, item, single, a, b, c, d); break;
      case Assembly::kHorizontal2: gen.svg_variable_fence_horizontal2(doc, parent, eqn, item, single, a, b, c); break;
      // Same argument order as the vertical three-piece form, with the two ends lying at the sides
      // instead of above and below.
      case Assembly::kHorizontal3:
        gen.svg_variable_fence_horizontal3(doc, parent, eqn, item, single, a, b, c, d);
        break;
    }
    // clang-format on
    return;
  }
}

// Walks the linked items and hands them over one at a time. The first item without a node ends the
// walk, even if more items follow it; a null list draws nothing.
void svg_variable_uparrow(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                          const SvgItem* item) {
  for (; item && item->node; item = item->next) gen.__svg_variable_uparrow(doc, parent, eqn, item, true);
}
// Same walk as for the up arrow, with the same true as last argument; the double-headed arrow
// below has no such argument.
void svg_variable_downarrow(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                            const SvgItem* item) {
  for (; item && item->node; item = item->next) gen.__svg_variable_downarrow(doc, parent, eqn, item, true);
}
void svg_variable_updownarrow(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                              const SvgItem* item) {
  for (; item && item->node; item = item->next) gen.__svg_variable_updownarrow(doc, parent, eqn, item);
}
void svg_variable_leftarrow(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                            const SvgItem* item) {
  for (; item && item->node; item = item->next) gen.__svg_variable_leftarrow(doc, parent, eqn, item);
}
void svg_variable_rightarrow(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                             const SvgItem* item) {
  for (; item && item->node; item = item->next) gen.__svg_variable_rightarrow(doc, parent, eqn, item);
}
// The equation parameter is left unnamed because the harpoons take theirs from gen.Equation().
// Passing a different equation to any of the four harpoon functions has no effect.
void svg_variable_left_harpoon_up(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*,
                                  const SvgItem* item) {
  for (; item && item->node; item = item->next) gen.__svg_variable_left_harpoon_up(doc, parent, gen.Equation(), item);
}
void svg_variable_left_harpoon_down(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*,
                                    const SvgItem* item) {
  for (; item && item->node; item = item->next) gen.__svg_variable_left_harpoon_down(doc, parent, gen.Equation(), item);
}
void svg_variable_right_harpoon_up(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*,
                                   const SvgItem* item) {
  for (; item && item->node; item = item->next) gen.__svg_variable_right_harpoon_up(doc, parent, gen.Equation(), item);
}
void svg_variable_right_harpoon_down(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*,
                                     const SvgItem* item) {
  // The item pointer moves on after the call, so the generator method must leave the item's next
  // link intact.
  for (; item && item->node; item = item->next)
    gen.__svg_variable_right_harpoon_down(doc, parent, gen.Equation(), item);
}

}  // namespace svg
