/*
 * Hands out slots of a fixed table and finds them again by the task's address. Two marks steer a
 * slot: inUse says the request still counts, running says its thread has not reported its end.
 * Register sets both, stopSelf clears both, and stopAll clears only inUse. uninstallAll keeps the
 * task pointer, so look-ups still answer, while releaseAll blanks the whole entry.
 */
#include "QX_Mac/ThreadManager.h"

#include "QX_Mac/PluginStrings.h"
#include "platform/pagehost/PageHost.h"

namespace vorne::qxplugin {

int ThreadManager::Register(const std::shared_ptr<pagehost::IdleTask>& thread, int mode, const SelectedTxtInfo* text,
                            const EquationInfo* item) {
  for (int index = 0; index < kThreadTableSize; ++index) {
    Entry& entry = m_Entries[static_cast<std::size_t>(index)];
    // Either mark alone keeps the slot: after stopAll a thread has inUse 0 but running true, and
    // it is passed over until running is cleared too.
    if (entry.thread && (entry.inUse || entry.running)) continue;
    // A finished thread stays referenced until its slot is wanted again, so the host's
    // installation is withdrawn before the reference goes.
    if (entry.thread) {
      m_Host.UninstallTask(*entry.thread);
      entry.thread.reset();
    }
    entry = Entry{thread, 1, true, mode, item ? *item : EquationInfo{}, text ? *text : SelectedTxtInfo{}};
    if (index == kThreadTableSize - 1) showMessage(m_Host, kKeyMaxThreads);
    return index;
  }
  return -1;
}

int ThreadManager::addEditEquationThread(const std::shared_ptr<pagehost::IdleTask>& thread, int mode,
                                         const EquationInfo* item) {
  return Register(thread, mode, nullptr, item);
}

int ThreadManager::addEquationThread(const std::shared_ptr<pagehost::IdleTask>& thread, int mode,
                                     const SelectedTxtInfo* text, const EquationInfo* item) {
  return Register(thread, mode, text, item);
}

const ThreadManager::Entry* ThreadManager::Holding(const pagehost::IdleTask* thread) const {
  // Free entries hold a null thread, so a null argument would otherwise match the first of them.
  if (!thread) return nullptr;
  for (const Entry& entry : m_Entries)
    if (entry.thread.get() == thread) return &entry;
  return nullptr;
}

void ThreadManager::stopSelf(const pagehost::IdleTask* thread) {
  if (Entry* entry = Holding(thread)) {
    entry->inUse = 0;
    entry->running = false;
  }
}

void ThreadManager::stopAll() {
  for (Entry& entry : m_Entries) entry.inUse = 0;
}

void ThreadManager::uninstallAll() {
  for (Entry& entry : m_Entries)
    if (entry.thread) {
      entry.inUse = 0;
      m_Host.UninstallTask(*entry.thread);
      // The entry is still filled here, so the callbacks can look up its mode and item. running is
      // tested twice: if Uninstalled leads to stopSelf, onUninstall is not called.
      if (entry.running) entry.thread->Uninstalled();
      if (entry.running && onUninstall) onUninstall(entry.thread.get());
      entry.running = false;
    }
}

void ThreadManager::releaseAll() {
  for (Entry& entry : m_Entries)
    if (entry.thread) {
      m_Host.UninstallTask(*entry.thread);
      if (entry.running) entry.thread->Uninstalled();
      if (entry.running && onUninstall) onUninstall(entry.thread.get());
      // Blanked only after the callbacks, which may still need the look-ups.
      entry = Entry{};
    }
}

int ThreadManager::getMode(const pagehost::IdleTask* thread) const {
  const Entry* entry = Holding(thread);
  return entry ? entry->mode : -1;
}

bool ThreadManager::getUIDRef(const pagehost::IdleTask* thread, EquationInfo& item) const {
  const Entry* entry = Holding(thread);
  if (!entry) return false;
  item = entry->item;
  return true;
}

bool ThreadManager::getSelectedText(const pagehost::IdleTask* thread, SelectedTxtInfo& text) const {
  const Entry* entry = Holding(thread);
  if (!entry) return false;
  text = entry->text;
  return true;
}

bool ThreadManager::isEditing(const EquationInfo& item) const {
  for (const Entry& entry : m_Entries)
    if (entry.thread && entry.inUse && entry.item == item) return true;
  return false;
}

void ThreadManager::WakeUp(const pagehost::IdleTask* thread) {
  const Entry* entry = Holding(thread);
  if (entry && entry->thread && m_Host.IsTaskInstalled(*entry->thread)) m_Host.InstallTask(entry->thread, 0);
}

std::vector<int> ThreadManager::ModesInUse() const {
  std::vector<int> modes;
  for (const Entry& entry : m_Entries)
    if (entry.thread && entry.inUse) modes.push_back(entry.mode);
  return modes;
}

}  // namespace vorne::qxplugin
