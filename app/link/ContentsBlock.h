#pragma once
// The table of requests the editor serves for page-layout plug-ins: each
// entry is one request from the moment it is taken until it is answered.
// Requests of the session bus and of the loopback TCP server share it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vorne::pluginlink {

enum class EntryKind : std::int16_t { kFree = 0, kTcp = 1, kNotification = 2 };

struct ContentsBlockEntry {
  EntryKind kind = EntryKind::kFree;
  bool inUse = false;
  // Set when taken; cleared when a TCP entry's result was handed over.
  bool waiting = false;
  std::string docName;  // the requester's document name
  std::int16_t pluginVersion = 0;
  std::int16_t eqIndex = 0;  // the requester's own slot number
  std::optional<std::uint32_t> requestId;
  std::string requester;  // the requesting connection, where answers go
  // The requester said it takes no answer any more.
  bool withdrawn = false;
  // TCP entries only: the result the document handed over.
  std::optional<std::string> resultEps;
  std::optional<std::string> resultPict;
};

class ContentsBlock {
 public:
  static constexpr int kEntryCount = 400;

  // Takes the free entry with the lowest index; -1 when all are taken.
  int getUnusedContentsBlockIndex(EntryKind kind);
  // The entry at `index`, or null outside the table.
  ContentsBlockEntry* Entry(int index);
  // The requester's document name, or null outside the table.
  const std::string* getDocName(int index) const;
  // True when the entry is free again (its request ended).
  bool isThreadEnded(int index) const;
  void Release(int index);
  int TakenCount() const;
  int TakenCount(EntryKind kind) const;

 private:
  std::array<ContentsBlockEntry, kEntryCount> m_Entries;
};

}  // namespace vorne::pluginlink
