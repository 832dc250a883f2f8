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
    for (const Entry& entry : m_Entries)
      if (entry.installedListed == installedListed && entry.name == name) return &entry.answer;
    return nullptr;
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
  std::vector<Entry> m_Entries;
  std::size_t m_Oldest = 0;
};
