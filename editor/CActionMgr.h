#pragma once
// The undo manager of one editor: a bounded undo list (oldest first) and a
// redo list (most recently undone last), each of exactly m_Limit slots, and
// the flag that lets the next keystroke continue the last typing action.
#include "foundation/HArray.h"

#include <cstdint>
#include <vector>

class CAction;
class CEqn;
class EditorWindowHooks;

class CActionArray : public HArray<CAction*> {
 public:
  int Compare(CAction**, CAction**) override { return 0; }
};

// Levels of a new manager, before the document sets its own.
constexpr int kDefaultUndoLevels = 10;
// Most levels a manager keeps.
constexpr int kMaxUndoLevels = 999;

class CActionMgr {
 public:
  CActionMgr();
  virtual ~CActionMgr();
  CActionMgr(const CActionMgr&) = delete;
  CActionMgr& operator=(const CActionMgr&) = delete;

  // Sets the number of levels (clamped to 1..999) and empties the history.
  bool SetLimits(int levels);
  bool RegisterUndoAction(CAction* action);
  bool RegisterRedoAction(CAction* action);
  bool Undo();
  bool Redo();
  bool ResetRedoBuffer();
  bool Clear();
  bool Destroy();
  CAction* GetLastUndoAction();
  // Actions registered from BeginStep to the matching EndStep become one
  // undo step (steps may nest; the outermost end registers it).
  void BeginStep();
  void EndStep();

  // Where the counters and the modified mark are shown (not owned; may be null).
  void SetWindowHooks(EditorWindowHooks* hooks) { m_Hooks = hooks; }
  // The equation whose nudge list follows undo and redo (not owned).
  void SetEquation(CEqn* eqn) { m_Eqn = eqn; }

  std::uint32_t m_Limit = 0;
  std::int32_t m_UndoCount = 0;
  std::int32_t m_RedoCount = 0;
  unsigned char m_MergeNext = 0;
  CActionArray m_UndoList;
  CActionArray m_RedoList;

 private:
  CAction* Slot(CActionArray& list, std::int32_t index);
  void SetSlot(CActionArray& list, std::int32_t index, CAction* action);
  void ShowCounts();
  void MarkDirty();
  void AfterHistoryMove(bool nudgeListInStep);
  void DeleteAll(CActionArray& list);

  EditorWindowHooks* m_Hooks = nullptr;
  CEqn* m_Eqn = nullptr;
  int m_StepDepth = 0;
  std::vector<CAction*> m_StepActions;
};

// What the window's Undo and Redo commands show.
struct UndoMenuStatus {
  bool undoEnabled = false;
  bool redoEnabled = false;
};
UndoMenuStatus ed_undo_menu_status(const CActionMgr& manager);
