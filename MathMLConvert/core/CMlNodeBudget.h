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
  // is spent.
  static void TakeNode();

 private:
  std::size_t m_budget;
  std::size_t m_made = 0;
  CMlNodeBudgetScope* m_outer;
};
