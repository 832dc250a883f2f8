#include "platform/pagehost/HostStream.h"

namespace vorne::pagehost {

bool HostStreamReader::Take(std::size_t count, std::string_view& out) {
  if (m_Error || count > m_Bytes.size() - m_At) {
    m_Error = true;
    return false;
  }
  out = m_Bytes.substr(m_At, count);
  m_At += count;
  return true;
}

std::optional<std::int32_t> HostStreamReader::ReadInt32() {
  std::string_view b;
  if (!Take(4, b)) return std::nullopt;
  std::uint32_t v = 0;
  for (unsigned char c : b) v = (v << 8) | c;
  return static_cast<std::int32_t>(v);
}

std::optional<std::int16_t> HostStreamReader::ReadInt16() {
  std::string_view b;
  if (!Take(2, b)) return std::nullopt;
  const auto v = static_cast<std::uint16_t>((static_cast<unsigned char>(b[0]) << 8) | static_cast<unsigned char>(b[1]));
  return static_cast<std::int16_t>(v);
}

std::optional<std::string> HostStreamReader::ReadString() {
  const std::optional<std::int32_t> count = ReadInt32();
  if (!count) return std::nullopt;
  if (*count < 0 || static_cast<std::uint32_t>(*count) > m_MaxStringBytes) {
    m_Error = true;
    m_Overlong = true;
    return std::nullopt;
  }
  std::string_view b;
  if (!Take(static_cast<std::size_t>(*count), b)) return std::nullopt;
  return std::string(b);
}

void HostStreamWriter::WriteInt32(std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int shift = 24; shift >= 0; shift -= 8) m_Bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void HostStreamWriter::WriteInt16(std::int16_t value) {
  const auto v = static_cast<std::uint16_t>(value);
  m_Bytes.push_back(static_cast<char>(v >> 8));
  m_Bytes.push_back(static_cast<char>(v & 0xFF));
}

void HostStreamWriter::WriteString(std::string_view text) {
  WriteInt32(static_cast<std::int32_t>(text.size()));
  m_Bytes.append(text);
}

}  // namespace vorne::pagehost
