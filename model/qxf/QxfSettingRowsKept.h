#pragma once
// The style, size, spacing, gap, root, font-slot and arrowhead rows of a
// setting block as this thread last wrote them. Every equation of a run of
// conversions carries the same rows (several thousand bytes of formatted
// numbers), so they are formatted once and written again while everything
// they are made of is the same.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/HString.h"
#include "model/CEqn.h"

namespace qxf {

// The bytes of a key as they are made: appended to a key being built, or
// compared with a kept key as they come, which spares building a key only to
// compare it and throw it away.
class KeyBytes {
 public:
  // Building appends to `building`; comparing reads `kept`, which outlives it.
  static KeyBytes Building(std::string& building) { return KeyBytes(&building, {}); }
  static KeyBytes Comparing(std::string_view kept) { return KeyBytes(nullptr, kept); }

  void Add(const void* bytes, std::size_t size) {
    if (m_Building) {
      m_Building->append(static_cast<const char*>(bytes), size);
      return;
    }
    if (!m_Same) return;
    if (size > m_Kept.size() - m_At || std::memcmp(m_Kept.data() + m_At, bytes, size) != 0) {
      m_Same = false;
      return;
    }
    m_At += size;
  }
  void Add(std::string_view text) { Add(text.data(), text.size()); }
  template <class Value>
  void AddValue(const Value& value) {
    Add(&value, sizeof value);
  }
  // Several values gathered in place and added in one step: a dozen small
  // fields would otherwise be a dozen compares for every equation. The
  // bytes are those AddValue adds for each in turn.
  template <class... Values>
  void AddValues(const Values&... values) {
    constexpr std::size_t kSize = (sizeof(Values) + ... + 0);
    char bytes[kSize];
    std::size_t used = 0;
    ((std::memcpy(bytes + used, &values, sizeof values), used += sizeof values), ...);
    Add(bytes, kSize);
  }
  // Comparing: passes over `size` bytes of the kept key unread, for bytes
  // the caller knows the kept key holds already; building: not allowed.
  void SkipKept(std::size_t size) {
    if (!m_Same) return;
    if (size > m_Kept.size() - m_At) {
      m_Same = false;
      return;
    }
    m_At += size;
  }
  bool IsComparing() const { return m_Building == nullptr; }
  // Comparing: whether the bytes made so far already differ from the kept
  // key's, so that nothing added later can make them the same.
  bool Differs() const { return !m_Building && !m_Same; }
  // Comparing: whether the bytes made were the kept key, all of it.
  bool SameAsKept() const { return !m_Building && m_Same && m_At == m_Kept.size(); }

 private:
  KeyBytes(std::string* building, std::string_view kept) : m_Building(building), m_Kept(kept) {}

  std::string* m_Building = nullptr;
  std::string_view m_Kept;
  std::size_t m_At = 0;
  bool m_Same = true;
};

// Everything the rows are written from: the equation's tables and
// arrowheads, the keyword form and style-set name of the environment, and
// the font service's answer for each style row's font (with the font
// service's answers key, so that a compare with a key kept under the same
// answers need not ask again).
std::string SettingRowsKey(const CEqn& eqn);
// The same key's bytes added to `key`.
void AddSettingRowsKey(const CEqn& eqn, KeyBytes& key);

// Appends the rows kept for this key; false (nothing appended) when this
// thread wrote them for another key or not at all.
bool CatKeptSettingRows(HString& out, const std::string& key);
// Keeps the rows just written for this key.
void KeepSettingRows(std::string key, std::string_view rows);

}  // namespace qxf
