#include "platform/core/OrderedMessages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

namespace vorne {
namespace {

// A stream end that keeps what is written and notes a write that starts
// while another is still going on; each write dawdles, so that threads
// handing in meanwhile would overlap if they wrote themselves.
class WatchedWrites : public std::streambuf {
 public:
  std::string written;
  std::atomic<bool> overlapped{false};

 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    if (busy_.exchange(true)) overlapped = true;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    written.append(bytes, static_cast<std::size_t>(count));
    busy_ = false;
    return count;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
  }

 private:
  std::atomic<bool> busy_{false};
};

std::string TextOfItem(std::size_t number) {
  // Several lines, some items silent: a text must stay whole and in place.
  if (number % 7 == 3) return {};
  return "item " + std::to_string(number) + "\n  warning of " + std::to_string(number) + "\n";
}

// Threads hand texts in, each from the far end of the list towards the
// front, so that most texts arrive before the ones they must follow.
TEST(OrderedMessages, WritesTheTextsOfManyThreadsWholeAndInOrder) {
  constexpr std::size_t kItems = 600;
  constexpr std::size_t kThreads = 8;
  WatchedWrites end;
  std::ostream out(&end);
  std::string expected;
  for (std::size_t number = 0; number < kItems; ++number) expected += TextOfItem(number);
  {
    OrderedMessages messages(out, kItems);
    std::vector<std::thread> threads;
    for (std::size_t first = 0; first < kThreads; ++first)
      threads.emplace_back([&messages, first] {
        for (std::size_t number = kItems - 1 - first; number < kItems; number -= kThreads) {
          messages.Hand(number, TextOfItem(number));
          if (number < kThreads) break;
        }
      });
    for (std::thread& thread : threads) thread.join();
    // Every text was handed in: all of them are out before the rest is asked for.
    EXPECT_EQ(end.written, expected);
  }
  EXPECT_EQ(end.written, expected);
  EXPECT_FALSE(end.overlapped) << "two threads wrote at once";
}

TEST(OrderedMessages, TextsWaitForEarlierItemsUntilTheRestIsWritten) {
  WatchedWrites end;
  std::ostream out(&end);
  OrderedMessages messages(out, 4);
  messages.Hand(2, "c\n");
  EXPECT_EQ(end.written, "");
  messages.Hand(0, "a\n");
  EXPECT_EQ(end.written, "a\n");  // 2 waits for 1
  messages.Hand(0, "again\n");    // an item's text is taken once
  // The run stopped before item 1 was handed in: the others are not lost.
  messages.WriteRest();
  EXPECT_EQ(end.written, "a\nc\n");
}

}  // namespace
}  // namespace vorne
