#include "model/layout/DefaultSizesKeepingText.h"

#include <algorithm>
#include <vector>

#include "foundation/HString.h"
#include "model/layout/ModelAccess.h"

namespace vorne::layout {
namespace {

// A character of a kept text, with what the default step takes from it.
struct KeptTextCharacter {
  CEq* node;
  HString fontName;
  std::int16_t face;
  std::uint32_t faceAndFontFlags;
};

// A character a reader put in the text style itself (not the automatic
// styles, which give two-byte characters and dashes that style unasked).
bool IsSetInTextStyle(const CEq* node) {
  return node->m_Type == EQ_CHAR && (node->m_Flags & EQF_STYLE) != 0 && node->m_Style == EQSTYLE_TEXT;
}

// The characters of kept texts under `root`, its template parts, lines,
// cells and phantoms' contents among them. A list of nodes still to visit,
// not a call per level: the tree's depth is the document's.
std::vector<KeptTextCharacter> KeptTextUnder(CEq* root) {
  std::vector<KeptTextCharacter> kept;
  std::vector<CEq*> pending{root};
  while (!pending.empty()) {
    CEq* node = pending.back();
    pending.pop_back();
    if (IsSetInTextStyle(node))
      kept.push_back(
          {node, node->m_CharInfo.m_FontName, node->m_CharInfo.m_Face, node->m_Flags & (EQF_FONT | EQF_FACE)});
    for (CEq* child = node->m_Child; child != nullptr; child = child->m_Next) pending.push_back(child);
    const bool phantom = node->m_Type == EQ_VPHANTOM || node->m_Type == EQ_HPHANTOM;
    if (phantom && PhantomContent(node) != nullptr) pending.push_back(PhantomContent(node));
  }
  return kept;
}

}  // namespace

void SetDefaultKeepingText(CEqn& eqn, std::int32_t size, CEq* root) {
  if (root == nullptr) return;
  std::vector<KeptTextCharacter> texts = KeptTextUnder(root);
  eqn.set_default(size, root);
  if (texts.empty()) return;
  std::vector<CEq*> rows;
  for (KeptTextCharacter& text : texts) {
    CEq* node = text.node;
    node->m_Style = EQSTYLE_TEXT;
    node->m_CharInfo.m_FontName = text.fontName;
    node->m_CharInfo.m_Face = text.face;
    node->m_Flags |= EQF_STYLE | text.faceAndFontFlags;
    if (node->m_Parent != nullptr) rows.push_back(node->m_Parent);
  }
  // The automatic styles ran while the texts' letters were math: a letter
  // before a text may have been taken into a function name with them ("s"
  // before the text "in").
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (CEq* row : rows) eqn.eq_check_all_math_style(row);
}

}  // namespace vorne::layout
