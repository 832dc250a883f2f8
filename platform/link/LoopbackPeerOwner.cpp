#include "platform/link/LoopbackPeerOwner.h"

#include <arpa/inet.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vorne::link {

namespace {

// The tables list a few lines per open socket; far more than a machine's
// sockets would ever fill, and a bound on what is read.
constexpr std::size_t kMaxTableBytes = std::size_t{32} << 20;
// Columns of a row: slot, local address, remote address, state, queues,
// timer, retransmits, then the owner's user id.
constexpr std::size_t kLocalColumn = 1;
constexpr std::size_t kRemoteColumn = 2;
constexpr std::size_t kUserColumn = 7;

std::vector<std::string_view> Columns(std::string_view line) {
  std::vector<std::string_view> columns;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    std::size_t end = line.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = line.size();
    columns.push_back(line.substr(start, end - start));
    at = end;
  }
  return columns;
}

template <typename Number>
bool ParseHex(std::string_view text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return error == std::errc() && end == text.data() + text.size();
}

// "0100007F:1F59" (IPv4) or 32 hex digits of four words (IPv6): true when it
// is 127.0.0.1 (plain or IPv4-mapped) at `port`. The kernel prints each
// address word as the host reads the network-order bytes.
bool IsLoopbackEndpoint(std::string_view endpoint, std::uint16_t port) {
  const std::size_t colon = endpoint.find(':');
  if (colon == std::string_view::npos) return false;
  std::uint16_t printedPort = 0;
  if (!ParseHex(endpoint.substr(colon + 1), printedPort) || printedPort != port) return false;
  const std::string_view address = endpoint.substr(0, colon);
  const std::uint32_t loopback = htonl(INADDR_LOOPBACK);
  std::uint32_t word = 0;
  if (address.size() == 8) return ParseHex(address, word) && word == loopback;
  if (address.size() != 32) return false;
  const std::uint32_t mapped[4] = {0, 0, htonl(0x0000FFFFu), loopback};
  for (int i = 0; i < 4; ++i)
    if (!ParseHex(address.substr(static_cast<std::size_t>(i) * 8, 8), word) || word != mapped[i]) return false;
  return true;
}

std::optional<std::string> ReadTable(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxTableBytes) return std::nullopt;
  }
  return text;
}

}  // namespace

std::optional<std::uint32_t> LoopbackPeerOwnerIn(std::string_view table, std::uint16_t peerPort,
                                                 std::uint16_t serverPort) {
  std::size_t at = 0;
  while (at < table.size()) {
    std::size_t end = table.find('\n', at);
    if (end == std::string_view::npos) end = table.size();
    const std::vector<std::string_view> columns = Columns(table.substr(at, end - at));
    at = end + 1;
    if (columns.size() <= kUserColumn) continue;
    if (!IsLoopbackEndpoint(columns[kLocalColumn], peerPort) || !IsLoopbackEndpoint(columns[kRemoteColumn], serverPort))
      continue;
    std::uint32_t user = 0;
    const std::string_view text = columns[kUserColumn];
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), user);
    if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    return user;
  }
  return std::nullopt;
}

std::optional<std::uint32_t> LoopbackPeerOwner(std::uint16_t peerPort, std::uint16_t serverPort) {
  for (const char* path : {"/proc/net/tcp", "/proc/net/tcp6"})
    if (std::optional<std::string> table = ReadTable(path))
      if (std::optional<std::uint32_t> owner = LoopbackPeerOwnerIn(*table, peerPort, serverPort)) return owner;
  return std::nullopt;
}

}  // namespace vorne::link
