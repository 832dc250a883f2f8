/*
 * Gives time to registered objects through two process-wide lists, one of idlers and one of
 * repeaters. Objects join and leave by their own start and stop calls, and the destructor takes
 * them off both, since the lists hold plain pointers and own nothing.
 */
#include "platform/ui/Periodical.h"

#include <algorithm>
#include <vector>

namespace vorne::ui {

namespace {
std::vector<LPeriodical*> gIdlers;
std::vector<LPeriodical*> gRepeaters;

void Remove(std::vector<LPeriodical*>& list, LPeriodical* p) {
  list.erase(std::remove(list.begin(), list.end(), p), list.end());
}
bool Holds(const std::vector<LPeriodical*>& list, const LPeriodical* p) {
  return std::find(list.begin(), list.end(), p) != list.end();
}

// A periodical may stop itself or others while it runs: each is looked up
// again before it gets its time.
template <typename Run>
void Devote(std::vector<LPeriodical*>& list, Run run) {
  // The copy keeps the loop valid when SpendTime changes the list; a periodical first added during
  // the pass waits for the next one.
  const std::vector<LPeriodical*> snapshot = list;
  for (LPeriodical* p : snapshot)
    if (Holds(list, p)) run(p);
}
}  // namespace

LPeriodical::~LPeriodical() {
  Remove(gIdlers, this);
  Remove(gRepeaters, this);
}

void LPeriodical::StartIdling() {
  if (!IsIdling()) gIdlers.push_back(this);
}
void LPeriodical::StopIdling() { Remove(gIdlers, this); }
bool LPeriodical::IsIdling() const { return Holds(gIdlers, this); }

void LPeriodical::StartRepeating(std::uint32_t ticks) {
  // Set even when already repeating, so a second call changes the interval without a duplicate
  // entry.
  m_Interval = ticks;
  if (!IsRepeating()) gRepeaters.push_back(this);
}
void LPeriodical::StopRepeating() { Remove(gRepeaters, this); }
bool LPeriodical::IsRepeating() const { return Holds(gRepeaters, this); }

void LPeriodical::DevoteTimeToIdlers() {
  Devote(gIdlers, [](LPeriodical* p) { p->SpendTime(); });
}

// With interval 30, last run 0xFFFFFFF0 and now 0x10, the difference is 32, so the repeater is
// due.
void LPeriodical::DevoteTimeToRepeaters(std::uint32_t now) {
  Devote(gRepeaters, [now](LPeriodical* p) {
    // Unsigned difference: the tick count may wrap.
    if (p->m_Interval != 0 && now - p->m_LastRun < p->m_Interval) return;
    // Written before SpendTime, after which p is not touched, so a periodical may delete itself
    // there.
    p->m_LastRun = now;
    p->SpendTime();
  });
}

}  // namespace vorne::ui
