#pragma once
// The text a writer of XML writes: its room is made ahead in steps, and each
// piece is copied into it with one check of the room left, where appending to
// a string checks and moves its length for every piece (a tag is five or six).
// The room is a string of the caller's, sized to the room: a string kept from
// one writing to the next is written again without making its room anew.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "MathMLConvert/xml/XmlSmallCopy.h"
#include "MathMLConvert/xml/XmlTextArena.h"

namespace vorne::xml {

// A text of a node store's block (names and values), which may be read
// kXmlTextReadSlack bytes past its end: a short one is copied as one whole
// piece of that size.
struct StoredText {
  std::string_view text;
};

class WrittenText {
 public:
  // Writes into `room` from its start, growing it to at least `expected`
  // bytes first; its bytes past Size() are room, not text.
  WrittenText(std::string& room, std::size_t expected) : m_room(room) {
    if (m_room.size() < expected + kXmlTextReadSlack) m_room.resize(expected + kXmlTextReadSlack);
    m_at = m_room.data();
    m_end = m_at + m_room.size() - kXmlTextReadSlack;
  }

  void Add(char c) { *Room(1) = c; }
  void Add(std::string_view piece) { Put(Room(piece.size()), piece); }
  void Add(StoredText piece) { Put(Room(piece.text.size()), piece); }
  // Several pieces one after another (a tag's marks and name), with one
  // check of the room for all of them.
  template <typename... Pieces>
  void AddAll(const Pieces&... pieces) {
    char* at = Room((SizeOf(pieces) + ...));
    ((at = Put(at, pieces)), ...);
  }
  std::size_t Size() const { return static_cast<std::size_t>(m_at - m_room.data()); }
  std::string_view Text() const { return std::string_view(m_room.data(), Size()); }

 private:
  static std::size_t SizeOf(char) { return 1; }
  static std::size_t SizeOf(std::string_view piece) { return piece.size(); }
  static std::size_t SizeOf(StoredText piece) { return piece.text.size(); }

  // Each puts its piece at `at` and gives the place after it.
  static char* Put(char* at, char c) {
    *at = c;
    return at + 1;
  }
  static char* Put(char* at, std::string_view piece) { return CopySmall(at, piece); }
  // The room always reaches kXmlTextReadSlack bytes past the end that a
  // piece is given: a short stored piece is copied whole, what lies past its
  // end then written over by the pieces after it.
  static char* Put(char* at, StoredText piece) {
    if (piece.text.size() > kXmlTextReadSlack) return CopySmall(at, piece.text);
    std::memcpy(at, piece.text.data(), kXmlTextReadSlack);
    return at + piece.text.size();
  }

  // Asked for by every piece written: kept inline in each writing step, its
  // rare growing apart, as the compiler on its own left it a call.
  [[gnu::always_inline]] char* Room(std::size_t size) {
    if (static_cast<std::size_t>(m_end - m_at) < size) Grow(size);
    char* at = m_at;
    m_at += size;
    return at;
  }

  [[gnu::noinline]] void Grow(std::size_t size) {
    const std::size_t used = Size();
    m_room.resize(std::max(m_room.size() * 2, used + size + kXmlTextReadSlack));
    m_at = m_room.data() + used;
    m_end = m_room.data() + m_room.size() - kXmlTextReadSlack;
  }

  std::string& m_room;    // the written bytes, then room
  char* m_at = nullptr;   // where the next piece goes
  char* m_end = nullptr;  // the end of the room a piece is given, short of the string's end by the slack
};

}  // namespace vorne::xml
