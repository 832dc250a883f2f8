#pragma once
// The small records a page-layout host and its plug-in pass between them:
// documents and items by number, rectangles in points, links, text ranges.
// Nothing here knows of equations or of a window toolkit.
#include <compare>
#include <cstdint>
#include <string>

namespace vorne::pagehost {

// A document stands for the host's document database.
using DocumentId = std::int32_t;
inline constexpr DocumentId kNoDocument = 0;

// An item of one document; numbers are never reused within a document.
using ItemId = std::int32_t;
inline constexpr ItemId kInvalidItemId = 0;

// A document object named by document and item, as the host keeps it.
struct ItemRef {
  DocumentId document = kNoDocument;
  ItemId item = kInvalidItemId;

  bool IsValid() const { return document != kNoDocument && item != kInvalidItemId; }
  friend bool operator==(const ItemRef&, const ItemRef&) = default;
};

// A story (a run of text flowing through text frames) of one document.
using StoryId = std::int32_t;
inline constexpr StoryId kNoStory = 0;

// The character that holds an item anchored in text.
inline constexpr char32_t kAnchorCharacter = U'\uFFFC';

// Page coordinates in points, y growing downwards.
struct PageRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  friend bool operator==(const PageRect&, const PageRect&) = default;
};

struct PagePoint {
  double x = 0;
  double y = 0;
};

enum class ItemKind : std::uint8_t {
  kFrame,      // a frame that holds a graphic or nothing
  kTextFrame,  // a frame that shows part of a story
  kGraphic,    // a placed file inside a frame
};

enum class LinkState : std::uint8_t { kLinked, kEmbedded, kMissing };

struct LinkInfo {
  std::string path;       // the file the link names (POSIX path)
  std::string shortName;  // the file's name alone
  LinkState state = LinkState::kLinked;
  friend bool operator==(const LinkInfo&, const LinkInfo&) = default;
};

// A range of characters of a story, [start, end); a caret when both are equal.
struct TextRange {
  DocumentId document = kNoDocument;
  StoryId story = kNoStory;
  std::int32_t start = 0;
  std::int32_t end = 0;

  bool IsCaret() const { return start == end; }
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

// One paragraph of a story: its first character and its length with the
// paragraph end.
struct ParagraphRun {
  std::int32_t start = 0;
  std::int32_t length = 0;
  friend bool operator==(const ParagraphRun&, const ParagraphRun&) = default;
};

}  // namespace vorne::pagehost
