#pragma once
// The bases that script templates found during one layout pass. A script
// looks for its base past every script beside it, so a run of scripts on
// one base would search the whole run once for each script; with the run's
// answer kept for the pass, each search ends at the script before it.
// Nothing changes a tree's shape while a pass lays it out, so a base found
// in a pass holds until the pass ends, and no longer: the memo lives only
// as long as the pass's scope.
#include <cstddef>
#include <cstdint>
#include <vector>

class CEq;

namespace vorne::layout {

class ScriptBaseMemo {
 public:
  // Whether a base is known for `script`; `base` is then that base (null
  // when the script has none).
  bool Find(const CEq* script, CEq*& base) const;
  void Record(const CEq* script, CEq* base);

 private:
  // The bases are kept in one open-addressed table: on a long run each
  // script asks once for itself and once for its neighbour, and a table of
  // nodes allocated one by one would cost each ask a read from memory more,
  // and the pass's end a free per script.
  struct Entry {
    const CEq* script = nullptr;  // null: a free entry
    CEq* base = nullptr;
  };
  std::size_t FirstProbe(const CEq* script) const;
  void Grow();

  std::vector<Entry> m_entries;  // a power of two of them, or none
  std::size_t m_used = 0;
  int m_shift = 64;  // turns a hash into an entry number
};

// The nodes this thread's base searches have looked at so far: the work a
// layout spends on scripts, which tests hold to a bound per script.
std::uint64_t ScriptBaseSearchSteps();
void CountScriptBaseSearchStep();

// The memo of the pass this thread is laying out, or null outside a pass.
ScriptBaseMemo* CurrentScriptBaseMemo();

// Gives the thread a fresh memo for the time of one pass and puts back the
// one of the pass around it, if any.
class ScriptBaseMemoScope {
 public:
  ScriptBaseMemoScope();
  ~ScriptBaseMemoScope();
  ScriptBaseMemoScope(const ScriptBaseMemoScope&) = delete;
  ScriptBaseMemoScope& operator=(const ScriptBaseMemoScope&) = delete;

 private:
  ScriptBaseMemo m_memo;
  ScriptBaseMemo* m_outer;
};

}  // namespace vorne::layout
