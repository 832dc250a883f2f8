#pragma once
// Texts made for numbered items on several threads, written to one stream in
// the items' order: a text waits until every earlier item's text has been
// handed in, so the texts of items never interleave and come in the same
// order on any number of threads. One thread writes at a time, and it writes
// outside the lock that texts are handed in under, so no thread handing in
// waits for a system call; texts ready together go out in one write.
#include <cstddef>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/ShortLock.h"

namespace vorne {

class OrderedMessages {
 public:
  // Items 0 .. count-1, written to `out`.
  OrderedMessages(std::ostream& out, std::size_t count);
  ~OrderedMessages();
  OrderedMessages(const OrderedMessages&) = delete;
  OrderedMessages& operator=(const OrderedMessages&) = delete;

  // Item `number`'s text (empty when it tells nothing), once per item, from
  // any thread. It is written as soon as every earlier item's text has been;
  // the calling thread may write later items' texts as well.
  void Hand(std::size_t number, std::string text);

  // Once no thread hands in any more: writes every text handed in and not
  // yet written, in order, passing over items that never were (a run that
  // stopped early). Also done at destruction.
  void WriteRest();

 private:
  // Writes the texts ready in order until none is, unless another thread is
  // writing (it takes them); `guard` holds lock_ on entry and on return.
  void WriteReady(std::unique_lock<ShortLock>& guard);

  std::ostream& out_;
  ShortLock lock_;
  std::vector<std::string> texts_;
  std::vector<char> handed_;
  std::size_t next_ = 0;  // the first item not yet written
  bool writing_ = false;  // a thread is writing outside the lock
  bool rest_ = false;     // items never handed in are passed over
};

}  // namespace vorne
