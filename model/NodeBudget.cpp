/*
 * Links nested budget scopes into a per-thread stack.
 */
#include "model/NodeBudget.h"

NodeBudgetScope::NodeBudgetScope(std::size_t nodes) : m_Left(nodes), m_Outer(s_Current) { s_Current = this; }

// Scopes must end innermost first.
NodeBudgetScope::~NodeBudgetScope() { s_Current = m_Outer; }
