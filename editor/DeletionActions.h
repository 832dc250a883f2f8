#pragma once
// The actions that remove content: the selection (Clear, and the companion
// of every insertion that replaces a selection), Backspace, forward Delete
// and Cut. Removed nodes are kept, not copied, and linked back on undo.
#include "editor/CAction.h"

#include <cstdint>

class CEq;

// What a block deletion removed.
// clang-format off
enum BlockDeleteCase : std::int32_t {
  kBlockNotDone = 0,
  kBlockLines = 1,         // two lines of a multibox; the first line keeps its siblings
  kBlockLinesToBox = 2,    // the same, the first line left alone replaces the multibox
  kBlockRun = 3,           // a run of nodes in one box
  kBlockMultibox = 4,      // a whole multibox; a new empty box replaces it
  kBlockBoxContent = 5,    // the whole content of one box
};
// clang-format on

class CAction_BlockDelete : public CAction {
 public:
  explicit CAction_BlockDelete(CEqEdit* editor);
  ~CAction_BlockDelete() override;
  unsigned char Do() override;
  unsigned char UnDo() override;
  unsigned char ReDo() override;
  bool KeepsNudgeListInStep() const override { return true; }

  std::int32_t m_Case = kBlockNotDone;
  CEq* m_Target = nullptr;
  CEq* m_Before = nullptr;
  CEq* m_Container = nullptr;
  CEq* m_SavedStartBox = nullptr;
  CEq* m_SavedEndBox = nullptr;
  CEq* m_SavedStartEq = nullptr;
  CEq* m_SavedEndEq = nullptr;
  CEq* m_FirstBox = nullptr;
  CEq* m_EndBox = nullptr;
  CEq* m_FirstEq = nullptr;
  CEq* m_LastEq = nullptr;

 private:
  bool Prepare();
  bool PrepareLines(CEq* startBox, CEq* startNode, CEq* endBox, CEq* endNode);
  void Cut();
  void Restore();
  void Finish();
};

// What a Backspace or forward Delete removed.
// clang-format off
enum KeyDeleteCase : std::int32_t {
  kKeySelection = 0,    // the selection, through a block deletion
  kKeyNodes = 1,        // one node, or a run of them removed by repeated keys
  kKeyJoinLines = 2,    // the lower of two lines joined to the upper one
  kKeyJoinToBox = 3,    // the only two lines of a multibox joined into a new box
  kKeyAccent = 4,       // the last accent attached to a character
  kKeyUnwrapAccent = 5, // an accent template replaced by its content (Backspace only)
};
// clang-format on

// Backspace and forward Delete share their record and their undo.
class KeyDeletion : public CAction {
 public:
  KeyDeletion(CEqEdit* editor, ACTION_TYPE type, bool forward);
  ~KeyDeletion() override;
  unsigned char Do() override;
  unsigned char UnDo() override;
  unsigned char ReDo() override;
  bool KeepsNudgeListInStep() const override;

  std::int32_t m_Case = kKeySelection;
  CAction_BlockDelete* m_Block = nullptr;
  CEq* m_Box = nullptr;     // kKeyNodes: the box; kKeyJoinLines: the upper line; kKeyJoinToBox: the new box
  CEq* m_Before = nullptr;  // kKeyNodes: node before the run; joins: the caret node in the upper line
  CEq* m_First = nullptr;   // kKeyNodes: the run; kKeyUnwrapAccent: the former content
  CEq* m_Last = nullptr;
  CEq* m_Removed = nullptr;  // kKeyJoinLines: the removed line; kKeyJoinToBox: the multibox
  CEq* m_Node = nullptr;     // kKeyAccent: the character; kKeyUnwrapAccent: the template
  CEq* m_Accent = nullptr;   // kKeyAccent: the detached accent

  // True when a repeated key may extend this action where the caret stands.
  bool ContinuesAtCaret() const;

 private:
  bool DoSelection();
  bool DoAtLineEdge();
  bool DoNode(CEq* node);
  void RemoveNode(CEq* node);
  void JoinLines();
  void JoinToBox();
  void UnwrapAccentTemplate();
  void Finish();
  bool m_Forward;
};

class CAction_BackDelete : public KeyDeletion {
 public:
  explicit CAction_BackDelete(CEqEdit* editor) : KeyDeletion(editor, kActionBackDelete, false) {}
};

class CAction_Delete : public KeyDeletion {
 public:
  explicit CAction_Delete(CEqEdit* editor) : KeyDeletion(editor, kActionDelete, true) {}
};

class CAction_Cut : public CAction {
 public:
  explicit CAction_Cut(CEqEdit* editor) : CAction(editor, kActionCut, 1) {}
  ~CAction_Cut() override;
  unsigned char Do() override;
  unsigned char UnDo() override;
  unsigned char ReDo() override;

  CAction_BlockDelete* m_Block = nullptr;
};
