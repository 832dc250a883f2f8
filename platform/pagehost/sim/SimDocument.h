#pragma once
// One document of the simulated host, as plain data: its items, stories and
// anchors. A copy of it is a snapshot, which is how command sequences are
// undone exactly. It is kept in a small line-based text of its own.
#include "platform/pagehost/PageHostTypes.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vorne::pagehost::sim {

struct SimItem {
  ItemKind kind = ItemKind::kFrame;
  ItemId parent = kInvalidItemId;  // kInvalidItemId: on the page, anchored or unplaced
  PageRect bounds;
  std::vector<ItemId> children;
  std::optional<LinkInfo> link;  // graphics only
  StoryId story = kNoStory;      // text frames only
  double baselineShift = 0;      // anchored items only
  bool operator==(const SimItem&) const = default;
};

// A range of characters carrying a character mark, [start, end).
struct SimTextMark {
  std::int32_t start = 0;
  std::int32_t end = 0;
  std::int32_t value = 0;
  bool operator==(const SimTextMark&) const = default;
};

struct SimStory {
  std::u32string text;
  // The items of the anchor characters of the text, in text order.
  std::vector<ItemId> anchors;
  std::vector<SimTextMark> marks;
  bool operator==(const SimStory&) const = default;
};

struct SimDocumentState {
  std::map<ItemId, SimItem> items;
  std::vector<ItemId> pageItems;  // top-level items on the page, back to front
  std::map<StoryId, SimStory> stories;
  ItemId nextItem = 1;
  StoryId nextStory = 1;
  bool operator==(const SimDocumentState&) const = default;
};

// The text form of a document; the same state always gives the same bytes.
std::string WriteSimDocument(const SimDocumentState& state);
// Nothing when the text is not a document of ours or is damaged.
std::optional<SimDocumentState> ReadSimDocument(const std::string& text);

}  // namespace vorne::pagehost::sim
