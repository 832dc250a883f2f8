#include "platform/core/OrderedMessages.h"

#include <ostream>
#include <utility>

namespace vorne {

OrderedMessages::OrderedMessages(std::ostream& out, std::size_t count) : out_(out), texts_(count), handed_(count) {}

OrderedMessages::~OrderedMessages() { WriteRest(); }

void OrderedMessages::Hand(std::size_t number, std::string text) {
  std::unique_lock<ShortLock> guard(lock_);
  if (number >= texts_.size() || handed_[number]) return;
  texts_[number] = std::move(text);
  handed_[number] = 1;
  WriteReady(guard);
}

void OrderedMessages::WriteRest() {
  std::unique_lock<ShortLock> guard(lock_);
  rest_ = true;
  WriteReady(guard);
}

void OrderedMessages::WriteReady(std::unique_lock<ShortLock>& guard) {
  if (writing_) return;
  writing_ = true;
  for (;;) {
    std::string batch;
    while (next_ < texts_.size() && (handed_[next_] || rest_)) {
      batch += texts_[next_];
      std::string().swap(texts_[next_]);  // a written text's memory goes back at once
      ++next_;
    }
    if (batch.empty()) break;
    guard.unlock();
    out_.write(batch.data(), static_cast<std::streamsize>(batch.size()));
    out_.flush();
    guard.lock();
  }
  writing_ = false;
}

}  // namespace vorne
