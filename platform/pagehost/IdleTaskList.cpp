#include "platform/pagehost/IdleTaskList.h"

#include <algorithm>

namespace vorne::pagehost {

void IdleTaskList::Install(const std::shared_ptr<IdleTask>& task, std::uint32_t due) {
  if (!task) return;
  for (InstalledTask& installed : m_Tasks)
    if (installed.task == task) {
      installed.due = due;
      return;
    }
  m_Tasks.push_back({task, due});
}

void IdleTaskList::Uninstall(const IdleTask& task) {
  std::erase_if(m_Tasks, [&](const InstalledTask& installed) { return installed.task.get() == &task; });
}

bool IdleTaskList::Contains(const IdleTask& task) const {
  return std::any_of(m_Tasks.begin(), m_Tasks.end(),
                     [&](const InstalledTask& installed) { return installed.task.get() == &task; });
}

std::optional<std::uint32_t> IdleTaskList::NextDue() const {
  std::optional<std::uint32_t> due;
  for (const InstalledTask& installed : m_Tasks)
    if (!due || installed.due < *due) due = installed.due;
  return due;
}

std::shared_ptr<IdleTask> IdleTaskList::Earliest() const {
  auto next = std::min_element(m_Tasks.begin(), m_Tasks.end(),
                               [](const InstalledTask& a, const InstalledTask& b) { return a.due < b.due; });
  return next == m_Tasks.end() ? nullptr : next->task;
}

std::vector<std::shared_ptr<IdleTask>> IdleTaskList::DueBy(std::uint32_t now) const {
  std::vector<std::shared_ptr<IdleTask>> due;
  for (const InstalledTask& installed : m_Tasks)
    if (installed.due <= now) due.push_back(installed.task);
  return due;
}

void IdleTaskList::Settle(const IdleTask& task, std::optional<std::uint32_t> due) {
  auto it = std::find_if(m_Tasks.begin(), m_Tasks.end(),
                         [&](const InstalledTask& installed) { return installed.task.get() == &task; });
  if (it == m_Tasks.end()) return;  // it uninstalled itself
  if (due)
    it->due = *due;
  else
    m_Tasks.erase(it);
}

}  // namespace vorne::pagehost
