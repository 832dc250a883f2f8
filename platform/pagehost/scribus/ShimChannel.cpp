/*
 * Carries messages over a socket read as a byte stream, where one read may bring half a frame or
 * several. Send puts the length before the encoded bytes and writes until all of them are out.
 * Receive first asks TakeFrame for a frame already held in m_Buffer, and polls and reads only when
 * there is none. Break sets a state that lasts, so later calls to either one fail at once.
 */
#include "platform/pagehost/scribus/ShimChannel.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace vorne::pagehost::scribus {

namespace {

constexpr std::size_t kLengthBytes = 4;
// One read takes at most this much, so a flood fills the buffer no faster
// than the frames in it are checked.
constexpr std::size_t kReadChunk = 64 * 1024;

}  // namespace

ShimChannel::ShimChannel(int fd) : m_Fd(fd) {
  if (m_Fd < 0) Break("no channel descriptor");
}

ShimChannel::~ShimChannel() {
  if (m_Fd >= 0) ::close(m_Fd);
}

// Keeps the first reason, so a later failure does not hide what ended the channel. The descriptor
// stays open until the destructor.
void ShimChannel::Break(std::string reason) {
  if (m_Broken) return;
  m_Broken = true;
  m_Reason = std::move(reason);
}

bool ShimChannel::Send(const ShimMessage& message) {
  if (m_Broken) return false;
  const std::string payload = EncodeShimMessage(message);
  if (payload.size() > kMaxShimMessageBytes) return false;
  std::string frame;
  const auto count = static_cast<std::uint32_t>(payload.size());
  // A payload of 300 bytes gets the prefix 00 00 01 2C, which TakeFrame reads back as 1 * 256 +
  // 44.
  for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<char>((count >> shift) & 0xFF));
  frame += payload;
  std::size_t sent = 0;
  while (sent < frame.size()) {
    // MSG_NOSIGNAL: a peer that has gone ends the channel, not the process.
    const ssize_t n = ::send(m_Fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd out{m_Fd, POLLOUT, 0};
      ::poll(&out, 1, 1000);
      continue;
    }
    if (n <= 0) {
      Break("the layout program's script closed the channel");
      return false;
    }
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<ShimMessage> ShimChannel::TakeFrame() {
  if (m_Buffer.size() < kLengthBytes) return std::nullopt;
  std::uint32_t count = 0;
  for (std::size_t i = 0; i < kLengthBytes; ++i) count = (count << 8) | static_cast<unsigned char>(m_Buffer[i]);
  if (count > kMaxShimMessageBytes) {
    Break("a message larger than 1 MiB was refused");
    return std::nullopt;
  }
  // The buffer is left alone until the frame is whole, so the next call reads the count again. A
  // count of 300 needs 304 bytes here.
  if (m_Buffer.size() - kLengthBytes < count) return std::nullopt;
  DecodedShimMessage decoded = DecodeShimMessage(std::string_view(m_Buffer).substr(kLengthBytes, count));
  m_Buffer.erase(0, kLengthBytes + count);
  if (!decoded.message) Break("a damaged message was refused: " + decoded.error);
  return std::move(decoded.message);
}

std::optional<ShimMessage> ShimChannel::Receive(std::chrono::milliseconds wait) {
  const auto end = std::chrono::steady_clock::now() + wait;
  while (!m_Broken) {
    if (std::optional<ShimMessage> message = TakeFrame()) return message;
    if (m_Broken) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd in{m_Fd, POLLIN, 0};
    // Clamped at 0 because a negative timeout makes poll wait without limit. A deadline already
    // past still gets one look at the socket.
    const int ready = ::poll(&in, 1, static_cast<int>(std::max<std::int64_t>(0, left.count())));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char chunk[kReadChunk];
    const ssize_t n = ::recv(m_Fd, chunk, sizeof chunk, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      Break("the layout program's script closed the channel");
      break;
    }
    m_Buffer.append(chunk, static_cast<std::size_t>(n));
  }
  return std::nullopt;
}

}  // namespace vorne::pagehost::scribus
