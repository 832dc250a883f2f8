#pragma once
// First-match lookup of a table's LaTeX names. The tables are searched in
// their own order and the first row whose name stands at the position wins;
// this index keeps that rule but reads the command name once and looks it
// up, instead of comparing every row. Rows named "\" and letters are found
// by the whole run of letters after the backslash (where such a name stands,
// no letter may follow it); the few other names (with braces, blanks,
// punctuation) are tried in table order as before.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MathMLConvert/tables/NameRowMap.h"

namespace vorne::latex {

// When a name found at a position counts.
// clang-format off
enum class LatexNameBoundary {
    // No letter may follow a name that ends in a letter ("\bar" is not the
    // start of "\barx"; "\{" may be followed by anything).
    kAfterLetterName,
    // No letter may follow any name.
    kAlways,
};
// clang-format on

// The plain command ("\" and letters) at a position, read once to be looked
// up in several indexes.
struct LatexCommandKey {
  std::string_view name;  // empty where no plain command stands
  std::uint64_t hash = 0;
};

class LatexNameIndex {
  // The first row of a name that is no plain command, with the name.
  using OtherName = std::pair<std::size_t, std::string_view>;
  using OtherNames = std::vector<OtherName>;  // in row order

 public:
  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
  static constexpr std::uint32_t kNoList = 0;  // a slot with no list; others are 1 + list number

  static LatexCommandKey CommandKeyAt(std::string_view text, std::size_t position);

  // names[i] is row i's name; the names must outlive the index.
  LatexNameIndex(const std::vector<const char*>& names, LatexNameBoundary boundary);

  // The first row whose name stands at position, or kNotFound.
  std::size_t FirstAt(std::string_view text, std::size_t position) const;
  // The same, with the key of the command at the position read already.
  std::size_t FirstAt(std::string_view text, std::size_t position, const LatexCommandKey& key) const;
  // What a plain command's name means to the table: the first row it
  // names, and the list of the table's other names that may stand where it
  // does (those that go on from it with no letter, as "\hbox to" from
  // "\hbox", and the names of the backslash alone) that come before that
  // row: most commands have none, and their row is then the answer with
  // nothing tried. The names are the index's own, read while it lives.
  struct CommandEntry {
    std::size_t row = kNotFound;
    std::span<const OtherName> earlierOthers;
  };
  // For a name the index holds no plain command of (the empty name among
  // them), the entry of an unknown command.
  CommandEntry EntryOf(std::string_view name) const;
  // The first row whose name stands at position, where the plain command
  // whose entry is given stands: its row is known, and only the names that
  // may stand with it are tried.
  std::size_t FirstAtCommand(std::string_view text, std::size_t position, const CommandEntry& entry) const {
    if (entry.earlierOthers.empty()) return entry.row;
    return FirstStanding(entry.earlierOthers, text, position, entry.row);
  }
  // Calls visit(name) for every plain command that names a row or starts
  // other names of the table, in no particular order.
  template <class Visit>
  void ForEachCommand(Visit visit) const {
    m_commands.ForEach([&visit](std::string_view name, std::size_t) { visit(name); });
    m_startingWith.ForEach([&visit](std::string_view name, std::size_t) { visit(name); });
  }
  // The first row whose name is exactly name, or kNotFound.
  std::size_t FirstNamed(std::string_view name) const;
  // The same for the plain command a key holds, its hash taken already.
  std::size_t FirstNamed(const LatexCommandKey& key) const;

 private:
  bool StandsAt(std::string_view name, std::string_view text, std::size_t position) const;
  // The first row of `others` before `found` whose name stands at position, else `found`.
  std::size_t FirstStanding(std::span<const OtherName> others, std::string_view text, std::size_t position,
                            std::size_t found) const;

  LatexNameBoundary m_boundary;
  NameRowMap m_commands;  // "\" and letters: first row
  // First row of every other name, in row order, kept apart by the name's
  // first two bytes so that a position is tried only against the names that
  // could stand there; an empty name stands anywhere and is in every list.
  static constexpr std::size_t kByteValues = 256;
  using SecondByteLists = std::array<std::uint32_t, kByteValues>;
  // The names of one byte (and empty names) by that byte: all that may stand
  // before the last byte of the text or where no longer name starts.
  std::array<OtherNames, kByteValues> m_shortOthersByFirstByte;
  // For a first byte that longer names start with, the number of its table in
  // m_secondByteLists, else kNoList.
  std::array<std::uint32_t, kByteValues> m_secondByteTableOf{};
  std::vector<SecondByteLists> m_secondByteLists;
  // Every name starting with a pair of bytes, with the shorter names of the
  // first byte and the empty names among them.
  std::vector<OtherNames> m_pairLists;
  // For a plain command that other names go on from ("\begin" of
  // "\begin{array}"), 1 + the number of its list in m_startingWithLists:
  // those names with the backslash's own short names, in row order.
  NameRowMap m_startingWith;
  std::vector<OtherNames> m_startingWithLists;
  OtherNames m_emptyNames;  // the only names that stand at the end of the text
  NameRowMap m_names;       // every name: first row
};

}  // namespace vorne::latex
