/*
 * Turns a map of typed values into one checksummed byte string and back, and carries that string
 * between memory and the domain's file. Load takes over a parsed map only when
 * ParsePreferenceValues accepted the bytes as a whole. The setters and Remove change m_Values
 * alone, so their changes are lost unless Synchronize is called afterwards. The setters apply the
 * parser's limits on keys and strings, so that no single entry they store is refused later.
 */
#include "platform/prefs/PreferenceDomain.h"

#include "platform/fs/DamagedFile.h"
#include "platform/fs/RegularFile.h"

#include "platform/core/ByteOrder.h"
#include "platform/core/FileReplace.h"
#include "platform/core/Limits.h"
#include "platform/fs/UserFolders.h"

#include <zlib.h>

#include <cstdio>
#include <iterator>

namespace vorne {
namespace {

constexpr std::string_view kPreferenceFileMagic = "QXKV";
constexpr std::uint8_t kFormatVersion = 1;
constexpr std::size_t kDomainHeaderBytes = 4 + 1 + 4;
constexpr std::size_t kChecksumBytes = 4;
constexpr std::uint8_t kKindBool = 1;
constexpr std::uint8_t kKindNumber = 2;
constexpr std::uint8_t kKindString = 3;
constexpr std::size_t kMaxKeyBytes = 255;

std::uint32_t Checksum(std::string_view bytes) {
  return static_cast<std::uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// Reads forward through the bytes; every read is checked against what is left.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : m_Bytes(bytes) {}
  bool Take(std::size_t n, std::string_view& out) {
    // m_Pos never passes the end, so this subtraction cannot wrap, whereas m_Pos + n could. With
    // 10 bytes, m_Pos 8 and n 4, only 2 are left: the read fails and m_Pos stays at 8.
    if (m_Bytes.size() - m_Pos < n) return false;
    out = m_Bytes.substr(m_Pos, n);
    m_Pos += n;
    return true;
  }
  bool U8(std::uint8_t& v) {
    std::string_view b;
    if (!Take(1, b)) return false;
    v = static_cast<std::uint8_t>(b[0]);
    return true;
  }
  bool U16(std::uint16_t& v) {
    std::string_view b;
    if (!Take(2, b)) return false;
    v = ReadBE16(b.data());
    return true;
  }
  bool U32(std::uint32_t& v) {
    std::string_view b;
    if (!Take(4, b)) return false;
    v = ReadBE32(b.data());
    return true;
  }
  bool AtEnd() const { return m_Pos == m_Bytes.size(); }

 private:
  std::string_view m_Bytes;
  std::size_t m_Pos = 0;
};

void FailPreferences(std::string* reason, const char* why) {
  if (reason) *reason = why;
}

void AppendU16(std::string& out, std::uint16_t v) {
  char b[2];
  WriteBE16(b, v);
  out.append(b, 2);
}

void AppendU32(std::string& out, std::uint32_t v) {
  char b[4];
  WriteBE32(b, v);
  out.append(b, 4);
}

}  // namespace

std::optional<PreferenceValues> ParsePreferenceValues(std::string_view bytes, std::string* reason) {
  if (bytes.size() > limits::kMaxKeyValueFileBytes) return FailPreferences(reason, "file too large"), std::nullopt;
  // The length test comes first because the subtraction below would wrap on input shorter than the
  // checksum.
  if (bytes.size() < kDomainHeaderBytes + kChecksumBytes ||
      bytes.substr(0, kPreferenceFileMagic.size()) != kPreferenceFileMagic)
    return FailPreferences(reason, "not a preference file"), std::nullopt;
  std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
  // Checked before any field after the magic is read, so a flipped bit in a length or count is
  // reported here instead of steering the parse.
  if (ReadBE32(bytes.data() + body.size()) != Checksum(body))
    return FailPreferences(reason, "the file is damaged (checksum)"), std::nullopt;

  Cursor in(body.substr(kPreferenceFileMagic.size()));
  std::uint8_t version = 0;
  std::uint32_t count = 0;
  if (!in.U8(version) || version != kFormatVersion)
    return FailPreferences(reason, "unknown format version"), std::nullopt;
  if (!in.U32(count) || count > limits::kMaxKeyValueEntries)
    return FailPreferences(reason, "too many entries"), std::nullopt;
  PreferenceValues values;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint8_t kind = 0;
    std::uint16_t keyLength = 0;
    std::string_view key;
    if (!in.U8(kind) || !in.U16(keyLength) || keyLength == 0 || keyLength > kMaxKeyBytes || !in.Take(keyLength, key))
      return FailPreferences(reason, "damaged entry"), std::nullopt;
    PreferenceValue value;
    if (kind == kKindBool) {
      std::uint8_t b = 0;
      if (!in.U8(b) || b > 1) return FailPreferences(reason, "damaged boolean"), std::nullopt;
      value = b == 1;
    } else if (kind == kKindNumber) {
      std::uint32_t high = 0, low = 0;
      if (!in.U32(high) || !in.U32(low)) return FailPreferences(reason, "damaged number"), std::nullopt;
      // Both halves are joined unsigned and cast at the end, so the sign bit comes through as
      // stored: high 0xFFFFFFFF and low 0xFFFFFFFE give -2.
      value = static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
    } else if (kind == kKindString) {
      std::uint32_t length = 0;
      std::string_view text;
      // The length is held against the limit and the bytes left before the text is copied, so a
      // wrong one never causes a large allocation.
      if (!in.U32(length) || length > limits::kMaxKeyValueStringBytes || !in.Take(length, text))
        return FailPreferences(reason, "damaged string"), std::nullopt;
      value = std::string(text);
    } else {
      return FailPreferences(reason, "unknown value kind"), std::nullopt;
    }
    // Neither copy of a repeated key can be told to be the right one, so the whole file is
    // refused. SerializePreferenceValues walks a map and cannot write such a file.
    if (!values.emplace(std::string(key), std::move(value)).second)
      return FailPreferences(reason, "key stored twice"), std::nullopt;
  }
  // Catches a count smaller than the entries that follow, which would otherwise lose the rest
  // silently.
  if (!in.AtEnd()) return FailPreferences(reason, "bytes after the last entry"), std::nullopt;
  return values;
}

// Walks the map in key order, so equal maps give equal bytes. Sizes are narrowed without a check:
// keys must fit 16 bits, string lengths and the count 32. A map holding only "a" = true gives 9
// header bytes, 1 for the kind, 2 for the key length, 1 key byte, 1 value byte and 4 checksum
// bytes, 18 in all.
std::string SerializePreferenceValues(const PreferenceValues& values) {
  std::string out(kPreferenceFileMagic);
  out.push_back(static_cast<char>(kFormatVersion));
  AppendU32(out, static_cast<std::uint32_t>(values.size()));
  for (const auto& [key, value] : values) {
    if (const bool* b = std::get_if<bool>(&value)) {
      out.push_back(static_cast<char>(kKindBool));
      AppendU16(out, static_cast<std::uint16_t>(key.size()));
      out += key;
      out.push_back(*b ? 1 : 0);
    } else if (const std::int64_t* n = std::get_if<std::int64_t>(&value)) {
      out.push_back(static_cast<char>(kKindNumber));
      AppendU16(out, static_cast<std::uint16_t>(key.size()));
      out += key;
      AppendU32(out, static_cast<std::uint32_t>(static_cast<std::uint64_t>(*n) >> 32));
      AppendU32(out, static_cast<std::uint32_t>(*n));
    } else {
      const std::string& s = std::get<std::string>(value);
      out.push_back(static_cast<char>(kKindString));
      AppendU16(out, static_cast<std::uint16_t>(key.size()));
      out += key;
      AppendU32(out, static_cast<std::uint32_t>(s.size()));
      out += s;
    }
  }
  AppendU32(out, Checksum(out));
  return out;
}

PreferenceDomain::PreferenceDomain(std::string name)
    : m_Name(name), m_Path(JoinPath(ProgramConfigFolder(), name + ".prefs")) {}

PreferenceDomain::PreferenceDomain(std::string name, std::string path)
    : m_Name(std::move(name)), m_Path(std::move(path)) {}

PreferenceDomain::LoadResult PreferenceDomain::Load(std::string* reason) {
  // Cleared before the read, so after any result but Loaded the domain is empty and the getters
  // find nothing.
  m_Values.clear();
  // A pipe or a device at the name is never opened in a way that waits; it
  // is the user's (a pipe set up on purpose, say), so it stays where it is.
  FileReadResult read = ReadRegularFile(m_Path, limits::kMaxKeyValueFileBytes);
  if (read.status == FileReadStatus::kMissing || read.status == FileReadStatus::kFailed) return LoadResult::Missing;
  if (read.status == FileReadStatus::kNotRegular) {
    FailPreferences(reason, "not a regular file");
    return LoadResult::LeftAlone;
  }
  std::optional<PreferenceValues> parsed;
  // A file over the limit is not parsed; parsed stays empty, so it is set aside just like one that
  // failed to parse.
  if (read.status == FileReadStatus::kTooLarge)
    FailPreferences(reason, "file too large");
  else
    parsed = ParsePreferenceValues(read.bytes, reason);
  if (!parsed) {
    m_DamagedCopy = MoveDamagedFileAside(m_Path);
    return LoadResult::Refused;
  }
  m_Values = std::move(*parsed);
  return LoadResult::Loaded;
}

bool PreferenceDomain::Synchronize(std::string* reason) {
  std::size_t slash = m_Path.rfind('/');
  // No folder is made for a bare file name or one directly under the root: "/x.prefs" has its
  // slash at 0. For "/a/b.prefs" the slash is at 2 and the folder is "/a".
  if (slash != std::string::npos && slash > 0 && !MakeFolders(m_Path.substr(0, slash))) {
    FailPreferences(reason, "the preferences folder cannot be made");
    return false;
  }
  std::string error = ReplaceOwnFileContents(m_Path, SerializePreferenceValues(m_Values));
  if (!error.empty() && reason) *reason = error;
  return error.empty();
}

const PreferenceValue* PreferenceDomain::Find(std::string_view key) const {
  auto it = m_Values.find(std::string(key));
  return it == m_Values.end() ? nullptr : &it->second;
}

// A value of another kind counts as absent: there is no conversion, so a stored number 1 gives
// nullopt here while Contains still says true.
std::optional<bool> PreferenceDomain::GetBool(std::string_view key) const {
  const PreferenceValue* v = Find(key);
  if (const bool* b = v ? std::get_if<bool>(v) : nullptr) return *b;
  return std::nullopt;
}

std::optional<std::int64_t> PreferenceDomain::GetNumber(std::string_view key) const {
  const PreferenceValue* v = Find(key);
  if (const std::int64_t* n = v ? std::get_if<std::int64_t>(v) : nullptr) return *n;
  return std::nullopt;
}

std::optional<std::string> PreferenceDomain::GetString(std::string_view key) const {
  const PreferenceValue* v = Find(key);
  if (const std::string* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
  return std::nullopt;
}

bool PreferenceDomain::Contains(std::string_view key) const { return Find(key) != nullptr; }

// Keys longer than the file can hold are cut; the program's own keys are far shorter.
void PreferenceDomain::SetBool(std::string_view key, bool value) {
  // ParsePreferenceValues refuses a whole file over one key of length 0, so an empty key must
  // never get into the map.
  if (key.empty()) return;
  m_Values[std::string(key.substr(0, kMaxKeyBytes))] = value;
}
void PreferenceDomain::SetNumber(std::string_view key, std::int64_t value) {
  if (key.empty()) return;
  m_Values[std::string(key.substr(0, kMaxKeyBytes))] = value;
}
void PreferenceDomain::SetString(std::string_view key, std::string_view value) {
  if (key.empty()) return;
  // A string over the parser's limit would make the next Load refuse the file with all its values,
  // so it is cut here.
  m_Values[std::string(key.substr(0, kMaxKeyBytes))] = std::string(value.substr(0, limits::kMaxKeyValueStringBytes));
}
void PreferenceDomain::Remove(std::string_view key) { m_Values.erase(std::string(key)); }

}  // namespace vorne
