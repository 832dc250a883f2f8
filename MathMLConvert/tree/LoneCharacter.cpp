#include "MathMLConvert/tree/LoneCharacter.h"

#include "MathMLConvert/core/MultiByteText.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlTemplate.h"
#include "MathMLConvert/tree/CMlUnicode.h"
#include "platform/text/Utf8.h"

const CMlBase* LoneCharacterLeaf(const CMlTemplate* box) {
  if (box == nullptr) return nullptr;
  const CMlTemplate* inner = box;
  while (inner->Children().size() == 1 && inner->Children().front()->GetType() == kMlTypeBox)
    inner = static_cast<const CMlTemplate*>(inner->Children().front());
  if (inner->Children().size() != 1) return nullptr;
  const CMlBase* leaf = inner->Children().front();
  if (leaf->GetType() == kMlTypeSymbol || dynamic_cast<const CMlUnicode*>(leaf) != nullptr) return leaf;
  if (leaf->GetType() != kMlTypeCharacter) return nullptr;
  const auto* run = static_cast<const CMlCharacter*>(leaf);
  const std::u32string codes = vorne::Utf8CodePoints(run->m_bTwoByte ? Cp932ToUtf8(run->m_strText) : run->m_strText);
  return codes.size() == 1 ? leaf : nullptr;
}

std::uint32_t LoneCharacterCode(const CMlTemplate* box) {
  const CMlBase* leaf = LoneCharacterLeaf(box);
  if (leaf == nullptr) return 0;
  if (leaf->GetType() == kMlTypeSymbol)
    return CMlEntities::GetSymbolCodePoint(static_cast<const CMlSymbol*>(leaf)->m_iSymbolId);
  if (const auto* unicode = dynamic_cast<const CMlUnicode*>(leaf)) return unicode->m_uiCode;
  const auto* run = static_cast<const CMlCharacter*>(leaf);
  return vorne::Utf8CodePoints(run->m_bTwoByte ? Cp932ToUtf8(run->m_strText) : run->m_strText).front();
}
