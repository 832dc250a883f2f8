#pragma once
// The bases that script templates found during one layout pass. A script
// looks for its base past every script beside it, so a run of scripts on
// one base would search the whole run once for each script; with the run's
// answer kept for the pass, each search ends at the script before it.
// Nothing changes a tree's shape while a pass lays it out, so a base found
// in a pass holds until the pass ends, and no longer: the memo lives only
// as long as the pass's scope.
#include <cstdint>
#include <unordered_map>

class CEq;

namespace vorne::layout {

class ScriptBaseMemo {
 public:
  // Whether a base is known for `script`; `base` is then that base (null
  // when the script has none).
  bool Find(const CEq* script, CEq*& base) const;
  void Record(const CEq* script, CEq* base);

 private:
  std::unordered_map<const CEq*, CEq*> m_bases;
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
