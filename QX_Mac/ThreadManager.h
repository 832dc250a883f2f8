#pragma once
// The register of request threads: for each running request its thread, its
// mode, the equation item it works on and, for text conversions, the
// selected text. Thread objects are shared with the host's task list, and an
// entry is given to a new request only after its old thread said it had
// finished, so nothing is released while it runs.
#include "platform/pagehost/IdleTask.h"
#include "platform/pagehost/PageHostTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorne::pagehost {
class PageHost;
}

namespace vorne::qxplugin {

// The equation item a request works on; "none" is the invalid reference.
using EquationInfo = pagehost::ItemRef;
// The selected text a text-to-equation request carries (8-bit, as the host
// gives it).
using SelectedTxtInfo = std::string;

inline constexpr int kThreadTableSize = 200;

class ThreadManager {
 public:
  explicit ThreadManager(pagehost::PageHost& host) : m_Host(host) {}

  // The entry index, or -1 when every entry is busy. Taking the last entry
  // shows the information alert "0x7D200kStrErrMaxNumber"; the registration
  // stands.
  int addEditEquationThread(const std::shared_ptr<pagehost::IdleTask>& thread, int mode, const EquationInfo* item);
  int addEquationThread(const std::shared_ptr<pagehost::IdleTask>& thread, int mode, const SelectedTxtInfo* text,
                        const EquationInfo* item);

  // The thread's own report at the end of its run: its entry is no longer
  // in use and may be given to a later request.
  void stopSelf(const pagehost::IdleTask* thread);
  // Marks every request as no longer in use (edits of their items are
  // accepted again); threads still running keep their entries until they
  // stop themselves.
  void stopAll();
  // Unschedules every thread; an unscheduled thread runs no more, so its
  // entry becomes free. A thread that had not finished is told
  // (IdleTask::Uninstalled), so that it can keep what it holds.
  void uninstallAll();
  // Unschedules and lets go of every thread: every look-up fails afterwards.
  void releaseAll();

  int getMode(const pagehost::IdleTask* thread) const;  // -1 when no entry holds it
  bool getUIDRef(const pagehost::IdleTask* thread, EquationInfo& item) const;
  bool getEquationInfo(const pagehost::IdleTask* thread, EquationInfo& item) const { return getUIDRef(thread, item); }
  bool getSelectedText(const pagehost::IdleTask* thread, SelectedTxtInfo& text) const;
  bool isEditing(const EquationInfo& item) const;
  // Has the host run the thread's next step as soon as it can, when the
  // thread is registered and still installed.
  void WakeUp(const pagehost::IdleTask* thread);
  // The modes of the requests in use, for showing the user what is under way.
  std::vector<int> ModesInUse() const;

  // Told of every thread uninstalled while it still ran, so that what it
  // held (its request slot) is let go.
  std::function<void(const pagehost::IdleTask*)> onUninstall;

 private:
  struct Entry {
    std::shared_ptr<pagehost::IdleTask> thread;
    std::int16_t inUse = 0;
    bool running = false;  // installed and not yet reported finished
    std::int32_t mode = 0;
    EquationInfo item;
    SelectedTxtInfo text;
  };
  int Register(const std::shared_ptr<pagehost::IdleTask>& thread, int mode, const SelectedTxtInfo* text,
               const EquationInfo* item);
  const Entry* Holding(const pagehost::IdleTask* thread) const;
  Entry* Holding(const pagehost::IdleTask* thread) {
    return const_cast<Entry*>(static_cast<const ThreadManager*>(this)->Holding(thread));
  }

  pagehost::PageHost& m_Host;
  std::array<Entry, kThreadTableSize> m_Entries;
};

}  // namespace vorne::qxplugin
