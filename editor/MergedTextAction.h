#pragma once
// The actions that merge equation text at the caret in place of the
// selection (Paste and the macro insertion). The replaced selection is
// removed by a companion deletion the action owns. Undo takes the merged
// nodes and lines out again exactly as they went in, joining the split line,
// and redo puts them back.
#include "editor/CAction.h"
#include "editor/PasteRecord.h"

#include <string>

class CAction_BlockDelete;
class CEq;

class MergedTextAction : public CAction {
 public:
  MergedTextAction(CEqEdit* editor, ACTION_TYPE type) : CAction(editor, type, 1) {}
  ~MergedTextAction() override;
  unsigned char Do() override { return true; }
  unsigned char UnDo() override;
  unsigned char ReDo() override;

  CAction_BlockDelete* m_SelectionDelete = nullptr;
  ed_block_t m_PastedBlock;
  // The caret node the text went in after (null: the box start). The merged
  // range starts after it even when the first merged line is empty.
  CEq* m_PastedAfter = nullptr;
  // What undo took out of the tree: the merged nodes of the first line and
  // the merged lines after it, the last one holding its merged nodes.
  CEq* m_TakenNodes = nullptr;
  CEq* m_TakenLines = nullptr;
  // The multibox that lines merged into a lone box made around it, and
  // whether undo has taken the box out of it again.
  CEq* m_Wrapper = nullptr;
  bool m_Unwrapped = false;

 protected:
  // The tree of `text`, read at the size of the selection's start box or of
  // the caret box; null when it does not load or holds nothing to merge.
  CEq* LoadForMerge(const std::string& text);
  // Replaces the selection by the tree, which it takes over; `ownData` keeps
  // the tree's styles as written. False leaves the equation as it was.
  bool MergeTree(CEq* tree, bool ownData);
  void LayOutWhole();

 private:
  void TakeOut();
  void PutBack();
  void Unwrap();
  void Rewrap();
};
