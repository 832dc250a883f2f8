/*
 * Holds one blocking TCP connection whose reads are polled. The constructor connects and records
 * the outcome for Connected() instead of throwing. Poll, Open and Take all drain the socket into
 * one shared buffer, which Received() shows without reading and Take empties. A test in the
 * server's thread has to alternate these calls with turns of the event loop.
 */
#pragma once
// A plain client socket for loopback tests: it connects to 127.0.0.1 and
// reads without blocking, so the server can run in the same thread.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorne::test {

class LoopbackTestClient {
 public:
  explicit LoopbackTestClient(std::uint16_t port) : m_Socket(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // This returns without the server having run: the kernel completes the handshake from the
    // listen queue.
    m_Connected = m_Socket >= 0 && ::connect(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~LoopbackTestClient() {
    if (m_Socket >= 0) ::close(m_Socket);
  }
  LoopbackTestClient(const LoopbackTestClient&) = delete;
  LoopbackTestClient& operator=(const LoopbackTestClient&) = delete;

  bool Connected() const { return m_Connected; }
  std::uint16_t LocalPort() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return ntohs(address.sin_port);
  }
  bool Send(std::string_view bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE that
      // would end the test process.
      const ssize_t n = ::send(m_Socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }
  // Takes what has arrived into `Received()`; false once the server closed.
  bool Poll() {
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::recv(m_Socket, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n > 0) {
        m_Received.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      // Zero is an orderly end and EAGAIN means nothing has come yet; other errors, such as a
      // reset, count as closed.
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) m_Open = false;
      return m_Open;
    }
  }
  bool Open() { return Poll(); }
  const std::string& Received() const { return m_Received; }
  std::string Take() {
    Poll();
    std::string all;
    all.swap(m_Received);
    return all;
  }

 private:
  int m_Socket;
  bool m_Connected = false;
  bool m_Open = true;
  std::string m_Received;
};

}  // namespace vorne::test
