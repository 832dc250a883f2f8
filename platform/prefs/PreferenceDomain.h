#pragma once
// A key-value preference domain: named values of three kinds (booleans,
// numbers, strings) kept in one file under the program's configuration
// folder. The whole file is read at once and written at once through a
// temporary file and a rename; a file that is cut, damaged or not ours is
// refused as a whole, never half-read.
//
// File layout (all integers big-endian): "QXKV", the format version (1),
// the entry count (uint32); per entry its kind (1 boolean, 2 number,
// 3 string), the key's length (uint16) and bytes, then the value: one byte
// 0 or 1, a signed 64-bit number, or a length (uint32) and UTF-8 bytes; and
// last the CRC-32 of everything before it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vorne {

using PreferenceValue = std::variant<bool, std::int64_t, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue>;

// The values of a file's bytes, or nullopt with the reason.
std::optional<PreferenceValues> ParsePreferenceValues(std::string_view bytes, std::string* reason = nullptr);
std::string SerializePreferenceValues(const PreferenceValues& values);

class PreferenceDomain {
 public:
  // LeftAlone: no regular file is at the name (a pipe, device, folder or
  // socket); it is neither read nor moved, and no value can be kept there.
  enum class LoadResult { Missing, Loaded, Refused, LeftAlone };

  // The domain's file is "<name>.prefs" in the program's configuration folder.
  explicit PreferenceDomain(std::string name);
  // A domain kept in the given file.
  PreferenceDomain(std::string name, std::string path);

  const std::string& Name() const { return m_Name; }
  const std::string& Path() const { return m_Path; }

  // Replaces the values by the file's. A refused file leaves no value and
  // is set aside as "<file>.damaged" (then "-2", "-3", ...: an earlier copy
  // is never replaced) so that the next write does not lose it.
  LoadResult Load(std::string* reason = nullptr);
  // Where the last refused file was kept ("<path>.damaged", "-2", ...);
  // empty when none was refused or it could not be moved.
  const std::string& DamagedCopy() const { return m_DamagedCopy; }
  // Writes every value; false with the reason when the file could not be written.
  bool Synchronize(std::string* reason = nullptr);

  std::optional<bool> GetBool(std::string_view key) const;
  std::optional<std::int64_t> GetNumber(std::string_view key) const;
  std::optional<std::string> GetString(std::string_view key) const;
  bool Contains(std::string_view key) const;
  void SetBool(std::string_view key, bool value);
  void SetNumber(std::string_view key, std::int64_t value);
  void SetString(std::string_view key, std::string_view value);
  void Remove(std::string_view key);

  const PreferenceValues& Values() const { return m_Values; }

 private:
  const PreferenceValue* Find(std::string_view key) const;

  std::string m_Name;
  std::string m_Path;
  std::string m_DamagedCopy;
  PreferenceValues m_Values;
};

}  // namespace vorne
