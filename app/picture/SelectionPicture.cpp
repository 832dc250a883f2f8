#include "app/picture/SelectionPicture.h"

#include "export/eps/EpsFile.h"
#include "model/qxf/QxfWriter.h"

#include <new>

namespace picture {

namespace {

qxf::QxfSelection SelectionOf(const CEqEdit& editor) {
  qxf::QxfSelection selection;
  selection.m_BlockOn = editor.m_BlockOn != 0;
  selection.m_CurNode = editor.m_CurNode;
  selection.m_BlockBox1 = editor.m_BlockBox1;
  selection.m_BlockBox2 = editor.m_BlockBox2;
  selection.m_BlockNode1 = editor.m_BlockNode1;
  selection.m_BlockNode2 = editor.m_BlockNode2;
  selection.m_BlockBox1Index = editor.m_BlockBox1Index;
  selection.m_BlockBox2Index = editor.m_BlockBox2Index;
  selection.m_BlockNode1Index = editor.m_BlockNode1Index;
  selection.m_BlockNode2Index = editor.m_BlockNode2Index;
  return selection;
}

}  // namespace

std::optional<EquationPicture> eq_make_picture(CEqEdit& editor, const PictureOptions& options, std::string& error) {
  if (!editor.m_BlockOn) {
    error = "nothing is selected";
    return std::nullopt;
  }
  try {
    HString text;
    if (!qxf::ed_block_to_export(editor, SelectionOf(editor), text) || text.is_empty()) {
      error = "the selection cannot be written";
      return std::nullopt;
    }
    std::unique_ptr<CEqn> selection =
        eps::LoadEquationText(std::string(text.text(), static_cast<std::size_t>(text.length())), error);
    if (!selection) return std::nullopt;
    // The part is pictured as the editor shows it.
    selection->m_BackColor = editor.m_BackColor;
    selection->m_CalcViewRate = editor.m_ViewRate;
    selection->eq_set_view_rate(editor.m_ViewRate);
    return eq_make_pictureForCAndP(*selection, nullptr, options, error);
  } catch (const std::bad_alloc&) {
    error = "not enough memory to picture the selection";
    return std::nullopt;
  }
}

std::optional<EquationPicture> eq_can_make_part_picture(CEqEdit& editor, const PictureOptions& options,
                                                        std::string& error) {
  if (editor.m_BlockBox1 && editor.m_BlockBox1 == editor.m_BlockBox2 && !editor.m_BlockBox1->m_Child)
    return std::nullopt;
  return eq_make_picture(editor, options, error);
}

}  // namespace picture
