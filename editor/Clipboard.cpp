// The selection on the clipboard as the program's own equation text.
#include "editor/CEqEdit.h"
#include "model/qxf/QxfWriter.h"
#include "platform/clip/Scrap.h"

namespace {

// Clipboard flavour of the equation text.
constexpr vorne::ScrapFlavorType kFlavorEquationText = vorne::MakeFourCharCode('Q', 'X', 'F', 'M');

}  // namespace

bool CEqEdit::ed_copy() {
  qxf::QxfSelection selection;
  selection.m_BlockOn = m_BlockOn != 0;
  selection.m_CurNode = m_CurNode;
  selection.m_BlockBox1 = m_BlockBox1;
  selection.m_BlockBox2 = m_BlockBox2;
  selection.m_BlockNode1 = m_BlockNode1;
  selection.m_BlockNode2 = m_BlockNode2;
  selection.m_BlockBox1Index = m_BlockBox1Index;
  selection.m_BlockBox2Index = m_BlockBox2Index;
  selection.m_BlockNode1Index = m_BlockNode1Index;
  selection.m_BlockNode2Index = m_BlockNode2Index;
  HString text;
  if (!qxf::ed_block_to_export(*this, selection, text) || text.is_empty()) return false;
  vorne::ScrapRef scrap = nullptr;
  if (vorne::GetCurrentScrap(&scrap) != 0 || vorne::ClearCurrentScrap() != 0) return false;
  return vorne::PutScrapFlavor(scrap, kFlavorEquationText, 0, text.length(), text.text()) == 0;
}
