#pragma once
// The plug-in's end of the editor link: the request slots, the request it
// posts for a slot ("QXKYV_APPL") and the observer of the editor's answers
// ("QXPlugIns"). Only the current owner of the editor's bus name is
// listened to; when the name loses that owner, every request waiting on it
// ends. The style-set values that mode-5 requests carry and the batch
// counters their answers update live here too.
#include "QX_Mac/RequestSlot.h"
#include "platform/link/NotificationCenter.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace vorne::pagehost {
class PageHost;
}

namespace vorne::qxplugin {

// A style-set batch: equations in it, requests made, answers with and
// without a result, and the equation whose request ends it.
struct StyleSetBatch {
  std::int32_t total = 0;
  std::int32_t tried = 0;
  std::int32_t applied = 0;
  std::int32_t notApplied = 0;
  pagehost::ItemRef lastItem;
};

// Bounds on what an answer may carry: the decoded result within the
// plug-in's file bound, so its 6-bit text within four characters for every
// three bytes and the web form's wrapping.
inline constexpr std::size_t kMaxAnswerBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxAnswerChars = (kMaxAnswerBytes + 2) / 3 * 4 + 9;

enum class PostOutcome {
  kPosted,
  kGraphicTooLarge,  // mode 8: refused before posting, the alert shown
  kNotSent,          // no bus or no editor on it
};

class EditorLink {
 public:
  explicit EditorLink(pagehost::PageHost& host) : m_Host(host) {}
  ~EditorLink() { Detach(); }
  EditorLink(const EditorLink&) = delete;
  EditorLink& operator=(const EditorLink&) = delete;

  // Starts observing the answers on `center` and following the owner of
  // the editor's name; null observes nothing.
  void Attach(link::NotificationCenter* center);
  void Detach();
  link::NotificationCenter* Center() const { return m_Center; }

  // Every slot back to free.
  void ClearSlots();
  // The first free slot, or -1.
  int FreeSlot() const;
  RequestSlot& Slot(int index) { return contentsBlock[static_cast<std::size_t>(index)]; }
  // Frees the slot, dropping what it holds; a late answer for it is dropped.
  void Release(int index);
  // Frees the slot a thread holds (the host uninstalled it: no document is
  // left open). A request still waiting is withdrawn first, so that the
  // editor keeps what the user does in its window rather than handing it
  // to nobody.
  void ReleaseThread(const pagehost::IdleTask* thread);
  // Withdraws every request still waiting for an item of `document`, which
  // has closed: nothing of them can be placed any more. Their threads end.
  void WithdrawRequestsOf(pagehost::DocumentId document);

  // Builds and posts the request of a slot, in use and filled.
  PostOutcome SendNotification(int index);
  // The observer of the editor's answers.
  void notificationCallback(const link::Delivery& answer);

  std::array<RequestSlot, kRequestSlotCount> contentsBlock;
  // The style-set name mode-5 requests send, and whether they force it.
  std::string styleName;
  bool forceApplyStyleSet = false;
  StyleSetBatch batch;
  // Set while the "no free slot" alert stands and no slot was taken since.
  bool maxEqErrMsgOnScreen = false;
  // When the "editor not running" alert was last shown.
  std::optional<std::uint32_t> lastNoEditorAlertTick;
  // Where refused answers are reported (standard error by default).
  std::function<void(const std::string&)> log;
  // Told of the thread whose slot an answer (or the editor's end) has just
  // ended the wait of, so that it goes on at once rather than at its next
  // look, which for a request the user types into is seconds away.
  std::function<void(const pagehost::IdleTask*)> onAnswered;

 private:
  RequestSlot* WaitingSlotFor(const link::Dictionary& answer);
  // Tells the editor that the slot's posted request takes no answer any more.
  void Withdraw(int index);
  // The slot waits no more: its thread is told.
  void EndWait(RequestSlot& slot);
  void OwnerChanged(const std::string& owner);
  void Log(const std::string& line) const;

  pagehost::PageHost& m_Host;
  link::NotificationCenter* m_Center = nullptr;
  int m_ObserverId = 0;
  int m_WatchId = 0;
  std::string m_EditorOwner;
  std::uint32_t m_NextRequestId = 1;
};

}  // namespace vorne::qxplugin
