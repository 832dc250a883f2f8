#include "model/layout/ScriptBaseMemo.h"

namespace vorne::layout {

namespace {
thread_local ScriptBaseMemo* gPassScriptBases = nullptr;
thread_local std::uint64_t gScriptBaseSearchSteps = 0;
}  // namespace

bool ScriptBaseMemo::Find(const CEq* script, CEq*& base) const {
  const auto found = m_bases.find(script);
  if (found == m_bases.end()) return false;
  base = found->second;
  return true;
}

void ScriptBaseMemo::Record(const CEq* script, CEq* base) { m_bases[script] = base; }

std::uint64_t ScriptBaseSearchSteps() { return gScriptBaseSearchSteps; }

void CountScriptBaseSearchStep() { ++gScriptBaseSearchSteps; }

ScriptBaseMemo* CurrentScriptBaseMemo() { return gPassScriptBases; }

ScriptBaseMemoScope::ScriptBaseMemoScope() : m_outer(gPassScriptBases) { gPassScriptBases = &m_memo; }

ScriptBaseMemoScope::~ScriptBaseMemoScope() { gPassScriptBases = m_outer; }

}  // namespace vorne::layout
