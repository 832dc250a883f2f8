#include "MathMLConvert/tables/LatexNameIndex.h"

#include "foundation/AsciiClasses.h"

namespace vorne::latex {

namespace {

// "\" followed by one letter or more and nothing else.
bool IsLetterCommand(std::string_view name) {
  if (name.size() < 2 || name[0] != '\\') return false;
  for (std::size_t i = 1; i < name.size(); ++i)
    if (!vorne::IsAsciiLetter(name[i])) return false;
  return true;
}

// The "\\" and letters a longer name starts with, or empty.
std::string_view LetterCommandStart(std::string_view name) {
  if (name.size() < 2 || name[0] != '\\' || !vorne::IsAsciiLetter(name[1])) return {};
  std::size_t end = 1;
  while (end < name.size() && vorne::IsAsciiLetter(name[end])) ++end;
  return name.substr(0, end);
}

constexpr auto kBackslash = static_cast<unsigned char>('\\');

}  // namespace

LatexNameIndex::LatexNameIndex(const std::vector<const char*>& names, LatexNameBoundary boundary)
    : m_boundary(boundary) {
  // Rows are taken in order, so appending to a list keeps it in row order.
  for (std::size_t row = 0; row < names.size(); ++row) {
    const std::string_view name(names[row]);
    if (!m_names.Add(name, row)) continue;  // a later row of the same name is never the first match
    if (IsLetterCommand(name)) {
      m_commands.Add(name, row);
    } else if (name.empty()) {
      m_emptyNames.emplace_back(row, name);
      for (OtherNames& others : m_shortOthersByFirstByte) others.emplace_back(row, name);
      for (OtherNames& others : m_pairLists) others.emplace_back(row, name);
      for (OtherNames& others : m_startingWithLists) others.emplace_back(row, name);
    } else if (name.size() == 1) {
      const auto first = static_cast<unsigned char>(name[0]);
      m_shortOthersByFirstByte[first].emplace_back(row, name);
      if (first == kBackslash)
        for (OtherNames& others : m_startingWithLists) others.emplace_back(row, name);
      if (m_secondByteTableOf[first] == kNoList) continue;
      for (const std::uint32_t list : m_secondByteLists[m_secondByteTableOf[first] - 1])
        if (list != kNoList) m_pairLists[list - 1].emplace_back(row, name);
    } else {
      const auto first = static_cast<unsigned char>(name[0]);
      if (m_secondByteTableOf[first] == kNoList) {
        m_secondByteLists.emplace_back();
        m_secondByteLists.back().fill(kNoList);
        m_secondByteTableOf[first] = static_cast<std::uint32_t>(m_secondByteLists.size());
      }
      std::uint32_t& list = m_secondByteLists[m_secondByteTableOf[first] - 1][static_cast<unsigned char>(name[1])];
      if (list == kNoList) {
        // A new pair starts with the shorter names of its first byte read so far.
        m_pairLists.push_back(m_shortOthersByFirstByte[first]);
        list = static_cast<std::uint32_t>(m_pairLists.size());
      }
      m_pairLists[list - 1].emplace_back(row, name);
      const std::string_view start = LetterCommandStart(name);
      if (start.empty()) continue;
      std::size_t startList = m_startingWith.Find(start);
      if (startList == NameRowMap::kNoRow) {
        // A new list starts with the backslash's short names read so far.
        m_startingWithLists.push_back(m_shortOthersByFirstByte[kBackslash]);
        startList = m_startingWithLists.size();
        m_startingWith.Add(start, startList);
      }
      m_startingWithLists[startList - 1].emplace_back(row, name);
    }
  }
}

bool LatexNameIndex::StandsAt(std::string_view name, std::string_view text, std::size_t position) const {
  if (text.compare(position, name.size(), name) != 0) return false;
  const std::size_t after = position + name.size();
  if (after >= text.size() || !vorne::IsAsciiLetter(text[after])) return true;
  return m_boundary == LatexNameBoundary::kAfterLetterName && !(name.size() > 0 && vorne::IsAsciiLetter(name.back()));
}

LatexCommandKey LatexNameIndex::CommandKeyAt(std::string_view text, std::size_t position) {
  if (position + 1 >= text.size() || text[position] != '\\' || !vorne::IsAsciiLetter(text[position + 1])) return {};
  // Every command token asks for its key: the name is hashed in the pass
  // that finds its end.
  std::uint64_t hash = NameRowMap::HashByte(NameRowMap::kHashStart, '\\');
  std::size_t end = position + 1;
  while (end < text.size() && vorne::IsAsciiLetter(text[end])) hash = NameRowMap::HashByte(hash, text[end++]);
  return {std::string_view(text.data() + position, end - position), hash};
}

std::size_t LatexNameIndex::FirstAt(std::string_view text, std::size_t position) const {
  return FirstAt(text, position, CommandKeyAt(text, position));
}

LatexNameIndex::CommandEntry LatexNameIndex::EntryOf(std::string_view name) const {
  CommandEntry entry;
  const std::size_t row = m_commands.Find(name);
  if (row != NameRowMap::kNoRow) entry.row = row;
  // Where a plain command stands, a longer name stands only if it goes on
  // from that whole command, and a shorter one only if it is the backslash's.
  const std::size_t list = m_startingWith.Find(name);
  const OtherNames& others =
      list == NameRowMap::kNoRow ? m_shortOthersByFirstByte[kBackslash] : m_startingWithLists[list - 1];
  std::size_t earlier = 0;
  while (earlier < others.size() && others[earlier].first < entry.row) ++earlier;
  entry.earlierOthers = std::span<const OtherName>(others.data(), earlier);
  return entry;
}

std::size_t LatexNameIndex::FirstStanding(std::span<const OtherName> others, std::string_view text,
                                          std::size_t position, std::size_t found) const {
  const std::size_t restSize = text.size() - position;
  for (const auto& [row, name] : others) {
    if (row >= found) break;
    if (name.size() > restSize) continue;
    if (StandsAt(name, text, position)) return row;
  }
  return found;
}

std::size_t LatexNameIndex::FirstAt(std::string_view text, std::size_t position, const LatexCommandKey& key) const {
  if (position > text.size()) return kNotFound;
  std::size_t found = kNotFound;
  if (!key.name.empty()) {
    const std::size_t command = m_commands.Find(key.name, key.hash);
    if (command != NameRowMap::kNoRow) found = command;
  }
  const OtherNames* others = &m_emptyNames;
  if (position < text.size()) {
    const auto first = static_cast<unsigned char>(text[position]);
    others = &m_shortOthersByFirstByte[first];
    if (position + 1 < text.size() && m_secondByteTableOf[first] != kNoList) {
      const std::uint32_t list =
          m_secondByteLists[m_secondByteTableOf[first] - 1][static_cast<unsigned char>(text[position + 1])];
      if (list != kNoList) others = &m_pairLists[list - 1];
    }
  }
  return FirstStanding(*others, text, position, found);
}

std::size_t LatexNameIndex::FirstNamed(std::string_view name) const {
  const std::size_t row = m_names.Find(name);
  return row == NameRowMap::kNoRow ? kNotFound : row;
}

std::size_t LatexNameIndex::FirstNamed(const LatexCommandKey& key) const {
  const std::size_t row = m_names.Find(key.name, key.hash);
  return row == NameRowMap::kNoRow ? kNotFound : row;
}

}  // namespace vorne::latex
