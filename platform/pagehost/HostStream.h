#pragma once
// The host's stream of values, as its preference files hold them: 32-bit
// and 16-bit integers big-endian, a string as its 32-bit byte count and that
// many UTF-8 bytes. A read past the end, or of a string longer than the
// reader allows, puts the stream in its error state; every later read then
// fails too, as the host's streams do.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorne::pagehost {

class HostStreamReader {
 public:
  HostStreamReader(std::string_view bytes, std::size_t maxStringBytes)
      : m_Bytes(bytes), m_MaxStringBytes(maxStringBytes) {}

  std::optional<std::int32_t> ReadInt32();
  std::optional<std::int16_t> ReadInt16();
  std::optional<std::string> ReadString();

  bool HasError() const { return m_Error; }
  // True when a string's count exceeded the reader's bound (as opposed to a
  // stream that merely ended).
  bool HadOverlongString() const { return m_Overlong; }
  bool AtEnd() const { return m_At == m_Bytes.size(); }

 private:
  bool Take(std::size_t count, std::string_view& out);
  std::string_view m_Bytes;
  std::size_t m_MaxStringBytes;
  std::size_t m_At = 0;
  bool m_Error = false;
  bool m_Overlong = false;
};

class HostStreamWriter {
 public:
  void WriteInt32(std::int32_t value);
  void WriteInt16(std::int16_t value);
  void WriteString(std::string_view text);
  const std::string& Bytes() const { return m_Bytes; }

 private:
  std::string m_Bytes;
};

}  // namespace vorne::pagehost
