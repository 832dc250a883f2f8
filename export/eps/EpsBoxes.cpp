// Boxes of the EPS body: background fills and underlines.
#include "export/eps/EpsItems.h"

#include "export/eps/EpsColours.h"
#include "export/eps/EpsQueries.h"
#include "export/eps/EpsText.h"

#include <algorithm>
#include <cstdlib>

namespace eps {

namespace {

// Picks between two rule-thickness entries in WriteUnderline: these five sizes take the script
// one, all others the ordinary one.
bool IsScriptSize(std::int32_t size) {
  return size == EQSIZE_SUB || size == EQSIZE_SUBSUB || size == EQSIZE_SUBSYMBOL || size == EQSIZE_SUBINTEGRAL ||
         size == EQSIZE_SUBSUB2;
}

// How far the underline starts right of the box's left edge: past the
// alignment marks that begin the box.
long UnderlineStart(CEq* box) {
  CEq* first = box->m_Child;
  if (!first || first->m_Type != EQ_ALIGN) return 0;
  CEq* real = first;
  while (real && real->m_Type == EQ_ALIGN) real = real->m_Next;
  // With the box's left at 100 and its first real child at 130, the line starts 30 in. If the box
  // holds only alignment marks, the start is its whole width.
  const long start = real ? real->m_Frame.left - box->m_Frame.left : std::labs(box->m_Frame.right - box->m_Frame.left);
  return std::max<long>(start, 0);
}

void WriteUnderline(EpsContext& context, std::string& out, const EPSF& item) {
  CEq* box = item.node;
  CEqn& eqn = context.eqn;
  float t = get_spacetbl_plug_in(
      &eqn, box, IsScriptSize(box->m_Size) ? SpacingEntry::kScriptRuleThickness : SpacingEntry::kRuleThickness);
  // Keeps the rule at least one unit thick when the table gives zero or a fraction.
  if (t < 1) t = 1;
  const double h = t / 2.0;
  const double overhang = get_spacetbl_plug_in(&eqn, box, SpacingEntry::kUnderlineOverhang);
  const long s = UnderlineStart(box);
  double gap = 0;
  // The rule is centred between this box's bottom and the next node's top: bottom 20 and top 26
  // give a gap of 6 and a centre at 23. With no next node the gap stays 0 and the rule straddles
  // the bottom edge.
  if (CEq* next = box->m_Next) gap = next->m_Frame.top + next->m_Bounds.top - box->m_Bounds.bottom - box->m_Frame.top;
  const double centre = item.frame.top + box->m_Bounds.bottom + gap / 2;
  const bool ownWidth = box->m_Flags & EQF_UNDERLINE4;
  // EQF_UNDERLINE4 wins if both flags are set; otherwise the parent's width is used, still
  // measured from this item's left edge.
  const HRect& widthFrame = ownWidth || !box->m_Parent ? box->m_Frame : box->m_Parent->m_Frame;
  const double width = std::abs(widthFrame.right - widthFrame.left);
  epsf_save_color(context, out, static_cast<unsigned>(box->m_Color));
  context.used.line = true;
  // Must match the rectangle written below. Only the left end moves by s; the right end stays put.
  context.ink.Add(item.frame.left + s - overhang, centre - h, item.frame.left + width + overhang, centre + h);
  out += Pt(item.frame.left + s - overhang) + " " + Pt(centre - h) + " " + Pt(item.frame.left + width + overhang) +
         " " + Pt(centre + h) + " BUZ0line" + kLineEnd;
}

}  // namespace

void epsf_save_box(EpsContext& context, std::string& out, const EpsChain& chain) {
  for (const EPSF& item : chain) {
    CEq* box = item.node;
    // A null node ends the whole chain, so later items are not written either.
    if (!box) return;
    if (box->m_BackColor != 0 && IsKnownColour(context, static_cast<unsigned>(box->m_BackColor))) {
      // PostScript restores the colour at grestore, so the fill's colour does not outlast it. The
      // underline comes afterwards and paints over the fill.
      out += std::string("gsave") + kLineEnd;
      epsf_save_color(context, out, static_cast<unsigned>(box->m_BackColor));
      WriteFilledRect(context, out, item.frame.left, item.frame.top, item.frame.right, item.frame.bottom);
      out += std::string("grestore") + kLineEnd;
    }
    if (box->m_Flags & (EQF_UNDERLINE4 | EQF_UNDERLINE8)) WriteUnderline(context, out, item);
  }
}

}  // namespace eps
