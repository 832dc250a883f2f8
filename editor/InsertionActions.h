#pragma once
// The actions that insert at the caret: typed characters (merged into one
// undo step per run), symbols and templates. A replaced selection is removed
// by a companion deletion the action owns; the insertion itself is taken
// back by a second deletion (the remover) made on the first undo.
#include "editor/CAction.h"
#include "editor/CEqEdit.h"

#include <cstdint>
#include <functional>

class CEq;
class CAction_BlockDelete;
struct do_info_t;

// The first byte of a two-byte character typed but not yet completed; 0 when none.
extern std::int32_t g_pending_lead_byte;

// The undo and redo shared by every insertion of nodes.
class InsertedNodes : public CAction {
 public:
  InsertedNodes(CEqEdit* editor, ACTION_TYPE type) : CAction(editor, type, 1) {}
  ~InsertedNodes() override;
  unsigned char Do() override { return false; }
  unsigned char UnDo() override;
  unsigned char ReDo() override;
  // The inserted run and a replaced selection go and come back by block
  // deletions, which keep the list in step.
  bool KeepsNudgeListInStep() const override { return true; }

  CEq* m_Box = nullptr;
  CEq* m_Before = nullptr;
  CEq* m_First = nullptr;
  CEq* m_Last = nullptr;
  CAction_BlockDelete* m_Replaced = nullptr;
  CAction_BlockDelete* m_Remover = nullptr;

 protected:
  // Keeps where a builder's node went and the deletion it replaced.
  void Record(const do_info_t& info);
  // Whether the caret stands after the inserted nodes.
  bool CaretAtEnd() const;
  void FinishInsertion();
};

class CAction_Char : public InsertedNodes {
 public:
  explicit CAction_Char(CEqEdit* editor) : InsertedNodes(editor, kActionChar) {}
  unsigned char Do() override { return false; }
  unsigned char Do(unsigned char c);
  // True when a further typed character may extend this action.
  bool ContinuesAtCaret() const;
};

class CAction_Symbol : public InsertedNodes {
 public:
  explicit CAction_Symbol(CEqEdit* editor) : InsertedNodes(editor, kActionSymbol) {}
  unsigned char Do() override { return false; }
  unsigned char Do(const PaletteItem& item);
};

class CAction_Template : public InsertedNodes {
 public:
  explicit CAction_Template(CEqEdit* editor) : InsertedNodes(editor, kActionTemplate) {}
  unsigned char Do() override { return true; }
  unsigned char Do(const PaletteItem& item);
  ~CAction_Template() override;
  unsigned char UnDo() override;
  unsigned char ReDo() override;
  bool KeepsNudgeListInStep() const override { return false; }
  std::int32_t m_Kind = 0;
  // An accent attached to a character (kind kInsertAccent): the accent node
  // and its character.
  CEq* m_Accent = nullptr;
  CEq* m_AccentBase = nullptr;
  // The accents a removal took off m_AccentBase (kind kInsertAccentRemoval).
  SavedAccents m_RemovedAccents;

 private:
  unsigned char UnDoAccent();
  unsigned char ReDoAccent();
  // Puts removed accents back (`back`) or takes them off again.
  unsigned char SwapRemovedAccents(bool back);
};
