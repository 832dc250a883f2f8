// The owner of a loopback connection's other end, from the kernel's socket
// tables: rows as the kernel prints them, and a real connection of this process.
#include "platform/link/LoopbackPeerOwner.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using vorne::link::LoopbackPeerOwner;
using vorne::link::LoopbackPeerOwnerIn;

constexpr char kHeader[] =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";

TEST(LoopbackPeerOwner, FindsThePeersRowInTheTable) {
  // Peer port 0xC350 (50000), server port 0x2729 (10025); the server's own
  // accepted socket (local 2729, remote C350) belongs to user 1000 too.
  struct Case {
    const char* rows;
    std::optional<std::uint32_t> owner;
  };
  const Case cases[] = {
      {"   0: 0100007F:2729 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000 0 11 1\n"
       "   1: 0100007F:2729 0100007F:C350 01 00000000:00000000 00:00000000 00000000  1000 0 12 1\n"
       "   2: 0100007F:C350 0100007F:2729 01 00000000:00000000 00:00000000 00000000  1001 0 13 1\n",
       1001},
      // IPv4-mapped IPv6 socket connected to the IPv4 listener.
      {"   0: 0000000000000000FFFF00000100007F:C350 0000000000000000FFFF00000100007F:2729 01 "
       "00000000:00000000 00:00000000 00000000     0 0 14 1\n",
       0},
      // Another address, another port, a cut row, a non-number owner: no answer.
      {"   0: 0200007F:C350 0100007F:2729 01 00000000:00000000 00:00000000 00000000  1001 0 13 1\n", std::nullopt},
      {"   0: 0100007F:C351 0100007F:2729 01 00000000:00000000 00:00000000 00000000  1001 0 13 1\n", std::nullopt},
      {"   0: 0100007F:C350 0100007F:2729 01 00000000:00000000\n", std::nullopt},
      {"   0: 0100007F:C350 0100007F:2729 01 00000000:00000000 00:00000000 00000000  -1 0 13 1\n", std::nullopt},
      {"   0: 0100007F:C350 0100007F:2729 01 00000000:00000000 00:00000000 00000000  99999999999 0 13 1\n",
       std::nullopt},
      {"   0: 0100007F:XYZ 0100007F:2729 01 a b c 5\n\n\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LoopbackPeerOwnerIn(std::string(kHeader) + c.rows, 50000, 10025), c.owner) << c.rows;
}

TEST(LoopbackPeerOwner, ARealConnectionOfThisProcessIsThisUsers) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  socklen_t length = sizeof address;
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const int client = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  sockaddr_in clientAddress{};
  length = sizeof clientAddress;
  ASSERT_EQ(::getsockname(client, reinterpret_cast<sockaddr*>(&clientAddress), &length), 0);
  const std::uint16_t serverPort = ntohs(address.sin_port);
  const std::uint16_t clientPort = ntohs(clientAddress.sin_port);
  EXPECT_EQ(LoopbackPeerOwner(clientPort, serverPort), static_cast<std::uint32_t>(::getuid()));
  // Turned round, the pair names the listener's side, which no socket has yet (not accepted).
  EXPECT_EQ(LoopbackPeerOwner(serverPort, serverPort), std::nullopt);
  ::close(client);
  ::close(listener);
}

}  // namespace
