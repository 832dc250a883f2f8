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

}  // namespace

LatexNameIndex::LatexNameIndex(const std::vector<const char*>& names, LatexNameBoundary boundary)
    : m_boundary(boundary) {
  for (std::size_t row = 0; row < names.size(); ++row) {
    const std::string_view name(names[row]);
    if (!m_names.Add(name, row)) continue;  // a later row of the same name is never the first match
    if (IsLetterCommand(name)) {
      m_commands.Add(name, row);
    } else if (name.empty()) {
      m_emptyNames.emplace_back(row, name);
      for (OtherNames& others : m_othersByFirstByte) others.emplace_back(row, name);
    } else {
      m_othersByFirstByte[static_cast<unsigned char>(name.front())].emplace_back(row, name);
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
  std::size_t end = position + 1;
  while (end < text.size() && vorne::IsAsciiLetter(text[end])) ++end;
  const std::string_view name = text.substr(position, end - position);
  return {name, NameRowMap::Hash(name)};
}

std::size_t LatexNameIndex::FirstAt(std::string_view text, std::size_t position) const {
  return FirstAt(text, position, CommandKeyAt(text, position));
}

std::size_t LatexNameIndex::FirstAt(std::string_view text, std::size_t position, const LatexCommandKey& key) const {
  if (position > text.size()) return kNotFound;
  std::size_t found = kNotFound;
  if (!key.name.empty()) {
    const std::size_t command = m_commands.Find(key.name, key.hash);
    if (command != NameRowMap::kNoRow) found = command;
  }
  const OtherNames& others =
      position < text.size() ? m_othersByFirstByte[static_cast<unsigned char>(text[position])] : m_emptyNames;
  const std::string_view rest = text.substr(position);
  for (const auto& [row, name] : others) {
    if (row >= found) break;
    // The lists hold names by their first byte; most are told apart by their
    // second, which is checked before the whole name is compared.
    if (name.size() > rest.size() || (name.size() > 1 && name[1] != rest[1])) continue;
    if (StandsAt(name, text, position)) return row;
  }
  return found;
}

std::size_t LatexNameIndex::FirstNamed(std::string_view name) const {
  const std::size_t row = m_names.Find(name);
  return row == NameRowMap::kNoRow ? kNotFound : row;
}

}  // namespace vorne::latex
