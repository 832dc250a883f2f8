#pragma once
// The plug-in process's end of the private socket pair the layout program's
// script made: frames of a 32-bit big-endian length and that many bytes, one
// message each, at most kMaxShimMessageBytes. A peer that sends a longer
// frame or a frame that does not decode has broken the channel: nothing more
// is read from it.
#include "platform/pagehost/scribus/ShimMessage.h"

#include <chrono>
#include <deque>
#include <string>

namespace vorne::pagehost::scribus {

class ShimChannel {
 public:
  // Takes over the descriptor (closed with the channel).
  explicit ShimChannel(int fd);
  ~ShimChannel();
  ShimChannel(const ShimChannel&) = delete;
  ShimChannel& operator=(const ShimChannel&) = delete;

  // False when the message is too large or the peer has gone.
  bool Send(const ShimMessage& message);
  // The next whole message, waiting at most `wait` for one; nothing when none
  // came in time or the channel broke.
  std::optional<ShimMessage> Receive(std::chrono::milliseconds wait);
  bool IsBroken() const { return m_Broken; }
  // Why the channel broke (the peer closed it, or what it sent was refused).
  const std::string& BrokenReason() const { return m_Reason; }
  int Descriptor() const { return m_Fd; }

 private:
  std::optional<ShimMessage> TakeFrame();
  void Break(std::string reason);
  int m_Fd;
  std::string m_Buffer;
  bool m_Broken = false;
  std::string m_Reason;
};

}  // namespace vorne::pagehost::scribus
