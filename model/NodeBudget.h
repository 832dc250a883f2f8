#pragma once
// A bound on the nodes made while one equation is read, checked as the tree
// grows: inside a scope every new node is counted, and once the budget is
// spent no more are made (the maker returns null, as when memory runs out)
// and the scope remembers it, so that the caller can refuse the equation
// instead of laying out a part of it. Outside a scope nothing is counted.
#include <cstddef>

class NodeBudgetScope {
 public:
  explicit NodeBudgetScope(std::size_t nodes);
  ~NodeBudgetScope();
  NodeBudgetScope(const NodeBudgetScope&) = delete;
  NodeBudgetScope& operator=(const NodeBudgetScope&) = delete;

  // True when a node was refused for want of budget.
  bool Exceeded() const { return m_Exceeded; }

  // Called by the node maker: false when the node must not be made. Inline:
  // every node of every tree is counted.
  static bool TakeNode() {
    NodeBudgetScope* scope = s_Current;
    if (!scope) return true;
    if (scope->m_Left == 0) {
      scope->m_Exceeded = true;
      return false;
    }
    --scope->m_Left;
    return true;
  }

 private:
  // The innermost scope of this thread; each thread reads its own equations.
  static inline thread_local NodeBudgetScope* s_Current = nullptr;

  std::size_t m_Left;
  bool m_Exceeded = false;
  NodeBudgetScope* m_Outer;
};
