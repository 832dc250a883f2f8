#include "model/layout/ScriptBaseMemo.h"

#include <bit>
#include <utility>

namespace vorne::layout {

namespace {
thread_local ScriptBaseMemo* gPassScriptBases = nullptr;
thread_local std::uint64_t gScriptBaseSearchSteps = 0;

// The table's first size, and how full it may grow: at most half its
// entries taken keeps the probes short.
constexpr std::size_t kFirstEntries = 64;
constexpr std::size_t kMostTakenPart = 2;

// Fibonacci hashing: the multiplier spreads the nodes' addresses, which lie
// a node's size apart, over the high bits the table reads.
constexpr std::uint64_t kHashMultiplier = 0x9E3779B97F4A7C15ull;
}  // namespace

std::size_t ScriptBaseMemo::FirstProbe(const CEq* script) const {
  return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(script) * kHashMultiplier) >> m_shift);
}

bool ScriptBaseMemo::Find(const CEq* script, CEq*& base) const {
  if (m_entries.empty()) return false;
  const std::size_t mask = m_entries.size() - 1;
  for (std::size_t i = FirstProbe(script);; i = (i + 1) & mask) {
    const Entry& entry = m_entries[i];
    if (entry.script == nullptr) return false;
    if (entry.script == script) {
      base = entry.base;
      return true;
    }
  }
}

void ScriptBaseMemo::Record(const CEq* script, CEq* base) {
  if ((m_used + 1) * kMostTakenPart > m_entries.size()) Grow();
  const std::size_t mask = m_entries.size() - 1;
  for (std::size_t i = FirstProbe(script);; i = (i + 1) & mask) {
    Entry& entry = m_entries[i];
    if (entry.script == script) {
      entry.base = base;
      return;
    }
    if (entry.script == nullptr) {
      entry = Entry{script, base};
      ++m_used;
      return;
    }
  }
}

void ScriptBaseMemo::Grow() {
  std::vector<Entry> old = std::move(m_entries);
  m_entries.assign(old.empty() ? kFirstEntries : old.size() * 2, Entry{});
  m_shift = 64 - std::countr_zero(m_entries.size());
  m_used = 0;
  for (const Entry& entry : old)
    if (entry.script != nullptr) Record(entry.script, entry.base);
}

std::uint64_t ScriptBaseSearchSteps() { return gScriptBaseSearchSteps; }

void CountScriptBaseSearchStep() { ++gScriptBaseSearchSteps; }

ScriptBaseMemo* CurrentScriptBaseMemo() { return gPassScriptBases; }

ScriptBaseMemoScope::ScriptBaseMemoScope() : m_outer(gPassScriptBases) { gPassScriptBases = &m_memo; }

ScriptBaseMemoScope::~ScriptBaseMemoScope() { gPassScriptBases = m_outer; }

}  // namespace vorne::layout
