#include "editor/SelectionText.h"

#include "editor/CEqEdit.h"
#include "model/qxf/QxfWriter.h"

std::optional<std::string> ed_selection_text(CEqEdit& ed) {
  if (!ed.m_BlockOn || ed.ed_template_child_selected()) return std::nullopt;
  if (ed.m_BlockBox1 && ed.m_BlockBox1 == ed.m_BlockBox2 && !ed.m_BlockBox1->m_Child) return std::nullopt;
  qxf::QxfSelection selection;
  selection.m_BlockOn = true;
  selection.m_CurNode = ed.m_CurNode;
  selection.m_BlockBox1 = ed.m_BlockBox1;
  selection.m_BlockBox2 = ed.m_BlockBox2;
  selection.m_BlockNode1 = ed.m_BlockNode1;
  selection.m_BlockNode2 = ed.m_BlockNode2;
  selection.m_BlockBox1Index = ed.m_BlockBox1Index;
  selection.m_BlockBox2Index = ed.m_BlockBox2Index;
  selection.m_BlockNode1Index = ed.m_BlockNode1Index;
  selection.m_BlockNode2Index = ed.m_BlockNode2Index;
  HString text;
  if (!qxf::ed_block_to_export(ed, selection, text) || text.is_empty()) return std::nullopt;
  return std::string(text.text(), text.length());
}
