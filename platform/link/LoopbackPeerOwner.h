#pragma once
// Who owns the other end of a loopback TCP connection. SO_PEERCRED answers
// only for local (Unix) sockets; for TCP the kernel's socket tables
// (/proc/net/tcp and tcp6) list every socket with its addresses and the user
// that made it, so the peer is the socket whose local end is the peer's
// address and whose remote end is ours.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorne::link {

// The owner of the socket 127.0.0.1:`peerPort` → 127.0.0.1:`serverPort` in
// one table's text (IPv4 rows, or IPv6 rows of the IPv4-mapped address).
std::optional<std::uint32_t> LoopbackPeerOwnerIn(std::string_view table, std::uint16_t peerPort,
                                                 std::uint16_t serverPort);
// The same, looked up in this network namespace's kernel tables.
std::optional<std::uint32_t> LoopbackPeerOwner(std::uint16_t peerPort, std::uint16_t serverPort);

}  // namespace vorne::link
