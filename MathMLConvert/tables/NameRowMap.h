#pragma once
// A fixed map from a table's names to the first row of each, made once and
// then only read. The LaTeX reader asks it several times for every command
// it meets, so it is kept plain: one array of slots, a power of two long,
// probed in turn from the name's hash, with no allocation on a look-up.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/ByteLanes.h"

namespace vorne::latex {

class NameRowMap {
 public:
  static constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

  // Adds a name with its row unless the name is there already; the names
  // must outlive the map. Whether it was added.
  bool Add(std::string_view name, std::size_t row) {
    if (2 * (m_count + 1) > m_slots.size()) Grow();
    Slot& slot = m_slots[SlotOf(name)];
    if (slot.row != kNoRow) return false;
    slot = Slot{name, row};
    ++m_count;
    return true;
  }

  std::size_t Find(std::string_view name) const { return Find(name, Hash(name)); }
  // With the name's Hash made already, as for a name looked up in several maps.
  std::size_t Find(std::string_view name, std::uint64_t hash) const {
    if (m_slots.empty()) return kNoRow;
    return m_slots[SlotOf(name, hash)].row;
  }

  // Calls visit(name, row) for every name held, in no particular order.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const Slot& slot : m_slots)
      if (slot.row != kNoRow) visit(slot.name, slot.row);
  }

  // The 64-bit FNV-1a hash: names are a few bytes long, and a simple hash
  // over them costs less than the map's probing would save with a better one.
  static constexpr std::uint64_t kHashStart = 14695981039346656037ULL;  // FNV-1a's starting value
  // A hash taken one byte at a time, so that a scan finding a name's end can
  // hash its bytes on the way.
  static std::uint64_t HashByte(std::uint64_t hash, char c) {
    constexpr std::uint64_t kPrime = 1099511628211ULL;  // FNV-1a's multiplier
    return (hash ^ static_cast<unsigned char>(c)) * kPrime;
  }
  static std::uint64_t Hash(std::string_view name) {
    std::uint64_t hash = kHashStart;
    for (const char c : name) hash = HashByte(hash, c);
    return hash;
  }

 private:
  struct Slot {
    std::string_view name;
    std::size_t row = kNoRow;
  };

  // The slot that holds the name, or else the empty slot where it would go.
  // At most half the slots are full, so a probe always ends.
  std::size_t SlotOf(std::string_view name) const { return SlotOf(name, Hash(name)); }
  std::size_t SlotOf(std::string_view name, std::uint64_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = static_cast<std::size_t>(hash) & mask;
    while (m_slots[at].row != kNoRow && !SameName(m_slots[at].name, name)) at = (at + 1) & mask;
    return at;
  }
  // Names are a few bytes long: compared a word or two at a time in place,
  // where the library's comparison calls out for every look-up that finds one.
  static bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && vorne::lanes::SameBytes(a.data(), b.data(), a.size());
  }

  void Grow() {
    constexpr std::size_t kFirstSize = 16;  // a power of two
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? kFirstSize : 2 * old.size(), Slot{});
    for (const Slot& slot : old)
      if (slot.row != kNoRow) m_slots[SlotOf(slot.name)] = slot;
  }

  std::vector<Slot> m_slots;
  std::size_t m_count = 0;
};

}  // namespace vorne::latex
