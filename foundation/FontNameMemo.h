#pragma once
// Answers about a font name, remembered by the thread that asked. Layout,
// the equation's style rows and the writers ask about the same few names for
// every character and every equation, and each registry lookup copies and
// hashes the name. An answer is kept together with whether the installed
// fonts had been listed when it was given, so that listing them (which may
// change what a name stands for) never leaves an older answer in force.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

template <class Answer>
class FontNameMemo {
 public:
  // The answer kept for these name bytes in this listing state; null when none.
  const Answer* Find(std::string_view name, bool installedListed) const {
    // Runs of characters ask about one name in turn: the last one found is tried first.
    if (m_LastFound < m_Entries.size() && Matches(m_Entries[m_LastFound], name, installedListed))
      return &m_Entries[m_LastFound].answer;
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
      if (Matches(m_Entries[i], name, installedListed)) {
        m_LastFound = i;
        return &m_Entries[i].answer;
      }
    return nullptr;
  }

  // The answer kept for the name, or the one `answer()` gives, kept first.
  template <class Compute>
  Answer Answered(std::string_view name, bool installedListed, Compute&& answer) {
    if (const Answer* kept = Find(name, installedListed)) return *kept;
    const Answer made = answer();
    Keep(name, installedListed, made);
    return made;
  }

  void Keep(std::string_view name, bool installedListed, const Answer& answer) {
    if (m_Entries.size() < kKeptNames) {
      m_Entries.push_back(Entry{std::string(name), installedListed, answer});
      return;
    }
    // Full: the oldest answer gives way.
    m_Entries[m_Oldest] = Entry{std::string(name), installedListed, answer};
    m_Oldest = (m_Oldest + 1) % kKeptNames;
  }

 private:
  // A style set names a few dozen fonts at most; past that a lookup in the
  // list would cost what the registry's own lookup costs.
  static constexpr std::size_t kKeptNames = 32;
  struct Entry {
    std::string name;
    bool installedListed;
    Answer answer;
  };
  static bool Matches(const Entry& entry, std::string_view name, bool installedListed) {
    return entry.installedListed == installedListed && entry.name == name;
  }
  std::vector<Entry> m_Entries;
  std::size_t m_Oldest = 0;
  mutable std::size_t m_LastFound = 0;
};
