#pragma once
// A bound on the nodes an import makes, checked as its tree grows. While a
// scope lives every new node of the intermediate tree on this thread is
// counted, and the first node past the bound is refused by throwing
// CMlNodeLimitExceeded: the conversion ends there, with its error, before the
// tree and the memory it takes grow any further. Outside a scope (the
// exports, whose QXF input is bounded by its size) nothing is counted.
#include <cstddef>
#include <stdexcept>

struct CMlNodeLimitExceeded : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class CMlNodeBudgetScope {
 public:
  explicit CMlNodeBudgetScope(std::size_t nodes);
  ~CMlNodeBudgetScope();
  CMlNodeBudgetScope(const CMlNodeBudgetScope&) = delete;
  CMlNodeBudgetScope& operator=(const CMlNodeBudgetScope&) = delete;

  // Called for every node made: throws once the innermost scope's budget
  // is spent. Inline, as every node of every tree asks it.
  static void TakeNode() {
    CMlNodeBudgetScope* scope = s_current;
    if (!scope) return;
    if (scope->m_made == scope->m_budget) Refuse(scope->m_budget);
    ++scope->m_made;
  }

 private:
  [[noreturn]] static void Refuse(std::size_t budget);

  // The innermost scope of this thread: conversions on other threads count
  // their own nodes.
  static inline thread_local CMlNodeBudgetScope* s_current = nullptr;

  std::size_t m_budget;
  std::size_t m_made = 0;
  CMlNodeBudgetScope* m_outer;
};
